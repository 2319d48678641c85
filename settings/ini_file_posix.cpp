// The settings file on systems without private-profile functions: our own
// reader, and a writer that edits one line and replaces the file in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "settings/ini_text.h"
#include "settings/mode_settings.h"
#include "settings/mode_text.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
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

// A new file of our own beside the target, created with the permission
// bits the target has (or a new file would get).
struct TempFile {
  fs::path path;
  int fd = -1;
};

std::optional<TempFile> CreateTempBeside(const fs::path& target, mode_t mode) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    TempFile temp;
    temp.path = target;
    temp.path += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (temp.fd >= 0) return temp;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Writes `bytes` to a new file beside `target` and renames it into place, so
// that a reader sees the old file or the new one, never a part of either.
bool ReplaceFile(const fs::path& target, const std::string& bytes,
                 const std::optional<struct stat>& old) {
  std::optional<TempFile> temp = CreateTempBeside(target, old ? (old->st_mode & 07777) : 0666);
  if (!temp) return false;
  bool ok = true;
  if (old) {
    // The umask must not narrow the bits the user gave the file; its owner
    // stays where we are allowed to keep it.
    ok = ::fchmod(temp->fd, old->st_mode & 07777) == 0;
    if (ok && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
      [[maybe_unused]] const int ignored = ::fchown(temp->fd, old->st_uid, old->st_gid);
    }
  }
  ok = ok && WriteAll(temp->fd, bytes) && ::fsync(temp->fd) == 0;
  ok = ::close(temp->fd) == 0 && ok;
  ok = ok && ::rename(temp->path.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp->path.c_str());
    return false;
  }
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
  if (!edited) return true;

  // Renaming over a file needs only the folder's permission; the file's own
  // is checked first so that a read-only file stays read-only.
  if (old && ::access(target.c_str(), W_OK) != 0) return false;
  if (::access(target.parent_path().c_str(), W_OK | X_OK) != 0) return false;
  return ReplaceFile(target, *edited, old);
}

}  // namespace

fs::path SettingsFilePath() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return exe.parent_path() / kSettingsFileName;
}

int ReadProcMode(const fs::path& ini_file) {
  const std::optional<std::string> bytes = ReadAll(ini_file);
  if (!bytes) return kDefaultProcMode;
  return ProcModeFromText(ReadIniValue(*bytes, kSettingsSection, kProcModeKey));
}

void WriteProcMode(const fs::path& ini_file, int mode) {
  if (!TryWrite(ini_file, mode)) throw SettingsWriteError(WriteFailureMessage(ini_file));
}

}  // namespace zantu
