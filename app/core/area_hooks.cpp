/*
 * Routes the core's calls to eight feature areas through replaceable tables of function pointers.
 * For each area a getter returns the table currently held and a setter swaps in another, so a
 * caller fetches the table and calls an entry without knowing who supplied it. Before a swap the
 * fallbacks here answer: many do nothing or return a neutral value, others open a placeholder
 * window, and a few check login, rights or channels first. The playback fallbacks share a
 * per-display entry source, which has to be set before the open entry runs, because that entry
 * picks the screen to return to from it.
 */
#include "app/core/area_hooks.h"

#include <array>
#include <atomic>
#include <cstdio>

#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/main_menu.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

// A registered table, or the stand-ins. Registration happens before the
// toolkit's threads start; the atomic keeps a late one (tests) safe to read.
template <typename Table> class Registered {
  public:
    // Being constexpr lets the globals below be constinit: they hold their fallback before any
    // dynamic initialiser runs, so a registration made during start-up cannot be overwritten by a
    // later construction.
    explicit constexpr Registered(const Table* standIn) : standIn_(standIn), table_(standIn) {}
    // The acquire pairs with the release in set(): a reader that sees a new pointer also sees the
    // entries written to that table beforehand. A reference obtained earlier keeps naming the old
    // table after a swap.
    const Table& get() const { return *table_.load(std::memory_order_acquire); }
    void set(const Table* table) {
        // Null selects the fallback, so table_ is never null and get() can dereference it
        // unchecked. Only the pointer is kept, not a copy of the table.
        table_.store(table ? table : standIn_, std::memory_order_release);
    }

  private:
    const Table* standIn_;
    std::atomic<const Table*> table_;
};

// An alarm-port code: the port in the low byte, the IP device above it.
constexpr unsigned kAlarmPortMask = 0xFF;
// For example, code 0x0203 is port 3 of device 2, and code 5 is port 5 of device 0, the recorder
// itself.
constexpr unsigned kAlarmDeviceShift = 8;
constexpr int kAlarmPortNumberSize = 16;

// Main thread only: where each display's playback was entered from.
std::array<int, 4> g_playbackSource{};

void SetPlaybackSource(int display, int source) {
    // A display outside 0 to 3 is ignored, so its source is simply not recorded.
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
    // The slots start at 0, which is kPlaybackFromShortcut, so the main menu comes back only if
    // its source was set beforehand. The value is not cleared here and also applies to the next
    // opening.
    if (g_playbackSource[static_cast<size_t>(display)] == kPlaybackFromMainMenu)
        mainmenu_reshow(display, mainmenu_window(), 1);
    return 0;
}

// One-touch all-day recording: the login, the right, the channels and the
// question; starting the recording itself is the record area's.
void AllDayRecordStandIn(HWND owner, const char* question) {
    // A failed login ends the request with no further box here, while a missing right or channel
    // shows its own.
    if (!ensure_login(owner)) return;
    if (!check_user_right(static_cast<int>(kRightLocalParameters), -1)) {
        show_no_permission_box(owner);
        return;
    }
    if (!has_available_channel(0)) {
        show_no_channel_box(owner);
        return;
    }
    // The answer is discarded, so Yes and No both leave recording as it was.
    ask_yes_no(owner, "preview", question);
}

// An alarm port: the recorder's own as ("commons", "local") with the port;
// another device's by its address and port, which no device record gives here.
void format_alarm_port_stand_in(char* text, int size, int code, int direction) {
    if (!text || size < 1) return;
    const unsigned port = static_cast<unsigned>(code) & kAlarmPortMask;
    // The cast to unsigned makes this a logical shift: a negative code gives a large device number
    // and takes the branch for other devices.
    const unsigned device = static_cast<unsigned>(code) >> kAlarmDeviceShift;
    const char* arrow = direction == 0 ? "<-" : direction == 1 ? "->" : "";
    char number[kAlarmPortNumberSize] = "";
    // A direction other than 0 or 1 has no arrow and leaves number empty, so the port is omitted
    // from the name. The longest result, an arrow and 255, fits the buffer easily.
    if (*arrow) snprintf(number, sizeof number, "%s%u", arrow, port);
    if (device == 0) {
        ControlResource* r = nullptr;
        // A failed lookup or a null caption becomes an empty string, since passing null to %s is
        // undefined.
        const char* local =
            GetControlResource("commons", "local", &r) == 1 && r->caption ? r->caption : "";
        // Port 5 as an output gives the caption followed by "->5", as an input "<-5". snprintf
        // cuts the name to size and still terminates it.
        snprintf(text, static_cast<size_t>(size), "%s%s", local, number);
    } else {
        snprintf(text, static_cast<size_t>(size), "%s:%d%s", "", 0, number);
    }
}

// The first IP channel is free; -1 only without IP channels.
int NextFreeChannelStandIn(int start) {
    // With IP channels present, start 5 gives 5, while 0 or a negative start gives 1.
    if (!g_dev_ability || g_dev_ability->ip_channels == 0) return -1;
    return start > 0 ? start : 1;
}

} // namespace

// Entries are matched to the struct's fields by position. Many share a signature, so two swapped
// lambdas would still compile; keep the order in step with the declaration.
const playback_hooks kPlaybackStandIn{
    [](int) {},
    [](int, HWND, int) {},
    [](int) { return HWND_INVALID; },
    [](int, HWND, int) { return 1; },
    []() {},
    []() {},
    []() {},
    [](int, playback_view_state* out) {
        // Zeroing every field reports neither instant playback (1) nor multi-channel (20).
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
        // Recording the shortcut replaces an earlier main menu source, so a later open on this
        // display does not reshow that menu.
        SetPlaybackSource(display, kPlaybackFromShortcut);
        open_stand_in(GetPreviewWindow(display), "win_playback");
    },
    PlaybackOpenStandIn,
    [](int* count) -> const menu_entry* {
        // Count and pointer are cleared together, so a loop over the entries runs zero times.
        if (count) *count = 0;
        return nullptr;
    },
    [](int display, int, HWND) { open_stand_in(GetPreviewWindow(display), "win_playback"); },
    [](int, int) {},
};

const search_hooks kSearchStandIn{
    []() {},
    []() {},
    [](int, HWND owner) {
        open_stand_in(owner, "win_searching");
        // 0 means the search did not come back empty, so the caller has no smart results to
        // redraw.
        return 0;
    },
    [](HWND owner) { open_stand_in(owner, "win_tag_custom"); },
    [](HWND owner, int) { open_stand_in(owner, "win_tagmanage"); },
    [](HWND owner) {
        open_stand_in(owner, "win_filter");
        return 0;
    },
    [](HWND) {},
    [](int, HWND owner) { open_stand_in(owner, "win_searching"); },
    [](HWND, int, int, int, int) {},
    [](HDC, const RECT*) {},
    []() { return 0; },
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
    [](HWND, intptr_t) {},
};

// The neutral answers differ by entry: -1 refuses a PTZ channel, whereas 0 means no panel, an idle
// rectangle phase, no claim on digits and no positioning to end.
const camera_hooks kCameraStandIn{
    [](HWND owner) {
        open_stand_in(owner, "win_ipcmanage");
        return 0;
    },
    [](HWND owner) {
        open_stand_in(owner, "win_ipcadding");
        return 0;
    },
    NextFreeChannelStandIn,
    [](int, int, HWND) { return 0; },
    []() -> HWND { return 0; },
    [](HWND, int) {},
    [](int, int) { return -1; },
    []() { return 0; },
    [](int) {},
    [](int) { return 0; },
    []() {},
    []() { return 0; },
    []() { return 0; },
    [](HWND panel, int, big_bit* chosen, RECT*) {
        // Cleared before the window opens, so the caller reads no chosen channels whatever happens
        // there. The rectangle is left untouched.
        if (chosen) big_bit_zero(chosen);
        open_stand_in(panel, "win_imagecopychan");
    },
};

// Both entries run the same checks and differ only in the question's text key; the display is
// ignored.
const record_hooks kRecordStandIn{
    [](int, HWND owner) { AllDayRecordStandIn(owner, "startrec_timing_hint"); },
    [](int, HWND owner) { AllDayRecordStandIn(owner, "startrec_motion_hint"); },
};

// A missing capability record counts as no ports. The count is reduced to a flag: 16 inputs give
// 1.
const event_hooks kEventStandIn{
    [] { return g_dev_ability && g_dev_ability->alarm_inputs > 0 ? 1 : 0; },
    [] { return g_dev_ability && g_dev_ability->alarm_outputs > 0 ? 1 : 0; },
    format_alarm_port_stand_in,
    [](HWND owner, int) { open_stand_in(owner, "win_eventset"); },
    [](HWND, int, int, big_bit* chosen) {
        if (chosen) big_bit_zero(chosen);
    },
    [](HWND, int) { return 0; },
};

// Both support queries answer 0, so no disk-detection tab is offered.
const storage_hooks kStorageStandIn{
    [] { return 0; },
    [] { return 0; },
    [](HWND) { return 0; },
};

const network_hooks kNetworkStandIn{
    [](HWND owner) {
        open_stand_in(owner, "win_quicknetset");
        return 0;
    },
};

const tools_hooks kToolsStandIn{
    [](HWND) {},
    [](HWND) { return 0; },
};

namespace {
constinit Registered<playback_hooks> g_playback{&kPlaybackStandIn};
constinit Registered<search_hooks> g_search{&kSearchStandIn};
constinit Registered<camera_hooks> g_camera{&kCameraStandIn};
constinit Registered<record_hooks> g_record{&kRecordStandIn};
constinit Registered<event_hooks> g_event{&kEventStandIn};
constinit Registered<storage_hooks> g_storage{&kStorageStandIn};
constinit Registered<network_hooks> g_network{&kNetworkStandIn};
constinit Registered<tools_hooks> g_tools{&kToolsStandIn};
} // namespace

const playback_hooks& area_playback() {
    return g_playback.get();
}
void set_playback_hooks(const playback_hooks* hooks) {
    g_playback.set(hooks);
}

const search_hooks& area_search() {
    return g_search.get();
}
void set_search_hooks(const search_hooks* hooks) {
    g_search.set(hooks);
}

const camera_hooks& area_camera() {
    return g_camera.get();
}
void set_camera_hooks(const camera_hooks* hooks) {
    g_camera.set(hooks);
}

const record_hooks& area_record() {
    return g_record.get();
}
void set_record_hooks(const record_hooks* hooks) {
    g_record.set(hooks);
}

const event_hooks& area_event() {
    return g_event.get();
}
void set_event_hooks(const event_hooks* hooks) {
    g_event.set(hooks);
}

const storage_hooks& area_storage() {
    return g_storage.get();
}
void set_storage_hooks(const storage_hooks* hooks) {
    g_storage.set(hooks);
}

const network_hooks& area_network() {
    return g_network.get();
}
void set_network_hooks(const network_hooks* hooks) {
    g_network.set(hooks);
}

const tools_hooks& area_tools() {
    return g_tools.get();
}
void set_tools_hooks(const tools_hooks* hooks) {
    g_tools.set(hooks);
}
