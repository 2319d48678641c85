#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "accessible_qt.h"
#include "ansi_codepage.h"
#include "forms_qt.h"

namespace zantu::kit {
namespace {

constexpr int kUndoSteps = 100;

// Rows of a fixed height in the dropped list.
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int row_height, QObject* parent)
      : QStyledItemDelegate(parent), row_height_(row_height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), row_height_};
  }

 private:
  int row_height_;
};

// The edit box, reporting a change of its text once it has done with the
// event that made it: by then the box has asked to repaint all it changed
// (the text, the cursor), and the form's synchronous repaint in the change
// handler paints that too, in one pass. A change made outside an event (by
// SetText) is reported at once.
//
// The key's release then asks again for the cursor, to show it steadily
// while the user types; where it shows already, that is a second repaint of
// the same pixels, which the window's face would pay for once per key. The
// request is left out then: from the key that changed the text (which
// showed the cursor) until the cursor next blinks off, the cursor is on the
// window or a repaint of it is already due. (The blinking is done by an
// object of the box's own, found by its class; without it, every request is
// kept.)
class EditWidget : public QLineEdit {
 public:
  EditWidget(QWidget* parent, std::function<void()> on_change)
      : QLineEdit(parent), on_change_(std::move(on_change)) {
    connect(this, &QLineEdit::textChanged, [this] {
      if (in_event_ > 0) {
        changed_ = true;
      } else {
        on_change_();
      }
    });
    for (QObject* child : children()) {
      if (std::string_view(child->metaObject()->className()) == "QWidgetLineControl") {
        cursor_blinker_ = child;
        child->installEventFilter(this);
        break;
      }
    }
  }

 protected:
  bool event(QEvent* event) override {
    const bool release = event->type() == QEvent::KeyRelease;
    ++in_event_;
    bool handled = false;
    {
      const QSignalBlocker shown_already(release && cursor_shown_ ? cursor_blinker_ : nullptr);
      handled = QLineEdit::event(event);
    }
    if (--in_event_ == 0 && changed_) {
      changed_ = false;
      // A key that changes the text is taken, and the box then shows the
      // cursor and starts its blinking anew.
      if (event->type() == QEvent::KeyPress && event->isAccepted()) cursor_shown_ = true;
      on_change_();
    }
    return handled;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Each tick of the blinking may hide the cursor.
    if (watched == cursor_blinker_ && event->type() == QEvent::Timer) cursor_shown_ = false;
    return QLineEdit::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_change_;
  int in_event_ = 0;
  bool changed_ = false;
  QObject* cursor_blinker_ = nullptr;
  bool cursor_shown_ = false;
};

// The drop-down list. Its rows get their fixed height when the list first
// drops: the list view behind them is made only then, not at start-up.
class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  int row_height = 0;  // 0: the font's own

  void showPopup() override {
    if (row_height > 0 && !delegate_set_) {
      view()->setItemDelegate(new FixedRowDelegate(row_height, this));
      delegate_set_ = true;
    }
    QComboBox::showPopup();
  }

 private:
  bool delegate_set_ = false;
};

std::unique_ptr<Control::Impl> NewControl(const ControlDef& def, QWidget* widget) {
  widget->setObjectName(QString::fromUtf8(def.name));
  widget->setGeometry(def.left, def.top, def.width, def.height);
  LabelControl(widget, def.label);
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = widget;
  return impl;
}

QString FromUtf16(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

Control::Control(Form& parent, const ControlDef& def, std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), parent_(parent), tab_order_(def.tab_order) {
  parent.AddControl(*this);
}

Control::~Control() {
  parent_.RemoveControl(*this);
  // Gone before the form, so that no signal of the widget reaches a handler
  // of a control that no longer exists.
  delete impl_->widget;
}

void Control::SetVisible(bool visible) {
  // Qt passes the focus on from a hidden widget by itself, through the
  // form's focusNextPrevChild, in tab order.
  impl_->widget->setVisible(visible);
}

bool Control::CanFocus() const {
  const QWidget* widget = impl_->widget;
  return widget->isVisibleTo(widget->window()) && widget->isEnabled() &&
         (widget->focusPolicy() & Qt::TabFocus);
}

void Control::SetFocus() {
  impl_->widget->setFocus();
}

Edit::Edit(Form& parent, const ControlDef& def)
    // Any change of the text, by the user or by SetText, as the edit box of
    // Windows reports it; text still being composed in an input method is
    // not the box's text yet.
    : Control(parent, def, NewControl(def, new EditWidget(parent.impl().widget.get(), [this] {
                                        Application::Instance().Dispatch(OnChange);
                                      }))) {
  auto* edit = static_cast<QLineEdit*>(impl_->widget);
  edit->setFrame(!def.flat);
  edit->setText(QString::fromUtf8(def.text));
  // The edit box of Windows keeps one step of undo; QLineEdit keeps every
  // step until its text is set anew, so a window typed into for hours would
  // grow without end. Past kUndoSteps edits the history starts over, once the
  // edit that got there is done.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, edits = 0]() mutable {
    if (++edits < kUndoSteps) return;
    edits = 0;
    QTimer::singleShot(0, edit, [edit] {
      const QSignalBlocker quiet(edit);
      const int cursor = edit->cursorPosition();
      const int selection_start = edit->selectionStart();
      const int selection_length = edit->selectionLength();
      edit->setText(edit->text());
      if (selection_start < 0) {
        edit->setCursorPosition(cursor);
      } else if (cursor == selection_start) {  // selected leftwards
        edit->setSelection(selection_start + selection_length, -selection_length);
      } else {
        edit->setSelection(selection_start, selection_length);
      }
    });
  });
}

std::string Edit::Text() const {
  const QString text = static_cast<const QLineEdit*>(impl_->widget)->text();
  return Utf16ToAnsi(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

void Edit::SetText(std::string_view ansi) {
  static_cast<QLineEdit*>(impl_->widget)->setText(FromUtf16(AnsiToUtf16(ansi)));
}

ComboBox::ComboBox(Form& parent, const ControlDef& def)
    : Control(parent, def, NewControl(def, new ComboWidget(parent.impl().widget.get()))) {
  auto* combo = static_cast<ComboWidget*>(impl_->widget);
  combo->setEditable(false);
  combo->setFrame(!def.flat);
  combo->setMaxVisibleItems(def.drop_down_count);
  if (def.item_height > 0) combo->row_height = def.item_height;
  // Only a choice the user makes counts, not a row the program selects.
  QObject::connect(combo, &QComboBox::activated,
                   [this] { Application::Instance().Dispatch(OnChange); });
}

void ComboBox::Clear() {
  static_cast<QComboBox*>(impl_->widget)->clear();
}

void ComboBox::Add(std::string_view item_utf8) {
  static_cast<QComboBox*>(impl_->widget)
      ->addItem(QString::fromUtf8(item_utf8.data(), static_cast<qsizetype>(item_utf8.size())));
}

int ComboBox::ItemIndex() const {
  return static_cast<const QComboBox*>(impl_->widget)->currentIndex();
}

void ComboBox::SetItemIndex(int index) {
  static_cast<QComboBox*>(impl_->widget)->setCurrentIndex(index);
}

}  // namespace zantu::kit
