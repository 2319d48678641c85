// Our own small component layer: the application, a borderless form, and the
// few controls the calculator window needs. The form logic is written once
// against these classes; each front end (kit/qt, kit/win32, kit/web)
// implements them, and keeps the rules written here beside each call, which
// the form logic counts on whatever the platform would do by itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"

namespace zantu::kit {

enum class MouseButton { kLeft, kRight, kMiddle };

// Modifier keys and buttons held during a mouse event.
enum ShiftState : unsigned {
  kShiftNone = 0,
  kShiftShift = 1,
  kShiftAlt = 2,
  kShiftCtrl = 4,
  kShiftLeft = 8,
  kShiftRight = 16,
  kShiftMiddle = 32,
};

inline constexpr int kShiftJisCharset = 128;

struct FontDef {
  int charset = kShiftJisCharset;
  int height = -12;       // negative: character height in pixels, as in a LOGFONT
  const char* name = "";  // UTF-8

  // The size in pixels for a platform that takes only that: the characters'
  // own height. A positive height includes the leading above them, which
  // such a platform has no way to ask for; it is taken as it is.
  constexpr int PixelSize() const { return std::max(1, height < 0 ? -height : height); }
};

// Put in for the form's font where the system lacks it: a Japanese gothic of
// the same metrics as the Windows one the form names, which Linux has.
inline constexpr char kFallbackFontFamily[] = "IPAPGothic";

// A form's own properties, as its definition declares them.
struct FormDef {
  const char* name = "";
  const char* caption = "";  // UTF-8
  int client_width = 0;
  int client_height = 0;
  bool centred = true;
  FontDef font;
};

// A control's place and settings, as the form definition declares them.
struct ControlDef {
  const char* name = "";
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int tab_order = 0;
  const char* text = "";    // UTF-8 designed text of an edit box
  int drop_down_count = 8;  // drop-down list: rows shown when dropped
  int item_height = 0;      // drop-down list: 0 for the font's own
  bool flat = false;
  // UTF-8: what a screen reader calls the control; the word the face shows
  // beside it, for the control itself has no caption.
  const char* label = "";
};

class Form;
class Control;

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Instance();

  void SetTitle(std::string_view title_utf8);
  // Shows the main form and handles messages until Terminate.
  int Run(Form& main_form);
  void Terminate();
  // The standard report of an error raised in an event handler: a message
  // box with the error's text; the program then runs on.
  void ShowException(const std::exception& error);

  // Runs an event handler; an exception it raises is reported, not fatal.
  // (Never inlined: the web page lets only the functions it names catch.)
  [[gnu::noinline]] void Dispatch(const std::function<void()>& handler);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // The one application, set by its constructor.
  static Application* instance_;
  std::unique_ptr<Impl> impl_;
};

class Form {
 public:
  explicit Form(const FormDef& def);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  int ClientWidth() const { return def_.client_width; }
  int ClientHeight() const { return def_.client_height; }

  // Paints the window now rather than at the next repaint: runs OnPaint at
  // once and returns when what it drew is on the window. A window not yet
  // shown paints when it is.
  void Repaint();
  // Draws the bitmap on the window; for OnPaint, the one place that paints.
  void Draw(int x, int y, const Bitmap& bitmap);
  // The visible part of the window: a rectangle with corners rounded by an
  // ellipse of width x height (right and bottom exclusive).
  void SetRoundRectRegion(const Rect& rect, int ellipse_width, int ellipse_height);
  // What the face shows, in words, for screen readers: the name that the
  // emblem spells (empty while there is none) and the subtitle under the
  // title (UTF-8). The front end hands them to the platform's accessibility
  // interface and announces a change; the same words again announce nothing.
  void SetFaceWords(std::string_view id_name, std::string_view subtitle);
  const std::string& FaceIdName() const { return face_id_name_; }
  const std::string& FaceSubtitle() const { return face_subtitle_; }
  // Lets go of the mouse, should the window hold it.
  void ReleaseCapture();
  // Lets the user move the window with the pointer, as if by its caption,
  // until the button is released.
  void BeginMove();

  // Events, bound by the concrete form. Paint is asked of the form whenever
  // the system needs the window drawn, and by Repaint.
  std::function<void()> OnCreate;
  std::function<void()> OnDestroy;
  std::function<void()> OnPaint;
  std::function<void(MouseButton, unsigned shift, int x, int y)> OnMouseDown;
  // The stored settings were changed by another copy of the program running
  // beside this one (another tab of the web page); front ends that cannot
  // tell never raise it.
  std::function<void()> OnSettingsChange;

  // Runs OnCreate; the concrete form calls it once its controls exist.
  void Create();
  // Runs OnDestroy, once: when the message loop has ended, or else when the
  // concrete form goes away.
  void Destroy();

  // The form's controls in tab order, the order Tab steps through them and
  // the platform's own order of them. A control joins when it is made, after
  // every control of the same or a lower tab order, whatever order they are
  // made in, and leaves when it goes.
  const std::vector<Control*>& Controls() const { return controls_; }
  // The first control in tab order that can take the focus, or none.
  Control* FirstFocusableControl() const;
  // The control first in tab order that can take the focus has it when the
  // window opens: the front end calls this then.
  void FocusFirstControl();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // The front end's share of SetFaceWords: what changed is already stored.
  void ShowFaceWords(bool id_name_changed, bool subtitle_changed);

  friend class Control;
  // Where the control now stands in Controls().
  std::size_t AddControl(Control& control);
  void RemoveControl(Control& control);

  const FormDef def_;
  std::unique_ptr<Impl> impl_;
  std::vector<Control*> controls_;
  bool destroyed_ = false;
  std::string face_id_name_;
  std::string face_subtitle_;
};

class Control {
 public:
  virtual ~Control();
  // Hiding the control that has the focus passes the focus on to another
  // control that can take it, in tab order: a hidden control takes no keys.
  void SetVisible(bool visible);
  // Shown and enabled: the focus may go to it.
  bool CanFocus() const;
  void SetFocus();
  int TabOrder() const { return tab_order_; }
  Form& Parent() const { return parent_; }

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  // Joins the parent's controls (Form::Controls); the front end's ~Control
  // leaves them again.
  Control(Form& parent, const ControlDef& def, std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;

 private:
  Form& parent_;
  int tab_order_ = 0;
};

// Single-line edit box. Its text is in code page 932 (Shift-JIS as Windows
// defines it) on every system, whatever code page the system itself uses.
class Edit : public Control {
 public:
  Edit(Form& parent, const ControlDef& def);
  std::string Text() const;
  // A change of the text fires OnChange, as typing does: the edit box of
  // Windows reports a change by the program as well as by the user.
  void SetText(std::string_view ansi);
  // Any change of the text: typing, deleting, pasting, SetText. Text still
  // being composed in an input method is not the box's text yet.
  std::function<void()> OnChange;
};

// Drop-down list whose text can only be chosen, not typed.
class ComboBox : public Control {
 public:
  ComboBox(Form& parent, const ControlDef& def);
  void Clear();
  void Add(std::string_view item_utf8);
  int ItemIndex() const;  // -1 when nothing is chosen
  // Selects a row; fires no OnChange, which only a user's choice does.
  void SetItemIndex(int index);
  std::function<void()> OnChange;  // the user chose a row
};

// A hidden image: holds a picture for the form to copy from; never shown.
class Image {
 public:
  explicit Image(const char* picture_name)
      : picture_(kit::Picture::Read(BuiltInPicture(picture_name), picture_name)) {}
  const kit::Picture& Picture() const { return picture_; }

 private:
  kit::Picture picture_;
};

}  // namespace zantu::kit
