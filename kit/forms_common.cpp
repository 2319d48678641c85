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

void Form::SetFaceWords(std::string_view id_name, std::string_view subtitle) {
  const bool id_name_changed = id_name != face_id_name_;
  const bool subtitle_changed = subtitle != face_subtitle_;
  if (!id_name_changed && !subtitle_changed) return;
  if (id_name_changed) face_id_name_ = id_name;
  if (subtitle_changed) face_subtitle_ = subtitle;
  ShowFaceWords(id_name_changed, subtitle_changed);
}

}  // namespace zantu::kit
