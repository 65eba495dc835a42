/*
 * Keeps one record of view mode, login and window handles for the main display and one for the
 * auxiliary, and copies login handles from them into a set of small contexts for middleware calls.
 * A context is a snapshot: it follows a login only when get_display_context or
 * refresh_display_context runs again for that display. The mode calls ignore an unknown display,
 * while the window lookups give it the auxiliary record.
 */
#include "app/core/display_state.h"

#include <atomic>
#include <cstring>

#include "base/display_model.h"
#include "ov/font.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

display_state g_main;
display_state g_aux;
display_context g_contexts[4];

constexpr int kStoppedPlayback = 6;

// Pages of any thread refresh their context.
std::atomic<int> g_refreshes{0};

} // namespace

int display_context_refreshes() {
    return g_refreshes;
}

display_state& display_state_of(int display) {
    return display == MainDisplayIndex ? g_main : g_aux;
}

display_state* exact_display_state(int display) {
    if (display == MainDisplayIndex) return &g_main;
    if (display == AuxDisplayIndex) return &g_aux;
    return nullptr;
}

inpage_video_record& inpage_video() {
    static inpage_video_record record;
    return record;
}

void reset_inpage_video() {
    if (g_dev_ability && (g_dev_ability->features3 & SIM_FEATURE3_OWN_PAGE_VIDEO)) return;
    inpage_video() = {};
}

void reset_display_states() {
    for (display_state* s : {&g_main, &g_aux}) {
        s->preview_mode = PREVIEW_MODE_LIVE;
        s->user_slot = kNoUser;
        s->user_handle = kNoUser;
        s->login_succeeded = 0;
        s->login_recheck = 0;
        s->quick_menu_window = HWND_INVALID;
        s->playback_window = HWND_INVALID;
        s->playback_state = 0;
    }
    // The context handles become 0 here, not kNoUser, until get_display_context copies the
    // record's value in again.
    memset(g_contexts, 0, sizeof g_contexts);
}

extern "C" {

void set_preview_mode(int display, int mode) {
    if (display_state* s = exact_display_state(display)) s->preview_mode = mode;
}

int get_preview_mode(int display) {
    const display_state* s = exact_display_state(display);
    return s ? s->preview_mode.load() : PREVIEW_MODE_LIVE;
}

HWND get_left_menu_window(int display) {
    return display_state_of(display).quick_menu_window;
}

HWND get_playback_window(int display) {
    return display_state_of(display).playback_window;
}

int get_display_font_height(int display) {
    const LogFont* font = g_SysLogFont[display == MainDisplayIndex ? SYSFONT_WINDOW : SYSFONT_AUX];
    return font ? font->size : 0;
}

// Displays 2 and 3 ignore settings; any other starts from 704 x 576 and drops to 480 lines when
// its settings hold standard 1. A negative display or null settings keeps 576.
int get_design_screen_size(int display, int* size, const void* settings) {
    if (!size) return 0;
    if (display == 2 || display == 3) {
        size[0] = 1024;
        size[1] = 768;
        return 0;
    }
    size[0] = 704;
    size[1] = 576;
    if (settings) {
        // Copied because settings is an untyped pointer with no promise of alignment; sizeof copy
        // bytes must be readable there.
        DisplaySettingsRecord copy;
        memcpy(&copy, settings, sizeof copy);
        if (display >= 0 && SettingsVideoStandard(copy, display) == 1) size[1] = 480;
    }
    return 0;
}

int is_video_standard(int standard) {
    refresh_display_context(CurrentDisplayIndex);
    DisplaySettingsRecord device;
    // Zeroed so that the lookup below reads zeros, not stack leftovers, if the call fills in
    // nothing.
    memset(&device, 0, sizeof device);
    sim_get_output_config(0, reinterpret_cast<output_config*>(&device));
    return SettingsVideoStandard(device, 1) == standard ? 1 : 0;
}

void* get_display_context(int display) {
    if (display < 0 || display > 3) {
        // An index out of range gets the current display's context as last filled: 7 with display
        // 1 current answers context 1, and no handle is copied.
        const int current = CurrentDisplayIndex;
        return &g_contexts[current >= 0 && current <= 3 ? current : 0];
    }
    g_contexts[display].user_handle = display_state_of(display).user_handle;
    return &g_contexts[display];
}

void refresh_display_context(int display) {
    ++g_refreshes;
    get_display_context(display);
}

void stop_playback_clip_on_close(int display) {
    display_state& s = display_state_of(display);
    if (s.playback_state != kStoppedPlayback) s.playback_state = kStoppedPlayback;
}

// Languages whose texts run from right to left.
int is_rtl_language(void) {
    return SystemInfo.language == 31 || SystemInfo.language == 56 ? 1 : 0;
}

} // extern "C"
