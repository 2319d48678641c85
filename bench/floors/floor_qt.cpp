// The least a Qt 6 program can do to show a window like ours: frameless,
// 260 x 170, centred, its face one colour that the watcher looks for.
//
//   floor_qt            the window alone
//   floor_qt controls   with one line edit and one drop-down list of twelve
//                       rows where ours has them, in the same font: what Qt
//                       itself costs for our window. They leave the watched
//                       pixels uncovered.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <cstring>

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
  if (argc > 1 && std::strcmp(argv[1], "controls") == 0) {
    // The same font as the program's: the Windows name, substituted on Linux.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    face.setFont(font);
    auto* list = new QComboBox(&face);
    list->setGeometry(144, 38, 106, 20);
    for (int row = 1; row <= 12; ++row) list->addItem(QStringLiteral("Class %1").arg(row));
    auto* edit = new QLineEdit(&face);
    edit->setGeometry(59, 63, 191, 20);
    edit->setFocus();
  }
  face.show();
  return QApplication::exec();
}
