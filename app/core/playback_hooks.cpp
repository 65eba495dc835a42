#include "app/core/playback_hooks.h"

#include <array>
#include <cstring>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/main_menu.h"
#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "ov/preview.h"

namespace {

// Main thread only: where each display's playback was entered from.
std::array<int, 4> g_playbackSource{};

// Displays outside 0..3 are ignored, so -1 or 4 changes nothing.
void SetPlaybackSource(int display, int source) {
    if (display >= 0 && display < static_cast<int>(g_playbackSource.size()))
        g_playbackSource[static_cast<size_t>(display)] = source;
}

// The playback screen opens as its stand-in and closes at once: its close
// path gives the live view back, or the main menu when it was entered there.
int PlaybackOpenStandIn(HWND owner) {
    open_stand_in(owner, "win_playback");
    const int display = MainDisplayIndex;
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    live_view_state_of(display).menu_open_flag = 0;
    set_idle_close_allowed(display, 1);
    // The source is read but not cleared; it holds until the next SetPlaybackSource for this
    // display.
    if (g_playbackSource[static_cast<size_t>(display)] == kPlaybackFromMainMenu)
        mainmenu_reshow(display, mainmenu_window(), 1);
    return 0;
}

} // namespace

// Entries are matched to the members of playback_hooks by position alone. Many share a signature,
// so two swapped entries would still compile.
const playback_hooks kPlaybackStandIn{
    [](int) {},
    [](int, HWND, int) {},
    [](int) { return HWND_INVALID; },
    [](int, HWND, int) { return 1; },
    []() {},
    []() {},
    []() {},
    [](int, playback_view_state* out) {
        if (out) *out = playback_view_state{};
    },
    [](int) {},
    [](int, int) {},
    [](int, int) {},
    [](int, int) {},
    [](int, int) {},
    [](int, int) {},
    [](int) {},
    [](int, HWND, LPARAM) {},
    [](int) {},
    [](int) { return 0; },
    [](int, HWND, int) {},
    [](int) { return HWND_INVALID; },
    [](int, HWND, int item) { return item; },
    [](int item) { return item >= 0 && item <= 7 ? 2 : -1; },
    [](int, int) {},
    [](int, int) {},
    [](int, int, int) {},
    [](int) {},
    SetPlaybackSource,
    [](int display, int) {
        // Replaces a main-menu source left from an earlier entry.
        SetPlaybackSource(display, kPlaybackFromShortcut);
        open_stand_in(GetPreviewWindow(display), "win_playback");
    },
    PlaybackOpenStandIn,
    [](int* count) -> const menu_entry* {
        // The count is zeroed along with the null result, so a caller looping over it makes no
        // pass.
        if (count) *count = 0;
        return nullptr;
    },
    [](int display, int, HWND) { open_stand_in(GetPreviewWindow(display), "win_playback"); },
    [](int, int) {},
    [](void* out, size_t size) {
        if (out) memset(out, 0, size);
    },
    [](void* out, size_t size) {
        if (out) memset(out, 0, size);
    },
    [](int, int) {},
    [](int, HWND, WPARAM) {},
    [](HWND, int, int) {},
    [](int, int, int) {},
    [](int) { return -1; },
    [](int, int) {},
    []() {},
    [](int, int) {},
};

namespace {
// constinit sets the table pointer before any dynamic initialiser runs, so none can find it unset.
constinit registered_hooks<playback_hooks> g_hooks{&kPlaybackStandIn};
} // namespace

const playback_hooks& area_playback() {
    return g_hooks.get();
}

void set_playback_hooks(const playback_hooks* hooks) {
    g_hooks.set(hooks);
}
