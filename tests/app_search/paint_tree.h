// Painting a window whole before its picture is taken.
#pragma once

#include "ov/paint.h"
#include "ov/window.h"

namespace logs_test {

// Paints a window and everything inside it now, parents first.
inline void PaintTree(HWND w) {
    UpdateWindow(w, TRUE);
    for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
        PaintTree(h);
}

} // namespace logs_test
