#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "forms_web.h"
#include "page_web.h"

namespace zantu::kit {
Application::Application(int&, char**) : impl_(std::make_unique<Impl>()) {
  instance_ = this;
}

Application::~Application() {
  if (instance_ == this) instance_ = nullptr;
}

void Application::SetTitle(std::string_view title_utf8) {
  impl_->title = title_utf8;
  page::SetTitle(impl_->title.c_str());
}

int Application::Run(Form& main_form) {
  impl_->main_form = &main_form;
  // A link that names a name and a class opens with them.
  for (Control* control : main_form.Controls()) {
    Control::Impl& control_impl = control->impl();
    if (page::ApplyLink(control_impl.id.c_str()) && control_impl.on_change) {
      Dispatch(*control_impl.on_change);
    }
  }
  ShowForm(main_form);
  main_form.FocusFirstControl();
  // The page's own loop runs the program from here on: main returns to it,
  // and everything main made stays, to be reached from the page's events.
  emscripten_exit_with_live_runtime();
  return 0;
}

void Application::Terminate() {
  Form* form = impl_->main_form;
  if (!form) return;
  // The window leaves the page at once. A page has no end of its own but a
  // reload, which starts the program afresh; until then the program keeps
  // the window as it was, to come back at the visitor's word.
  page::HideWindow(form->impl().id.c_str());
}

void Application::ShowException(const std::exception& error) {
  page::ShowMessage(impl_->title.c_str(), error.what());
}

}  // namespace zantu::kit
