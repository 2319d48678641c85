/*
 * Edit and combo boxes as elements of the page, reached by id through the page functions; the
 * elements hold the text and the selection, so nothing is cached here. Building one runs in a
 * fixed order: the id is made, the base constructor enters the control in its form, then the
 * element is added before its neighbour's. A change in the page comes back through ZantuWebChanged
 * with the address of the control's OnChange.
 */
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accessible_web.h"
#include "ansi_codepage.h"
#include "forms_web.h"
#include "page_web.h"

namespace zantu::kit {
namespace {

std::unique_ptr<Control::Impl> NewControl(Form& parent, const ControlDef& def) {
  auto impl = std::make_unique<Control::Impl>();
  // The form's id comes first: control "name" on form "main" becomes "zantu-main-name". Names must
  // differ within a form, or two controls would share an element.
  impl->id = parent.impl().id + "-" + def.name;
  return impl;
}

// The element a control's own goes before: the next control's in tab order,
// so that Tab follows the form's order with no tabindex; none for the last.
const char* NextElement(Control& control) {
  // Of three controls, the first gets the second's id and the third gets "". The pointer is into
  // the neighbour's own id, so it holds only while that control lives.
  const std::vector<Control*>& controls = control.Parent().Controls();
  const auto at = std::find(controls.begin(), controls.end(), &control);
  return at == controls.end() || at + 1 == controls.end() ? "" : (*(at + 1))->impl().id.c_str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void page::ZantuWebChanged(void* on_change) {
  // The cast is unchecked: the page must hand back exactly the pointer it got from AddInput or
  // AddSelect, and the control must still be alive at its old address.
  Application::Instance().Dispatch(*static_cast<std::function<void()>*>(on_change));
}

Control::Control(Form& parent, const ControlDef& def, std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), parent_(parent), tab_order_(def.tab_order) {
  parent.AddControl(*this);
}

Control::~Control() {
  parent_.RemoveControl(*this);
}

void Control::SetVisible(bool visible) {
  // A hidden element loses the focus to the page itself.
  const bool had_focus = !visible && page::HasFocus(impl_->id.c_str());
  page::SetVisible(impl_->id.c_str(), visible);
  if (had_focus) parent_.FocusFirstControl();
}

bool Control::CanFocus() const {
  return page::Visible(impl_->id.c_str());
}

void Control::SetFocus() {
  page::Focus(impl_->id.c_str());
}

Edit::Edit(Form& parent, const ControlDef& def) : Control(parent, def, NewControl(parent, def)) {
  page::AddInput(parent.impl().id.c_str(), impl_->id.c_str(), def.left, def.top, def.width,
                 def.height, NextElement(*this), def.flat, &OnChange);
  LabelControl(impl_->id, def.label);
  impl_->on_change = &OnChange;
  SetText(def.text);
}

std::string Edit::Text() const {
  std::u16string text(static_cast<std::size_t>(page::InputLength(impl_->id.c_str())), u'\0');
  page::ReadInput(impl_->id.c_str(), text.data(), static_cast<int>(text.size()));
  return Utf16ToAnsi(text);
}

void Edit::SetText(std::string_view ansi) {
  const std::u16string text = AnsiToUtf16(ansi);
  std::u16string old(static_cast<std::size_t>(page::InputLength(impl_->id.c_str())), u'\0');
  page::ReadInput(impl_->id.c_str(), old.data(), static_cast<int>(old.size()));
  // Equal text ends here, so a handler that sets the same text again does not call itself without
  // end.
  if (text == old) return;
  page::SetInput(impl_->id.c_str(), text.data(), static_cast<int>(text.size()));
  // The edit box of Windows reports a change of its text by the program as
  // well as by the user.
  Application::Instance().Dispatch(OnChange);
}

ComboBox::ComboBox(Form& parent, const ControlDef& def)
    : Control(parent, def, NewControl(parent, def)) {
  page::AddSelect(parent.impl().id.c_str(), impl_->id.c_str(), def.left, def.top, def.width,
                  def.height, NextElement(*this), def.flat, &OnChange);
  LabelControl(impl_->id, def.label);
  impl_->on_change = &OnChange;
}

void ComboBox::Clear() {
  page::ClearSelect(impl_->id.c_str());
}

void ComboBox::Add(std::string_view item_utf8) {
  page::AddOption(impl_->id.c_str(), std::string(item_utf8).c_str());
}

int ComboBox::ItemIndex() const {
  return page::SelectedIndex(impl_->id.c_str());
}

void ComboBox::SetItemIndex(int index) {
  // Unlike Edit::SetText, this dispatches no OnChange itself.
  page::SetSelectedIndex(impl_->id.c_str(), index);
}

}  // namespace zantu::kit
