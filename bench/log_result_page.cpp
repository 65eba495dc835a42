// A page change of the log result list, one per iteration.
//
// LogResultPage: logresult_fill_page between pages 1 and 2 of 4,000 logs
// (100 records read from the log source, seven cells each, the list frozen
// and thawed), against filling the same 100-row list of the same columns
// from a vector of the same texts made once.
// LogResultPageScale: the same page change with 4,000 logs against one with
// 200 logs: a page costs the same however long the result is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/common/list_columns.h"
#include "app/common/result_paging.h"
#include "app/search/log_result.h"
#include "app/search/log_source.h"
#include "ov/ctrl/listview.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

constexpr int kColumns = 7;
int g_logs = 0;

int Count() {
    return g_logs;
}
int Read(int index, log_record* out) {
    out->time = 1462060800u + 60u * static_cast<uint32_t>(index);
    out->major = 1 + index % 4;
    out->minor = 1 + index % 2;
    out->channel = index % 5;
    out->param_type = index % 3;
    return 0;
}
int Search(const void*, size_t, sim_log_search_result* result) {
    result->count = g_logs;
    return g_logs;
}
constexpr log_source kLogs{Search, Count, Read};

// The toolkit started with one window holding the log result window's
// controls over logs logs.
class LogFixture {
  public:
    explicit LogFixture(int logs) {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        g_logs = logs;
        set_log_source(&kLogs);
        logresult_init_state();
        logresult_create_controls(window_.main());
        list_ = GetDlgItem(window_.main(), kLogListId);
        ok_ = list_ && list_ != HWND_INVALID;
    }
    ~LogFixture() {
        set_log_source(nullptr);
        searchresult_reset_kind(kResultKindLogs);
    }
    LogFixture(const LogFixture&) = delete;
    LogFixture& operator=(const LogFixture&) = delete;
    bool ok() const { return ok_; }
    HWND list() const { return list_; }

  private:
    bench_toolkit::ToolkitWindow window_{bench_toolkit::WindowInfo("logs", RECT{32, 64, 992, 704})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

int Rows(HWND list) {
    return static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

void PageChanges(benchmark::State& state, int logs) {
    LogFixture fixture(logs);
    if (!fixture.ok()) {
        state.SkipWithError("the log list did not start");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        page = 3 - page;
        searchresult_set_page(kResultKindLogs, page);
        logresult_fill_page(fixture.list());
    }
    if (Rows(fixture.list()) != kListPageRows) state.SkipWithError("a page did not get 100 rows");
}

void BM_Goal_LogResultPage_Toolkit(benchmark::State& state) {
    PageChanges(state, 4000);
}
BENCHMARK(BM_Goal_LogResultPage_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_LogResultPage_Reference(benchmark::State& state) {
    LogFixture fixture(4000);
    if (!fixture.ok()) {
        state.SkipWithError("the log list did not start");
        return;
    }
    // The texts of page 1 as the window writes them, made once.
    searchresult_set_page(kResultKindLogs, 1);
    logresult_fill_page(fixture.list());
    std::vector<char> texts(static_cast<size_t>(kListPageRows * kColumns * kListCellTextSize));
    for (int r = 0; r < kListPageRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            ListViewSubItemRecord cell{};
            cell.row = r;
            cell.column = c;
            cell.text = &texts[static_cast<size_t>((r * kColumns + c) * kListCellTextSize)];
            cell.textLength = kListCellTextSize;
            SendMessage(fixture.list(), LISTVIEW_GET_SUBITEM_TEXT, 0,
                        reinterpret_cast<LPARAM>(&cell));
        }
    for (auto _ : state) {
        SendMessage(fixture.list(), LISTVIEW_DELETE_ALL, 0, 0);
        SendMessage(fixture.list(), LISTVIEW_FREEZE, 0, 0);
        for (int r = 0; r < kListPageRows; ++r)
            add_list_rows(fixture.list(), r, kColumns,
                          &texts[static_cast<size_t>(r * kColumns * kListCellTextSize)]);
        SendMessage(fixture.list(), LISTVIEW_THAW, 0, 0);
    }
    if (Rows(fixture.list()) != kListPageRows) state.SkipWithError("a page did not get 100 rows");
}
BENCHMARK(BM_Goal_LogResultPage_Reference)->Unit(benchmark::kMicrosecond);

void BM_Goal_LogResultPageScale_Toolkit(benchmark::State& state) {
    PageChanges(state, 4000);
}
BENCHMARK(BM_Goal_LogResultPageScale_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_LogResultPageScale_Reference(benchmark::State& state) {
    PageChanges(state, 200);
}
BENCHMARK(BM_Goal_LogResultPageScale_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
