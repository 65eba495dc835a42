// The bad-track tab's block map: which cells a scan's status turns green or
// red and the shielded areas yellow, in 64-bit arithmetic over the disk's
// sectors, and the painting of the cells that changed.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/storage/disk_detect.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace {

constexpr uint64_t kSectorBytes = 512;
constexpr int kPercent = 100;

badtrack_block_map g_map;

int Cells(const badtrack_block_map& map) {
    return map.n * map.n;
}

uint64_t BytesPerCell(const badtrack_block_map& map) {
    return map.bytes_per_cell ? map.bytes_per_cell : kSectorBytes;
}

// The first cell at or after a sector's bytes, not limited to the map.
uint64_t CellPosition(const badtrack_block_map& map, uint64_t sector) {
    if (sector > std::numeric_limits<uint64_t>::max() / kSectorBytes)
        return std::numeric_limits<uint64_t>::max();
    return sector * kSectorBytes / BytesPerCell(map);
}

void Set(badtrack_cell& cell, cell_state state) {
    cell.state = state;
    cell.paint = 0;
}

// Cells from first up to end (excluded), within the map.
template <typename F> void ForRange(badtrack_block_map& map, uint64_t first, uint64_t end, F f) {
    const uint64_t last = std::min<uint64_t>(end, static_cast<uint64_t>(Cells(map)));
    for (uint64_t i = first; i < last; ++i)
        f(map.cells[static_cast<size_t>(i)]);
}

uint32_t PixelOf(cell_state state) {
    switch (state) {
        case cell_state::scanned:
            return SysPixelIndex[SYSPIXEL_GREEN];
        case cell_state::bad:
            return SysPixelIndex[SYSPIXEL_RED];
        case cell_state::shielded:
            return SysPixelIndex[SYSPIXEL_YELLOW];
        case cell_state::unscanned:
            break;
    }
    return static_cast<uint32_t>(SystemInfo.menu_bkcolor);
}

} // namespace

badtrack_block_map& badtrack_map() {
    return g_map;
}

void badtrack_reset(badtrack_block_map& map, int n) {
    map.n = std::clamp(n, 1, kBadtrackCellsMax);
    for (badtrack_cell& c : map.cells)
        c = badtrack_cell{};
    map.last_percent = -1;
    map.last_errors = 0;
    map.last_progress = 0;
}

void badtrack_mark_all(badtrack_block_map& map) {
    for (badtrack_cell& c : map.cells)
        c.paint = 0;
}

int badtrack_cell_of(const badtrack_block_map& map, uint64_t sector) {
    const uint64_t i = CellPosition(map, sector);
    const uint64_t cells = static_cast<uint64_t>(Cells(map));
    if (i < cells) return static_cast<int>(i);
    // The remainder behind the last full cell belongs to the last cell.
    return i == cells ? Cells(map) - 1 : -1;
}

void badtrack_update(badtrack_block_map& map, const badtrack_status& status) {
    const int errors = std::clamp(status.bad_count, 0, SIM_BADTRACK_SECTORS_MAX);
    for (int e = map.last_errors; e < errors; ++e)
        if (const int cell = badtrack_cell_of(map, status.bad[e]); cell >= 0)
            Set(map.cells[static_cast<size_t>(cell)], cell_state::bad);
    map.last_errors = errors;
    if (status.current == map.last_progress) return;
    ForRange(map, CellPosition(map, map.last_progress), CellPosition(map, status.current),
             [](badtrack_cell& c) {
                 if (c.state == cell_state::bad || c.state == cell_state::shielded) return;
                 if (c.state != cell_state::scanned) Set(c, cell_state::scanned);
             });
    map.last_progress = status.current;
}

void badtrack_shield(badtrack_block_map& map, const disk_detect_result& result) {
    const int count = std::clamp(result.count, 0, SIM_SHIELD_RANGES_MAX);
    for (int r = 0; r < count; ++r)
        ForRange(map, CellPosition(map, result.ranges[r].first),
                 CellPosition(map, result.ranges[r].end),
                 [](badtrack_cell& c) { Set(c, cell_state::shielded); });
}

int badtrack_percent(const badtrack_status& status) {
    if (status.end <= status.first) return 0;
    const unsigned __int128 done = static_cast<unsigned __int128>(status.current) * kPercent;
    const unsigned __int128 percent = done / (status.end - status.first);
    return static_cast<int>(std::min<unsigned __int128>(percent, kPercent));
}

void badtrack_paint(HDC dc, badtrack_block_map& map, const RECT& area) {
    const int n = map.n;
    const int cw = (area.right - area.left) / n, ch = (area.bottom - area.top) / n;
    // Neighbours of one colour on a row tile one box: filled as one, which
    // gives the same pixels at a fraction of the calls (a whole map is a
    // few dozen fills instead of thousands).
    for (int row = 0; row < n; ++row) {
        badtrack_cell* cells = &map.cells[static_cast<size_t>(row * n)];
        for (int col = 0; col < n;) {
            if (cells[col].paint) {
                ++col;
                continue;
            }
            const cell_state state = cells[col].state;
            const int first = col;
            for (; col < n && !cells[col].paint && cells[col].state == state; ++col)
                cells[col].paint = 1;
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, PixelOf(state));
            FillBox(dc, area.left + first * cw, area.top + row * ch, (col - first) * cw, ch);
        }
    }
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    for (int k = 0; k <= n; ++k) {
        MoveTo(dc, area.left + k * cw, area.top);
        LineTo(dc, area.left + k * cw, area.top + n * ch);
        MoveTo(dc, area.left, area.top + k * ch);
        LineTo(dc, area.left + n * cw, area.top + k * ch);
    }
}
