// A process of its own for a settings write that must not touch the test
// itself: one that drops privileges, meets a file size limit or is killed.
// The child reports through its exit status (0 all written, 1 a write failed
// with its message on the pipe, anything else a fault of the child itself).
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "mode_settings.h"

namespace zantu {

struct Child {
  pid_t pid = -1;
  int pipe = -1;
};

inline Child Start(const std::function<void()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    int status = 0;
    try {
      work();
    } catch (const SettingsWriteError& error) {
      const std::string message = error.what();
      [[maybe_unused]] const ssize_t n = ::write(fds[1], message.data(), message.size());
      status = 1;
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

struct Outcome {
  int status = -1;  // the exit status, or -1 when the child was killed
  std::string message;
};

inline Outcome Finish(const Child& child) {
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.pipe, buffer, sizeof buffer)) > 0;)
    outcome.message.append(buffer, n);
  ::close(child.pipe);
  int status = 0;
  if (child.pid > 0 && ::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status)) {
    outcome.status = WEXITSTATUS(status);
  }
  return outcome;
}

}  // namespace zantu
