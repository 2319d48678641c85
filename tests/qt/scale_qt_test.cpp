// The window on a screen whose scale is set to 1.5 (QT_SCALE_FACTOR, by
// CTest), which the program rounds to 2: the whole window magnified, each
// pixel of the face a block of 2 x 2 device pixels, the text drawn at twice
// its height, the cut-off corners following.
#include <QBackingStore>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "forms_qt.h"
#include "zantu_main.h"

namespace zantu {
namespace {

// Rows from the first to the last that hold a dark pixel within `rect`.
int InkHeight(const QImage& image, const QRect& rect) {
  int top = rect.bottom() + 1, bottom = rect.top() - 1;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return bottom - top + 1;
}

class ScaleQtTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeWindowTwiceAsLarge() {
    QTemporaryDir dir;
    Tfrm_main form((std::filesystem::path(dir.path().toStdString()) / "zantu.ini").string());
    QWidget* widget = form.impl().widget.get();
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QCOMPARE(widget->devicePixelRatio(), 2.0);
    QCOMPARE(widget->size(), QSize(260, 170));

    // What the window hands to the system: the offscreen platform's own
    // grab would give the window at its size in logical pixels.
    const auto* stored = dynamic_cast<const QImage*>(widget->backingStore()->paintDevice());
    QVERIFY(stored);
    const QImage shown = *stored;
    QCOMPARE(shown.size(), QSize(520, 340));
    // Every device pixel shows its face pixel, nearest neighbour; outside the
    // region the window is cleared (see-through, which this opaque screen
    // shows as black), and the controls draw themselves.
    const QRegion region = widget->mask();
    QRegion controls;
    for (const QWidget* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isVisible()) controls += control->geometry();
    }
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QPoint at(x / 2, y / 2);
        if (controls.contains(at)) continue;
        const QRgb expected =
            region.contains(at) ? form.back_buf->Row(at.y())[at.x()] : 0xff000000u;
        if (shown.pixel(x, y) != expected) ++wrong;
      }
    }
    QCOMPARE(wrong, 0);

    // The class list's text is drawn with its font at twice its size in
    // pixels, not magnified: as tall as the same text drawn at 24 pixels.
    auto* job = widget->findChild<QWidget*>(QStringLiteral("cbx_job"));
    const QString text = QStringLiteral("HUmar");
    QFont font = job->font();
    QCOMPARE(font.pixelSize(), 12);
    font.setPixelSize(24);
    QImage alone(200, 60, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      QPainter painter(&alone);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(4, 40, text);
    }
    const int width = QFontMetrics(font).horizontalAdvance(text);
    const QRect box(job->geometry().topLeft() * 2, job->geometry().size() * 2);
    QCOMPARE(InkHeight(shown, box.adjusted(2, 2, width - box.width(), -2)),
             InkHeight(alone, alone.rect()));
  }
};

}  // namespace
}  // namespace zantu

int main(int argc, char** argv) {
  zantu::kit::Application application(argc, argv);
  application.SetTitle("zantu");
  zantu::ScaleQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "scale_qt_test.moc"
