// Form::Draw outside a paint event, on the offscreen platform: whatever the
// form's paint handler draws, the picture drawn is what the window shows in
// its place when Draw returns.
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/forms.h"
#include "kit/qt/forms_qt.h"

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
  void DrawOutsidePaintEndsOnTop() {
    const Bitmap drawn = Filled(40, 30, 0xFF0000FF);
    const Bitmap other = Filled(40, 30, 0xFF00FF00);
    struct Handler {
      const char* label;
      std::vector<const Bitmap*> draws;  // in order, each at the drawn picture's place
    };
    const Handler handlers[] = {
        {"draws nothing", {}},
        {"draws the same picture", {&drawn}},
        {"draws another picture", {&other}},
        {"draws the same picture, then another over it", {&drawn, &other}},
        {"draws another picture, then the same one", {&other, &drawn}},
    };
    for (const Handler& handler : handlers) {
      FormDef def;
      def.client_width = 100;
      def.client_height = 80;
      Form form(def);
      form.OnPaint = [&] {
        for (const Bitmap* bitmap : handler.draws) form.Draw(10, 20, *bitmap);
      };
      QWidget& widget = *form.impl().widget;
      widget.show();
      QVERIFY(QTest::qWaitForWindowExposed(&widget));

      form.Draw(10, 20, drawn);
      const QImage screen = OnScreen(&widget);
      for (const QPoint at : {QPoint(10, 20), QPoint(49, 49), QPoint(30, 35)}) {
        QVERIFY2(screen.pixel(at) == 0xFF0000FF, handler.label);
      }
    }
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
