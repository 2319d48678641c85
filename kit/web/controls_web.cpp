#include <emscripten/emscripten.h>

#include <string>

#include "ansi_codepage.h"
#include "forms_web.h"
#include "page_web.h"

namespace zantu::kit {
namespace {

std::unique_ptr<Control::Impl> NewControl(Form& parent, const ControlDef& def) {
  auto impl = std::make_unique<Control::Impl>();
  impl->id = parent.impl().id + "-" + def.name;
  impl->tab_order = def.tab_order;
  return impl;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void page::ZantuWebChanged(void* on_change) {
  Application::Instance().Dispatch(*static_cast<std::function<void()>*>(on_change));
}

Control::Control(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Control::~Control() = default;

void Control::SetVisible(bool visible) {
  page::SetVisible(impl_->id.c_str(), visible);
}

Edit::Edit(Form& parent, const ControlDef& def) : Control(NewControl(parent, def)) {
  page::AddInput(parent.impl().id.c_str(), impl_->id.c_str(), def.left, def.top, def.width,
                 def.height, def.tab_order, def.flat, &OnChange);
  impl_->on_change = &OnChange;
  parent.impl().AddControl(*this);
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
  if (text == old) return;
  page::SetInput(impl_->id.c_str(), text.data(), static_cast<int>(text.size()));
  // The edit box of Windows reports a change of its text by the program as
  // well as by the user.
  Application::Instance().Dispatch(OnChange);
}

ComboBox::ComboBox(Form& parent, const ControlDef& def) : Control(NewControl(parent, def)) {
  page::AddSelect(parent.impl().id.c_str(), impl_->id.c_str(), def.left, def.top, def.width,
                  def.height, def.tab_order, def.flat, &OnChange);
  impl_->on_change = &OnChange;
  parent.impl().AddControl(*this);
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
  page::SetSelectedIndex(impl_->id.c_str(), index);
}

}  // namespace zantu::kit
