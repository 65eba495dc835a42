// What the button's procedure, input handling and painter share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"

struct ButtonState {
    DWORD state;     // BUTTON_STATE_* bits
    uintptr_t image; // image of the image style; starts as the additional data
};

extern const ControlClassDescriptor kButtonClass;

// How a kind keeps its check state.
enum class CheckKind { kNone, kTwoState, kThreeState };
// What a completed click does to the check state by itself.
enum class AutoCheck { kNone, kToggle, kCycle, kSwitch };

struct ButtonKindInfo {
    CheckKind check;
    AutoCheck autoCheck;
    bool boxKind;   // drawn as a box picture beside the caption
    bool plusMinus; // "+" and "-" set and clear the check
    bool toggleKey; // key 147 presses it like Enter and Space
    DWORD dlgCode;
};

const ButtonKindInfo& KindInfo(DWORD kind);

inline DWORD ButtonKind(HWND window) {
    return GetWindowStyle(window) & BUTTON_TYPE_MASK;
}

// Builds the built-in chevron picture (start-up, before the class registers).
void PrepareButtonImages();

// Layout rectangles of a button in client coordinates.
struct ButtonLayout {
    RECT content; // the caption's rectangle
    RECT box;     // the box picture or the bar
    RECT image;   // the foreground image
};
ButtonLayout LayoutButton(HWND window, const ButtonState& s);

// The cell size of a box kind's picture (0 x 0 when it has none).
SIZE BoxCellSize(DWORD kind);

void PaintButton(HWND window, ButtonState* s);
// WMSG_ADJUST_SIZE: the rectangle the button wants; -1 when it cannot tell.
LRESULT AdjustButtonSize(HWND window, const ButtonState& s, const RECT* want, RECT* answer);

// Mouse, keys, focus and hover; answers like the procedure.
LRESULT ButtonInput(HWND window, ButtonState* s, int message, WPARAM wParam, LPARAM lParam);
// Changes the check state as a completed click of the kind does.
void AutoChangeCheck(HWND window, ButtonState* s);
// A button whose two background images are both set or both missing is not
// transparent any more.
void UpdateImageTransparency(HWND window);
void NotifyButton(HWND window, int code);
