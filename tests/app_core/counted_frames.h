// The live view's suites check which frame a command or key reaches without
// running the frame's modal loop: every sub-menu group but the camera's gets
// a frame source that counts its calls, allows every item and opens the
// group's stand-in window as a frame still to come did; the playback table
// is the stand-ins', counting the entries the live view's suites watch, and
// the network table the stand-in's quick network set-up, counted, and the
// camera table the stand-in's IP-camera dialogs, counted, and the record
// table the stand-in's one-touch all-day recording, counted.
// Calls(name) reads those counts under the frames' C names
// ("manualmenu_open", "manualmenu_permission"), the playback's
// ("playback_enter"), the network's ("quicknetset_open"), the camera's
// ("ipcmanage_create", "ipcadding_create") and the record area's
// ("start_all_day_timing_record"), any other name
// as a seam's count; the test's tear-down
// rewires the program's own frames and areas (ov_test::WireAllServices).
#pragma once

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "app/core/camera_hooks.h"
#include "app/core/menu_groups.h"
#include "app/core/network_hooks.h"
#include "app/core/playback_hooks.h"
#include "app/core/record_hooks.h"
#include "base/seam.h"

namespace counted_frames {

struct Counts {
    int permission = 0;
    int open = 0;
    int start = -1; // the item the frame last opened at
};

inline std::array<Counts, kMenuGroupCount>& Table() {
    static std::array<Counts, kMenuGroupCount> counts{};
    return counts;
}

template <int Group> int Permission(HWND owner, int item) {
    ++Table()[Group].permission;
    return menu_frame_stand_in(Group).permission(owner, item);
}
template <int Group> int Open(HWND owner, int start) {
    ++Table()[Group].open;
    Table()[Group].start = start;
    return menu_frame_stand_in(Group).open(owner, start);
}
template <int Group> void Count() {
    set_menu_frame_source(Group, menu_frame_source{Permission<Group>, Open<Group>});
}

inline std::map<std::string, int>& PlaybackCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

// The stand-in playback table, counting what the live view asks of it.
inline const playback_hooks& CountedPlayback() {
    static const playback_hooks table = [] {
        playback_hooks t = kPlaybackStandIn;
        t.on_key = [](int d, HWND w, int k) {
            ++PlaybackCounts()["playback_on_key"];
            kPlaybackStandIn.on_key(d, w, k);
        };
        t.on_dblclick = [](int d, HWND w, LPARAM p) {
            ++PlaybackCounts()["playback_on_dblclick"];
            kPlaybackStandIn.on_dblclick(d, w, p);
        };
        t.permission = [](int d, HWND w, int item) {
            ++PlaybackCounts()["playback_permission"];
            return kPlaybackStandIn.permission(d, w, item);
        };
        t.set_time_window = [](int d, int start, int end) {
            ++PlaybackCounts()["playback_set_time_window"];
            kPlaybackStandIn.set_time_window(d, start, end);
        };
        t.clear_selection = [](int d) {
            ++PlaybackCounts()["playback_clear_selection"];
            kPlaybackStandIn.clear_selection(d);
        };
        t.can_seek = [](int d) {
            ++PlaybackCounts()["playback_can_seek"];
            return kPlaybackStandIn.can_seek(d);
        };
        t.switch_channel = [](int d, HWND w, int channel) {
            ++PlaybackCounts()["playback_switch_channel"];
            kPlaybackStandIn.switch_channel(d, w, channel);
        };
        t.enter = [](int d, int channel) {
            ++PlaybackCounts()["playback_enter"];
            kPlaybackStandIn.enter(d, channel);
        };
        t.open = [](HWND owner) {
            ++PlaybackCounts()["playback_open"];
            return kPlaybackStandIn.open(owner);
        };
        return t;
    }();
    return table;
}

inline const network_hooks& CountedNetwork() {
    static const network_hooks table{[](HWND owner) {
        ++PlaybackCounts()["quicknetset_open"];
        return kNetworkStandIn.open_quick_setup(owner);
    }};
    return table;
}

// The camera table in use (the PTZ panel's routines stay the area's), with
// the IP-camera dialogs the live view opens replaced by their stand-ins,
// counted.
inline const camera_hooks& CountedCamera() {
    static camera_hooks table{};
    table = area_camera();
    table.open_ipc_manage = [](HWND owner) {
        ++PlaybackCounts()["ipcmanage_create"];
        return kCameraStandIn.open_ipc_manage(owner);
    };
    table.open_ipc_adding = [](HWND owner) {
        ++PlaybackCounts()["ipcadding_create"];
        return kCameraStandIn.open_ipc_adding(owner);
    };
    return table;
}

inline const record_hooks& CountedRecord() {
    static const record_hooks table{[](int display, HWND owner) {
                                        ++PlaybackCounts()["start_all_day_timing_record"];
                                        kRecordStandIn.start_all_day_timing(display, owner);
                                    },
                                    [](int display, HWND owner) {
                                        ++PlaybackCounts()["start_all_day_motion_record"];
                                        kRecordStandIn.start_all_day_motion(display, owner);
                                    }};
    return table;
}

// Counts the groups' frames, the playback, the network, the camera dialogs
// and the one-touch recording from now on, from zero.
inline void Install() {
    PlaybackCounts().clear();
    set_playback_hooks(&CountedPlayback());
    set_network_hooks(&CountedNetwork());
    set_camera_hooks(&CountedCamera());
    set_record_hooks(&CountedRecord());
    Table() = {};
    Count<kGroupExport>();
    Count<kGroupVcaSearch>();
    Count<kGroupManual>();
    Count<kGroupDisk>();
    Count<kGroupRecord>();
    Count<kGroupSystem>();
    Count<kGroupMaintenance>();
}

inline void Reset() {
    Table() = {};
    PlaybackCounts().clear();
    ResetSeamCalls();
}

// The item the group's frame last opened at (-1: not opened).
inline int StartOf(int group) {
    return Table()[static_cast<size_t>(group)].start;
}

// The calls of a counted frame's routine by its C name, else of the seam.
inline int Calls(const char* name) {
    struct Name {
        const char* prefix;
        int group;
    };
    static constexpr Name kNames[] = {
        {"exportmenu_", kGroupExport},           {"vcasearchmenu_", kGroupVcaSearch},
        {"manualmenu_", kGroupManual},           {"diskmenu_", kGroupDisk},
        {"recordmenu_", kGroupRecord},           {"systemmenu_", kGroupSystem},
        {"maintenancemenu_", kGroupMaintenance},
    };
    const std::string s = name;
    if (s.rfind("playback_", 0) == 0 || s == "quicknetset_open" || s == "ipcmanage_create" ||
        s == "ipcadding_create" || s.rfind("start_all_day_", 0) == 0)
        return PlaybackCounts()[s];
    for (const Name& n : kNames) {
        const size_t len = std::strlen(n.prefix);
        if (s.compare(0, len, n.prefix) != 0) continue;
        const Counts& c = Table()[static_cast<size_t>(n.group)];
        if (s.compare(len, std::string::npos, "open") == 0) return c.open;
        if (s.compare(len, std::string::npos, "permission") == 0) return c.permission;
    }
    return SeamCalls(name);
}

} // namespace counted_frames
