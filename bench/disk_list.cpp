// The disk management page's list filled, one fill per iteration.
//
// DiskListFill: disk_base_load over a recorder of 129 disks of every kind
// (the table read, the list emptied and every row added with its cells,
// pictures and check box, frozen while it fills, and both totals written),
// against filling the same list view of the same columns from a vector of
// the same row texts made once and writing the same two totals.
#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "app/common/disks.h"
#include "app/common/list_columns.h"
#include "app/storage/disk_base.h"
#include "app/storage/disk_rows.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"
#include "list_texts.h"
#include "toolkit_window.h"

namespace {

constexpr int kTotalTextSize = 64;

// Every status and type the list tells apart, in turn over the 129 disks.
int List(disk_table_record* out) {
    constexpr int32_t kStatuses[] = {
        kDiskNormal,     kDiskAbnormal,      kDiskSmartFailed, kDiskIdle,         kDiskExpanding,
        kDiskFormatting, kDiskWaitingFormat, kDiskUnloaded,    kDiskWaitingClone, kDiskCloning};
    constexpr int32_t kTypes[] = {kDiskLocal,   kDiskNfs,   kDiskIscsi,
                                  kDiskVirtual, kDiskEsata, kDiskMiniSas};
    *out = disk_table_record{};
    out->count = kDiskMax;
    for (int i = 0; i < kDiskMax; ++i) {
        disk_record& d = out->disks[i];
        d.first = static_cast<uint16_t>(i / 2);
        d.second = static_cast<uint16_t>(i % 2);
        d.status = kStatuses[i % std::size(kStatuses)];
        d.type = kTypes[i % std::size(kTypes)];
        d.capacity_mb = 1907729u + static_cast<uint32_t>(i) * 1024u;
        d.free_mb = static_cast<uint32_t>(i) * 4096u;
        d.group = static_cast<uint16_t>(i % 16 + 1);
        d.read_only = static_cast<uint16_t>(i % 3 == 1);
    }
    return 0;
}
int Progress(int disk) {
    return disk % 100;
}
int Bandwidth(idle_bandwidth_record* out) {
    *out = idle_bandwidth_record{};
    return 0;
}
constexpr disk_source kDisks{List, Progress, Bandwidth};

// The toolkit started with one page holding the disk list of the page's
// columns and its two totals.
class ListFixture {
  public:
    ListFixture() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        load_list_icons();
        constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "",
                               kChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL, 0,
                               kDiskListId, 16, 46, 702, 250, page(), 0);
        const HWND total = CreateWindowEx(STATIC_CLASS_NAME, "", kChild, 0, kDiskTotalId, 160, 308,
                                          320, 30, page(), 0);
        const HWND free = CreateWindowEx(STATIC_CLASS_NAME, "", kChild, 0, kDiskFreeId, 160, 344,
                                         320, 30, page(), 0);
        if (list_ == HWND_INVALID || total == HWND_INVALID || free == HWND_INVALID) return;
        add_list_columns(page(), kDiskListId, kDiskBaseSection, disk_base_list_columns,
                         kDiskColumns, 0);
        set_disk_source(&kDisks);
        ok_ = true;
    }
    ~ListFixture() { set_disk_source(nullptr); }
    ListFixture(const ListFixture&) = delete;
    ListFixture& operator=(const ListFixture&) = delete;
    bool ok() const { return ok_; }
    HWND page() const { return window_.main(); }
    HWND list() const { return list_; }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("disks", RECT{256, 118, 990, 722})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

void BM_Goal_DiskListFill_Toolkit(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the disk list did not start");
        return;
    }
    for (auto _ : state)
        disk_base_load(fixture.page());
    if (bench_toolkit::ListRows(fixture.list()) != kDiskMax)
        state.SkipWithError("the list did not get 129 rows");
}
BENCHMARK(BM_Goal_DiskListFill_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_DiskListFill_Reference(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the disk list did not start");
        return;
    }
    // The rows and totals as the page writes them, made once.
    disk_base_load(fixture.page());
    const std::vector<char> texts =
        bench_toolkit::ReadListTexts(fixture.list(), kDiskMax, kDiskColumns);
    char total[kTotalTextSize] = {}, free[kTotalTextSize] = {};
    GetDlgItemText(fixture.page(), kDiskTotalId, total, sizeof total - 1);
    GetDlgItemText(fixture.page(), kDiskFreeId, free, sizeof free - 1);
    for (auto _ : state) {
        SendMessage(fixture.list(), LISTVIEW_DELETE_ALL, 0, 0);
        SendMessage(fixture.list(), LISTVIEW_FREEZE, 0, 0);
        for (int r = 0; r < kDiskMax; ++r)
            add_list_rows(fixture.list(), r, kDiskColumns,
                          bench_toolkit::RowTexts(texts, r, kDiskColumns));
        SendMessage(fixture.list(), LISTVIEW_THAW, 0, 0);
        SetDlgItemText(fixture.page(), kDiskTotalId, total);
        SetDlgItemText(fixture.page(), kDiskFreeId, free);
    }
    if (bench_toolkit::ListRows(fixture.list()) != kDiskMax)
        state.SkipWithError("the list did not get 129 rows");
}
BENCHMARK(BM_Goal_DiskListFill_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
