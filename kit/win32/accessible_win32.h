// What the Win32 front end tells screen readers (MSAA, through oleacc)
// beyond what the system's own controls tell of themselves.
#pragma once

#include <windows.h>

#include "forms_win32.h"

namespace zantu::kit {

// Gives a control the name a screen reader calls it by: the system's edit
// box and drop-down list take theirs from a static text before them, and
// this window draws its labels on its face instead.
void LabelControl(HWND control, const char* label_utf8);

// Answers WM_GETOBJECT for the form's window: its client area, with the face
// in words as a child of its own. False for what the system answers itself.
bool AnswerGetObject(Form::Impl& form, WPARAM wparam, LPARAM lparam, LRESULT& result);

// The face's child ID within the form's client object.
inline constexpr LONG kFaceChildId = 1;

}  // namespace zantu::kit
