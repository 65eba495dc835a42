// The texts a screen shows, for checks over whole windows: a window's own
// caption and those of every shown control inside it.
#pragma once

#include <string>
#include <vector>

#include "ov/types.h"

namespace ov_test {

// Whether text still holds a place-holder of a format ("%d", "%s", "%x",
// with or without flags and a width, as "%02d").
bool HoldsPlaceHolder(const std::string& text);

// The texts of window and of its shown controls that hold a place-holder,
// each as "<class> <id>: <text>"; nothing of a hidden window.
std::vector<std::string> PlaceHoldersShown(HWND window);

// The same over every shown main window of the current display.
std::vector<std::string> PlaceHoldersOnScreen();

} // namespace ov_test
