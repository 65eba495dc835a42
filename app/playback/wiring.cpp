/*
 * Gives the application core one table of function pointers through which it drives the playback
 * screen and instant playback. Most entries are the playback functions themselves; small lambdas
 * adapt the rest where a signature differs or a single state field has to be set.
 * WirePlaybackServices must run before the core calls a playback hook.
 */
#include "app/playback/wiring.h"

#include <cstring>

#include "app/core/playback_hooks.h"
#include "app/playback/instant_playback.h"
#include "app/playback/mode_switch.h"
#include "app/playback/playback.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/smart_area.h"
#include "app/playback/smart_play.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"

namespace {

// The initialisers are positional, so their order must follow the members of playback_hooks. Two
// swapped entries of the same signature would still compile and then be called for each other.
constexpr playback_hooks kPlayback{
    playback_set_instant_close,
    [](int display, HWND window, int key) { playback_on_key(display, window, key); },
    playback_instant_window,
    playback_instant_on_key,
    playback_load_bitmaps,
    playback_aux_load_bitmaps,
    playback_reset_smart_play,
    playback_get_view_state,
    playback_clear_zoom_choice,
    playback_start_zoom,
    playback_set_split,
    playback_set_zoom_pane,
    playback_show_window,
    playback_set_video_area,
    playback_restore_view,
    playback_on_dblclick,
    playback_instant_on_dblclick,
    playback_can_seek,
    playback_switch_channel,
    playback_host_window,
    playback_permission,
    playback_mode_of_tab,
    playback_set_mode,
    playback_init_state,
    playback_set_time_window,
    playback_clear_selection,
    playback_set_entry_source,
    playback_enter,
    playback_open,
    playback_entries,
    playback_instant_open,
    [](int display, int search_kind) {
        // Search kinds other than these two are ignored.
        if (search_kind == kSearchKindSideEvents) sidebar_show_event_results(display);
        if (search_kind == kSearchKindSidePictures) sidebar_show_picture_results(display);
    },
    playback_smart_request,
    [](void* out, size_t size) {
        // A change in the size of the criteria stops the build here. A null or too small buffer is
        // left untouched, with no error returned.
        static_assert(sizeof(picture_search_criteria) == kPictureCriteriaSize);
        if (out && size >= kPictureCriteriaSize)
            memcpy(out, &sidebar_picture_criteria(), kPictureCriteriaSize);
    },
    [](int display, int count) { playback_state_of(display).smart_hit_count = count; },
    playback_skip,
    playback_show_time,
    playback_set_pane_percent,
    playback_playing_tag,
    playback_tag_deleted,
    []() { playback_current_entry() = 0; },
    [](int display, int state) { playback_set_pane_state(display, 1, state); },
};

} // namespace

void WirePlaybackServices() {
    // The core gets a pointer; the table has static storage, so it stays valid until the program
    // ends.
    set_playback_hooks(&kPlayback);
}
