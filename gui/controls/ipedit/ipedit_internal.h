// What the ip-address edit's files share: the per-window state, the field
// walk and the shared current field.
#pragma once

#include <array>
#include <cstdint>

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/ipedit.h"

// Status bits.
constexpr uint16_t kIPEditFocused = 0x10;

struct IPEditState {
    uint16_t status = 0;
    // Number fields at even indexes, separators at odd ones; 0 where none.
    std::array<HWND, IPEDIT_MAX_CHILDREN> children{};
    std::array<RECT, 5> separatorRects{};
    std::array<RECT, 6> fieldRects{};
};

extern const ControlClassDescriptor kIPEditClass;

unsigned IPEditMode(HWND window);
bool IsIPv4Edit(HWND window);
bool IsMacEdit(HWND window);
// Children in use (7 or 11, 0 in other modes) and the last number field's index.
int IPEditChildCount(HWND window);
int IPEditLastChild(HWND window);

// The current field of whichever ip-address edit is operated, as a child index
// (always even), kept inside this control's fields.
int IPEditCurrent(HWND window);
void SetIPEditCurrent(int child);
HWND IPEditCurrentField(HWND window, const IPEditState& s);

int IPEditDlgCode();
void SetIPEditDlgCode(int code);

// Every number field hides its caret and gets WMSG_KILL_FOCUS.
void BlurAllFields(HWND window, const IPEditState& s);
// Makes the field the soft keyboard's target when the keyboard exists.
void TargetSoftKeyboard(HWND field);

// Input (ipedit_input.cpp): the click, the keys, stepping and the focus.
LRESULT IPEditClick(HWND window, IPEditState& s, WPARAM wParam, LPARAM lParam);
LRESULT IPEditKeyDown(HWND window, IPEditState& s, WPARAM key, LPARAM status);
LRESULT IPEditStep(HWND window, IPEditState& s, bool next);
LRESULT IPEditSetFocus(HWND window, IPEditState& s);
LRESULT IPEditKillFocus(HWND window, IPEditState& s);

// Painting (ipedit_draw.cpp).
LRESULT IPEditErase(HWND window, HDC dc, const RECT* clip);
// Whether IPEditErase of all of the control covers every pixel of it.
BOOL IPEditErasesOpaque(HWND window);
LRESULT IPEditPaint(HWND window, const IPEditState& s);
