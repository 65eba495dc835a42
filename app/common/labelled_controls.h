// Rows of a text label and a control that pages switch on and off together,
// and the arrow-key walk between the tabs of a page's property sheet.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h" // kPageSheetId
#include "ov/types.h"

// The label of control N is the static N + kLabelIdOffset.
constexpr intptr_t kLabelIdOffset = 256;

extern "C" {
// The label's share of a row in tenths: ("commons", "zaduv_ctrl_scale"), 3 without it.
int load_ctrl_scale(void);
// The label (static, id + 256) and then the control right of it; answers the
// control (HWND_INVALID when it could not be made).
HWND create_labelled_control(const char* className, const char* label, DWORD style, DWORD exStyle,
                             intptr_t id, int x, int y, int rowWidth, int height, HWND parent,
                             uintptr_t addData);
// The same with the label taking share tenths of the row.
HWND create_labelled_control_share(const char* className, const char* label, DWORD style,
                                   DWORD exStyle, intptr_t id, int x, int y, int rowWidth,
                                   int height, HWND parent, uintptr_t addData, int share);
// The label share of a small main output: ("commons", "zaduv_ctrl_scale") x
// when its x and y are both positive, else 3.
int small_output_label_share(void);
// WMSG_ENABLE to the label and then the control, each when it exists; the
// control's answer, -1 when it has none.
LRESULT enable_labelled_control(HWND parent, intptr_t id, int enable);
void show_labelled_control(HWND parent, intptr_t id, int command);
// A title static at the layout rectangle of (section, titleKey); the first
// child with id 0 is then hidden. Always -1.
int create_static_from_key(HWND parent, const char* section, const char* titleKey,
                           const char* secondKey);
// Left and right between the tabs of page's sheet; backwards from the first
// tab hands the keys to the frame's control focusId.
void navigate_property_pages(HWND page, HWND frame, intptr_t focusId, int backwards);
// Left (105) and right (106) move between the tabs of window's property sheet
// (none before the first) unless a control is in edit mode: 0 when the key
// was taken, else -1.
int switch_tab_by_key(HWND window, int key);
}
