// The disk detection page of the maintenance frame: a S.M.A.R.T. tab (a
// disk's self-test and its attribute list) and a bad-track tab (a surface
// scan followed on a block map of the disk), each offered only where the
// recorder can do it. What they ask of the recorder goes through one table
// that a test can replace.
#pragma once

#include <array>
#include <cstdint>

#include "app/common/disks.h"
#include "app/common/option_tables.h"
#include "app/core/menu_page.h"
#include "ov/types.h"
#include "sim/raid.h"

constexpr const char* kSmartSection = "disk_smartinfo";
constexpr const char* kDetectSection = "disk_detect";

extern const page_descriptor disk_smartinfo_page;

// The maintenance frame's entry of the page.
constexpr int kDiskDetectEntry = 6;

// ---- The recorder's side.
struct disk_detect_device {
    // Whether the tabs are offered.
    int (*smart_supported)(void);
    int (*badtrack_supported)(void);
    // The disks (the middleware's disk list) and, where the RAID adapter holds
    // them, an adapter disk's record.
    int (*disks)(disk_table_record* out);
    int (*adapter_disk)(int index, adapter_disk_record* out);
    int (*ability)(raid_ability* out);
    // The scan's status, the shielded areas of disk (group, position), and a
    // disk's self-test.
    int (*status)(badtrack_status* out);
    int (*shielded)(int group, int position, disk_detect_result* out);
    int (*smart)(int disk, smart_info* out);
};
extern const disk_detect_device kRecorderDetection;
// The table must outlive its use; null returns to the simulated recorder.
void set_disk_detect_device(const disk_detect_device* device);
const disk_detect_device& detect_calls();

// The disks the detection pages choose from: the maintenance frame reads it
// afresh from the recorder before it checks its entry (count -1 when the
// recorder gives none), so no disk of an earlier look is left behind.
extern disk_table_record maint_disk_table;
void reset_disk_detect_state();

// Fills the disk box (item value the disk number, 2 x group + position + 1)
// from the recorder's disk list; the first disk's number, or -1 without one.
int fill_detect_disk_combo(HWND parent, intptr_t id);

// ---- The bad-track map: N x N cells over the disk, N 64 on a main output
// and 32 on an auxiliary one; cell i covers the disk's bytes from
// i x bytes_per_cell on. A cell is painted once after each change.
constexpr int kBadtrackCellsMax = 64;
enum class cell_state : uint8_t { unscanned, scanned, bad, shielded };
struct badtrack_cell {
    int32_t paint = 0; // 0: to be filled at the next paint
    cell_state state = cell_state::unscanned;
};
struct badtrack_block_map {
    int n = kBadtrackCellsMax;
    std::array<badtrack_cell, kBadtrackCellsMax * kBadtrackCellsMax> cells{};
    uint64_t bytes_per_cell = 0;
    int last_percent = -1;
    int last_errors = 0;
    uint64_t last_progress = 0;
};
// The page's map.
badtrack_block_map& badtrack_map();

// Every cell unscanned and to be painted; nothing shown yet.
void badtrack_reset(badtrack_block_map& map, int n);
// Every cell to be painted again.
void badtrack_mark_all(badtrack_block_map& map);
// The cell of a sector (512 bytes each; 512 bytes a cell when bytes_per_cell
// is 0): the index N x N marks the last cell, a sector further on none (-1).
int badtrack_cell_of(const badtrack_block_map& map, uint64_t sector);
// The scan's news on the map: cells of new bad sectors red, cells scanned
// since the last look green (never over red or yellow).
void badtrack_update(badtrack_block_map& map, const badtrack_status& status);
// The shielded ranges yellow.
void badtrack_shield(badtrack_block_map& map, const disk_detect_result& result);
// The scan's percentage: current x 100 / (end - first), 0 for an empty range.
int badtrack_percent(const badtrack_status& status);
// Fills the cells still to be painted into area (N x N cells of area's
// width / N by height / N) and draws the grid over them.
void badtrack_paint(HDC dc, badtrack_block_map& map, const RECT& area);

// ---- S.M.A.R.T.
constexpr int kSmartNameRows = 48;
extern const option_entry smart_attribute_names[kSmartNameRows];
constexpr int kSelftestStatusRows = 10;
extern const option_entry selftest_status_table[kSelftestStatusRows];
constexpr int kSelftestTypeRows = 3;
extern const option_entry selftest_type_table[kSelftestTypeRows];
constexpr int kDetectStatusRows = 6;
extern const option_entry detect_status_table[kDetectStatusRows];
constexpr int kDetectTypeRows = 2;
extern const option_entry detect_type_table[kDetectTypeRows];

extern "C" {
// One row per attribute of block into list (emptied first): its id, name,
// verdict against its threshold, flags, threshold, value, worst and raw
// value; a failing attribute's row in red.
void render_smart_attribute_list(HWND list, const smart_data_block* block);
}
