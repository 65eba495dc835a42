// Filling the exception list dialog's list view, one fill per iteration.
//
// EventListFill: eventset_fill_list over the simulated recorder (its event
// types, 31 rows): the list emptied and frozen, each listed type's row added
// with its caption looked up and its check set from the table, the list
// thawed. The reference fills the same list view, emptied, with the same
// row texts taken from a vector of strings (no lookups, no freezing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/list_columns.h"
#include "app/event/event_list.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

constexpr intptr_t kListId = 9;
constexpr int kRowHeight = 32;

// The toolkit started with one check-box list view.
class ListFixture {
  public:
    ListFixture() {
        if (!started_ || !window_.ok()) return;
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View",
                               WSTYLE_CHILD | WSTYLE_VISIBLE | LISTVIEW_STYLE_TREE, 0, kListId, 10,
                               10, 440, 420, window_.main(), 0);
        const list_column_desc column[] = {{"eventset_event", LISTVIEW_COL_HEAD_CHECK, nullptr}};
        add_list_columns(window_.main(), kListId, kEventListSection, column, 1, 0);
        for (int i = 0; i < kEventHintTypeRows; ++i) {
            if (!event_hint_type_listed(i)) continue;
            const char* caption = find_caption("alarmexception", event_hint_type_caption_key(i));
            texts_.emplace_back(caption ? caption : "");
        }
        ok_ = list_ != HWND_INVALID && !texts_.empty();
    }
    bool ok() const { return ok_; }
    HWND list() const { return list_; }
    const std::vector<std::string>& texts() const { return texts_; }

  private:
    // The program's folder and the recorder's capability record, before
    // the toolkit starts.
    bool started_ = bench_toolkit::EnterProgramFolder() && zaduv_get_dev_ability() == 0;
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("event list", RECT{100, 100, 600, 600})};
    HWND list_ = HWND_INVALID;
    std::vector<std::string> texts_;
    bool ok_ = false;
};

void BM_Goal_EventListFill_Toolkit(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    eventset_use_page_cache[MainDisplayIndex] = 1;
    for (auto _ : state)
        eventset_fill_list(MainDisplayIndex, fixture.list());
    const LRESULT rows = SendMessage(fixture.list(), LISTVIEW_GET_ITEM_COUNT, 0, 0);
    if (rows != static_cast<LRESULT>(fixture.texts().size()))
        state.SkipWithError("the list did not get every listed type");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Goal_EventListFill_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_EventListFill_Reference(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the list view did not start");
        return;
    }
    const HWND list = fixture.list();
    for (auto _ : state) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        int value = 0;
        for (const std::string& text : fixture.texts()) {
            ListViewItemRecord item{};
            item.value = value++;
            item.height = kRowHeight;
            item.flags = LISTVIEW_ROW_CHECK_ZONE;
            const LRESULT row =
                SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
            ListViewSubItemRecord cell{};
            cell.text = const_cast<char*>(text.c_str());
            cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
            SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&cell));
        }
    }
}
BENCHMARK(BM_Goal_EventListFill_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
