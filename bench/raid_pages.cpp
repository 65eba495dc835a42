// The storage area's disk detection map and RAID lists.
//
// BadtrackRefresh: a refresh of the bad-track map that changes 10 of its
// 64 x 64 cells: the changed cells painted through the toolkit (the map
// area invalidated without an erase, the paint message, the cells whose
// paint flag is down filled, the grid drawn, one host update at the paint's
// end), against the same fills and grid lines into a memory DC.
// BadtrackMap: the same with every one of the 4,096 cells to be painted (the
// tab shown, a box closed over it).
// RaidLists: the RAID page's three lists filled from an adapter at their
// most rows (32 disks, 16 arrays, 64 virtual disks: the records read, every
// row added with its cells, captions and pictures, frozen while it fills),
// against filling the same list views of the same columns from vectors of
// the same texts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/common/list_columns.h"
#include "app/storage/disk_detect.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "ov/bitmap.h"
#include "ov/ctrl/listview.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "list_texts.h"
#include "toolkit_window.h"

namespace {

constexpr int kCells = 64;
constexpr RECT kArea{376, 16, 376 + 320, 16 + 320};
constexpr int kChanged = 10;

badtrack_block_map g_map;

LRESULT MapProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) {
        const HDC dc = BeginPaint(window);
        if (dc != HDC_INVALID) badtrack_paint(dc, g_map, kArea);
        EndPaint(window, dc);
        return 0;
    }
    if (message == WMSG_ERASE_BACKGROUND) return 0;
    return DefaultWindowProc(window, message, wParam, lParam);
}

// The toolkit started with a window that paints the map.
class MapFixture {
  public:
    MapFixture() {
        badtrack_reset(g_map, kCells);
        g_map.bytes_per_cell = 512;
        if (!window_.ok()) return;
        bench_toolkit::Pump(window_.main());
        dc_ = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
    }
    ~MapFixture() {
        if (dc_ != HDC_INVALID) DeleteMemDC(dc_);
    }
    MapFixture(const MapFixture&) = delete;
    MapFixture& operator=(const MapFixture&) = delete;
    bool ok() const { return window_.ok() && dc_ != HDC_INVALID; }
    HWND window() const { return window_.main(); }
    HDC dc() const { return dc_; }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("map", RECT{0, 0, 734, 600}, MapProc)};
    HDC dc_ = HDC_INVALID;
};

// Ten cells of a refresh, turned to state (each refresh the other colour).
void Change(int round, cell_state state) {
    for (int k = 0; k < kChanged; ++k) {
        badtrack_cell& c =
            g_map.cells[static_cast<size_t>((round * kChanged + k) % (kCells * kCells))];
        c.state = state;
        c.paint = 0;
    }
}

void Paint(HWND window) {
    InvalidateRect(window, &kArea, FALSE);
    bench_toolkit::Pump(window);
}

// The reference: the same fills and grid with plain calls into a memory DC.
// Cells are given in order; neighbours on a row are one fill, as a plain
// program filling a run of one colour would make them.
void PlainFills(HDC dc, const std::vector<int>& cells, uint32_t pixel) {
    const int cw = (kArea.right - kArea.left) / kCells, ch = (kArea.bottom - kArea.top) / kCells;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
    for (size_t k = 0; k < cells.size();) {
        const int first = cells[k];
        size_t end = k + 1;
        while (end < cells.size() && cells[end] == cells[end - 1] + 1 && cells[end] % kCells != 0)
            ++end;
        FillBox(dc, kArea.left + (first % kCells) * cw, kArea.top + (first / kCells) * ch,
                int(end - k) * cw, ch);
        k = end;
    }
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    for (int k = 0; k <= kCells; ++k) {
        MoveTo(dc, kArea.left + k * cw, kArea.top);
        LineTo(dc, kArea.left + k * cw, kArea.top + kCells * ch);
        MoveTo(dc, kArea.left, kArea.top + k * ch);
        LineTo(dc, kArea.left + kCells * cw, kArea.top + k * ch);
    }
}

void BM_Goal_BadtrackRefresh_Toolkit(benchmark::State& state) {
    MapFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        Change(round, round % 2 ? cell_state::bad : cell_state::scanned);
        Paint(fixture.window());
        ++round;
    }
}
BENCHMARK(BM_Goal_BadtrackRefresh_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_BadtrackRefresh_Reference(benchmark::State& state) {
    MapFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    int round = 0;
    std::vector<int> cells(kChanged);
    for (auto _ : state) {
        for (int k = 0; k < kChanged; ++k)
            cells[static_cast<size_t>(k)] = (round * kChanged + k) % (kCells * kCells);
        PlainFills(fixture.dc(), cells, SysPixelIndex[round % 2 ? SYSPIXEL_RED : SYSPIXEL_GREEN]);
        ++round;
    }
}
BENCHMARK(BM_Goal_BadtrackRefresh_Reference)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_Goal_BadtrackMap_Toolkit(benchmark::State& state) {
    MapFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        badtrack_mark_all(g_map);
        Paint(fixture.window());
    }
}
BENCHMARK(BM_Goal_BadtrackMap_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_BadtrackMap_Reference(benchmark::State& state) {
    MapFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    std::vector<int> cells(kCells * kCells);
    for (int i = 0; i < kCells * kCells; ++i)
        cells[static_cast<size_t>(i)] = i;
    for (auto _ : state)
        PlainFills(fixture.dc(), cells, SysPixelIndex[SYSPIXEL_GREEN]);
}
BENCHMARK(BM_Goal_BadtrackMap_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// ---- The RAID lists.

raid_ability g_ability{};

int Ability(raid_ability* out) {
    *out = g_ability;
    return 0;
}
int Disk(int i, raid_disk_record* out) {
    *out = raid_disk_record{};
    out->index = static_cast<uint16_t>(i);
    out->role = static_cast<uint8_t>(i % 5);
    out->status = static_cast<uint8_t>(i % 9);
    out->capacity_mb = 3815447u + static_cast<uint32_t>(i);
    out->array = static_cast<uint16_t>(i % 16);
    out->task = static_cast<uint8_t>(i % 3 ? SIM_RAID_NO_TASK : i);
    snprintf(out->model, sizeof out->model, "ST%dNM0035", 4000 + i);
    return 0;
}
int Array(int i, raid_array_record* out) {
    *out = raid_array_record{};
    out->index = static_cast<uint16_t>(i);
    out->level = static_cast<uint8_t>(i % 2 ? 5 : 1);
    out->status = static_cast<uint8_t>(i % 3);
    out->free_mb = 1048576u * static_cast<uint32_t>(i + 1);
    out->member_count = 4;
    for (int m = 0; m < 4; ++m)
        out->members[m] = static_cast<uint16_t>(i * 2 + m);
    out->task = SIM_RAID_NO_TASK;
    snprintf(out->name, sizeof out->name, "Array%d", i + 1);
    return 0;
}
int Vd(int i, raid_vd_record* out) {
    *out = raid_vd_record{};
    out->index = static_cast<uint16_t>(i);
    out->array = static_cast<uint16_t>(i % 16);
    out->level = 5;
    out->capacity_mb = 524288u + static_cast<uint32_t>(i);
    out->task = SIM_RAID_NO_TASK;
    snprintf(out->name, sizeof out->name, "Video%d", i + 1);
    return 0;
}

raid_device AdapterAtItsMost() {
    raid_device d = kRecorderRaid;
    d.ability = Ability;
    d.disk = Disk;
    d.array = Array;
    d.vd = Vd;
    return d;
}
const raid_device kAdapter = AdapterAtItsMost();

constexpr intptr_t kListIds[] = {kRaidDiskListId, kRaidArrayListId, kRaidVdListId};
constexpr int kColumns[] = {kRaidDiskColumns, kRaidArrayColumns, kRaidVdColumns};

class ListsFixture {
  public:
    ListsFixture() {
        if (!window_.ok()) return;
        g_ability = FullBlock();
        set_raid_device(&kAdapter);
        load_list_icons();
        constexpr DWORD kStyle =
            WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
        const list_column_desc* tables[] = {raid_disk_columns, raid_array_columns, raid_vd_columns};
        for (int l = 0; l < 3; ++l) {
            lists_[l] = CreateWindowEx(LISTVIEW_CLASS_NAME, "", kStyle, 0, kListIds[l], 8, 12, 718,
                                       526, page(), 0);
            if (lists_[l] == HWND_INVALID) return;
            add_list_columns(page(), kListIds[l], kRaidSection, tables[l], kColumns[l], 1);
        }
        ok_ = true;
    }
    ~ListsFixture() { set_raid_device(nullptr); }
    ListsFixture(const ListsFixture&) = delete;
    ListsFixture& operator=(const ListsFixture&) = delete;
    bool ok() const { return ok_; }
    HWND page() const { return window_.main(); }
    HWND list(int l) const { return lists_[l]; }
    void Fill() const {
        raid_fill_disk_list(lists_[0]);
        raid_fill_array_list(lists_[1]);
        raid_fill_vd_list(lists_[2]);
    }
    int Rows() const {
        return bench_toolkit::ListRows(lists_[0]) + bench_toolkit::ListRows(lists_[1]) +
               bench_toolkit::ListRows(lists_[2]);
    }

  private:
    static raid_ability FullBlock() {
        raid_ability a{};
        a.max_disks = kRaidDiskMax;
        a.max_arrays = kRaidArrayMax;
        a.max_vds = kRaidVdMax;
        a.rebuild = a.migrate = a.stop = 1;
        return a;
    }
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("raid", RECT{254, 120, 988, 720})};
    HWND lists_[3] = {HWND_INVALID, HWND_INVALID, HWND_INVALID};
    bool ok_ = false;
};

constexpr int kMostRows = kRaidDiskMax + kRaidArrayMax + kRaidVdMax;

void BM_Goal_RaidLists_Toolkit(benchmark::State& state) {
    ListsFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the lists did not start");
        return;
    }
    for (auto _ : state)
        fixture.Fill();
    if (fixture.Rows() != kMostRows) state.SkipWithError("the lists are not full");
}
BENCHMARK(BM_Goal_RaidLists_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_RaidLists_Reference(benchmark::State& state) {
    ListsFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the lists did not start");
        return;
    }
    // The rows as the page writes them, made once.
    fixture.Fill();
    std::vector<char> texts[3];
    const int rows[] = {kRaidDiskMax, kRaidArrayMax, kRaidVdMax};
    for (int l = 0; l < 3; ++l)
        texts[l] = bench_toolkit::ReadListTexts(fixture.list(l), rows[l], kColumns[l]);
    for (auto _ : state) {
        for (int l = 0; l < 3; ++l) {
            const HWND list = fixture.list(l);
            SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
            SendMessage(list, LISTVIEW_FREEZE, 0, 0);
            for (int r = 0; r < rows[l]; ++r)
                add_list_rows(list, r, kColumns[l],
                              bench_toolkit::RowTexts(texts[l], r, kColumns[l]));
            SendMessage(list, LISTVIEW_THAW, 0, 0);
        }
    }
    if (fixture.Rows() != kMostRows) state.SkipWithError("the lists are not full");
}
BENCHMARK(BM_Goal_RaidLists_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
