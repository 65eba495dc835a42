// The holiday page's list filled: the device's 32 holidays read, each row's
// six cells written (number, name, state, the two date texts of its mode,
// the edit picture), against emptying the same list view and filling it
// with the same texts and picture from a vector made once.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "app/common/list_columns.h"
#include "app/record/holiday_pages.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

// Measures the page's own fill function against the bare list view messages that build the same
// rows. Each benchmark creates its own HolidayListFixture, which must report ok() before its page
// or list is used. The toolkit side hands the page window to holidayset_fill_list, while the
// reference prepares its texts before the loop and then sends them to the list cell by cell. Both
// publish a row count, so the two results can be checked against each other.
constexpr int kSetIcon = 3; // "listv_bmp_set"

// The toolkit started with the page's list of six columns.
class HolidayListFixture {
  public:
    HolidayListFixture() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        // The list carries kHolidayListId because holidayset_fill_list is given only the page
        // window, not the list's handle.
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_VISIBLE | WSTYLE_VSCROLL, 0,
                               kHolidayListId, 10, 10, 702, 500, window_.main(), 0);
        if (list_ == HWND_INVALID) return;
        for (int c = 0; c < kHolidayColumns; ++c) {
            ListViewColumnRecord column{};
            // Six columns of 110 take 660 of the list's width of 702.
            column.width = 110;
            column.headerText = const_cast<char*>("Column");
            SendMessage(list_, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&column));
        }
        // Must run before the reference fill, which points its edit cells at an entry of
        // list_icons.
        load_list_icons();
        ok_ = true;
    }
    bool ok() const { return ok_; }
    HWND page() const { return window_.main(); }
    HWND list() const { return list_; }

  private:
    // Declared first, so the toolkit window exists before the constructor body creates the list in
    // it, and is destroyed after the other members.
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("holiday", RECT{50, 50, 800, 600})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

void BM_Goal_HolidayListFill_Toolkit(benchmark::State& state) {
    HolidayListFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    for (auto _ : state) {
        holidayset_fill_list(f.page());
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    // Read back from the list after the last fill, whereas the reference reports the constant
    // SIM_HOLIDAY_COUNT.
    state.counters["rows"] =
        static_cast<double>(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
}
BENCHMARK(BM_Goal_HolidayListFill_Toolkit);

void BM_Goal_HolidayListFill_Reference(benchmark::State& state) {
    HolidayListFixture f;
    if (!f.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    // The same cell texts as the page shows, made once.
    holiday_entry rows[SIM_HOLIDAY_COUNT];
    sim_get_default_holidays(0, rows);
    // Sized once and not changed after the texts are set, so the c_str() pointers used in the
    // timed loop stay valid.
    std::vector<std::array<std::string, kHolidayColumns>> texts(SIM_HOLIDAY_COUNT);
    for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
        char text[kHolidayTextSize];
        auto& t = texts[static_cast<size_t>(i)];
        // Row numbers shown start at 1: index 0 gives "1" and index 31 gives "32". The text buffer
        // is reused below, which works because each result is copied into its string before the
        // next call.
        t[0] = std::to_string(i + 1);
        holiday_name(rows[i], text);
        t[1] = text;
        t[2] = "Disabled";
        holiday_cell_text(rows[i], false, text);
        t[3] = text;
        holiday_cell_text(rows[i], true, text);
        t[4] = text;
    }
    for (auto _ : state) {
        // Emptying is part of the timed work and keeps the list at one set of rows; without it,
        // ten iterations would leave 320.
        SendMessage(f.list(), LISTVIEW_DELETE_ALL, 0, 0);
        for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
            ListViewItemRecord item{};
            item.value = i;
            item.height = 40;
            // The handle returned for the new row is passed as WPARAM with each cell, so the
            // cell's own row field stays zero.
            const auto row = reinterpret_cast<HLVROW>(
                SendMessage(f.list(), LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
            for (int c = 0; c < kHolidayColumns; ++c) {
                ListViewSubItemRecord cell{};
                // Only the edit column is flagged as a bitmap and given an image; its prepared
                // text was left empty.
                cell.flags = c == kHolidayEditColumn ? LISTVIEW_CELL_BITMAP : 0;
                cell.column = c;
                cell.text = const_cast<char*>(
                    texts[static_cast<size_t>(i)][static_cast<size_t>(c)].c_str());
                cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
                cell.image = c == kHolidayEditColumn ? &list_icons[kSetIcon] : nullptr;
                SendMessage(f.list(), LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(&cell));
            }
        }
        benchmark::DoNotOptimize(SendMessage(f.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    state.counters["rows"] = SIM_HOLIDAY_COUNT;
}
BENCHMARK(BM_Goal_HolidayListFill_Reference);

} // namespace
