// What the Win32 front end keeps behind the component layer's classes: the
// window handles, and the window procedure's share of the form.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "forms.h"

namespace zantu::kit {

// A top-down 32-bit DIB section, selected into a memory DC of its own so that
// it can be copied to a window with BitBlt as it is.
struct PixelStore {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old_bitmap = nullptr;
};

struct Application::Impl {
  std::string title;  // UTF-8
  HWND main_window = nullptr;
};

struct Control::Impl {
  HWND hwnd = nullptr;
  // The notification that means "changed", and the event it runs.
  WORD change_code = 0;
  const std::function<void()>* on_change = nullptr;
};

struct Form::Impl {
  Impl(Form& owner, const FormDef& def);
  ~Impl();

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnPaint();
  void OnMouseDown(MouseButton button, WPARAM wparam, LPARAM lparam);
  void OnCommand(WPARAM wparam, LPARAM lparam);
  void OnActivate(WPARAM wparam);
  void OnSetFocus();
  void OnNcDestroy();

  // The control that should have the focus: the one that had it last, or the
  // first in tab order that can take it.
  HWND FocusTarget() const;

  Form& owner;
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  HDC paint_dc = nullptr;  // set while OnPaint runs
  HWND last_focus = nullptr;
};

}  // namespace zantu::kit
