// The live view's suites check which frame a command or key reaches without
// running the frame's modal loop: every sub-menu group but the camera's gets
// a frame source that counts its calls, allows every item and opens the
// group's stand-in window as a frame still to come did. Calls(name) reads
// those counts under the frames' C names ("manualmenu_open",
// "manualmenu_permission") and any other name as a seam's count; the test's
// tear-down rewires the program's own frames (ov_test::WireAllServices).
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "app/core/menu_groups.h"
#include "base/seam.h"

namespace counted_frames {

struct Counts {
    int permission = 0;
    int open = 0;
};

inline std::array<Counts, kMenuGroupCount>& Table() {
    static std::array<Counts, kMenuGroupCount> counts{};
    return counts;
}

template <int Group> int Permission(HWND owner, int item) {
    ++Table()[Group].permission;
    return menu_frame_stand_in(Group).permission(owner, item);
}
template <int Group> int Open(HWND owner) {
    ++Table()[Group].open;
    return menu_frame_stand_in(Group).open(owner);
}
template <int Group> void Count() {
    set_menu_frame_source(Group, menu_frame_source{Permission<Group>, Open<Group>});
}

// Counts the groups' frames from now on, from zero.
inline void Install() {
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
    ResetSeamCalls();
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
