// Instant playback over a pane: the search of the last five minutes, the play
// request, the bar the quick menu hosts while it is hidden, and what closing
// the bar gives back to the live view.
#include "app/playback/instant_playback.h"

#include <algorithm>
#include <ctime>

#include "app/common/dates.h"
#include "app/common/dialog_background.h"
#include "app/common/layout.h"
#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/window_drag.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/time_bar.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kBarStyle = WSTYLE_VISIBLE;
constexpr DWORD kBarExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kButtonStyle =
    WSTYLE_CHILD | BUTTON_STYLE_NOTIFY | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kProgressStyle =
    WSTYLE_VISIBLE | TRACKBAR_STYLE_NO_FOCUS_REPAINT | TRACKBAR_STYLE_NOTIFY;
constexpr int kProgressMax = 100;
constexpr uint8_t kBarGrey = 34;
// The live view names its selected pane -2 when no pane is chosen.
constexpr int kNoPane = -2;

struct Bitmaps {
    Bitmap play{};
    Bitmap pause{};
    Bitmap exit{};
    Bitmap band{};  // the quick menu's bar band; its first third is the grip
    Bitmap hover{}; // the quick menu's focus background
};

Bitmaps g_bitmaps;
window_drag_state g_drag;
// The bar of each display (main and auxiliary copies), and whether Esc of
// the live view asked for its close.
HWND g_bar[2] = {HWND_INVALID, HWND_INVALID};
int g_close_asked[2] = {0, 0};
play_request g_last{};

int Slot(int display) {
    return display == MainDisplayIndex ? 0 : 1;
}

int Width(const Bitmap& b) {
    return static_cast<int>(b.width);
}

int Height(const Bitmap& b) {
    return static_cast<int>(b.height);
}

void Load(const char* section, const char* name, Bitmap* out) {
    layout_bitmap(section, name, out);
}

// Integer division: a band 100 pixels wide gives a grip of 33.
int Margin() {
    return Width(g_bitmaps.band) / 3;
}

// The int16_t casts keep a point left of or above the bar negative: 0xFFFF reads as -1 and fails
// the test. With a band of 90 by 40, x may be 0 to 29 and y 0 to 39.
bool InGrip(LPARAM p) {
    const int x = static_cast<int16_t>(LOWORD(p)), y = static_cast<int16_t>(HIWORD(p));
    return x >= 0 && x < Margin() && y >= 0 && y < Height(g_bitmaps.band);
}

// Must run before CreateControls, which takes its sizes from these pictures. It also bars the idle
// close and records the window; Restore undoes both.
void LoadBitmaps(HWND bar) {
    const int d = MainDisplayIndex;
    set_idle_close_allowed(d, 0);
    g_bar[Slot(d)] = bar;
    Load(kInstantSection, "playback_instant_play_bmp", &g_bitmaps.play);
    Load(kInstantSection, "playback_instant_pause_bmp", &g_bitmaps.pause);
    Load(kInstantSection, "playback_instant_exit_bmp", &g_bitmaps.exit);
    Load("leftmenu", "leftclick_bg_bmp", &g_bitmaps.band);
    Load("leftmenu", "leftclick_bghover_bmp", &g_bitmaps.hover);
    g_drag.armed = g_drag.moved = 0;
}

// The layout gives only the caption and the vertical position; the size is the picture's and the
// caller works out x. Without a layout record this button is left out.
void CreateButton(HWND bar, intptr_t id, const char* key, int x, Bitmap* picture) {
    const ControlResource* r = layout_record(kInstantSection, key);
    if (!r) return;
    const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle | WSTYLE_VISIBLE, 0,
                                  id, x, r->y, Width(*picture), Height(*picture), bar,
                                  reinterpret_cast<uintptr_t>(picture));
    if (b == HWND_INVALID) return;
    SetWindowStateBitmaps(b, picture, nullptr, 1);
    // Refused (and said on standard error) when the hover is the smaller.
    SetWindowStateBitmaps(b, picture, &g_bitmaps.hover, 2);
}

// Lays the bar out from left to right: grip, progress, play or pause, exit. The progress takes
// what the others leave, less 4 pixels. In a client 400 wide with a grip of 30 and pictures of 40,
// it is 400 - 30 - 40 - 40 - 4 = 286 wide, play stands at 316 and exit at 356.
void CreateControls(HWND bar) {
    RECT c{0, 0, 0, 0};
    GetClientRect(bar, &c);
    const int m = Margin();
    const int progress = static_cast<int>(c.right) - m - Width(g_bitmaps.exit) -
                         Width(g_bitmaps.play) - static_cast<int>(c.left) - 4;
    if (const ControlResource* r = layout_record(kInstantSection, "playback_instant_prog")) {
        CreateWindowEx(TRACKBAR_CLASS_NAME, "", kProgressStyle, WEXSTYLE_TRANSPARENT, kIdTimeBar,
                       c.left + m, (c.bottom - r->h - c.top) / 2, progress, r->h, bar, 0);
        SendDlgItemMessage(bar, kIdTimeBar, TRACKBAR_SET_RANGE, 0, kProgressMax);
        SendDlgItemMessage(bar, kIdTimeBar, TRACKBAR_SET_POS, 0, 0);
    }
    // Play and pause share one place; StartState hides play, so pause is seen first.
    const int x = static_cast<int>(c.left) + m + progress;
    CreateButton(bar, kIdInstantPlay, "playback_instant_play", x, &g_bitmaps.play);
    CreateButton(bar, kIdInstantPause, "playback_instant_pause", x, &g_bitmaps.pause);
    CreateButton(bar, kIdExit, "playback_instant_exit", x + Width(g_bitmaps.pause),
                 &g_bitmaps.exit);
}

void StartState(HWND bar) {
    const int d = MainDisplayIndex;
    if (d <= 3) {
        const int selected = live_view_state_of(d).selected_pane;
        // Playback panes are numbered one above the live view's: a selection of 2 becomes pane 3,
        // and no choice falls back to pane 1. A selection of -1 would give 0 and fail the range
        // check.
        const int pane = selected == kNoPane ? 1 : selected + 1;
        if (pane >= 1 && pane <= kSearchChannelMax) playback_set_pane_percent(d, pane, 0);
    }
    playback_state& s = playback_state_of(d);
    s.pane_state[1] = kPanePlaying;
    s.backward_active = 0;
    ShowWindow(GetDlgItem(bar, kIdInstantPlay), SW_HIDE);
}

// What the bar leaves behind: the live view as it was before the play
// (preview mode 0, playback mode 0, the idle time-out back on, no bar) and
// the quick menu over its pane again.
void Restore(HWND host) {
    const int d = MainDisplayIndex;
    g_bar[Slot(d)] = HWND_INVALID;
    g_close_asked[Slot(d)] = 0;
    playback_state_of(d).pane_state[1] = kPaneStopped;
    playback_set_mode(d, 0);
    set_preview_mode(d, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(d, 1);
    revalidate_display_login(d, display_state_of(d).user_handle);
    // With a live window the quick menu is shown over it again; without one, the host that
    // playback_instant_open hid is brought back.
    const HWND live = GetPreviewWindow(d);
    if (IsWindow(live)) {
        InvalidateRect(live, nullptr, TRUE);
        show_quick_menu(live, 1);
    } else if (IsWindow(host)) {
        ShowWindow(host, SW_SHOWNORMAL);
    }
}

void EraseBackground(HWND bar, HDC given, const RECT* rc) {
    const dialog_paint_dc paint(bar, given, rc);
    if (!paint.ok()) return;
    const HDC dc = paint.dc();
    const RECT& c = paint.client();
    const int w = c.right - c.left, h = c.bottom - c.top;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kBarGrey, kBarGrey, kBarGrey));
    FillBox(dc, c.left, c.top, w, h);
    const int cap = Margin();
    // The height is capped at the client's; in a taller client the grey stays visible below the
    // band.
    FillBoxWithBitampCombineEx(dc, c.left, c.top, w, std::min(h, Height(g_bitmaps.band)),
                               &g_bitmaps.band, cap, cap, 0, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, EraseBackground};

// Closes the bar only while the main display is current and no message box is up. Otherwise the
// timer is just removed and the bar stays; a later show-time message may install it again.
void OnTimer(HWND bar) {
    if (CurrentDisplayIndex != MainDisplayIndex || GetMsgBoxState() != 0) {
        KillTimer(bar, kTimerInstantEnd);
        return;
    }
    SendMessage(bar, WMSG_CLOSE, 0, 0);
    get_display_context(MainDisplayIndex);
}

void OnShowTime(HWND bar, WPARAM wParam, LPARAM lParam) {
    const int d = static_cast<int>(wParam);
    playback_show_time(bar, d, static_cast<int>(lParam));
    if (playback_state_of(d).mode != kModeInstant) return;
    // The end of the play is timed only while the pane cannot seek.
    if (playback_pane1(d) != kPaneNoSeek) {
        KillTimer(bar, kTimerInstantEnd);
        return;
    }
    // The test keeps repeated messages to one timer.
    if (IsTimerInstalled(bar, kTimerInstantEnd))
        ResetTimer(bar, kTimerInstantEnd, kInstantEndInterval);
    else
        SetTimer(bar, kTimerInstantEnd, kInstantEndInterval);
}

// Answers true only after sending the close, when the bar may be gone and the caller must not use
// it. A time bar command answers false, so the common tail sees it too.
bool OnCommand(HWND bar, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == kIdExit && HIWORD(wParam) == 0) {
        SendMessage(bar, WMSG_CLOSE, 0, 0);
        return true;
    }
    if (id == kIdTimeBar) playback_skip(MainDisplayIndex, bar, wParam);
    return false;
}

} // namespace

// Sets channels and range, then the record mode if the display has a play window, and searches
// through run, which the caller supplies. A second search, in draw-frame mode, follows only when
// the first answer asks for it and the device has that feature; otherwise the first answer is
// returned. A channel of 0 or below leaves the list empty.
int playback_instant_prepare(int display, int channel, instant_search_runner run) {
    int32_t list[kSearchChannelMax] = {};
    int count = 0;
    if (channel > 0) {
        list[0] = channel;
        count = 1;
    }
    search_set_channels(display, count, list);
    // Read once, so the searched range and the play window cover exactly the same span.
    const int64_t now = date_clock_now();
    search_set_time_range(display, now - kInstantSpan, now);
    // The display's own record mode and play window; another display's
    // playback keeps its state.
    if (play_window_entry* w = play_window_of(display)) {
        search_set_record_mode(display, kRecordModeNormal);
        *w = {now - kInstantSpan, now};
    }
    const int code = run(display);
    if (code != kSearchErrRetryDrawFrame) return code;
    if (!g_dev_ability || !(g_dev_ability->features1 & SIM_FEATURE_DRAW_FRAME)) return code;
    search_set_record_mode(display, kRecordModeDrawFrame);
    return run(display);
}

const play_request& playback_instant_last_request() {
    return g_last;
}

void reset_instant_playback() {
    g_bar[0] = g_bar[1] = HWND_INVALID;
    g_close_asked[0] = g_close_asked[1] = 0;
    g_last = play_request{};
    g_drag = window_drag_state{};
}

extern "C" {

int playback_instant_init_state(int display, int channel) {
    return playback_instant_prepare(display, channel, search_run_record_files);
}

int playback_instant_start(int display) {
    int32_t channels[kSearchChannelMax] = {};
    search_get_channels(display, channels);
    // The list starts zeroed, so a zero in the first slot means no channel was set; the last
    // request is then left as it was.
    if (channels[0] == 0) return -1;
    play_request r{};
    std::copy_n(channels, kPlaySlots, r.channels);
    playback_state_of(display).limit_resolution = r.limited_resolution;
    g_last = r;
    // No recorder plays here: the start is never made.
    return -1;
}

int playback_instant_create(HWND host) {
    DialogTemplate t{};
    t.dwStyle = kBarStyle;
    t.dwExStyle = kBarExStyle;
    t.caption = "";
    RECT pane{0, 0, 0, 0}, menu{0, 0, 0, 0};
    compute_left_menu_rect(&pane, &menu);
    // The record only decides whether the bar is placed; the numbers come from the quick menu's
    // rectangle, with the same corner and width but half the height. A menu from (10, 20) to (410,
    // 120) gives a bar 400 by 50.
    if (layout_record(kInstantSection, "playback_instant_rect")) {
        t.x = menu.left;
        t.y = menu.top;
        t.w = menu.right - menu.left;
        t.h = (menu.bottom - menu.top) / 2;
    }
    const int result = DialogBoxIndirectParam(&t, host, playback_instant_proc, 0);
    // Reached however the dialog ended, even if it could not be created, so the live view is put
    // back in each case.
    Restore(host);
    return result;
}

LRESULT playback_instant_proc(HWND bar, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            LoadBitmaps(bar);
            CreateControls(bar);
            StartState(bar);
            return 0;
        case WMSG_LBUTTON_DOWN:
            // Only a press in the grip starts a drag, but moves and releases are passed on from
            // anywhere, so a drag can go on outside the grip.
            if (InGrip(lParam)) drag_on_press(bar, g_drag, lParam);
            break;
        case WMSG_LBUTTON_UP:
            drag_on_release(bar, g_drag, lParam);
            break;
        case WMSG_MOUSE_MOVE:
            if (InGrip(lParam)) SetCursorEx(GetSystemCursor(IDC_MOVE), FALSE);
            drag_on_move(bar, g_drag, lParam);
            break;
        case WMSG_RBUTTON_UP:
            return 0;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                SendMessage(bar, WMSG_CLOSE, 0, 0);
                return 0;
            }
            // This one key goes on to the common tail; the others end here.
            if (wParam != SCANCODE_NVR_OUTPUT) return 0;
            break;
        case WMSG_COMMAND:
            if (OnCommand(bar, wParam)) return 0;
            break;
        case WMSG_IDLE:
            if (wParam == 0 || wParam == 1) drag_on_idle(bar, g_drag);
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kTimerInstantEnd) OnTimer(bar);
            break;
        case kMsgShowTime:
            OnShowTime(bar, wParam, lParam);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, bar, message, wParam, lParam);
}

void playback_set_instant_close(int display) {
    g_close_asked[Slot(display)] = 1;
}

HWND playback_instant_window(int display) {
    return g_bar[Slot(display)];
}

// Follows the key rule of the bar's own procedure: -1 marks the one key passed on, 0 those that
// end here. The handle is tested because playback_instant_window may answer HWND_INVALID.
int playback_instant_on_key(int, HWND instant, int key) {
    if (key == SCANCODE_ESCAPE) {
        if (IsWindow(instant)) SendMessage(instant, WMSG_CLOSE, 0, 0);
        return 0;
    }
    return key == SCANCODE_NVR_OUTPUT ? -1 : 0;
}

void playback_instant_on_dblclick(int) {}

// The search and the start come before any mode changes, so an error in either is reported over
// the quick menu with the preview and playback modes untouched. A search overflow does not stop
// the play.
void playback_instant_open(int display, int channel, HWND quick) {
    int code = playback_instant_init_state(display, channel);
    if (code != 0 && code != kSearchErrOverflow) {
        search_report_play_error(quick, code);
        return;
    }
    code = playback_instant_start(display);
    if (code != 0) {
        playback_report_play_error(display, quick, code);
        return;
    }
    set_preview_mode(display, PREVIEW_MODE_PLAYBACK);
    playback_set_mode(display, kModeInstant);
    EnableWindow(quick, TRUE);
    // Hidden, not destroyed: it hosts the bar, and Restore may show it again.
    ShowWindow(quick, SW_HIDE);
    playback_instant_create(quick);
}

} // extern "C"
