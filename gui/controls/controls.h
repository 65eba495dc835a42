// What the control code gives the window manager: the toolkit's control
// classes, carets and the edit-host question.
#pragma once

#include "ov/caret.h"
#include "ov/types.h"

// Registers the toolkit's control classes in their fixed order; 1, or 0 at
// the first registration that fails (the registry is cleared before).
int InitControlClasses();

// Blink time of a window's caret in milliseconds (the default without one).
int CaretBlinkTimeOf(HWND window);
extern "C" {
// Saves the screen under the caret and computes the image drawn over it.
void PrepareCaretImage(CaretRecord* caret);
// The kind of edit control a window hosts (0 none).
int GetEditHostKind(HWND control);
}

// Fills the window manager's control services (ov/services.h) at start-up.
void WireControlServices();
