// The settings file under the faults a real machine has: a full disk, two
// copies of the program saving at once, a writer killed halfway. Whatever
// happens, the file reads as a mode that was written, the user's other lines
// keep every byte, no temporary file stays, and a failed write says so.
// (Folders and files the user may not write: mode_settings_test.)
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "mode_settings.h"
#include "settings_folder.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

// The user's own lines around ours, code page 932 text among them.
const std::string kHead =
    "; \x90\xdd\x92\xe8\r\n[other]\r\nname=\x83\x5c\x83\x89\r\n\r\n[zantu]\r\n";
const std::string kTail = "\r\n[more]\nlast=1";

std::string Contents(int mode) {
  return kHead + "zantuProcMode=" + std::to_string(mode) + "\r\n" + kTail;
}

class SettingsFaultTest : public SettingsFolderTest {
 protected:
  void SetUp() override {
    SettingsFolderTest::SetUp();
    file_ = File();
  }

  // The file holds one of `written` and the user's lines byte for byte.
  ::testing::AssertionResult HoldsOneOf(const std::set<int>& written) const {
    const std::string bytes = Get(file_);
    for (int mode : written) {
      if (bytes == Contents(mode)) {
        const int read = ReadProcMode(file_);
        if (written.count(read)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "reads as mode " << read;
      }
    }
    return ::testing::AssertionFailure() << "the file is now \"" << bytes << "\"";
  }

  std::string file_;
};

// A full disk: the child may not make a file larger than `limit` bytes, and
// a write past it fails with EFBIG rather than a signal, as on a full disk.
struct FullDiskCase {
  const char* name;
  bool file_exists;
  rlim_t limit;
};
void PrintTo(const FullDiskCase& c, std::ostream* os) {
  *os << c.name;
}

class FullDiskTest : public SettingsFaultTest,
                     public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, FailsAloudAndKeepsTheFile) {
  const FullDiskCase& c = GetParam();
  if (c.file_exists) Put(file_, Contents(1));
  const Outcome outcome = Finish(Start([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{c.limit, c.limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    WriteProcMode(file_, 2);
  }));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.message, Message(file_));
  if (c.file_exists) {
    EXPECT_EQ(Get(file_), Contents(1));
    EXPECT_EQ(Names(), std::vector<std::string>{"zantu.ini"}) << "a temporary file is left";
  } else {
    EXPECT_TRUE(Names().empty()) << "a temporary file is left";
  }
}

const FullDiskCase kFullDiskCases[] = {
    {"no room at all", true, 0},
    {"room for all but the last byte", true, Contents(2).size() - 1},
    {"no room for a new file", false, 0},
    {"room for half a new file", false, 16},
};

INSTANTIATE_TEST_SUITE_P(Limits, FullDiskTest, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

bool Running(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Two copies of the program switching modes in the same file as fast as they
// can, while a third reads it at random moments.
TEST_F(SettingsFaultTest, TwoCopiesSavingAtOnce) {
  constexpr int kWrites = 1500;
  const std::set<int> written = {0, 1, 2, 7};
  Put(file_, Contents(2));
  auto copy = [&](int first, int second) {
    return Start([=, this] {
      for (int i = 0; i < kWrites; ++i) WriteProcMode(file_, i % 2 ? second : first);
    });
  };
  const Child copies[] = {copy(0, 1), copy(2, 7)};

  std::mt19937 random(std::random_device{}());
  int reads = 0;
  while (Running(copies[0].pid) || Running(copies[1].pid)) {
    const ::testing::AssertionResult holds = HoldsOneOf(written);
    ++reads;
    if (!holds) {
      ADD_FAILURE() << holds.message() << " at read " << reads;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
  }
  for (const Child& child : copies) {
    const Outcome outcome = Finish(child);
    EXPECT_EQ(outcome.status, 0) << outcome.message;
  }
  EXPECT_TRUE(HoldsOneOf(written));
  EXPECT_EQ(Names(), std::vector<std::string>{"zantu.ini"}) << "a temporary file is left";
  RecordProperty("reads", reads);
}

// The program killed at any moment of a save (by the user, or by a crash).
TEST_F(SettingsFaultTest, WriterKilledAtRandomMoments) {
  constexpr int kKills = 300;
  const std::set<int> written = {0, 1, 2};
  Put(file_, Contents(2));
  std::mt19937 random(std::random_device{}());
  int leftovers = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const Child child = Start([&] {
      for (int i = 0;; ++i) WriteProcMode(file_, i % 3);
    });
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
    ::kill(child.pid, SIGKILL);
    const Outcome outcome = Finish(child);
    ASSERT_EQ(outcome.status, -1) << "the writer stopped by itself: " << outcome.message;
    ASSERT_TRUE(HoldsOneOf(written)) << "after kill " << kill;
    // What a killed writer may leave is its temporary file, never more.
    const std::vector<std::string> names = Names();
    if (names.size() == 2) ++leftovers;
    ASSERT_TRUE(names == std::vector<std::string>{"zantu.ini"} ||
                names == (std::vector<std::string>{"zantu.ini", "zantu.ini.tmp"}))
        << names.size() << " files after kill " << kill;
  }
  RecordProperty("kills_that_left_a_temporary_file", leftovers);

  // The next save takes a leftover away, whether or not it changes the mode.
  const int last = ReadProcMode(file_);
  for (int mode : {last, (last + 1) % 3}) {
    Put(File("zantu.ini.tmp"), "left by a killed writer");
    WriteProcMode(file_, mode);
    EXPECT_EQ(Get(file_), Contents(mode));
    EXPECT_EQ(Names(), std::vector<std::string>{"zantu.ini"}) << "a temporary file is left";
  }
}

// A copy of the program stopped in the middle of a save holds on to the
// temporary file: the next save gives up after a while and says so, rather
// than hang the window with it.
TEST_F(SettingsFaultTest, CopyStuckInTheMiddleOfASave) {
  Put(file_, Contents(1));
  const int stuck = ::open((dir_ / "zantu.ini.tmp").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::flock(stuck, LOCK_EX), 0);
  try {
    WriteProcMode(file_, 2);
    ADD_FAILURE() << "the write went through a lock held by another writer";
  } catch (const SettingsWriteError& error) {
    EXPECT_EQ(error.what(), Message(file_));
  }
  EXPECT_EQ(Get(file_), Contents(1));
  ::close(stuck);
  WriteProcMode(file_, 2);
  EXPECT_EQ(Get(file_), Contents(2));
  EXPECT_EQ(Names(), std::vector<std::string>{"zantu.ini"}) << "a temporary file is left";
}

}  // namespace
}  // namespace zantu
