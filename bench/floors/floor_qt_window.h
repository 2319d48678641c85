// The least a Qt 6 program can do to show a window like ours: frameless,
// 260 x 170, centred, its face one colour that the watcher looks for.
//
// With the controls, what Qt itself costs for our window: the same rounded
// outline, one line edit and one drop-down list of twelve rows where ours
// has them, in the same font (the same substitution of the Windows font
// name), which leave the watched pixels uncovered. The face is painted from
// a picture of the whole face prepared at the start, and painted again,
// whole, whenever the line edit's text changes, as a Qt programmer would do
// it: by update(), which Qt paints together with the line edit's own change
// at the next turn of the loop.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QWidget>

class FloorWindow : public QWidget {
 public:
  static constexpr QRgb kFaceColour = 0x2a6f3c;

  explicit FloorWindow(bool controls) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(260, 170);
    if (!controls) return;
    face_ = QImage(size(), QImage::Format_RGB32);
    face_.fill(kFaceColour);
    // Corners of 11 x 11, as ours: the bands of its region.
    QRegion outline;
    for (const QRect& band :
         {QRect(3, 0, 254, 1), QRect(2, 1, 256, 1), QRect(1, 2, 258, 1), QRect(0, 3, 260, 164),
          QRect(1, 167, 258, 1), QRect(2, 168, 256, 1), QRect(3, 169, 254, 1)}) {
      outline += band;
    }
    setMask(outline);
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    auto* list = new QComboBox(this);
    list->setGeometry(144, 38, 106, 20);
    for (int row = 1; row <= 12; ++row) list->addItem(QStringLiteral("Class %1").arg(row));
    edit = new QLineEdit(this);
    edit->setGeometry(59, 63, 191, 20);
    edit->setFocus();
    connect(edit, &QLineEdit::textChanged, this, [this] { update(); });
  }

  QLineEdit* edit = nullptr;  // with the controls

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (face_.isNull()) {
      painter.fillRect(rect(), QColor(kFaceColour));
    } else {
      painter.drawImage(0, 0, face_);
    }
  }

 private:
  QImage face_;
};
