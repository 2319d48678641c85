// What the Qt front end tells assistive technology (AT-SPI on Linux) beyond
// what Qt's widgets tell of themselves.
#pragma once

#include <QWidget>

namespace zantu::kit {

// Lets the window and its controls tell AT-SPI what Qt's own widgets do
// not. Once the application exists, before any widget: the last factory
// installed is asked first, and an object keeps the interface it first got.
void InstallAccessibility();

// Gives a control the name a screen reader calls it by.
void LabelControl(QWidget* control, const char* label_utf8);

}  // namespace zantu::kit
