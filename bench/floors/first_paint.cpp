// Times a program from its start to its first paint, from outside: starts it,
// waits for a window of the given size to be mapped, then looks at a few of
// that window's pixels on the screen until all of them show the colours
// given. At that moment it reads the program's memory from /proc and prints
//   ms=<since exec> map_ms=<until mapped> hwm_kb=<peak RSS> rss_kb=<RSS>
// and ends the program. The same for our program and for every floor.
//
//   first_paint WIDTHxHEIGHT X,Y=RRGGBB... -- PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Probe {
  int x, y;
  unsigned long rgb;
};

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long StatusKb(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return -1;
}

int Usage() {
  std::fprintf(stderr, "usage: first_paint WIDTHxHEIGHT X,Y=RRGGBB... -- PROGRAM [ARGS...]\n");
  return 64;
}

pid_t child = 0;

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "first_paint: %s\n", why);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  std::exit(1);
}

// Waits up to `ms` for the X connection to have something to read.
void WaitForX(Display* display, int ms) {
  pollfd fd = {ConnectionNumber(display), POLLIN, 0};
  poll(&fd, 1, ms);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0, at = 1;
  if (argc < 4 || std::sscanf(argv[at++], "%dx%d", &width, &height) != 2) return Usage();
  std::vector<Probe> probes;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
    Probe probe;
    if (std::sscanf(argv[at], "%d,%d=%lx", &probe.x, &probe.y, &probe.rgb) != 3) return Usage();
    probes.push_back(probe);
  }
  if (probes.empty() || at + 1 >= argc) return Usage();
  char** program = argv + at + 1;

  Display* display = XOpenDisplay(nullptr);
  if (!display) Fail("no X display");
  const Window root = DefaultRootWindow(display);
  // Every window put on the screen is announced to us from here on.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = Now();
  child = fork();
  if (child < 0) Fail("fork failed");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(program[0], program);
    _exit(127);
  }

  const double deadline = start + 60e3;
  int left = 0, top = 0;
  double mapped_at = 0;
  while (mapped_at == 0) {
    if (Now() > deadline) Fail("no window within 60 s");
    if (waitpid(child, nullptr, WNOHANG) == child) {
      child = 0;
      Fail("the program ended before it showed a window");
    }
    if (!XPending(display)) {
      WaitForX(display, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, event.xmap.window, &attributes)) continue;
    if (attributes.width != width || attributes.height != height) continue;
    mapped_at = Now();
    left = attributes.x;
    top = attributes.y;
  }
  XSelectInput(display, root, NoEventMask);

  // Looks at the screen rather than the window, so that only what the user
  // would see counts.
  for (;;) {
    if (Now() > deadline) Fail("the window never showed its face within 60 s");
    bool painted = true;
    for (const Probe& probe : probes) {
      XImage* image =
          XGetImage(display, root, left + probe.x, top + probe.y, 1, 1, AllPlanes, ZPixmap);
      const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : ~0ul;
      if (image) XDestroyImage(image);
      if (pixel != probe.rgb) {
        painted = false;
        break;
      }
    }
    if (painted) break;
    usleep(200);
  }
  const double painted_at = Now();
  const long hwm = StatusKb(child, "VmHWM");
  const long rss = StatusKb(child, "VmRSS");
  std::printf("ms=%.3f map_ms=%.3f hwm_kb=%ld rss_kb=%ld\n", painted_at - start, mapped_at - start,
              hwm, rss);
  std::fflush(stdout);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
