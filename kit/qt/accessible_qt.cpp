// The face in words for AT-SPI: an object of its own in the window's tree,
// first among the window's children, an image named after the emblem and
// described by the subtitle, whose changes are announced as name and
// description changes. And the labels of the controls, which Qt's
// drop-down list would not take.
#include "accessible_qt.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QWindow>

#include "forms_qt.h"

namespace zantu::kit {
namespace {

// What the face says, kept beside the window: an object, not a widget, so
// that nothing about the window's painting, mouse or focus changes.
class FaceObject : public QObject {
 public:
  explicit FaceObject(QWidget* window) : QObject(window) {}
  QWidget* Window() const { return static_cast<QWidget*>(parent()); }
  QString id_name;
  QString subtitle;
};

// (Found by its C++ type: qobject_cast would take any object for one of a
// class that declares no Q_OBJECT.)
FaceObject* FaceOf(const QWidget* window) {
  for (QObject* child : window->children()) {
    if (auto* face = dynamic_cast<FaceObject*>(child)) return face;
  }
  return nullptr;
}

class FaceAccessible : public QAccessibleObject {
 public:
  explicit FaceAccessible(FaceObject* face) : QAccessibleObject(face) {}

  QWindow* window() const override { return Face()->Window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Face()->Window());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Face()->id_name;
      case QAccessible::Description:
        return Face()->subtitle;
      default:
        return {};
    }
  }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !Face()->Window()->isVisible();
    return state;
  }
  // The whole face, under the controls.
  QRect rect() const override {
    const QWidget* window = Face()->Window();
    return {window->mapToGlobal(QPoint(0, 0)), window->size()};
  }

 private:
  FaceObject* Face() const { return static_cast<FaceObject*>(object()); }
};

// The window, with the face as its first child before the controls.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window) {}

  int childCount() const override { return QAccessibleWidget::childCount() + (Face() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (FaceObject* face = Face()) {
      if (index == 0) return QAccessible::queryAccessibleInterface(face);
      --index;
    }
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    FaceObject* face = Face();
    if (!face) return QAccessibleWidget::indexOfChild(child);
    if (child && child->object() == face) return 0;
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? index : index + 1;
  }
  // A point on the face that no control covers is the face's.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
    FaceObject* face = Face();
    return face && rect().contains(x, y) ? QAccessible::queryAccessibleInterface(face) : nullptr;
  }

 private:
  FaceObject* Face() const { return FaceOf(widget()); }
};

// Qt's own drop-down list gives its chosen row as its name on Linux and
// leaves the label to a relation with a QLabel, which this window has none
// of: the skin draws the word. This one is named by its label and shows the
// chosen row as its text, read-only, as a screen reader reads the text
// shown in a drop-down list; the list itself is its child.
class LabelledComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LabelledComboAccessible(QComboBox* combo)
      : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Combo()->accessibleName();
      case QAccessible::Value:
        return Combo()->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  // Asking for the list makes it (the window makes it only when it first
  // drops), as Qt's own drop-down list does: only with a screen reader.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Combo()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Combo()->view()->isVisible();
    return state;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) Combo()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // The chosen row's text: no cursor, no selection, nothing to change.
  QString text(int start, int end) const override {
    return Combo()->currentText().mid(start, end < 0 ? -1 : end - start);
  }
  int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* face = dynamic_cast<FaceObject*>(object)) return new FaceAccessible(face);
  if (auto* window = dynamic_cast<FormWidget*>(object)) return new WindowAccessible(window);
  if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->accessibleName().isEmpty()) {
    return new LabelledComboAccessible(combo);
  }
  return nullptr;
}

void Announce(QObject* object, QAccessible::Event event) {
  QAccessibleEvent change(object, event);
  QAccessible::updateAccessibility(&change);
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(AccessibleFor);
}

void LabelControl(QWidget* control, const char* label_utf8) {
  control->setAccessibleName(QString::fromUtf8(label_utf8));
}

void Form::ShowFaceWords(bool id_name_changed, bool subtitle_changed) {
  QWidget* window = impl_->widget.get();
  FaceObject* face = FaceOf(window);
  if (!face) face = new FaceObject(window);
  if (id_name_changed) {
    face->id_name = QString::fromStdString(FaceIdName());
    Announce(face, QAccessible::NameChanged);
  }
  if (subtitle_changed) {
    face->subtitle = QString::fromStdString(FaceSubtitle());
    Announce(face, QAccessible::DescriptionChanged);
  }
}

}  // namespace zantu::kit
