// The live-view (preview) window: the application's root window over the
// whole screen of the current display, alive for the whole run.
#pragma once

#include <atomic>
#include <cstdint>

#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/types.h"
#include "ov/window.h"

// Messages the application sends the live view.
enum : int {
    kMsgShutdownRequest = 53,
    kMsgStartGuide = 0x801,
    kMsgSmartGrid = 0x814,
    kMsgReady = 0x81A,
    kMsgStringCheck = 0x81B,
    kMsgAlarmWindow = 0x81C,
    kMsgActivation = 0x81E,
    kMsgNewVersionTip = 0x81F,
};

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
static_assert(kAddIpcButtonStyle == 0x4000401a && kPaneExitButtonStyle == 0x4000400a,
              "the pane buttons' style words are fixed");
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
    int32_t ctrl_scale_label = 3;
    int32_t ctrl_scale_control = 7;
    int32_t ctrl_scale_width = 200;
    int32_t login_fail_count[2] = {0, 0};
    Bitmap background_bitmap{};
    Bitmap background_small_bitmap{};
    Bitmap add_ipc_bitmaps[2]{};
    Bitmap add_ipc_exit_bitmap{};
};

// The live view's channel-number entry from digit keys. A marker of
// kDigitEntryIdle in both slots means no entry runs.
constexpr int32_t kDigitEntryIdle = -9;
struct digit_entry_state {
    int32_t value = 0;
    int32_t keys[2] = {kDigitEntryIdle, kDigitEntryIdle};
    int32_t done = 0;
    // Set by the desktop's routing of the output key: the next number picks
    // an output channel rather than a pane.
    int32_t output_select_entry = 0;
};
digit_entry_state& digit_entry_values();

// The live view's timers: the digit entry's time-out, the wait for a second
// Esc, and the login lock-out countdowns from kLoginLockoutTimerFirst on.
constexpr int kDigitEntryTimer = 0x2000;
constexpr int kEscSwitchTimer = 0x2010;
constexpr int kLoginLockoutTimerFirst = 0x2020;
// One second in timer ticks.
constexpr int kEscSwitchInterval = 10;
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

extern "C" {
void init_preview_create_info(MainWindowCreateInfo* info);
LRESULT preview_win_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int init_preview_login_state(void);
void init_preview_globals(void);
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
int digit_entry_go_to_channel(HWND window, int channel);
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
// PTZ work buffers, one per channel, allocated by the live view at creation.
int ptzset_alloc_buffers(int channels);
void ptzset_free_buffers(void);
}
