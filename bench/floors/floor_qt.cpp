// The Qt floors of the start-up rows (floor_qt_window.h):
//
//   floor_qt            the window alone
//   floor_qt controls   with our window's controls
#include <QApplication>

#include <cstring>

#include "floor_qt_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWindow window(argc > 1 && std::strcmp(argv[1], "controls") == 0);
  window.show();
  return QApplication::exec();
}
