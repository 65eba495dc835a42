// What the control code gives the window manager: the toolkit's control
// classes, carets and the edit-host question. Until the controls and the
// caret exist these are seams (seams.cpp).
#pragma once

#include "ov/types.h"

struct CaretRecord;

// Registers the toolkit's control classes in their fixed order; 1, or 0 at
// the first registration that fails (the registry is cleared before).
int InitControlClasses();

// Carets: blink time of a window's caret in milliseconds, hiding and showing
// (1 when it was visible), the caret's image and one blink.
int CaretBlinkTimeOf(HWND window);
extern "C" {
int HideCaret(HWND window);
int ShowCaret(HWND window);
void PrepareCaretImage(CaretRecord* caret);
void BlinkCaret(HWND window);
// The kind of edit control a window hosts (0 none).
int GetEditHostKind(HWND control);
}

// Fills the window manager's control services (ov/services.h) at start-up.
void WireControlServices();
