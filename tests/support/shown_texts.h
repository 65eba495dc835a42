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

// The labels of labelled rows (the static id + 256 beside control id) inside
// window that show their caption cut short, each as "<id>: <caption>";
// nothing of a hidden window.
std::vector<std::string> CutLabelsShown(HWND window);
// The same over every shown main window of the current display.
std::vector<std::string> CutLabelsOnScreen();

// The column heads of the list views inside window that are drawn cut short,
// each as "<list id> column <n>: <head>": the list's own tip for the head,
// looked up with the pointer moved over it through the host window (the
// toolkit brought to rest each time; the pointer is put back).
std::vector<std::string> CutColumnHeadsShown(HWND window);

// The cells of a list view whose text, in the list's font, leaves less than
// clear pixels before the next column's text starts, each as
// "<row>,<column>: <text>".
std::vector<std::string> CrowdedCells(HWND list, int clear);

} // namespace ov_test
