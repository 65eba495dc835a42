#include "app/core/menu_groups.h"

#include <array>

#include "app/core/menu_frame.h"
#include "app/core/playback_hooks.h"
#include "app/core/seams.h"

namespace {

// The opener's signature has no room for a window key, so the key is a template argument and each
// instance is a plain function pointer. The start item is ignored.
template <const char* Key> int StandInFrame(HWND owner, int) {
    return stand_in_frame_open(owner, Key);
}
// Every item allowed; the first page is the first item.
int EveryItem(HWND, int item) {
    return item < 0 ? 0 : item;
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char kBackup[] = "win_backup";
constexpr char kVcaSearch[] = "win_vcasearch";
constexpr char kManual[] = "win_manual";
constexpr char kDisk[] = "win_disk";
constexpr char kRecord[] = "win_record";
constexpr char kCamera[] = "win_camera";
constexpr char kSystem[] = "win_system";
constexpr char kMaintenance[] = "win_maintenance";
constexpr std::array<menu_frame_source, kMenuGroupCount> kStandInFrames{{
    {nullptr, nullptr},
    {EveryItem, StandInFrame<kBackup>},
    {EveryItem, StandInFrame<kVcaSearch>},
    {EveryItem, StandInFrame<kManual>},
    {EveryItem, StandInFrame<kDisk>},
    {EveryItem, StandInFrame<kRecord>},
    {EveryItem, StandInFrame<kCamera>},
    {EveryItem, StandInFrame<kSystem>},
    {EveryItem, StandInFrame<kMaintenance>},
}};

struct Group {
    const menu_area* area = nullptr;
    menu_frame_source frame{nullptr, nullptr};
};

constexpr std::array<Group, kMenuGroupCount> MakeGroups() {
    std::array<Group, kMenuGroupCount> groups{};
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].frame = kStandInFrames[i];
    return groups;
}

// Written at start-up, before the toolkit's threads; read by the main thread.
// Constant-initialised, so a registration made during another file's static
// initialisation (the test support's wiring) is never overwritten.
constinit std::array<Group, kMenuGroupCount> g_groups = MakeGroups();

const Group* GroupOf(int group) {
    return group >= 0 && group < kMenuGroupCount ? &g_groups[static_cast<size_t>(group)] : nullptr;
}

} // namespace

void set_menu_area(const menu_area* area) {
    // A refused area leaves the slot's earlier registration in place.
    if (!area || area->usage_group < 0 || area->usage_group >= kMenuGroupCount) return;
    if (!menu_area_checked(*area)) return;
    g_groups[static_cast<size_t>(area->usage_group)] = Group{area, {nullptr, nullptr}};
}

void set_menu_frame_source(int group, const menu_frame_source& source) {
    if (group < 0 || group >= kMenuGroupCount) return;
    g_groups[static_cast<size_t>(group)] = Group{nullptr, source};
}

menu_frame_source menu_frame_stand_in(int group) {
    if (group < 0 || group >= kMenuGroupCount) return menu_frame_source{nullptr, nullptr};
    return kStandInFrames[static_cast<size_t>(group)];
}

const menu_area* menu_group_area(int group) {
    const Group* g = GroupOf(group);
    return g ? g->area : nullptr;
}

bool menu_group_has_frame(int group) {
    const Group* g = GroupOf(group);
    // Both pointers are required here because permission and open call them without a further
    // test.
    return g && (g->area || (g->frame.permission && g->frame.open));
}

int menu_group_permission(int group, int display, HWND owner, int item) {
    const Group* g = GroupOf(group);
    // Also covers a null g: a group out of range has no frame, so g is not dereferenced below.
    if (!menu_group_has_frame(group)) return -1;
    if (g->area) return menu_area_permission(*g->area, display, owner, item);
    return g->frame.permission(owner, item);
}

int menu_group_open(int group, HWND owner, int start) {
    const Group* g = GroupOf(group);
    if (!menu_group_has_frame(group)) return 0;
    if (g->area) return menu_area_open(*g->area, owner, start);
    return g->frame.open(owner, start);
}

const menu_entry* menu_group_entries(int group, int* count) {
    // Playback is no frame: its entries are the screen's mode tabs.
    if (group == kGroupPlayback) return area_playback().entries(count);
    const Group* g = GroupOf(group);
    if (count) *count = g && g->area ? g->area->entry_count : 0;
    // The table has its contents only after menu_groups_load_entries has run; count comes from the
    // area's rows, not from what was loaded.
    return g && g->area ? g->area->state->entries : nullptr;
}

void menu_groups_load_entries() {
    for (const Group& g : g_groups)
        if (g.area) menu_area_load_entries(*g.area);
}
