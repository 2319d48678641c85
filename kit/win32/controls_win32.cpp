// The edit box and the drop-down list: the system's own EDIT and COMBOBOX.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "accessible_win32.h"
#include "ansi_codepage.h"
#include "forms_win32.h"
#include "win32_text.h"

namespace zantu::kit {
namespace {

std::unique_ptr<Control::Impl> CreateControl(Form& parent, const ControlDef& def,
                                             const wchar_t* window_class, DWORD style,
                                             DWORD ex_style, int height) {
  Form::Impl& form = parent.impl();
  auto control = std::make_unique<Control::Impl>();
  // Wide controls: an ANSI edit box keeps its text in the system's code page
  // and loses whatever that cannot hold, a Japanese name on a Western system.
  const std::wstring text = Widen(def.text, CP_UTF8);
  // Child IDs only need to differ from one another and from IDOK/IDCANCEL,
  // which the dialog manager sends for Enter and Esc.
  const auto id = static_cast<UINT_PTR>(100 + parent.Controls().size());
  control->hwnd = CreateWindowExW(ex_style, window_class, text.c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, def.left, def.top,
                                  def.width, height, form.hwnd, reinterpret_cast<HMENU>(id),
                                  GetModuleHandleW(nullptr), nullptr);
  if (!control->hwnd) throw std::runtime_error(std::string("cannot create ") + def.name);
  SendMessageA(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
  LabelControl(control->hwnd, def.label);
  return control;
}

int WindowHeight(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return rect.bottom - rect.top;
}

// A drop-down list's window is as tall as the closed box and the open list
// together; made only as tall as the box, it would drop an empty list.
void SizeDropDownList(HWND combo, const ControlDef& def) {
  if (def.item_height > 0) {
    SendMessageA(combo, CB_SETITEMHEIGHT, 0, def.item_height);
    // Wine sets the rows of owner-drawn lists only; tell the list itself.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0) != def.item_height &&
        GetComboBoxInfo(combo, &info)) {
      SendMessageA(info.hwndList, LB_SETITEMHEIGHT, 0, def.item_height);
    }
  }
  const auto row = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  const int list = row * def.drop_down_count + 2;  // and the list's border
  SetWindowPos(combo, nullptr, 0, 0, def.width, WindowHeight(combo) + list,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The closed box takes its height from its text field, set last because
  // Wine works the field out afresh on a resize. Wine also reads the field
  // back two pixels taller than it was set, so aim by the box itself.
  auto field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int tries = 0; tries < 3 && WindowHeight(combo) != def.height; ++tries) {
    field += def.height - WindowHeight(combo);
    if (field <= 0) break;
    SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

}  // namespace

Control::Control(Form& parent, const ControlDef& def, std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), parent_(parent), tab_order_(def.tab_order) {
  // The dialog manager steps through the controls in z order: the same as
  // the form's, whatever order they are created in.
  const std::size_t at = parent.AddControl(*this);
  const HWND after = at == 0 ? HWND_TOP : parent.Controls()[at - 1]->impl().hwnd;
  SetWindowPos(impl_->hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Control::~Control() {
  parent_.RemoveControl(*this);
  Form::Impl& form = parent_.impl();
  if (form.last_focus == impl_->hwnd) form.last_focus = nullptr;
  if (impl_->hwnd) DestroyWindow(impl_->hwnd);
}

void Control::SetVisible(bool visible) {
  const HWND hwnd = impl_->hwnd;
  if (!hwnd) return;
  const HWND focus = GetFocus();
  const bool had_focus = focus && (focus == hwnd || IsChild(hwnd, focus));
  ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  // A hidden control would go on taking the keys: pass the focus on.
  if (!visible && had_focus) {
    Form::Impl& form = parent_.impl();
    if (form.last_focus == hwnd) form.last_focus = nullptr;
    const HWND next = form.FocusTarget();
    ::SetFocus(next ? next : form.hwnd);
  }
}

bool Control::CanFocus() const {
  // The control's own style, not IsWindowVisible: the form may not be shown
  // yet.
  const HWND hwnd = impl_->hwnd;
  return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(hwnd);
}

void Control::SetFocus() {
  if (impl_->hwnd) ::SetFocus(impl_->hwnd);
}

Edit::Edit(Form& parent, const ControlDef& def)
    : Control(parent, def,
              CreateControl(parent, def, L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                            def.height)) {
  impl_->change_code = EN_CHANGE;
  impl_->on_change = &OnChange;
}

std::string Edit::Text() const {
  if (!impl_->hwnd) return {};
  // In UTF-16 from the box, in code page 932 by our own converter: the bytes
  // a Japanese system gives, whatever the system's own code page.
  const int length = GetWindowTextLengthW(impl_->hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(impl_->hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return Utf16ToAnsi(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

void Edit::SetText(std::string_view ansi) {
  if (!impl_->hwnd) return;
  const std::u16string text = AnsiToUtf16(ansi);
  SetWindowTextW(impl_->hwnd, reinterpret_cast<const wchar_t*>(text.c_str()));
}

ComboBox::ComboBox(Form& parent, const ControlDef& def)
    : Control(
          parent, def,
          CreateControl(parent, def, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, def.height)) {
  impl_->change_code = CBN_SELCHANGE;
  impl_->on_change = &OnChange;
  SizeDropDownList(impl_->hwnd, def);
}

void ComboBox::Clear() {
  if (impl_->hwnd) SendMessageA(impl_->hwnd, CB_RESETCONTENT, 0, 0);
}

void ComboBox::Add(std::string_view item_utf8) {
  if (!impl_->hwnd) return;
  const std::wstring item = Widen(item_utf8, CP_UTF8);
  SendMessageW(impl_->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ComboBox::ItemIndex() const {
  if (!impl_->hwnd) return -1;
  return static_cast<int>(SendMessageA(impl_->hwnd, CB_GETCURSEL, 0, 0));
}

void ComboBox::SetItemIndex(int index) {
  if (impl_->hwnd) SendMessageA(impl_->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace zantu::kit
