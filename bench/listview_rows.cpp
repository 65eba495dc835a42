// A list view of N rows of 6 columns: filling it by row number, a header
// click that sorts it, Page Down with a full repaint, and a click on the last
// visible row.
//
// BM_ListView*/N show how each grows with N = 100, 1,000 and 10,000 rows.
// The goal pairs compare the toolkit with itself at two sizes:
// ListViewFill and ListViewSort put 10,000 rows against 1,000 (near n log n
// stays well under 20 times); ListViewPageDown and ListViewHitTest put
// 10,000 rows against 100 (the work must not grow with the rows).
// ListViewFillAbs and ListViewSortAbs put the 10,000 rows against plain code
// doing the same work: the same texts stored in a vector of rows, and
// std::stable_sort of the list view's rows with the same page comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/list_columns.h"
#include "ov/ctrl/listview.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "toolkit_window.h"

namespace {

constexpr int kColumns = 6;
constexpr int kRowHeight = 24;
constexpr int kListHeight = 440;

std::string CellText(int row, int column) {
    switch (column) {
        case 0:
            return "Camera " + std::to_string((row * 7919) % 100000);
        case 1:
            return "192.168." + std::to_string(row / 250 % 256) + "." + std::to_string(row % 250);
        case 2:
            return std::to_string(row % 4096) + "MB";
        case 3:
            return "2026-12-" + std::to_string(row % 28 + 1) + " 10:00:00";
        case 4:
            return row % 3 ? "Online" : "Offline";
        default:
            return std::to_string(row);
    }
}

// The toolkit started with one empty list view of six columns.
class ListViewFixture {
  public:
    ListViewFixture() {
        if (!window_.ok()) return;
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_VISIBLE | WSTYLE_VSCROLL, 0, 1, 10,
                               10, 760, kListHeight, window_.main(), 0);
        if (list_ == HWND_INVALID) return;
        for (int c = 0; c < kColumns; ++c) {
            std::string title = "Column " + std::to_string(c + 1);
            ListViewColumnRecord rec{};
            rec.index = c;
            rec.width = 120;
            rec.headerText = title.data();
            rec.compare = compare_list_text;
            if (SendMessage(list_, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&rec)) != 0)
                return;
        }
        ok_ = true;
    }
    bool ok() const { return ok_; }
    HWND list() const { return list_; }

    // Adds the rows and fills their cells by row number; the rows' handles
    // go to handles when given.
    void Fill(int rows, std::vector<HLVROW>* handles = nullptr) const {
        for (int r = 0; r < rows; ++r) {
            ListViewItemRecord item{r, kRowHeight, 0, 0};
            const LRESULT row =
                SendMessage(list_, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
            if (handles) handles->push_back(reinterpret_cast<HLVROW>(row));
            for (int c = 0; c < kColumns; ++c) {
                std::string text = CellText(r, c);
                ListViewSubItemRecord cell{};
                cell.row = r;
                cell.column = c;
                cell.text = text.data();
                SendMessage(list_, LISTVIEW_SET_SUBITEM, 0, reinterpret_cast<LPARAM>(&cell));
            }
        }
    }
    void Clear() const { SendMessage(list_, LISTVIEW_DELETE_ALL, 0, 0); }

  private:
    bench_toolkit::ToolkitWindow window_{bench_toolkit::WindowInfo("list", RECT{50, 50, 850, 600})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

int ByRowNumber(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info) {
    ListViewSortInfo last = *info;
    last.column = kColumns - 1;
    return compare_list_number(window, a, b, &last);
}

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((y << 16) | x);
}

void RunFill(benchmark::State& state, int rows) {
    ListViewFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    for (auto _ : state) {
        f.Fill(rows);
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
        state.PauseTiming();
        f.Clear();
        state.ResumeTiming();
    }
}

// A click on the first header sorts the rows from their fill order, which
// is scattered for that column; the order is put back untimed (a sort by the
// last column, the row numbers) before each click.
void RunSort(benchmark::State& state, int rows) {
    ListViewFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    f.Fill(rows);
    for (auto _ : state) {
        state.PauseTiming();
        SendMessage(f.list(), LISTVIEW_SORT_BY_FUNCTION, 0, reinterpret_cast<LPARAM>(ByRowNumber));
        state.ResumeTiming();
        SendMessage(f.list(), WMSG_LBUTTON_DOWN, 0, Point(60, 5));
        SendMessage(f.list(), WMSG_LBUTTON_UP, 0, Point(60, 5));
    }
}

// Page Down from the same place each time, then the whole list painted.
void RunPageDown(benchmark::State& state, int rows) {
    ListViewFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    f.Fill(rows);
    const int start = rows * kRowHeight / 2;
    for (auto _ : state) {
        SendMessage(f.list(), SCROLLWND_SET_CONTENT_POS, static_cast<WPARAM>(-1), start);
        SendMessage(f.list(), WMSG_KEY_DOWN, SCANCODE_PAGEDOWN, 0);
        InvalidateRect(f.list(), nullptr, TRUE);
        UpdateWindow(f.list(), TRUE);
    }
}

// A click on the last row the view shows, half-way down the rows.
void RunHitTest(benchmark::State& state, int rows) {
    ListViewFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    f.Fill(rows);
    SendMessage(f.list(), SCROLLWND_SET_CONTENT_POS, static_cast<WPARAM>(-1),
                rows * kRowHeight / 2);
    const int y = kListHeight - kRowHeight / 2 - 4;
    for (auto _ : state) {
        SendMessage(f.list(), WMSG_LBUTTON_DOWN, 0, Point(200, y));
        SendMessage(f.list(), WMSG_LBUTTON_UP, 0, Point(200, y));
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_SELECTED_ITEM, 0, 0));
    }
}

void BM_ListViewFill(benchmark::State& state) {
    RunFill(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListViewFill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListViewSort(benchmark::State& state) {
    RunSort(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListViewSort)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListViewPageDown(benchmark::State& state) {
    RunPageDown(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListViewPageDown)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ListViewHitTest(benchmark::State& state) {
    RunHitTest(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListViewHitTest)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Goal_ListViewFill_Toolkit(benchmark::State& state) {
    RunFill(state, 10000);
}
BENCHMARK(BM_Goal_ListViewFill_Toolkit)->Unit(benchmark::kMillisecond);
void BM_Goal_ListViewFill_Reference(benchmark::State& state) {
    RunFill(state, 1000);
}
BENCHMARK(BM_Goal_ListViewFill_Reference)->Unit(benchmark::kMillisecond);

void BM_Goal_ListViewSort_Toolkit(benchmark::State& state) {
    RunSort(state, 10000);
}
BENCHMARK(BM_Goal_ListViewSort_Toolkit)->Unit(benchmark::kMillisecond);
void BM_Goal_ListViewSort_Reference(benchmark::State& state) {
    RunSort(state, 1000);
}
BENCHMARK(BM_Goal_ListViewSort_Reference)->Unit(benchmark::kMillisecond);

// A row of plain code: its cells' texts.
using PlainRow = std::vector<std::string>;

void BM_Goal_ListViewFillAbs_Toolkit(benchmark::State& state) {
    RunFill(state, 10000);
}
BENCHMARK(BM_Goal_ListViewFillAbs_Toolkit)->Unit(benchmark::kMillisecond);

void BM_Goal_ListViewFillAbs_Reference(benchmark::State& state) {
    std::vector<PlainRow> rows;
    for (auto _ : state) {
        for (int r = 0; r < 10000; ++r) {
            PlainRow& row = rows.emplace_back();
            for (int c = 0; c < kColumns; ++c)
                row.push_back(CellText(r, c));
        }
        benchmark::DoNotOptimize(rows.size());
        state.PauseTiming();
        rows.clear();
        rows.shrink_to_fit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Goal_ListViewFillAbs_Reference)->Unit(benchmark::kMillisecond);

void BM_Goal_ListViewSortAbs_Toolkit(benchmark::State& state) {
    RunSort(state, 10000);
}
BENCHMARK(BM_Goal_ListViewSortAbs_Toolkit)->Unit(benchmark::kMillisecond);

// The list view's rows, in fill order, sorted by std::stable_sort with the
// page comparison the header click uses.
void BM_Goal_ListViewSortAbs_Reference(benchmark::State& state) {
    ListViewFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    std::vector<HLVROW> fillOrder;
    f.Fill(10000, &fillOrder);
    const HWND list = f.list();
    const auto before = [list](HLVROW a, HLVROW b) {
        ListViewSortInfo info{0, 0, list};
        return compare_list_text(list, a, b, &info) < 0;
    };
    std::vector<HLVROW> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows = fillOrder;
        state.ResumeTiming();
        std::stable_sort(rows.begin(), rows.end(), before);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_Goal_ListViewSortAbs_Reference)->Unit(benchmark::kMillisecond);

void BM_Goal_ListViewPageDown_Toolkit(benchmark::State& state) {
    RunPageDown(state, 10000);
}
BENCHMARK(BM_Goal_ListViewPageDown_Toolkit)->Unit(benchmark::kMicrosecond);
void BM_Goal_ListViewPageDown_Reference(benchmark::State& state) {
    RunPageDown(state, 100);
}
BENCHMARK(BM_Goal_ListViewPageDown_Reference)->Unit(benchmark::kMicrosecond);

void BM_Goal_ListViewHitTest_Toolkit(benchmark::State& state) {
    RunHitTest(state, 10000);
}
BENCHMARK(BM_Goal_ListViewHitTest_Toolkit)->Unit(benchmark::kMicrosecond);
void BM_Goal_ListViewHitTest_Reference(benchmark::State& state) {
    RunHitTest(state, 100);
}
BENCHMARK(BM_Goal_ListViewHitTest_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
