// Pane geometry of the screen layouts, the quick menu's place and items, and
// the selection fields of each display's live-view record.
#include <algorithm>

#include "app/common/layout.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/playback_hooks.h"
#include "app/core/quick_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Turns pane numbers into rectangles and points into pane numbers by integer arithmetic, and runs
// the quick menu over the focused pane. show_quick_menu sets the shown flag, hides the pane
// buttons, opens the window if needed, places it and then sets its items from the selected
// channel, so that channel has to be stored beforehand. hide_quick_menu undoes this but keeps the
// window for the next time. The selection fields are kept per display, while this drag state is a
// single object for both.
live_view_drag_state g_drag;

// The record of the main or the auxiliary display only.
live_view_state* ExactViewState(int display) {
    // Any other index gives null: the setters then do nothing and get_selected_channel answers -2.
    if (display != MainDisplayIndex && display != AuxDisplayIndex) return nullptr;
    return &live_view_state_of(display);
}

void GridRectOf(int index, RECT* out, int n, int w, int h, int lastW, int lastH) {
    compute_grid_pane_rect(index, out, n, w, h, lastW, lastH);
}

// Sets a quick-menu item's enabled state (an item the menu lacks is left).
void EnableItem(HWND quick, int id, bool enable) {
    const HWND item = GetDlgItem(quick, id);
    if (IsWindow(item)) SendMessage(item, WMSG_ENABLE, enable ? 1 : 0, 0);
}

void ShowItem(HWND quick, int id, bool show) {
    const HWND item = GetDlgItem(quick, id);
    if (IsWindow(item)) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

} // namespace

live_view_drag_state& live_view_drag() {
    return g_drag;
}

int pane_in_area(const RECT& area, int count, int x, int y) {
    // A single pane answers 1 without looking at the point, even for one outside the area.
    if (count == 1) return 1;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (count == 2) {
        // In an area 800 wide and 400 high at the origin, rows 100 to 300 hold the two panes. x =
        // 400 still belongs to pane 1, and 401 to pane 2.
        if (y < area.top + height / 4 || y > area.top + 3 * height / 4) return -1;
        return x <= area.left + width / 2 ? 1 : 2;
    }
    if (count > 16 || count < 1) return -1;
    const int n = count <= 4 ? 2 : count <= 9 ? 3 : 4;
    // The division drops the remainder, so a few pixels at the far edge can lie in no cell: 1000 /
    // 3 gives 333, the cells end at 999, and x = 1000 answers 0.
    const int cw = width / n, ch = height / n;
    // Cell edges belong to both neighbours: the left column and the lower
    // row win, and a point in no cell is 0.
    int answer = 0;
    for (int row = 0; row < n; ++row) {
        if (y < area.top + row * ch || y > area.top + (row + 1) * ch) continue;
        for (int column = 0; column < n; ++column) {
            if (x >= area.left + column * cw && x <= area.left + (column + 1) * cw) {
                // Leaving only the inner loop keeps the left column but lets a lower row overwrite
                // the answer. With four cells of 100 x 100, the point (100, 100) first gives 1 and
                // then 3.
                answer = column + 1 + row * n;
                break;
            }
        }
    }
    return answer;
}

extern "C" {

// The simulated middleware shows channel 1 in every pane.
int get_focus_pane_channel(int display) {
    // Playback without an instant window has no pane to report, hence -2, the value
    // quick_menu_update_items takes as "no channel".
    if (get_preview_mode(display) == PREVIEW_MODE_PLAYBACK &&
        !IsWindow(area_playback().instant_window(display)))
        return -2;
    refresh_display_context(display);
    constexpr int kShownChannel = 0; // 0-based; 255 is an empty pane
    return kShownChannel == 255 ? -2 : kShownChannel + 1;
}

void compute_grid_pane_rect(int index, RECT* out, int n, int w, int h, int lastW, int lastH) {
    // n divides below, so zero has to leave here; the output is then unchanged.
    if (!out || n == 0) return;
    const int column = index % n, row = index / n;
    out->left = column * w;
    // The last column takes lastW, which lets a caller hand it the remainder: a width of 1000
    // splits into 333, 333 and 334. For n = 3, index 5 is column 2 of row 1 and so a last-column
    // cell.
    out->right = (index + 1) % n == 0 ? out->left + lastW : (column + 1) * w;
    out->top = row * h;
    // The last row takes lastH in the same way; for n = 3 it starts at index 6.
    const bool lastRow = n * (n - 1) <= index && index <= n * n;
    out->bottom = lastRow ? out->top + lastH : (row + 1) * h;
}

void compute_layout_pane_rect(int layout, int pane, int n, int w, int h, int lastW, int lastH,
                              RECT* out) {
    // Layout 1 writes nothing, so the caller's rectangle keeps whatever it held.
    if (!out || layout == 1) return;
    // Panes count from 0. In a plain square layout the pane number is the cell number; the cases
    // below remap it where a big pane swallows cells. n must be the side of the layout's grid: 3
    // for layout 6, 4 for layout 8 and 7 for layout 32.
    int index = pane;
    switch (layout) {
        case 6:
            if (pane == 0) {
                *out = RECT{0, 0, 2 * w, 2 * h};
                return;
            }
            // Pane 0 covers cells 0, 1, 3 and 4. Pane 1 takes cell 2 to its right, and panes 2 to
            // 5 take cells 5 to 8.
            index = pane == 1 ? 2 : pane + 3;
            break;
        case 8:
            if (pane == 0) {
                *out = RECT{0, 0, 3 * w, 3 * h};
                return;
            }
            // Pane 0 covers three by three cells. Panes 1 and 2 take cells 3 and 7 at the right,
            // and panes 3 to 7 take cells 11 to 15.
            index = pane == 1 ? 3 : pane == 2 ? 7 : pane + 8;
            break;
        case 32: {
            // The four panes larger than one cell, with corners in multiples of the cell size.
            // Pane 9 spans three by three cells, the others two by two.
            struct Big {
                int pane;
                RECT rc;
            } const bigs[] = {{0, {0, 0, 2 * w, 2 * h}},
                              {1, {2 * w, 0, 4 * w, 2 * h}},
                              {8, {0, 2 * h, 2 * w, 4 * h}},
                              {9, {2 * w, 2 * h, 5 * w, 5 * h}}};
            for (const Big& b : bigs)
                if (b.pane == pane) {
                    *out = b.rc;
                    return;
                }
            // The small panes fill the cells left over, row by row in the grid of 7. Panes 2 to 4
            // take cells 4 to 6, panes 5 to 7 take 11 to 13, pane 10 takes 19, pane 12 takes 26,
            // pane 14 takes 28, and pane 16 takes 33, up to pane 31 in cell 48.
            if (pane >= 2 && pane <= 4)
                index = pane + 2;
            else if (pane >= 5 && pane <= 7)
                index = pane + 6;
            else if (pane == 10 || pane == 11)
                index = pane + 9;
            else if (pane >= 12 && pane <= 15)
                index = pane + 14;
            else
                index = pane + 17;
            break;
        }
        default:
            break;
    }
    GridRectOf(index, out, n, w, h, lastW, lastH);
}

int compute_left_menu_rect(RECT* pane, RECT* menu) {
    if (!pane) return -1;
    const int display = CurrentDisplayIndex;
    int menuW = 1, menuH = 1;
    const HWND quick = get_left_menu_window(display);
    RECT rc;
    // An open menu's real size wins over the layout record, which only serves until the window
    // exists. With neither, the size stays 1 x 1.
    if (IsWindow(quick) && GetWindowRect(quick, &rc)) {
        menuW = rc.right - rc.left;
        menuH = rc.bottom - rc.top;
    } else {
        if (const ControlResource* r = layout_record("leftmenu", "leftmenu_rect")) {
            menuW = r->w;
            menuH = r->h;
        }
    }
    *pane = focused_pane_rect(display);
    if (!menu) return 0;
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    // A menu 600 wide over a pane from 0 to 1920 goes from 660 to 1260. The checks below shift it
    // back onto the screen without changing its width.
    menu->left = pane->left + (pane->right - pane->left - menuW) / 2;
    menu->right = menu->left + menuW;
    if (menu->left < 0) {
        menu->left = 0;
        menu->right = menuW;
    } else if (menu->right > width) {
        menu->right = width;
        menu->left = width - menuW;
    }
    // The middleware always gives the pane, so the menu straddles its top edge;
    // a pane at the top of the screen keeps the whole bar on screen.
    menu->top = std::max(pane->top - menuH / 2, 0);
    menu->bottom = menu->top + menuH;
    return 0;
}

int playback_pane_at_point(int display, int count, int x, int y) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    return pane_in_area(RECT{0, 0, width, height}, count, x, y);
}

void set_selected_pane(int value, int display) {
    if (live_view_state* s = ExactViewState(display)) s->selected_pane = value;
}
void set_selected_channel(int value, int display) {
    if (live_view_state* s = ExactViewState(display)) s->selected_channel = value;
}
int get_selected_channel(int display) {
    const live_view_state* s = ExactViewState(display);
    return s ? s->selected_channel : -2;
}
void set_quick_menu_shown(int value, int display) {
    if (live_view_state* s = ExactViewState(display)) s->quick_menu_shown = value;
}
void set_quick_menu_pane(int value, int display) {
    if (live_view_state* s = ExactViewState(display)) s->quick_menu_pane = value;
}

void get_zoom_box(int display, RECT* out) {
    if (out) *out = live_view_state_of(display).zoom_box;
}

void clear_ptz_rect(void) {
    g_drag.ptz_rect = RECT{0, 0, 0, 0};
    g_drag.ptz_last_point = POINT{0, 0};
    g_drag.ptz_rect_active = 0;
}

int is_add_ipc_button_visible(void) {
    const HWND button = GetDlgItem(GetPreviewWindow(CurrentDisplayIndex), kIdAddIpcButton);
    return IsWindow(button) && IsWindowVisible(button) ? 1 : 0;
}

void show_quick_menu(HWND window, int raise) {
    const int display = CurrentDisplayIndex;
    if (get_preview_mode(display) == PREVIEW_MODE_IDLE_CLOSED) return;
    // Set before the window exists, because preview_on_paint frames the pane by this flag and
    // hide_quick_menu does nothing without it.
    set_quick_menu_shown(1, display);
    // The add-camera button sits in the same pane and would stay beside the menu.
    hide_pane_buttons(window);
    if (!IsWindow(get_left_menu_window(display))) leftmenu_open(window, display);
    RECT pane, menu;
    compute_left_menu_rect(&pane, &menu);
    PrevInvalidateRect(window, &pane, TRUE);
    const HWND quick = get_left_menu_window(display);
    if (!IsWindow(quick)) return;
    // Even coordinates: the video layer places overlays on 2-pixel steps.
    menu.left &= ~1;
    menu.top &= ~1;
    MoveWindow(quick, menu.left, menu.top, menu.right - menu.left, menu.bottom - menu.top, TRUE);
    // A main window with the over-preview style is not shown here even when raise is set; any
    // other menu window is.
    if (raise && !(IsMainWindow(quick) && (GetWindowExStyle(quick) & WEXSTYLE_OVER_PREVIEW)))
        ShowWindow(quick, SW_SHOWNORMAL);
    quick_menu_update_items(quick);
    PrevInvalidateRect(window, &pane, TRUE);
}

void hide_quick_menu(HWND window) {
    const int display = CurrentDisplayIndex;
    live_view_state& s = live_view_state_of(display);
    // Repeated calls end here, so they cause no repaint.
    if (!s.quick_menu_shown) return;
    s.quick_menu_shown = 0;
    const HWND quick = get_left_menu_window(display);
    if (IsWindow(quick) && IsWindowVisible(quick)) {
        leftmenu_show_extras(quick, 0, 0);
        // The window is only hidden, so its timer would go on firing if it were not stopped.
        KillTimer(quick, kQuickMenuTimer);
        ShowWindow(quick, SW_HIDE);
        SetNullFocus(quick);
    }
    const RECT pane = focused_pane_rect(display);
    // Comes after the flag is cleared, so the repaint draws the pane without the menu's frame.
    PrevInvalidateRect(window, &pane, TRUE);
}

void quick_menu_update_items(HWND quick) {
    const int display = CurrentDisplayIndex;
    const int channel = get_selected_channel(display);
    if (channel == -2 || !IsWindow(quick)) return;
    const int ipChannels = g_dev_ability ? g_dev_ability->ip_channels : 0;
    const bool inRange = channel >= 1 && channel <= 16 && channel <= ipChannels + 64;
    if (inRange) {
        const uint32_t audio = g_dev_ability ? g_dev_ability->audio_channel_mask : 0;
        // Channel 1 is bit 0, so a mask of 5 gives sound to channels 1 and 3. The range check
        // keeps the shift between 0 and 15.
        const bool sound = (audio >> (channel - 1)) & 1u;
        EnableItem(quick, kQuickOpenSound, sound);
        EnableItem(quick, kQuickCloseSound, sound);
        for (int id : {kQuickDigitZoom, kQuickPtz, kQuickStartRec, kQuickStopRec, kQuickSnapshot,
                       kQuickColor})
            EnableItem(quick, id, true);
        EnableItem(quick, kQuickIpcInfo, false);
        EnableItem(quick, kQuickFaceDetect, false);
    } else {
        for (int id :
             {kQuickColor, kQuickPtz, kQuickFaceDetect, kQuickOpenSound, kQuickCloseSound,
              kQuickStartRec, kQuickStopRec, kQuickSnapshot, kQuickDigitZoom, kQuickIpcInfo})
            EnableItem(quick, id, false);
    }
    // The simulated recorder records no channel and plays no sound.
    ShowItem(quick, kQuickStartRec, true);
    ShowItem(quick, kQuickStopRec, false);
    // On the auxiliary display, or with channel -1, the sound items keep the visibility they had.
    if (display == MainDisplayIndex && channel != -1) {
        ShowItem(quick, kQuickOpenSound, true);
        ShowItem(quick, kQuickCloseSound, false);
    }
    // Stands outside the branches because channels above 16 fall into the disabling one: for
    // channel 17 this is the single item of those set here that ends up enabled.
    EnableItem(quick, kQuickStrategy, channel > 16);
    leftmenu_show_extras(quick, 0, 0);
}

} // extern "C"
