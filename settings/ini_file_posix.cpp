// The settings file on systems without private-profile functions: our own
// reader, and a writer that edits one line and replaces the file in one step.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "ini_text.h"
#include "mode_settings.h"
#include "mode_text.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

// Plain reads, not a stream: a stream would set up the C++ library's locale
// machinery at start-up for the one small file.
std::optional<std::string> ReadAll(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The one temporary file beside the target. A writer killed before its
// rename leaves it behind; the next write takes it over (or, with nothing to
// change, removes it), so there is never more than one and it never stands
// in for the settings. Two copies of the program writing at once take turns
// through a lock on it.
fs::path TempPathFor(const fs::path& target) {
  fs::path temp = target;
  temp += ".tmp";
  return temp;
}

bool IsStillNamed(int fd, const fs::path& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A write holds the lock for a few milliseconds. One held for seconds
// belongs to a copy of the program that is stopped or stuck: rather than
// hang with it, this write fails and says so.
bool WaitForLock(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The temporary file, opened, locked and emptied; -1 when that fails.
int LockTemp(const fs::path& temp, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      // Left by another user who may write here as well: ours to replace.
      if ((errno == EACCES || errno == EPERM) && ::unlink(temp.c_str()) == 0) continue;
      return -1;
    }
    const bool locked = WaitForLock(fd);
    // While we waited, the writer before us may have renamed the file into
    // place or removed it; then we start over with a new one.
    if (locked && IsStillNamed(fd, temp)) {
      if (::ftruncate(fd, 0) == 0) return fd;
      ::close(fd);
      return -1;
    }
    ::close(fd);
    if (!locked) return -1;
  }
  return -1;
}

void RemoveStaleTemp(const fs::path& target) {
  const fs::path temp = TempPathFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // A writer at work holds the lock, and its file is still to be renamed.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(fd, temp)) ::unlink(temp.c_str());
  ::close(fd);
}

// Writes `bytes` to the temporary file and renames it into place, so that a
// reader sees the old file or the new one, never a part of either.
bool ReplaceFile(const fs::path& target, const std::string& bytes,
                 const std::optional<struct stat>& old) {
  const fs::path temp = TempPathFor(target);
  const int fd = LockTemp(temp, old ? (old->st_mode & 07777) : 0666);
  if (fd < 0) return false;
  bool ok = true;
  if (old) {
    // The umask must not narrow the bits the user gave the file; its owner
    // stays where we are allowed to keep it.
    ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    if (ok && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
      [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
    }
  }
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // The lock is let go only once the file is in place or gone.
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  if (!ok) return false;
  // The rename itself reaches the disk with the folder.
  const fs::path folder = target.parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool TryWrite(const fs::path& ini_file, int mode) {
  // Through a symbolic link, the file it points to is replaced, not the link.
  std::error_code error;
  fs::path target = fs::absolute(ini_file, error);
  if (error) return false;
  if (fs::is_symlink(target, error)) {
    target = fs::canonical(target, error);
    if (error) return false;
  }

  std::optional<struct stat> old;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    old = st;
  } else if (errno != ENOENT) {
    return false;
  }

  std::string bytes;
  if (old) {
    // A file we cannot read is never replaced: its other lines would be lost.
    if (!S_ISREG(old->st_mode)) return false;
    std::optional<std::string> read = ReadAll(target);
    if (!read) return false;
    bytes = std::move(*read);
  }
  std::optional<std::string> edited =
      SetIniValue(bytes, kSettingsSection, kProcModeKey, ProcModeText(mode));
  if (!edited) {
    RemoveStaleTemp(target);
    return true;
  }

  // Renaming over a file needs only the folder's permission; the file's own
  // is checked first so that a read-only file stays read-only.
  if (old && ::access(target.c_str(), W_OK) != 0) return false;
  if (::access(target.parent_path().c_str(), W_OK | X_OK) != 0) return false;
  return ReplaceFile(target, *edited, old);
}

}  // namespace

std::string SettingsFileFullPath() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return (exe.parent_path() / kSettingsFileName).string();
}

int ReadProcMode(const std::string& ini_path) {
  const std::optional<std::string> bytes = ReadAll(ini_path);
  if (!bytes) return kDefaultProcMode;
  return ProcModeFromText(ReadIniValue(*bytes, kSettingsSection, kProcModeKey));
}

void WriteProcMode(const std::string& ini_path, int mode) {
  if (TryWrite(ini_path, mode)) return;
  std::error_code error;
  fs::path full = fs::absolute(ini_path, error);
  if (error) full = ini_path;
  throw SettingsWriteError(WriteFailureMessage(full.string()));
}

}  // namespace zantu
