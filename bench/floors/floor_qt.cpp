// The least a Qt 6 program can do to show a window like ours: frameless,
// 260 x 170, centred, its face one colour that the watcher looks for.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Face : public QWidget {
 public:
  Face() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(260, 170);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x2a6f3c)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Face face;
  face.show();
  return QApplication::exec();
}
