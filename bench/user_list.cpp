// The user management page's list filled, one fill per iteration.
//
// UserListFill: userset_fill_list over a recorder of 32 users (the table
// read, the list emptied and every row added with its number, name, rating
// of the kept password, level, MAC address and the three action pictures),
// against filling the same list view of the same columns from a vector of
// the same row texts made once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/common/list_columns.h"
#include "app/system/users.h"
#include "ov/ctrl/listview.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"
#include "sim/user_table.h"
#include "list_texts.h"
#include "toolkit_window.h"

namespace {

// The toolkit started with one page holding the user list of the page's
// columns, and the recorder's table full: the administrator and 31 users.
class ListFixture {
  public:
    ListFixture() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        // The program's start-up hashes the administrator's password before
        // any page can open; without it the first fill of either side hashes
        // it (most of a second) and the run is timed from that one fill.
        sim_user_table_start();
        load_list_icons();
        list_ = CreateWindowEx(LISTVIEW_CLASS_NAME, "", WSTYLE_CHILD | WSTYLE_VISIBLE, 0,
                               kUserListId, 16, 16, 702, 500, page(), 0);
        if (list_ == HWND_INVALID) return;
        add_list_columns(page(), kUserListId, kUsersetSection, userset_list_columns, kUserColumns,
                         0);
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot) {
            user_record user{};
            std::snprintf(user.name, sizeof user.name, "user%02d", slot);
            user.level = static_cast<uint8_t>(slot % 2);
            user.mac[5] = static_cast<uint8_t>(slot);
            if (sim_set_user_record(slot, &user) != 0) return;
        }
        ok_ = true;
    }
    ~ListFixture() {
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
            sim_set_user_record(slot, nullptr);
    }
    ListFixture(const ListFixture&) = delete;
    ListFixture& operator=(const ListFixture&) = delete;
    bool ok() const { return ok_; }
    HWND page() const { return window_.main(); }
    HWND list() const { return list_; }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("users", RECT{254, 48, 988, 688})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

void BM_Goal_UserListFill_Toolkit(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the user list did not start");
        return;
    }
    for (auto _ : state)
        userset_fill_list(fixture.page());
    if (bench_toolkit::ListRows(fixture.list()) != SIM_USER_COUNT)
        state.SkipWithError("the list did not get 32 rows");
}
BENCHMARK(BM_Goal_UserListFill_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_UserListFill_Reference(benchmark::State& state) {
    ListFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the user list did not start");
        return;
    }
    // The rows as the page writes them, made once.
    userset_fill_list(fixture.page());
    const std::vector<char> texts =
        bench_toolkit::ReadListTexts(fixture.list(), SIM_USER_COUNT, kUserColumns);
    for (auto _ : state) {
        SendMessage(fixture.list(), LISTVIEW_DELETE_ALL, 0, 0);
        for (int r = 0; r < SIM_USER_COUNT; ++r)
            add_list_rows(fixture.list(), r, kUserColumns,
                          bench_toolkit::RowTexts(texts, r, kUserColumns));
    }
    if (bench_toolkit::ListRows(fixture.list()) != SIM_USER_COUNT)
        state.SkipWithError("the list did not get 32 rows");
}
BENCHMARK(BM_Goal_UserListFill_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
