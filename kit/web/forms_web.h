// What the web front end keeps behind the component layer's classes. The
// page's elements are named after the form and its controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms.h"

namespace zantu::kit {

struct PixelStore {
  std::vector<std::uint32_t> pixels;
};

struct Application::Impl {
  std::string title;
  Form* main_form = nullptr;
};

struct Form::Impl {
  std::string id;       // the window's element
  std::string face_id;  // its canvas
  // While the window follows the pointer: the pointer's place in the window.
  bool following = false;
  int grab_x = 0;
  int grab_y = 0;
  // Where the last press on the face was, in the page.
  int press_x = 0;
  int press_y = 0;
  // The last picture drawn, in the canvas's byte order.
  std::vector<std::uint32_t> canvas_pixels;
};

struct Control::Impl {
  std::string id;
  // The control's change event, raised also when the page's address gives
  // it a value at the start.
  std::function<void()>* on_change = nullptr;
};

}  // namespace zantu::kit
