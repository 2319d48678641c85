// Form::Repaint on the offscreen platform: what the form's paint handler
// draws is what the window shows when Repaint returns. And how scale factors
// set by the user are rounded.
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cstdint>

#include "forms.h"
#include "forms_qt.h"

namespace zantu::kit {
namespace {

Bitmap Filled(int width, int height, std::uint32_t colour) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) std::fill_n(bitmap.Row(y), width, colour);
  return bitmap;
}

QImage OnScreen(const QWidget* widget) {
  return widget->screen()->grabWindow(widget->winId()).toImage();
}

class FormQtTest : public QObject {
  Q_OBJECT

 private slots:
  // The face a repaint puts up is there when Repaint returns, not at the
  // next turn of the event loop; a hidden window is left alone.
  void RepaintPaintsAtOnce() {
    FormDef def;
    def.client_width = 100;
    def.client_height = 80;
    Form form(def);
    Bitmap face = Filled(40, 30, 0xFF00FF00);
    int paints = 0;
    form.OnPaint = [&] {
      ++paints;
      form.Draw(10, 20, face);
    };
    form.Repaint();
    QCOMPARE(paints, 0);

    QWidget& widget = *form.impl().widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    face = Filled(40, 30, 0xFF0000FF);
    form.Repaint();
    const QImage screen = OnScreen(&widget);
    for (const QPoint at : {QPoint(10, 20), QPoint(49, 49), QPoint(30, 35)}) {
      QCOMPARE(screen.pixel(at), 0xFF0000FFu);
    }
    QVERIFY(screen.pixel(9, 20) != 0xFF0000FFu);
  }

  // A key's release leaves the cursor showing after the text, as the box
  // does by itself: whether it showed already, or the blinking had just
  // hidden it while the key was down.
  void keyReleaseShowsTheCursor() {
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int flash_time = hints.cursorFlashTime();
    const auto restore = qScopeGuard([&] { hints.setCursorFlashTime(flash_time); });
    hints.setCursorFlashTime(400);
    FormDef def;
    def.client_width = 100;
    def.client_height = 40;
    Form form(def);
    const Bitmap face = Filled(100, 40, 0xFF336699);
    form.OnPaint = [&] { form.Draw(0, 0, face); };
    ControlDef box_def;
    box_def.name = "box";
    box_def.left = 10;
    box_def.top = 10;
    box_def.width = 80;
    box_def.height = 20;
    Edit box(form, box_def);
    box.OnChange = [&] { form.Repaint(); };
    QWidget& widget = *form.impl().widget;
    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    auto* edit = widget.findChild<QLineEdit*>(QStringLiteral("box"));
    edit->setFocus();
    const auto box_on_screen = [&] { return OnScreen(&widget).copy(edit->geometry()); };

    QTest::keyPress(edit, Qt::Key_A);
    const QImage after_a = box_on_screen();
    QTest::keyRelease(edit, Qt::Key_A);
    QApplication::sendPostedEvents();
    QCOMPARE(box_on_screen(), after_a);

    QTest::keyPress(edit, Qt::Key_B);
    const QImage after_b = box_on_screen();
    QVERIFY(after_b != after_a);
    QTRY_VERIFY(box_on_screen() != after_b);  // the cursor blinked off
    QTest::keyRelease(edit, Qt::Key_B);
    QApplication::sendPostedEvents();
    QCOMPARE(box_on_screen(), after_b);
  }

  // Scale factors set in the environment are rounded as the screen's own:
  // to the nearest whole one, a half upwards, never below 1.
  void wholeScaleFactors_data() {
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QByteArray>("used");
    QTest::newRow("whole") << QByteArray("2") << QByteArray("2");
    QTest::newRow("a quarter over, down") << QByteArray("1.25") << QByteArray("1");
    QTest::newRow("a half, up") << QByteArray("1.5") << QByteArray("2");
    QTest::newRow("2.5, up") << QByteArray("2.5") << QByteArray("3");
    QTest::newRow("1.75, up") << QByteArray("1.75") << QByteArray("2");
    QTest::newRow("below 1, 1") << QByteArray("0.4") << QByteArray("1");
    QTest::newRow("per screen, by name")
        << QByteArray("DP-1=1.25;HDMI-1=1.5") << QByteArray("DP-1=1;HDMI-1=2");
    QTest::newRow("per screen, in order") << QByteArray("1.5;3") << QByteArray("2;3");
    QTest::newRow("no number, left to Qt") << QByteArray("big;-2") << QByteArray("big;-2");
  }
  void wholeScaleFactors() {
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, used);
    QCOMPARE(WholeScaleFactors(set), used);
  }
};

}  // namespace
}  // namespace zantu::kit

int main(int argc, char** argv) {
  zantu::kit::Application application(argc, argv);
  zantu::kit::FormQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "form_qt_test.moc"
