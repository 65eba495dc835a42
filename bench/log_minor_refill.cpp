// The log search page's minor list refilled on a change of the major type:
// every minor table run through the recorder's capability filters, each
// caption looked up in the layout, the rows added ticked with their check
// boxes, against emptying the same list view and filling it with the same
// strings (add, then the cell's text) from a vector made once.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/list_columns.h"
#include "app/search/log_search.h"
#include "app/search/log_types.h"
#include "ov/ctrl/listview.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

// The toolkit started with the page's list: one check-box column.
class MinorListFixture {
  public:
    MinorListFixture() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_VISIBLE | WSTYLE_VSCROLL, 0, 1, 10,
                               10, 686, 370, window_.main(), 0);
        if (list_ == HWND_INVALID) return;
        ListViewColumnRecord column{};
        column.width = 660;
        column.headerText = const_cast<char*>("Minor Type");
        column.flags = LISTVIEW_COL_HEAD_CHECK;
        SendMessage(list_, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&column));
        ok_ = true;
    }
    bool ok() const { return ok_; }
    HWND list() const { return list_; }

  private:
    bench_toolkit::ToolkitWindow window_{bench_toolkit::WindowInfo("log", RECT{50, 50, 800, 600})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

void BM_Goal_LogMinorRefill_Toolkit(benchmark::State& state) {
    MinorListFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    logsearch_fill_minor_tree(f.list(), kLogMajorAll);
    for (auto _ : state) {
        logsearch_fill_minor_tree(f.list(), kLogMajorAll);
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    state.counters["rows"] =
        static_cast<double>(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
}
BENCHMARK(BM_Goal_LogMinorRefill_Toolkit);

void BM_Goal_LogMinorRefill_Reference(benchmark::State& state) {
    MinorListFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    // The same captions as the page shows, made once.
    std::array<log_minor_row, kLogMinorMax> rows{};
    const int count = log_minor_list(kLogMajorAll, rows.data(), kLogMinorMax);
    std::vector<std::array<char, kListCellTextSize>> texts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ControlResource* r = nullptr;
        const char* caption =
            GetControlResource(kLogSection, rows[static_cast<size_t>(i)].key, &r) == 1 && r
                ? r->caption
                : "";
        snprintf(texts[static_cast<size_t>(i)].data(), kListCellTextSize, "%s",
                 caption ? caption : "");
    }
    for (auto _ : state) {
        SendMessage(f.list(), LISTVIEW_DELETE_ALL, 0, 0);
        for (int i = 0; i < count; ++i)
            add_list_rows(f.list(), static_cast<int>(rows[static_cast<size_t>(i)].value), 1,
                          texts[static_cast<size_t>(i)].data());
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    state.counters["rows"] = count;
}
BENCHMARK(BM_Goal_LogMinorRefill_Reference);

} // namespace
