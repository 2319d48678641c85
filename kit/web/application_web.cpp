#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "forms_web.h"
#include "page_web.h"

namespace zantu::kit {
namespace {

void DestroyMainForm(void* form) {
  static_cast<Form*>(form)->Destroy();
}

}  // namespace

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
  page::Show(main_form.impl().id.c_str());
  main_form.FocusFirstControl();
  // The page's own loop runs the program from here on: main returns to it,
  // and everything main made stays, to be reached from the page's events.
  emscripten_exit_with_live_runtime();
  return 0;
}

void Application::Terminate() {
  Form* form = impl_->main_form;
  if (!form) return;
  impl_->main_form = nullptr;
  // The window leaves the page at once; a reload starts the program again.
  emscripten_html5_remove_all_event_listeners();
  page::RemoveWindow(form->impl().id.c_str());
  // The form goes once the handler that ended it has returned.
  emscripten_async_call(DestroyMainForm, form, 0);
}

void Application::ShowException(const std::exception& error) {
  page::ShowMessage(impl_->title.c_str(), error.what());
}

}  // namespace zantu::kit
