// A page switch of the record-file result list, one per iteration.
//
// ResultListPage: searchresult_list_refill between pages 1 and 2 of 4,000
// found files (the files fetched from the record-file source, their rows
// formatted and added, the page text and the page bar's buttons updated)
// and the list repainted, against filling the same 100-row list view of the
// same columns from a vector of the same row texts made once, repainted the
// same way.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/common/list_columns.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/search/record_files.h"
#include "app/search/searching_window.h"
#include "app/search/searchresult_window.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

constexpr int kFiles = 4000;
constexpr int kColumns = 5;
// The order here is the column index that the cell texts are read and written by. The size column
// is right-aligned in both its cells and its heading.
const list_column_desc kColumnTable[kColumns] = {
    {"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"listv_time", 0, nullptr},
    {"listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
    {"listv_play", 0, nullptr},
    {"listv_lock", 0, nullptr},
};

int Search(const search_condition&, const std::atomic<int>&, int* count) {
    *count = kFiles;
    return 0;
}
// Makes each entry from its index alone, so a page has the same content whenever it is fetched.
// Index 100 gives channel 5, a start 60,000 after the base, an end 599 later, a size of 101 << 20
// and a false last field, as 100 % 7 is 2. Starts lie 600 apart, so the spans never overlap. The
// size is widened before the shift because from index 2047 on it no longer fits a signed 32-bit
// int.
int Entries(int first, int n, record_file_entry* out) {
    for (int k = 0; k < n; ++k) {
        const int i = first + k;
        out[k] =
            record_file_entry{i % 12 + 1, 1462060800LL + 600LL * i, 1462060800LL + 600LL * i + 599,
                              (static_cast<uint64_t>(i) + 1) << 20, i % 7 == 0};
    }
    return n;
}
// Has static storage because the fixture registers its address, not a copy made here.
constexpr record_file_source kFilesSource{Search, Entries};

// The toolkit started with one page holding the result list of the window's
// columns over 4,000 found files.
class ListFixture {
  public:
    // An early return leaves ok_ false, and the benchmarks check ok() before they use the list.
    ListFixture() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View",
                               WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL, 0,
                               kResultListId, 16, 12, 926, 436, page(), 0);
        if (list_ == HWND_INVALID) return;
        add_list_columns(page(), kResultListId, "searchresult", kColumnTable, kColumns, 0);
        set_record_file_source(&kFilesSource);
        search_state_of(MainDisplayIndex).file_count = kFiles;
        // 4,000 files at 100 rows a page divide evenly into 40 full pages, so pages 1 and 2 both
        // fill the list.
        searchresult_set_page_count(kResultKindFileList, kFiles / kListPageRows);
        ok_ = true;
    }
    // Puts the shared search state back, so the next benchmark's fixture starts from an empty
    // result. It also runs when the constructor returned early. window_ is destroyed after this
    // body, so the source is withdrawn while the page still exists.
    ~ListFixture() {
        set_record_file_source(nullptr);
        search_state_of(MainDisplayIndex).file_count = 0;
        searchresult_reset_kind(kResultKindFileList);
    }
    ListFixture(const ListFixture&) = delete;
    ListFixture& operator=(const ListFixture&) = delete;
    bool ok() const { return ok_; }
    HWND page() const { return window_.main(); }
    HWND list() const { return list_; }

  private:
    // Declared first, so the window is made before the constructor body asks whether it is ok.
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("results", RECT{32, 44, 992, 724})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

int Rows(HWND list) {
    return static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

void BM_Goal_ResultListPage_Toolkit(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the result list did not start");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        // Alternates 2, 1, 2 and so on, so each refill, the first included, changes the page.
        page = 3 - page;
        // The refill takes no page number; it is set in the shared paging state beforehand.
        searchresult_set_page(kResultKindFileList, page);
        searchresult_list_refill(MainDisplayIndex, fixture.page());
        UpdateWindow(fixture.list(), TRUE);
    }
    // Checked after the loop, so it costs no measured time; it catches a refill that was quick
    // only because rows were lacking.
    if (Rows(fixture.list()) != kListPageRows) state.SkipWithError("a page did not get 100 rows");
}
// Process CPU time counts the work of all the process's threads, not just the benchmark's own.
BENCHMARK(BM_Goal_ResultListPage_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ResultListPage_Reference(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the result list did not start");
        return;
    }
    // The rows of page 1 as the window writes them, made once.
    searchresult_set_page(kResultKindFileList, 1);
    // Filling through the window's own code once gives the reference the same texts that the
    // measured refill writes for page 1.
    searchresult_list_refill(MainDisplayIndex, fixture.page());
    // One flat block of fixed-size texts, row after row: row 2, column 3 is cell 2 * 5 + 3 = 13
    // and starts at 13 * kListCellTextSize.
    std::vector<char> texts(static_cast<size_t>(kListPageRows * kColumns * kListCellTextSize));
    for (int r = 0; r < kListPageRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            ListViewSubItemRecord cell{};
            cell.row = r;
            cell.column = c;
            cell.text = &texts[static_cast<size_t>((r * kColumns + c) * kListCellTextSize)];
            // Limits the text to its own slot, so it cannot run into the next cell's.
            cell.textLength = kListCellTextSize;
            SendMessage(fixture.list(), LISTVIEW_GET_SUBITEM_TEXT, 0,
                        reinterpret_cast<LPARAM>(&cell));
        }
    for (auto _ : state) {
        SendMessage(fixture.list(), LISTVIEW_FREEZE, 0, 0);
        // The old rows go first, or the list would grow by 100 rows in each iteration.
        SendMessage(fixture.list(), LISTVIEW_DELETE_ALL, 0, 0);
        // Each row is handed over as a pointer to its five consecutive texts; row 2 starts at cell
        // 10.
        for (int r = 0; r < kListPageRows; ++r)
            add_list_rows(fixture.list(), r, kColumns,
                          &texts[static_cast<size_t>(r * kColumns * kListCellTextSize)]);
        // The freeze ends before the repaint, so the update below meets a thawed list.
        SendMessage(fixture.list(), LISTVIEW_THAW, 0, 0);
        UpdateWindow(fixture.list(), TRUE);
    }
    if (Rows(fixture.list()) != kListPageRows) state.SkipWithError("a page did not get 100 rows");
}
BENCHMARK(BM_Goal_ResultListPage_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
