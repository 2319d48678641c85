// The parts of the component layer that every front end shares.
#include <algorithm>

#include "forms.h"

namespace zantu::kit {

Application* Application::instance_ = nullptr;

// An Application must already exist: Create and Destroy come through here too, so a form needs it
// at both ends of its life.
Application& Application::Instance() {
  return *instance_;
}

void Application::Dispatch(const std::function<void()>& handler) {
  // An event left unbound is an empty function; calling it would throw std::bad_function_call,
  // which the catch below would report to the user as an error.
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
  // Set before the handler runs, so a call of Destroy from within OnDestroy returns at once.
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

std::size_t Form::AddControl(Control& control) {
  // Finds the first control with a higher tab order, so equals keep the order they joined in: with
  // 0, 1, 1, 2 present, a new 1 lands at index 3.
  const auto at = std::upper_bound(
      controls_.begin(), controls_.end(), control.TabOrder(),
      [](int tab_order, const Control* other) { return tab_order < other->TabOrder(); });
  // Inserted first: the insertion may move the list.
  const auto placed = controls_.insert(at, &control);
  return static_cast<std::size_t>(placed - controls_.begin());
}

void Form::RemoveControl(Control& control) {
  std::erase(controls_, &control);
}

Control* Form::FirstFocusableControl() const {
  // The list is kept sorted by AddControl, so the first match has the lowest tab order.
  const auto first = std::find_if(controls_.begin(), controls_.end(),
                                  [](const Control* control) { return control->CanFocus(); });
  return first == controls_.end() ? nullptr : *first;
}

void Form::FocusFirstControl() {
  if (Control* first = FirstFocusableControl()) first->SetFocus();
}

}  // namespace zantu::kit
