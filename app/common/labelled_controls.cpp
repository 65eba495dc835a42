/*
 * Builds rows of a framed text label with a control to its right, and walks between the tabs of a
 * page's property sheet. A row's width is split in tenths, by a share read from the layout or
 * handed in by the caller. The label gets the control's id plus kLabelIdOffset, and the enable and
 * show calls find both halves again by that rule, so no row is remembered here. The arrow-key
 * entry filters the keys and stops at the first tab before it passes a move on to the page walk,
 * which can also hand the focus to a frame.
 */
#include "app/common/labelled_controls.h"

#include <algorithm>
#include <cstdint>

#include "app/common/layout.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr int kDefaultScale = 3;
constexpr int kTenths = 10;
constexpr DWORD kLabelStyle = WSTYLE_CHILD | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kScaleBits = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// Frame corner bits that belong to the row's outer ends: the label takes them.
constexpr DWORD kLabelCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
// A title static from the layout.
constexpr DWORD kTitleStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY;

// Folds ASCII capitals only, and both strings must end together: "IPEdit" matches, "iped" and
// "ipedit2" do not.
bool IsIpEdit(const char* className) {
    const char* want = "ipedit";
    if (!className) return false;
    for (; *className && *want; ++className, ++want) {
        char c = *className;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *want) return false;
    }
    return *className == 0 && *want == 0;
}

int ShareOf(const char* className, DWORD style) {
    // The MAC-address edit keeps the default share off the main outputs.
    if (IsIpEdit(className) && (style & IPEDIT_MODE_MAC) && MainDisplayIndex != 2 &&
        MainDisplayIndex != 3)
        return kDefaultScale;
    return load_ctrl_scale();
}

// Either scale bit on the control gives the label both, so its place and its width scale together.
DWORD LabelExStyle(DWORD controlEx) {
    DWORD ex = (controlEx & kScaleBits) ? kScaleBits : 0u;
    // The control's right-hand corners round the label's left-hand ones.
    if (controlEx & WEXSTYLE_CORNER_TOP_RIGHT) ex |= WEXSTYLE_CORNER_TOP_LEFT;
    if (controlEx & WEXSTYLE_CORNER_BOTTOM_RIGHT) ex |= WEXSTYLE_CORNER_BOTTOM_LEFT;
    return ex | (controlEx & kLabelCorners);
}

} // namespace

extern "C" {

// Hands out the layout's x as it stands, zero or negative included; create_labelled_control_share
// clamps it to 0..10 later.
int load_ctrl_scale(void) {
    const ControlResource* r = layout_record("commons", "zaduv_ctrl_scale");
    return r ? r->x : kDefaultScale;
}

// Stricter than load_ctrl_scale: a record whose x or y is zero or negative counts as missing and
// gives 3.
int small_output_label_share(void) {
    const ControlResource* r = layout_record("commons", "zaduv_ctrl_scale");
    return r && r->x > 0 && r->y > 0 ? r->x : kDefaultScale;
}

HWND create_labelled_control(const char* className, const char* label, DWORD style, DWORD exStyle,
                             intptr_t id, int x, int y, int rowWidth, int height, HWND parent,
                             uintptr_t addData) {
    return create_labelled_control_share(className, label, style, exStyle, id, x, y, rowWidth,
                                         height, parent, addData, ShareOf(className, style));
}

HWND create_labelled_control_share(const char* className, const char* label, DWORD style,
                                   DWORD exStyle, intptr_t id, int x, int y, int rowWidth,
                                   int height, HWND parent, uintptr_t addData, int tenths) {
    // In 64 bits: a row from a layout may be wide enough for the product to
    // leave an int. The share is in tenths of the row.
    const int64_t share = std::clamp(tenths, 0, kTenths);
    // A row of 505 with share 3 gives 1515 / 10 = 151 for the label. The control gets the
    // remaining 354 by subtraction, so the rounding leaves no gap at the row's end.
    const int labelWidth = static_cast<int>(int64_t{rowWidth} * share / kTenths);
    // The label starts as visible and as enabled as its control. The other style bits are meant
    // for the control's own class and must not reach a static.
    DWORD labelStyle = kLabelStyle | (style & (WSTYLE_VISIBLE | WSTYLE_DISABLED));
    CreateWindowEx("static", label, labelStyle, LabelExStyle(exStyle), id + kLabelIdOffset, x, y,
                   labelWidth, height, parent, 0);
    // The left corners have moved to the label; kept here as well, they would round the control
    // where the two meet.
    return CreateWindowEx(className, "", style, exStyle & ~kLabelCorners, id, x + labelWidth, y,
                          rowWidth - labelWidth, height, parent, addData);
}

// A row without a label is still switched. The answer speaks for the control alone, so -1 can come
// back after a label was already changed.
LRESULT enable_labelled_control(HWND parent, intptr_t id, int enable) {
    if (HWND label = GetDlgItem(parent, id + kLabelIdOffset); label && label != HWND_INVALID)
        SendMessage(label, WMSG_ENABLE, static_cast<WPARAM>(enable), 0);
    HWND control = GetDlgItem(parent, id);
    if (!control || control == HWND_INVALID) return -1;
    return SendMessage(control, WMSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

void show_labelled_control(HWND parent, intptr_t id, int command) {
    ShowWindow(GetDlgItem(parent, id + kLabelIdOffset), command);
    ShowWindow(GetDlgItem(parent, id), command);
}

int create_static_from_key(HWND parent, const char* section, const char* titleKey,
                           const char* /*secondKey*/) {
    if (const ControlResource* r = layout_record(section, titleKey))
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kTitleStyle, 0, 0, r->x, r->y, r->w, r->h,
                       parent, 0);
    for (HWND c = GetNextChild(parent, 0); c && c != HWND_INVALID; c = GetNextChild(parent, c)) {
        if (GetDlgCtrlID(c) == 0) {
            ShowWindow(c, SW_HIDE);
            break;
        }
    }
    return -1;
}

void navigate_property_pages(HWND page, HWND frame, intptr_t focusId, int backwards) {
    HWND sheet = GetDlgItem(page, kPageSheetId);
    if (!sheet || sheet == HWND_INVALID) return;
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    // Without an active page there is no index to step from.
    if (active < 0) return;
    if (!backwards) {
        const int count = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
        // The last tab is the end of the walk: it does not wrap round to the first.
        if (active + 1 < count)
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(active + 1), 0);
        return;
    }
    if (active > 0) {
        SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(active - 1), 0);
        return;
    }
    // Reached only when going back from tab 0. The frame is made the active window before the
    // focus is set on its child.
    SetActiveWindow(frame);
    if (HWND target = GetDlgItem(frame, focusId); target && target != HWND_INVALID)
        SetFocusChild(target);
}

// An arrow key outside edit mode counts as taken even when nothing moves, as on the first tab or
// without a sheet. In edit mode the arrows stay with the control being edited.
int switch_tab_by_key(HWND window, int key) {
    if ((key != SCANCODE_CURSORBLOCKLEFT && key != SCANCODE_CURSORBLOCKRIGHT) ||
        GetControlEditMode())
        return -1;
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const bool back = key == SCANCODE_CURSORBLOCKLEFT;
    // The first tab has no tab before it and no frame to go back to here.
    if (sheet && sheet != HWND_INVALID &&
        !(back && SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0) == 0))
        navigate_property_pages(window, HWND_INVALID, 0, back ? 1 : 0);
    return 0;
}

} // extern "C"
