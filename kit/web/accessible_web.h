// What the web front end tells screen readers beyond what the page's own
// elements tell of themselves (accessible_web.cpp).
#pragma once

#include <string>

namespace zantu::kit {

// Gives the control with the element `id` the name a screen reader calls it by.
void LabelControl(const std::string& id, const char* label_utf8);

}  // namespace zantu::kit
