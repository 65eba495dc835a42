// What the static's procedure and painter share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/static.h"

struct StaticState {
    uintptr_t image; // icon or bitmap handle of the picture kinds
    int* drawnFlag;  // bitmap kind with STATIC_STYLE_OWN_MOUSE: cleared after a draw
    LPARAM spare;    // kept for the page (STATIC_SET_SPARE)
};

extern const ControlClassDescriptor kStaticClass;

inline DWORD StaticKind(HWND window) {
    return GetWindowStyle(window) & STATIC_TYPE_MASK;
}

// Paints the static (WMSG_PAINT).
void PaintStatic(HWND window);
// Width and height of the caption in the control font.
SIZE MeasureCaption(HWND window);
