// Seams: calls that the live view and the login gate make into parts that are
// not built yet. Each has its final name and its simplest success answer (a
// dialog that is closed at once, nothing shown, nothing changed); the work
// that builds the real one removes it from here.
#include "app/core/pending.h"

#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;

// Never destroyed: service threads may still count while the process exits.
std::map<std::string, int, std::less<>>& Calls() {
    static auto* calls = new std::map<std::string, int, std::less<>>;
    return *calls;
}

void Count(const char* name) {
    std::lock_guard guard(g_lock);
    ++Calls()[name];
}

} // namespace

int app_seam_calls(const char* name) {
    std::lock_guard guard(g_lock);
    const auto it = Calls().find(name);
    return it == Calls().end() ? 0 : it->second;
}

void reset_app_seam_calls() {
    std::lock_guard guard(g_lock);
    Calls().clear();
}

extern "C" {

// ---- Live-view mouse handling.
void preview_on_lbutton_down(HWND, WPARAM, LPARAM) {
    Count(__func__);
}
void preview_on_lbutton_up(HWND, WPARAM, LPARAM) {
    Count(__func__);
}
void preview_on_double_click(int, HWND, LPARAM) {
    Count(__func__);
}
void preview_on_mouse_move(HWND, WPARAM, LPARAM) {
    Count(__func__);
}
void preview_on_rbutton_up(HWND, WPARAM, LPARAM) {
    Count(__func__);
}
void preview_on_wheel(HWND, int, WPARAM, LPARAM) {
    Count(__func__);
}

// ---- Live-view keys, timers, idle handling and menu shortcuts.
void preview_on_key(int, HWND, int) {
    Count(__func__);
}
void preview_on_timer(int, HWND, int) {
    Count(__func__);
}
void preview_on_idle(HWND, WPARAM) {
    Count(__func__);
}
void preview_on_desktop_idle(HWND, int) {
    Count(__func__);
}
void preview_playback_shortcut(int, HWND, int) {
    Count(__func__);
}
void preview_ptz_shortcut(int, HWND, int) {
    Count(__func__);
}
void preview_open_playback_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_export_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_vca_search_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_manual_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_disk_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_record_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_camera_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_system_item(int, HWND, int) {
    Count(__func__);
}
void preview_open_maintenance_item(int, HWND, int) {
    Count(__func__);
}

// ---- Live-view panes and the smart-search grid.
void hide_pane_buttons(HWND) {
    Count(__func__);
}
void end_preview_zoom(int, HWND) {
    Count(__func__);
}
void reset_smart_search_state(void) {
    Count(__func__);
}
void smart_grid_command(HWND) {
    Count(__func__);
}

// ---- String-check tool.
void strcheck_open(HWND) {
    Count(__func__);
}

// ---- Right-click menu: no menu is built until menus exist.
void rightmenu_load_resources(void) {
    Count(__func__);
}
HMENU rightmenu_track(HWND) {
    Count(__func__);
    return 0;
}
HMENU rightmenu_track_output(HWND) {
    Count(__func__);
    return 0;
}
void rightmenu_on_command(HWND, WPARAM) {
    Count(__func__);
}
void rightmenu_pane_action(HWND, int) {
    Count(__func__);
}
void rightmenu_ipc_action(HWND) {
    Count(__func__);
}
void rightmenu_further_action(HWND) {
    Count(__func__);
}
void uses_sequence_hint(HWND) {
    Count(__func__);
}

// ---- Application core: every dialog closes at once; the login is cancelled.
void leftmenu_open(HWND) {
    Count(__func__);
}
int mainmenu_open(HWND) {
    Count(__func__);
    return 0;
}
int login_open(HWND) {
    Count(__func__);
    return 0;
}
int startguide_create(HWND) {
    Count(__func__);
    return 0;
}
int resolutionsel_create(HWND) {
    Count(__func__);
    return 0;
}
int activation_create(HWND) {
    Count(__func__);
    return 0;
}
void clear_activation_done(void) {
    Count(__func__);
}
int riskpasswd_open(HWND, int) {
    Count(__func__);
    return 0;
}
int alarmexception_create(HWND, WPARAM) {
    Count(__func__);
    return 0;
}
void clear_mainmenu_close_marker(void) {
    Count(__func__);
}
int newvertip_create(HWND) {
    Count(__func__);
    return 0;
}
int outmodeset_create(HWND) {
    Count(__func__);
    return 0;
}
void digit_entry_reset(void) {
    Count(__func__);
}
void menu_usage_init(void) {
    Count(__func__);
}
void load_shared_bitmaps(void) {
    Count(__func__);
}
void set_time_zone_index(int) {
    Count(__func__);
}

// ---- Message boxes: nothing is shown; a question is answered "no" (7).
int ask_yes_no(HWND, const char*, const char*) {
    Count(__func__);
    return 7;
}
void show_no_permission_box(HWND) {
    Count(__func__);
}

// ---- Playback: no instant playback runs.
HWND playback_instant_window(int) {
    return HWND_INVALID;
}
int playback_instant_on_key(int, HWND, int) {
    Count(__func__);
    return 1;
}
void playback_load_bitmaps(void) {
    Count(__func__);
}
void playback_aux_load_bitmaps(void) {
    Count(__func__);
}
void playback_reset_smart_play(void) {
    Count(__func__);
}

// ---- Search, results and logs.
void searchresult_load_bitmaps(void) {
    Count(__func__);
}
void filemanage_forget_windows(void) {
    Count(__func__);
}

// ---- Camera management.
int ipcmanage_create(HWND) {
    Count(__func__);
    return 0;
}

// ---- Recording.
void start_all_day_timing_record(int, HWND) {
    Count(__func__);
}
void start_all_day_motion_record(int, HWND) {
    Count(__func__);
}

// ---- Service windows: started, with no window behind them yet.
int StartSoftKeyWindow(void) {
    Count(__func__);
    return 0;
}
int StartBubbleTipWindow(void) {
    Count(__func__);
    return 0;
}
int StartClipBoxWindow(void) {
    Count(__func__);
    return 0;
}

} // extern "C"

// ---- PTZ panel of the live view: none is open.
extern "C" {
HWND get_ptz_panel_window(void) {
    return 0;
}
int get_ptz_selection_handle(int) {
    return -1;
}
}
