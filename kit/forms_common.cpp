// The parts of the component layer that every front end shares.
#include "forms.h"

namespace zantu::kit {

Application* Application::instance_ = nullptr;

Application& Application::Instance() {
  return *instance_;
}

void Application::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void Form::Create() {
  Application::Instance().Dispatch(OnCreate);
}

void Form::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Application::Instance().Dispatch(OnDestroy);
}

}  // namespace zantu::kit
