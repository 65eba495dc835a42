// The live-view (preview) window: the application's root window over the
// whole screen of the current display, alive for the whole run.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/common/app_ids.h"
#include "app/common/channel_names.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/types.h"
#include "ov/window.h"

// Commands the live view runs (WMSG_COMMAND wParam): the right-click menu's
// rows carry kCmdMenuFirst + row, its sub-menus the ids below, and the menu
// shortcuts kCmdShortcutBase + group * 256 + entry.
enum : int {
    kCmdMenuFirst = 12304,
    kCmdUsualMenu = 12304,
    kCmdMainMenu = 12305,
    kCmdSingle = 12306,
    kCmdMulti = 12307,
    kCmdPrevScreen = 12308,
    kCmdNextScreen = 12309,
    kCmdSequence = 12310,
    kCmdStartRecord = 12311,
    kCmdAddIpc = 12312,
    kCmdPlayAllDay = 12313,
    kCmdPtz = 12314,
    kCmdQuickNet = 12315,
    kCmdOutputMode = 12316,
    kCmdAuxOutput = 12317,
    kCmdDivisionBase = 12320, // screen division index i is kCmdDivisionBase + i
    kCmdChannelBase = 12335,  // channel c (1-based) is kCmdChannelBase + c
    kCmdRecordTiming = 12944,
    kCmdRecordMotion = 12945,
    kCmdAddIpcAuto = 13072,
    kCmdAddIpcManual = 13073,
    kCmdShortcutBase = 0x3400,
};
constexpr int ShortcutCommand(int group, int entry) {
    return kCmdShortcutBase + group * 256 + entry;
}

// Pane buttons over an empty pane: image buttons that notify the live view,
// created hidden. The add-camera button draws its second image under the
// pointer.
constexpr int kIdPaneExitButton = 12302;
constexpr int kIdAddIpcButton = 12303;
constexpr DWORD kAddIpcButtonStyle =
    WSTYLE_CHILD | BUTTON_STYLE_NOTIFY | BUTTON_SUB_ALT_BLIT | BUTTON_TYPE_IMAGE;
constexpr DWORD kPaneExitButtonStyle = WSTYLE_CHILD | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_IMAGE;
// The exit button's distance from the pane's right and top edges.
constexpr int kPaneExitButtonInset = 2;

// The words of live_view_shared::language_changing_flag.
enum : int {
    kLanguageChangeRunning = 0,
    kLanguageMenuReload = 1,
};

// Per-display interaction record of the live view.
struct live_view_state {
    int32_t selected_pane = 1;
    int32_t selected_channel = -2;
    int32_t quick_menu_shown = 0;
    int32_t quick_menu_pane = 0;
    // Read by the desktop's idle time-out, written by the start-up thread too.
    std::atomic<int32_t> idle_close_allowed{1};
    int32_t menu_open_flag = 0;
    RECT zoom_box{0, 0, 0, 0};
};

// Values of the live view shared by both displays.
struct live_view_shared {
    int32_t menu_direct_item = 0;
    HMENU pane_menu = 0;
    HMENU output_menu = 0;
    int32_t esc_switch_pending = 0;
    int32_t zoom_channel = 0;
    // The press state the last left release left; the pane buttons are shown
    // only while it is below 1.
    int32_t pane_button_state = 0;
    int32_t dblclick_latch = 0;
    // Raised (both words) by a language change: the first word while the
    // change runs, until the new language is saved; the second until the
    // next right click has reloaded the menu's captions and pictures.
    int32_t language_changing_flag[2] = {0, 0};
    // The display page changed the resolution: the system shortcut runs the
    // restore countdown when its frame closes.
    int32_t resolution_restore_requested = 0;
    int32_t ctrl_scale_label = 3;
    int32_t ctrl_scale_control = 7;
    int32_t ctrl_scale_width = 200;
    int32_t login_fail_count[2] = {0, 0};
    Bitmap background_bitmap{};
    Bitmap add_ipc_bitmaps[2]{};
    Bitmap add_ipc_exit_bitmap{};
};

// The channel-number entry from digit keys (one set for the process): the
// value collected in each key family (kDigitEntryIdle when that family has
// not been used), the last value computed, the key presses so far and
// whether the number is complete.
constexpr int32_t kDigitEntryIdle = -9;
struct digit_entry_state {
    int32_t value = kDigitEntryIdle;
    int32_t keys[2] = {kDigitEntryIdle, kDigitEntryIdle};
    int32_t done = 0;
    int32_t key_count = 0;
    // Set by the desktop's routing of the output key: the next number picks
    // an output channel rather than a pane.
    int32_t output_select_entry = 0;
};
digit_entry_state& digit_entry_values();
// Key families: front-panel digits 131..146 (1..16) and remote digits
// 194..203 (1..9, then 0).
constexpr int kDigitFamilyPanel = 0;
constexpr int kDigitFamilyRemote = 1;
// Capability bit of preview_key_flags: the panel's tenth digit key is the
// number 10 rather than 0.
constexpr uint32_t kPreviewKeyTenIsTen = 0x4;
// The live view completes a number after this many key presses.
constexpr int kLiveViewDigits = 2;
// Whether key is one of the digit keys of either family.
bool is_digit_key(int key);

// The PTZ panel takes channels up to kPtzChannelLimit from the live view
// (IP channels numbered from kIpChannelOffset + 1 on, channel_names.h).
constexpr int kPtzChannelLimit = 16;

// The live view's timers: the digit entry's time-out, the wait for a second
// Esc, and the login lock-out countdowns from kLoginLockoutTimerFirst on.
constexpr int kDigitEntryTimer = 0x2000;
constexpr int kEscSwitchTimer = 0x2010;
constexpr int kLoginLockoutTimerFirst = 0x2020;
// One second in timer ticks: the wait for a second Esc and the digit
// entry's wait for its next key.
constexpr int kEscSwitchInterval = 10;
constexpr int kDigitEntryInterval = 10;
// Capability bit of preview_key_flags: Esc twice switches the output, left
// opens the manual menu and down the playback.
constexpr uint32_t kPreviewKeyShortcuts = 0x8;
// Key-driven zoom region steps (pixels).
constexpr int kZoomKeyStepX = 8;
constexpr int kZoomKeyStepY = 2;

// The main record for the main display index, else the auxiliary record.
live_view_state& live_view_state_of(int display);
live_view_shared& live_view_values();
// Back to the start values (both displays and the shared values).
void reset_live_view_state();
// Sets a display's idle-close permission (main or auxiliary index only).
void set_idle_close_allowed(int display, int allowed);

// Whether the live view's start-up thread is still running.
bool preview_guide_thread_running();
// The live view has painted (or closed): the start-up thread, which opens
// the start guide only over a painted live view, goes on.
void preview_first_paint_done();
void preview_closed_before_paint();

extern "C" {
void init_preview_create_info(MainWindowCreateInfo* info);
LRESULT preview_win_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int init_preview_login_state(void);
void init_preview_globals(void);
// Loads the pictures the live view is made and first painted with (its
// background, the right-click menu's rows, the quick menu's buttons), which
// the start-up does while the host window is still coming up; the live view
// finds them decoded. 0, or -1 when the background, which the live view
// cannot be painted without, cannot be had (the start-up fault says which
// file and why).
int prepare_live_view(void);
// (Re)builds the pop-up menus of both displays, destroying the old ones.
void build_live_view_menus(void);
int start_preview_guide_thread(void);
void preview_on_start_guide(HWND window);
void preview_on_ready(int display);
void preview_on_activation_request(HWND window, WPARAM kind);
void preview_on_shutdown_request(HWND window);
void preview_on_paint(HWND window, HDC dc);
void preview_on_key(int display, HWND window, int key);
void preview_on_timer(int display, HWND window, int id);
// WMSG_IDLE: repaints what a drag left waiting (a zoom box, a PTZ rectangle,
// a smart-search area).
void preview_on_idle(HWND window, WPARAM wParam);
// WMSG_IDLE_20S for a display: the quick menu and pane buttons go.
void preview_on_desktop_idle(HWND window, int display);
// Playback of a channel (-1: none chosen) on the display.
void preview_playback_shortcut(int display, HWND window, int channel);
// The PTZ panel for a channel (1 .. IP channels + 64) on the display.
void preview_ptz_shortcut(int display, HWND window, int channel);
// The PTZ status window of the display, then the PTZ panel over owner.
void open_ptz_panel(int display, HWND owner);
// The menu shortcuts: one item of a sub-menu frame, opened modally; only on
// the main display in live view, after the login and the frame's permission.
void preview_open_playback_item(int display, HWND window, int item);
void preview_open_export_item(int display, HWND window, int item);
void preview_open_vca_search_item(int display, HWND window, int item);
void preview_open_manual_item(int display, HWND window, int item);
void preview_open_disk_item(int display, HWND window, int item);
void preview_open_record_item(int display, HWND window, int item);
void preview_open_camera_item(int display, HWND window, int item);
void preview_open_system_item(int display, HWND window, int item);
void preview_open_maintenance_item(int display, HWND window, int item);
// A channel chosen on the live view: in PTZ mode the panel takes it.
void digit_entry_select_ptz_channel(int display, HWND window, int channel);
int digit_entry_go_to_channel(HWND window, int channel);
// The digit entry: feeds one key (restarting the entry when the other key
// family is used) and answers the complete number, else kDigitEntryIdle.
// digits (2 or 3) is the number of key presses that completes a number.
int digit_entry_on_key(HWND window, int key, int digits);
int digit_entry_collect(HWND window, int key, int digits);
// Ends the entry and kills the window's kDigitEntryTimer.
void digit_entry_reset(HWND window);
int check_channel_choice(int display, HWND window, int channel);
void preview_erase_background(HWND window, HDC dc, const RECT* rc);
// The focused pane of a display in live-view client coordinates.
RECT focused_pane_rect(int display);
// Creates the hidden pane buttons on both displays' live views (only with IP
// channels; the exit button only on the variant layout).
void create_pane_buttons(void);
// Shows the pane buttons over the focused pane of the current display;
// previous is the press state the caller saw before.
void show_pane_buttons(HWND window, int previous);
// Hides them and repaints the pane.
void hide_pane_buttons(HWND window);
// Whether the idle menu time-out may close menus on the display.
int get_idle_close_flag(int display);
}

// Drag directions of the live view's PTZ mode.
enum {
    PTZ_DIR_NONE = 0,
    PTZ_DIR_UP = 1,
    PTZ_DIR_DOWN = 2,
    PTZ_DIR_LEFT = 3,
    PTZ_DIR_RIGHT = 4,
    PTZ_DIR_UP_LEFT = 5,
    PTZ_DIR_DOWN_LEFT = 6,
    PTZ_DIR_UP_RIGHT = 7,
    PTZ_DIR_DOWN_RIGHT = 8,
};
// The pointer moves this far (design pixels, either axis) before a press on
// a pane becomes a drag.
constexpr int kPtzDragThreshold = 15;

extern "C" {
// The drag classifier of the live view's PTZ mode; the PTZ panel clears it.
void classify_ptz_drag_direction(int pressX, int currentX, int pressY, int currentY);
int get_ptz_drag_direction(void);
void clear_ptz_drag_direction(void);
}
