// What the combine control's procedure and painter share.
#pragma once

#include <array>
#include <cstdint>

#include "gui/controls/common/control_class.h"
#include "ov/bitmap.h"
#include "ov/ctrl/combine.h"

// CombineState::state bits.
constexpr uint16_t kCombineHilite = 0x400;
constexpr uint16_t kCombineFocused = 0x800;

// The caption keeps at most this many bytes and its end.
constexpr size_t kCombineCaptionBytes = 256;

struct CombineState {
    uint16_t state;
    int value; // the field form's own value
    int reserved;
    std::array<char, kCombineCaptionBytes> caption;
    HWND child;
};

extern const ControlClassDescriptor kCombineClass;

inline bool CombineIsField(HWND window) {
    return (GetWindowStyle(window) & COMBINE_STYLE_EDIT) != 0;
}

// The field form shows its clear button unless told not to.
inline bool CombineHasClear(HWND window) {
    return CombineIsField(window) && !(GetWindowExStyle(window) & COMBINE_EX_NO_CLEAR);
}

// The clear button's picture of the current display; null when missing.
const Bitmap* CombineClearPicture();
// The clear button's rectangle in the field's client coordinates.
RECT CombineClearRect(HWND field);
// Height of the caption line.
int CombineCaptionHeight();

void PaintCombine(HWND window, HDC dc, const CombineState& s);
// The field's procedure: the edit's, with the clear button drawn over it and
// its clicks handed to the combine control.
LRESULT CombineFieldProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
