// One keystroke in the real window on Qt's offscreen platform: from the key
// event reaching the name box until every repaint it caused is done. Beside
// it, the same keystroke in the Qt window with the same controls that
// repaints its whole face from a picture on every change (the floor of the
// start-up rows, floor_qt_window.h), and the real window repainting a face
// that has not changed. bench/run.sh interleaves their repetitions at
// random, so that whatever else the machine does falls on them alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

#include "floor_qt_window.h"
#include "forms.h"
#include "forms_qt.h"
#include "zantu_main.h"

namespace {

// The window as the program shows it, with its settings file in a folder of
// its own.
struct Window {
  QTemporaryDir folder;
  std::unique_ptr<zantu::Tfrm_main> form;
  QWidget* widget = nullptr;
  QLineEdit* name_box = nullptr;

  Window() {
    form = std::make_unique<zantu::Tfrm_main>(folder.filePath("zantu.ini").toStdString());
    widget = form->impl().widget.get();
    name_box = widget->findChild<QLineEdit*>("edt_name");
    widget->show();
    name_box->setFocus();
    QApplication::processEvents();
  }
};

// Everything the event left to do: the box's own repaint is queued.
void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

void Press(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// A letter, then a backspace, and so on: the name stays short, and every
// keystroke changes it and so the ID on show.
void TypeAway(benchmark::State& state, QLineEdit* box) {
  bool type = true;
  for (auto _ : state) {
    if (type) {
      Press(box, Qt::Key_A, QStringLiteral("a"));
    } else {
      Press(box, Qt::Key_Backspace, QString());
    }
    Settle();
    type = !type;
  }
}

void BM_Keystroke(benchmark::State& state) {
  Window window;
  TypeAway(state, window.name_box);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeFloor(benchmark::State& state) {
  FloorWindow window(true);
  window.show();
  window.edit->setFocus();
  QApplication::processEvents();
  TypeAway(state, window.edit);
}
BENCHMARK(BM_KeystrokeFloor)->Unit(benchmark::kMicrosecond);

void BM_RepaintFloor(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    window.widget->repaint();
    Settle();
  }
}
BENCHMARK(BM_RepaintFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  zantu::kit::Application application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
