/*
 * Keeps one pane of the playback video selected and draws a frame around it. A click or the
 * next-pane key works out a pane number and hands it to playback_set_split, which stores it,
 * repaints the frame's old and new place and resets the segment query behind the time bar. The
 * last frame rectangle is kept per display, because a move has to erase it where it was. Drawing
 * uses the slot's area in client coordinates, hit tests its video rectangle in screen coordinates.
 */
#include "app/playback/pane_select.h"

#include <algorithm>
#include <array>

#include "app/core/live_view_panes.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/thumbnail.h"
#include "app/playback/time_bar.h"
#include "app/playback/record_band.h"
#include "base/display_model.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr int kMarkPen = 14; // SysPixelIndex entry of the selected pane's frame
constexpr int kMaxPanes = 16;

std::array<RECT, kDisplaySlots> g_marks{};

bool MarksPanes(int mode) {
    return mode == kModeGeneral || mode == kModeMulti;
}

// The panes the video area is split into.
int PaneCount(int display) {
    const playback_state& s = playback_state_of(display);
    return s.mode == kModeMulti ? playback_get_sync_count(display) : s.playing_count;
}

// The mark shows only while a choice among several playing panes is open.
bool ShowsMark(int display) {
    const playback_state& s = playback_state_of(display);
    return MarksPanes(s.mode) && playback_pane1(display) != kPaneStopped && !s.zoom_active &&
           !s.pane_move && PaneCount(display) > 1;
}

HWND MarkWindow(int display) {
    return playback_host_window(display);
}

void Invalidate(HWND window, const RECT& rc, bool onScreen) {
    // An empty rectangle stands for no mark, as after a reset, and asks for no repaint.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    if (onScreen)
        InvalidateRect(window, &rc, TRUE);
    else
        PrevInvalidateRect(window, &rc, TRUE);
}

} // namespace

// out is written only on success, so a caller that ignores the result must clear it first.
bool playback_pane_rect(int display, int pane, int count, RECT* out) {
    if (count < 1 || count > kMaxPanes || pane < 1 || pane > count) return false;
    const RECT& area = playback_slot_read(display).area;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (count == 1) {
        *out = area;
        return true;
    }
    if (count == 2) {
        // An area of 800 by 600 at 0,0 gives pane 1 the columns 0 to 400 and pane 2 400 to 800,
        // both from row 150 to 450.
        out->left = area.left + (pane == 1 ? 0 : width / 2);
        out->right = pane == 1 ? area.left + width / 2 : area.right;
        out->top = area.top + height / 4;
        out->bottom = area.top + 3 * height / 4;
        return true;
    }
    // Five panes make n 3, so pane 5 falls in column 4 % 3 = 1 and row 4 / 3 = 1. With a width of
    // 1000 a cell is 333 wide and the last column runs from 666 to 1000.
    const int n = count <= 4 ? 2 : count <= 9 ? 3 : 4;
    const int w = width / n, h = height / n;
    const int column = (pane - 1) % n, row = (pane - 1) / n;
    // The last column and row take what the division left over.
    out->left = area.left + column * w;
    out->right = column == n - 1 ? area.right : out->left + w;
    out->top = area.top + row * h;
    out->bottom = row == n - 1 ? area.bottom : out->top + h;
    return true;
}

void reset_playback_pane_marks() {
    g_marks = {};
}

void playback_set_pane_mark_rect(int display, const RECT& rect) {
    if (display >= 0 && display < kDisplaySlots) g_marks[static_cast<size_t>(display)] = rect;
}

RECT playback_pane_mark_rect(int display) {
    return display >= 0 && display < kDisplaySlots ? g_marks[static_cast<size_t>(display)] : RECT{};
}

extern "C" {

void playback_set_split(int display, int pane) {
    const int mode = playback_state_of(display).mode;
    if (!MarksPanes(mode) || playback_pane1(display) == kPaneStopped) return;
    // Choosing the selected pane again ends here, so it costs no repaint and no new query.
    if (pane < 1 || pane > playback_sync_limit() || pane == playback_get_split(display)) return;
    // Stored before the repaint, since playback_invalidate_pane_mark reads the selection back to
    // find the frame's new place.
    playback_store_split(display, pane);
    const HWND window = MarkWindow(display);
    playback_invalidate_pane_mark(display, window);
    if (mode == kModeMulti) {
        big_bit one{};
        // Bits count from 0 and panes from 1: pane 3 sets bit 2.
        big_bit_set(&one, static_cast<uint32_t>(pane - 1));
        playback_update_play_window(display, &one);
    }
    playback_reset_segment_query(display);
    playback_invalidate_time_band(window);
}

int playback_hit_pane(int display, int count, int x, int y) {
    return pane_in_area(playback_slot_read(display).video, count, x, y);
}

void playback_on_lbutton_down(int display, HWND window, LPARAM point) {
    const playback_state& s = playback_state_of(display);
    // No pane is ever enlarged alone on this screen, so only the stop, a
    // dialog over the video and a zoom choice keep the selection.
    if (playback_pane1(display) == kPaneStopped || s.dialog_open || s.zoom_active) return;
    // The point packs two 16-bit values. The signed casts keep a coordinate left of or above the
    // window negative instead of turning it into one near 65535.
    int x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
    ClientToScreen(window, &x, &y);
    const RECT& video = playback_slot_read(display).video;
    if (x < video.left || x >= video.right || y < video.top || y >= video.bottom) return;
    const int count = PaneCount(display);
    const int pane = playback_hit_pane(display, count, x, y);
    // A pane below 1 covers both misses of the hit test, -1 and 0.
    if (pane < 1 || pane > count || pane == playback_get_split(display)) return;
    playback_set_split(display, pane);
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
}

void playback_next_pane(int display, HWND window) {
    const playback_state& s = playback_state_of(display);
    if (playback_pane1(display) == kPaneStopped || s.zoom_active || s.pane_move) return;
    const int count = PaneCount(display);
    if (count <= 1) return;
    const int selected = playback_get_split(display);
    // Wraps round: from 4 of 4 to 1. The >= also brings back a selection left beyond a count that
    // has shrunk.
    playback_set_split(display, selected >= count ? 1 : selected + 1);
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
}

void playback_invalidate_pane_mark(int display, HWND window) {
    if (display < 0 || display >= kDisplaySlots || !IsWindow(window)) return;
    RECT& last = g_marks[static_cast<size_t>(display)];
    // Stays empty when the selected pane has no rectangle; the old frame is then still erased and
    // the stored mark becomes empty.
    RECT next{};
    playback_pane_rect(display, playback_get_split(display), PaneCount(display), &next);
    // The playback window takes client rectangles; the live view under a
    // hidden screen takes them through the preview.
    const bool onScreen = window == get_playback_window_of(display);
    Invalidate(window, last, onScreen);
    Invalidate(window, next, onScreen);
    last = next;
}

void playback_paint_progress_mark(int display, HWND window, HDC dc) {
    if (!ShowsMark(display)) return;
    RECT rc{};
    if (!playback_pane_rect(display, playback_get_split(display), PaneCount(display), &rc)) return;
    // A dc passed in stays the caller's; one taken here is released below.
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    SetDCAttr(use, DC_ATTR_PEN_COLOR, SysPixelIndex[kMarkPen]);
    // right and bottom lie just outside the pane, so one pixel less keeps the frame within the
    // rectangle that the next move repaints.
    Rectangle2(use, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    if (!dc) ReleaseDC(use);
}
}
