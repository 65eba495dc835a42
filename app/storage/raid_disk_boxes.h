// What the RAID dialogs share: the disk area, a title over one check box per
// physical disk of the adapter (id kRaidDiskBoxBase + the disk's index) in
// rows inside a frame; the ticked disks read into a request's member block;
// and the dialogs' background with the area's frame.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/raid.h"

constexpr intptr_t kRaidDiskBoxBase = 4352;

// The layout keys of a dialog's disk area: its title, its first box (the
// size of every box) and the frame the boxes stand in.
struct raid_disk_area {
    const char* section;
    const char* title;
    const char* disk;
    const char* frame;
};

// Makes the title and the boxes of disks 0 .. count - 1; the height the
// boxes take (the frame is drawn that high, and 8 more), or -1 without an
// area (its key missing, or no disk).
int create_raid_disk_area(HWND dialog, const raid_disk_area& area, int count);

// Whether box index is ticked; ticks or unticks it.
bool raid_disk_ticked(HWND dialog, int index);
void tick_raid_disk(HWND dialog, int index, bool on);

// The indexes of the ticked boxes below count into members, in order, at
// most max of them (max at most SIM_RAID_MEMBER_MAX); the number of boxes
// ticked, which may be more than were stored.
int collect_raid_members(HWND dialog, int count, int max, raid_member_block* members);

// The dialogs' background, then the area's frame when there is an area.
void paint_raid_dialog(HWND dialog, HDC dc, const RECT* rc, const raid_disk_area& area,
                       int areaHeight);
