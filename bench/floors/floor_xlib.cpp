// The least an X program can do to show a window like ours: one undecorated
// 260 x 170 window, filled with the colour the watcher looks for on Expose.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  const int width = 260, height = 170;
  const int left = (DisplayWidth(display, screen) - width) / 2;
  const int top = (DisplayHeight(display, screen) - height) / 2;
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), left, top, width,
                                            height, 0, 0, 0x2a6f3c);
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, 0x2a6f3c);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose) XFillRectangle(display, window, gc, 0, 0, width, height);
  }
}
