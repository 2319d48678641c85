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
  // Until the window is shown nobody sees its canvas: what is drawn before
  // waits as it is, and a later drawing of the same place replaces it, so
  // that the first face is turned and put on the canvas once.
  bool shown = false;
  std::vector<std::uint32_t> waiting;  // empty when nothing waits
  int drawn_x = 0;
  int drawn_y = 0;
  int drawn_width = 0;
  int drawn_height = 0;
  // The window's shape, as bands of rows from top to bottom, once it has one:
  // outside them the face is clear and takes no press.
  bool shaped = false;
  std::vector<Rect> region;
};

// Shows the form's window with what was drawn on it so far.
void ShowForm(Form& form);

struct Control::Impl {
  std::string id;
  // The control's change event, raised also when the page's address gives
  // it a value at the start.
  std::function<void()>* on_change = nullptr;
};

}  // namespace zantu::kit
