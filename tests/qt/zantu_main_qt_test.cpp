// The calculator window through the real Qt widgets, on the offscreen
// platform: what the user does, and what the window then shows.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "forms_qt.h"
#include "id_calc.h"
#include "mode_settings.h"
#include "zantu_main.h"

namespace zantu {
namespace {

namespace fs = std::filesystem;

// The pictures as they lie in assets/, read by Qt alone.
QImage Asset(const char* name) {
  return QImage(QStringLiteral(ZANTU_ASSETS_DIR "/") + QString::fromUtf8(name))
      .convertToFormat(QImage::Format_RGB888);
}

// Panel `mode` of the skin with emblem `id` laid on it, or the bare panel.
QImage Face(int mode, int id) {
  QImage face = Asset("skin.bmp").copy(0, 170 * mode, 260, 170);
  if (id >= 0) {
    QPainter painter(&face);
    painter.drawImage(52, 91, Asset("emblems.bmp").copy(0, 64 * id, 160, 64));
  }
  return face;
}

QImage FromBitmap(const kit::Bitmap& bitmap) {
  return bitmap.Store().image.convertToFormat(QImage::Format_RGB888);
}

// The image with the places of the window's visible controls blotted out,
// where the controls cover the face, and the corners that its region cuts
// off, where the desktop shows.
QImage WithoutControls(QImage image, const QWidget* window) {
  QPainter painter(&image);
  for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->isVisible()) painter.fillRect(control->geometry(), Qt::magenta);
  }
  if (!window->mask().isEmpty()) {
    for (const QRect& corner : QRegion(window->rect()) - window->mask()) {
      painter.fillRect(corner, Qt::magenta);
    }
  }
  return image;
}

// What the window holds on the screen right now, without painting it anew,
// and what it should hold there.
QImage OnScreen(const QWidget* widget) {
  return WithoutControls(widget->screen()
                             ->grabWindow(widget->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB888),
                         widget);
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Text typed through an input method: composed first, then committed.
void TypeThroughInputMethod(QWidget* target, const QString& composing, const QString& committed) {
  QInputMethodEvent compose(composing, {});
  QApplication::sendEvent(target, &compose);
  QInputMethodEvent commit;
  commit.setCommitString(committed);
  QApplication::sendEvent(target, &commit);
}

// One calculator window with its own settings file, shown and active.
struct Window {
  // `ini_text`: what the settings file holds at start, or nothing for no file.
  explicit Window(const std::optional<std::string>& ini_text = std::nullopt) {
    ini = fs::path(dir.path().toStdString()) / "zantu.ini";
    if (ini_text) WriteFile(ini, *ini_text);
    Open(ini);
  }
  Window(std::nullptr_t, const fs::path& settings) { Open(settings); }

  void Open(const fs::path& settings) {
    form = std::make_unique<Tfrm_main>(settings.string());
    widget = form->impl().widget.get();
    name = widget->findChild<QLineEdit*>(QStringLiteral("edt_name"));
    job = widget->findChild<QComboBox*>(QStringLiteral("cbx_job"));
    widget->show();
    widget->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(widget));
  }

  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
  }

  QTemporaryDir dir;
  fs::path ini;
  std::unique_ptr<Tfrm_main> form;
  QWidget* widget = nullptr;
  QLineEdit* name = nullptr;
  QComboBox* job = nullptr;
};

// Where two pictures part, pixel by pixel, or empty when they are the same.
// (QImage's own == also weighs colour spaces, which the files carry and our
// bitmaps do not.)
QString Difference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return QStringLiteral("the sizes differ");
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      if (a != e) {
        return QStringLiteral("at %1,%2: %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(a & 0xffffff, 6, 16, QChar('0'))
            .arg(e & 0xffffff, 6, 16, QChar('0'));
      }
    }
  }
  return {};
}

#define COMPARE_PICTURES(actual, expected)                   \
  do {                                                       \
    const QString difference = Difference(actual, expected); \
    QVERIFY2(difference.isEmpty(), qPrintable(difference));  \
  } while (false)

// The back buffer and the screen both show panel `mode` with emblem `id`.
#define CHECK_FACE(window, mode, id)                                            \
  do {                                                                          \
    COMPARE_PICTURES(FromBitmap(*(window).form->back_buf), Face((mode), (id))); \
    COMPARE_PICTURES(OnScreen((window).widget),                                 \
                     WithoutControls(Face((mode), (id)), (window).widget));     \
  } while (false)

}  // namespace

class ZantuMainTest : public QObject {
  Q_OBJECT

 private slots:
  void windowAsDefined() {
    Window window;
    QWidget* widget = window.widget;
    QCOMPARE(widget->size(), QSize(260, 170));
    QVERIFY(widget->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(widget->windowTitle(), QStringLiteral("zantu"));
    QVERIFY(!widget->windowIcon().isNull());
    // The installed menu entry's name, by which Wayland desktops find the
    // window's icon and entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.zantu.Zantu"));
    // The icon keeps its soft corners: see-through at the corner, solid inside.
    const QImage icon = widget->windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
    const QRect screen = widget->screen()->geometry();
    QCOMPARE(widget->geometry().center(), screen.center());
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(window.name->font()).pixelSize(), 12);
    QCOMPARE(window.job->geometry(), QRect(144, 38, 106, 20));
    QCOMPARE(window.name->geometry(), QRect(59, 63, 191, 20));
    QVERIFY(!window.job->isEditable());
    QCOMPARE(window.job->maxVisibleItems(), 12);
    // The rows as the dropped list shows them.
    window.job->showPopup();
    QCOMPARE(window.job->view()->sizeHintForRow(0), 12);
    window.job->hidePopup();
    QCOMPARE(window.job->count(), static_cast<int>(job_names.size()));
    for (int row = 0; row < window.job->count(); ++row) {
      QCOMPARE(window.job->itemText(row).toStdString(), std::string(job_names[row]));
    }
  }

  void tabOrder_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("class list shown") << 2;
    QTest::newRow("class list hidden") << 0;
  }
  void tabOrder() {
    QFETCH(int, mode);
    Window window("[zantu]\nzantuProcMode=" + std::to_string(mode) + "\n");
    QWidget* const name = window.name;
    QWidget* const after_name = mode != 0 ? static_cast<QWidget*>(window.job) : name;
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after_name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), after_name);
  }

  // Typing for a long time must not grow the box's undo history without end;
  // starting the history over must not move the cursor or fire a change.
  void undoHistoryStaysBounded() {
    Window window;
    QLineEdit* const name = window.name;
    QTest::keyClicks(name, QString(50, QChar('a')));
    QTest::keyClick(name, Qt::Key_Home);
    QSignalSpy changes(name, &QLineEdit::textChanged);
    for (int i = 0; i < 120; ++i) {
      QTest::keyClick(name, Qt::Key_B);
      QCoreApplication::processEvents();  // as between a user's keystrokes
    }
    QCOMPARE(changes.count(), 120);
    QCOMPARE(name->text(), QString(120, QChar('b')) + QString(50, QChar('a')));
    QCOMPARE(name->cursorPosition(), 120);
    int undone = 0;
    while (name->isUndoAvailable() && undone < 1000) {
      name->undo();
      ++undone;
    }
    // The history started over after the 100th edit, and goes back no further.
    QVERIFY(undone > 0);
    QCOMPARE(name->text(), QString(50, QChar('b')) + QString(50, QChar('a')));
  }

  void regionAsWindowsMakesIt() {
    Window window;
    // CreateRoundRectRgn(0, 0, 261, 171, 11, 11) under Wine, as rectangles.
    const kit::Rect windows_rects[] = {
        {3, 0, 257, 1},     {2, 1, 258, 2},     {1, 2, 259, 3},     {0, 3, 260, 167},
        {1, 167, 259, 168}, {2, 168, 258, 169}, {3, 169, 257, 170},
    };
    QRegion expected;
    for (const kit::Rect& r : windows_rects)
      expected += QRect(r.left, r.top, r.Width(), r.Height());
    QCOMPARE(window.widget->mask(), expected);
  }

  // Opaque inside the region, see-through outside it: where the system cuts
  // no window by its region (Wayland, a compositor) the desktop must show in
  // the corners alone, and nowhere through the face.
  void faceOpaqueInsideTheRegionOnly() {
    Window window("[zantu]\nzantuProcMode=1\n");
    // Painted over red, which is neither the face nor see-through. The mask
    // is ignored, so that the window itself paints its corners, as it must
    // where nothing cuts it; and the painter scales, which makes Qt paint the
    // window straight onto this picture (otherwise it would go through an
    // opaque picture of its own, which hides the alpha).
    QImage painted(window.widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::red);
    {
      QPainter painter(&painted);
      painter.scale(2, 2);
      window.widget->render(&painter, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);
    }
    const QImage face =
        painted.scaled(window.widget->size()).convertToFormat(QImage::Format_ARGB32);
    const QImage expected = WithoutControls(Face(1, -1), window.widget);
    const QImage shown = WithoutControls(face, window.widget);
    QCOMPARE(face.size(), QSize(260, 170));
    const QRegion region = window.widget->mask();
    int see_through = 0, wrong = 0;
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.width(); ++x) {
        const QRgb pixel = face.pixel(x, y);
        if (!region.contains(QPoint(x, y))) {
          if (pixel != 0) ++wrong;
        } else if (qAlpha(pixel) != 255) {
          ++see_through;
        } else if ((shown.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff)) {
          ++wrong;
        }
      }
    }
    QCOMPARE(see_through, 0);
    QCOMPARE(wrong, 0);
  }

  void stateAtStart_data() {
    QTest::addColumn<QString>("ini_text");
    QTest::addColumn<int>("mode");
    QTest::newRow("no file") << QString() << 2;
    QTest::newRow("mode 0") << "[zantu]\nzantuProcMode=0\n" << 0;
    QTest::newRow("mode 1") << "[zantu]\nzantuProcMode=1\n" << 1;
    QTest::newRow("mode 2") << "[zantu]\nzantuProcMode=2\n" << 2;
    QTest::newRow("mode 7") << "[zantu]\nzantuProcMode=7\n" << 7;
  }
  void stateAtStart() {
    QFETCH(QString, ini_text);
    QFETCH(int, mode);
    std::optional<std::string> text;
    if (!ini_text.isNull()) text = ini_text.toStdString();
    Window window(text);
    QCOMPARE(window.form->proc_mode, mode);
    QCOMPARE(window.form->cur_id, -1);
    QVERIFY(window.name->text().isEmpty());
    QCOMPARE(window.job->currentIndex(), 0);
    QCOMPARE(window.job->isVisible(), mode != 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.name));
    // No panel for a mode outside the cycle: the buffer keeps panel 0, which
    // the change of the name box's text drew before the mode was read.
    CHECK_FACE(window, mode <= 2 ? mode : 0, -1);
    // Reading never writes.
    QCOMPARE(fs::exists(window.ini), !ini_text.isNull());
  }

  // The IDs of "Sonic" and "Sonic日本" with the class "HUmar".
  void typing_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sonic");
    QTest::addColumn<int>("sonic_nihon");
    QTest::newRow("mode 0") << 0 << 8 << 1;
    QTest::newRow("mode 1") << 1 << 9 << 2;
    QTest::newRow("mode 2") << 2 << 3 << 3;
  }
  void typing() {
    QFETCH(int, mode);
    QFETCH(int, sonic);
    QFETCH(int, sonic_nihon);
    Window window("[zantu]\nzantuProcMode=" + std::to_string(mode) + "\n");
    QTest::keyClicks(window.name, QStringLiteral("Sonic"));
    QCOMPARE(window.form->edt_name.Text(), std::string("Sonic"));
    QCOMPARE(window.form->cur_id, sonic);
    CHECK_FACE(window, mode, sonic);

    // Text being composed is no part of the name until it is committed.
    TypeThroughInputMethod(window.name, QStringLiteral("にほん"), QStringLiteral("日本"));
    QCOMPARE(window.form->edt_name.Text(), std::string("Sonic\x93\xfa\x96\x7b"));
    QCOMPARE(window.form->cur_id, sonic_nihon);
    CHECK_FACE(window, mode, sonic_nihon);

    // Deleting the whole name takes the emblem away.
    for (int i = 0; i < 7; ++i) QTest::keyClick(window.name, Qt::Key_Backspace);
    QCOMPARE(window.form->cur_id, -1);
    CHECK_FACE(window, mode, -1);
  }

  void japaneseAlone() {
    Window window("[zantu]\nzantuProcMode=2\n");
    TypeThroughInputMethod(window.name, QStringLiteral("あ"), QStringLiteral("あ"));
    QCOMPARE(window.form->edt_name.Text(), std::string("\x82\xa0"));
    QCOMPARE(window.form->cur_id, 7);
    CHECK_FACE(window, 2, 7);
  }

  // The IDs of "Sonic" with each class, in the list's order; the class
  // plays no part in mode 0.
  void classChoice_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("mode 0") << 0 << QList<int>{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    QTest::newRow("mode 1") << 1 << QList<int>{9, 0, 1, 8, 2, 0, 3, 4, 9, 5, 6, 7};
    QTest::newRow("mode 2") << 2 << QList<int>{3, 4, 5, 2, 6, 4, 7, 8, 3, 9, 0, 1};
  }
  void classChoice() {
    QFETCH(int, mode);
    QFETCH(QList<int>, ids);
    Window window("[zantu]\nzantuProcMode=" + std::to_string(mode) + "\n");
    QTest::keyClicks(window.name, QStringLiteral("Sonic"));
    QCOMPARE(window.form->cur_id, ids[0]);
    for (int row = 1; row < window.job->count(); ++row) {
      // The user picks the next row (with the list closed, the arrow key
      // chooses as a click in the dropped list does).
      QTest::keyClick(window.job, Qt::Key_Down);
      QCOMPARE(window.job->currentIndex(), row);
      QCOMPARE(window.form->cur_id, ids[row]);
      CHECK_FACE(window, mode, ids[row]);
    }
  }

  void presses_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("action");
    QTest::newRow("close, top left") << QPoint(239, 6) << int(Qt::LeftButton) << "close";
    QTest::newRow("close, bottom right") << QPoint(251, 18) << int(Qt::LeftButton) << "close";
    QTest::newRow("close, right button") << QPoint(245, 12) << int(Qt::RightButton) << "close";
    QTest::newRow("move, right of close") << QPoint(252, 18) << int(Qt::LeftButton) << "move";
    QTest::newRow("move, left edge") << QPoint(0, 3) << int(Qt::LeftButton) << "move";
    QTest::newRow("move, bottom right") << QPoint(257, 22) << int(Qt::LeftButton) << "move";
    QTest::newRow("move, under mode") << QPoint(11, 20) << int(Qt::LeftButton) << "move";
    QTest::newRow("mode, top left") << QPoint(11, 3) << int(Qt::LeftButton) << "mode";
    QTest::newRow("mode, bottom right") << QPoint(63, 19) << int(Qt::LeftButton) << "mode";
    QTest::newRow("mode, right button") << QPoint(30, 10) << int(Qt::RightButton) << "mode";
    QTest::newRow("mode, middle button") << QPoint(30, 10) << int(Qt::MiddleButton) << "mode";
    QTest::newRow("nothing, above the band") << QPoint(11, 2) << int(Qt::LeftButton) << "";
    QTest::newRow("nothing, right of the band") << QPoint(258, 10) << int(Qt::LeftButton) << "";
    QTest::newRow("nothing, under the band") << QPoint(30, 23) << int(Qt::LeftButton) << "";
  }
  void presses() {
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(QString, action);
    Window window("[zantu]\nzantuProcMode=2\n");
    const auto mouse_button = static_cast<Qt::MouseButton>(button);
    const QPoint start = window.widget->pos();
    constexpr int kNotClosed = 7;
    // Run the message loop as the program does; a press that closes ends it
    // before the loop comes round to the timer that would end it otherwise.
    // The timers go with `scope`, so none is left for a later test.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
      QTest::mousePress(window.widget, mouse_button, {}, at);
      // A window being moved follows the pointer until the button is up.
      QTest::mouseMove(window.widget, at + QPoint(10, 20));
      QTest::mouseRelease(window.widget, mouse_button, {}, at + QPoint(10, 20));
      QTest::mouseMove(window.widget, at + QPoint(40, 40));
      QTimer::singleShot(0, &scope, [] { QCoreApplication::exit(kNotClosed); });
    });
    const int result = kit::Application::Instance().Run(*window.form);
    QCOMPARE(result == 0, action == "close");
    QVERIFY(!window.form->back_buf);  // the loop's end destroys the form
    QCOMPARE(window.widget->pos() - start, action == "move" ? QPoint(10, 20) : QPoint(0, 0));
    QCOMPARE(window.form->proc_mode, action == "mode" ? 0 : 2);
    QCOMPARE(ReadProcMode(window.ini.string()), action == "mode" ? 0 : 2);
  }

  void modeCycle() {
    Window window("[zantu]\nzantuProcMode=2\n");
    QTest::keyClicks(window.name, QStringLiteral("A"));
    QCOMPARE(window.form->cur_id, 0);
    const struct {
      int mode;
      int id;
    } steps[] = {{0, 5}, {1, 5}, {2, 0}};
    for (const auto& step : steps) {
      window.Press({11, 3});
      QCOMPARE(window.form->proc_mode, step.mode);
      QCOMPARE(window.form->cur_id, step.id);
      QCOMPARE(ReadFile(window.ini), "[zantu]\nzantuProcMode=" + std::to_string(step.mode) + "\n");
      QCOMPARE(window.job->isVisible(), step.mode != 0);
      CHECK_FACE(window, step.mode, step.id);
    }
  }

  void storedModeOutsideTheCycle() {
    // A sign still reads as 7; the switch writes 7 back plainly.
    Window window("[zantu]\nzantuProcMode=+7\n");
    QCOMPARE(window.form->proc_mode, 7);
    QVERIFY(window.job->isVisible());
    const QImage before = FromBitmap(*window.form->back_buf);
    QTest::keyClicks(window.name, QStringLiteral("Sonic"));
    QTest::keyClick(window.job, Qt::Key_Down);
    QCOMPARE(window.form->cur_id, -1);
    window.Press({11, 3});
    QCOMPARE(window.form->proc_mode, 7);
    QCOMPARE(window.form->cur_id, -1);
    QCOMPARE(ReadFile(window.ini), std::string("[zantu]\nzantuProcMode=7\n"));
    COMPARE_PICTURES(FromBitmap(*window.form->back_buf), before);
    COMPARE_PICTURES(OnScreen(window.widget), WithoutControls(before, window.widget));
  }

  // What a screen reader reads of the window: the face as an image first,
  // named after the emblem and described by the subtitle, then the two
  // controls named by their labels.
  void accessibleWords_data() {
    QTest::addColumn<QString>("ini_text");
    QTest::addColumn<QString>("id_after_typing");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("subtitle_after_press");
    QTest::newRow("mode 0") << "[zantu]\nzantuProcMode=0\n"
                            << "YELLOWBOZE"
                            << "forPSOeInII"
                            << "forPSOBB";
    QTest::newRow("mode 1") << "[zantu]\nzantuProcMode=1\n"
                            << "WHITILL"
                            << "forPSOBB"
                            << "forPSOBB v1.13.3";
    QTest::newRow("mode 2") << QString() << "BLUEFULL"
                            << "forPSOBB v1.13.3"
                            << "forPSOeInII";
    // No panel of its own: the face keeps panel 0, drawn before the mode was
    // read, and no ID is ever drawn.
    QTest::newRow("mode 7") << "[zantu]\nzantuProcMode=7\n"
                            << ""
                            << "forPSOeInII"
                            << "forPSOeInII";
  }
  void accessibleWords() {
    QFETCH(QString, ini_text);
    QFETCH(QString, id_after_typing);
    QFETCH(QString, subtitle);
    QFETCH(QString, subtitle_after_press);
    std::optional<std::string> text;
    if (!ini_text.isNull()) text = ini_text.toStdString();
    Window window(text);
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window.widget);
    QVERIFY(form);
    QCOMPARE(form->childCount(), 3);
    QAccessibleInterface* face = form->child(0);
    QCOMPARE(face->role(), QAccessible::Graphic);
    QCOMPARE(form->indexOfChild(face), 0);
    QCOMPARE(face->parent()->object(), window.widget);
    QCOMPARE(face->text(QAccessible::Name), QString());
    QCOMPARE(face->text(QAccessible::Description), subtitle);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(window.name);
    QAccessibleInterface* job = QAccessible::queryAccessibleInterface(window.job);
    QCOMPARE(name->text(QAccessible::Name), QStringLiteral("name"));
    QCOMPARE(job->text(QAccessible::Name), QStringLiteral("class"));
    QCOMPARE(job->text(QAccessible::Value), QStringLiteral("HUmar"));
    QCOMPARE(form->indexOfChild(name), form->indexOfChild(job) + 1);  // as created

    // (The change events need a platform that listens for them: the
    // end-to-end run on the AT-SPI bus hears them.)
    QTest::keyClicks(window.name, QStringLiteral("Sonic"));
    QCOMPARE(face->text(QAccessible::Name), id_after_typing);
    window.Press({11, 3});
    QCOMPARE(face->text(QAccessible::Description), subtitle_after_press);
  }

  void failedSave() {
    // A settings file whose folder is a regular file cannot be written, not
    // even by root.
    QTemporaryDir dir;
    const fs::path not_a_folder = fs::path(dir.path().toStdString()) / "file";
    WriteFile(not_a_folder, "");
    const fs::path ini = not_a_folder / "zantu.ini";
    Window window(nullptr, ini);
    QTest::keyClicks(window.name, QStringLiteral("A"));

    QString title, text;
    QImage face_behind, expected_behind;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible()) continue;
        title = box->windowTitle();
        text = box->text();
        face_behind = OnScreen(window.widget);
        expected_behind = WithoutControls(Face(0, 5), window.widget);
        box->accept();
        look.stop();
      }
    });
    look.start(10);
    window.Press({11, 3});
    QVERIFY(!look.isActive());
    QCOMPARE(title, QStringLiteral("zantu"));
    QCOMPARE(text, QString::fromStdString(ini.string()) + QStringLiteral(" に書き込めません"));
    // The new mode stands, and the window showed it before the report.
    QCOMPARE(window.form->proc_mode, 0);
    QCOMPARE(window.form->cur_id, 5);
    COMPARE_PICTURES(face_behind, expected_behind);
    CHECK_FACE(window, 0, 5);
    // The program runs on.
    QTest::keyClick(window.name, Qt::Key_Backspace);
    QCOMPARE(window.form->cur_id, -1);
  }

  void repaintShowsLastFace() {
    Window window("[zantu]\nzantuProcMode=1\n");
    QTest::keyClicks(window.name, QStringLiteral("Sonic"));
    const int id = window.form->cur_id;
    window.widget->hide();
    window.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.widget));
    window.widget->repaint();
    CHECK_FACE(window, 1, id);
  }
};

}  // namespace zantu

int main(int argc, char** argv) {
  zantu::kit::Application application(argc, argv);
  application.SetTitle("zantu");
  zantu::ZantuMainTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "zantu_main_qt_test.moc"
