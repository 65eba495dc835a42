// One refresh of the system information page's record status list.
//
// RecordStatusTick: the record tab's timer tick over a recorder of 4 analog
// and 64 connected IP channels (each row's nine cells written again from the
// recording, channel and resolution states, the IP rates worked out, the
// list frozen and thawed), repainted and presented once, with the page open
// in the maintenance frame. The reference writes the same texts into the
// same list view's rows from a vector made once, under one freeze and thaw,
// repainted and presented the same way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/common/channel_names.h"
#include "app/common/list_columns.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/system/system.h"
#include "app/system/systeminfo.h"
#include "base/display_model.h"
#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgStep = WMSG_USER + 1;
constexpr int kAnalog = 4;
constexpr int kIp = 64;
constexpr int kCells = 9;
constexpr int kRecordTab = 2;
constexpr int kSysinfoEntry = 0;

std::function<void()> g_step;
uint64_t g_counter = 0;
dev_ability g_ability{};

LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgStep) {
        if (g_step) g_step();
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

// A recorder whose every channel records, the IP streams growing at each
// read.
int ReadChannel(int, channel_state* out) {
    *out = channel_state{};
    out->enabled = 1;
    snprintf(out->name, sizeof out->name, "Camera");
    return 0;
}
int ReadRecord(int channel, record_stream_answer* out) {
    *out = record_stream_answer{};
    record_stream_state& r = out->state;
    r.recording = 1;
    r.stream_type = 1;
    r.bit_rate = 23;
    r.current_rate = 2000;
    r.frame_rate = 8;
    r.byte_counter = channel > kAnalog ? (g_counter += 250000) : 0;
    return 0;
}
int ReadResolution(int, channel_resolution* out) {
    *out = channel_resolution{};
    snprintf(out->text, sizeof out->text, "1920x1080");
    return 0;
}
int EveryIpChannel(big_bit* out) {
    big_bit_zero(out);
    for (int i = 0; i < kIp; ++i)
        big_bit_set(out, static_cast<uint32_t>(i));
    return 0;
}
const status_source kRecorder{nullptr, ReadChannel, ReadRecord, ReadResolution};

class Toolkit {
  public:
    Toolkit() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
        g_ability = *g_dev_ability;
        g_ability.analog_channels = kAnalog;
        g_ability.ip_channels = kIp;
        saved_ = g_dev_ability;
        g_dev_ability = &g_ability;
        set_status_source(&kRecorder);
        set_ip_channel_set_source(EveryIpChannel);
        ok_ = true;
    }
    ~Toolkit() {
        if (!ok_) return;
        set_status_source(nullptr);
        set_ip_channel_set_source(nullptr);
        g_dev_ability = saved_;
    }
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;
    bool ok() const { return ok_; }
    HWND main() const { return window_.main(); }

    // Runs fn with the record tab shown in the open maintenance frame.
    void WithRecordTab(const std::function<void(HWND tab)>& fn) {
        g_step = [&] {
            bench_toolkit::Pump(window_.main());
            const HWND page = maintenancemenu_state.page;
            const HWND sheet = GetDlgItem(page, kPageSheetId);
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, kRecordTab, 0);
            bench_toolkit::Pump(window_.main());
            const auto tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, kRecordTab, 0));
            if (IsWindow(tab)) fn(tab);
            if (IsWindow(maintenancemenu_state.frame))
                SendMessage(maintenancemenu_state.frame, WMSG_CLOSE, 0, 0);
        };
        PostMessage(window_.main(), kMsgStep, 0, 0);
        menu_area_open(kMaintenanceArea, window_.main(), kSysinfoEntry);
        bench_toolkit::Pump(window_.main());
        g_step = nullptr;
    }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("host", RECT{0, 0, 1024, 768}, HostProc, 0)};
    const dev_ability* saved_ = nullptr;
    bool ok_ = false;
};

// The refresh's repaint painted and presented. Messages are taken through
// the main window: a message loop runs on a main window, never on a tab.
void Settle(const Toolkit& toolkit) {
    bench_toolkit::Pump(toolkit.main());
    FlushScreenUpdates();
}

// Presents per refresh since first: each refresh must show its repaint.
void CountPresents(benchmark::State& state, uint64_t first) {
    state.counters["presents"] =
        benchmark::Counter(static_cast<double>(ov_host::GetPresentStats().count - first),
                           benchmark::Counter::kAvgIterations);
}

void BM_Goal_RecordStatusTick_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    bool ran = false;
    toolkit.WithRecordTab([&](HWND tab) {
        Settle(toolkit);
        const uint64_t first = ov_host::GetPresentStats().count;
        for (auto _ : state) {
            SendMessage(tab, WMSG_TIMER, kRecordStatusTimer, 0);
            Settle(toolkit);
        }
        CountPresents(state, first);
        state.counters["rows"] = static_cast<double>(
            SendDlgItemMessage(tab, kRecordListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        ran = true;
    });
    if (!ran) state.SkipWithError("the record tab did not open");
}
BENCHMARK(BM_Goal_RecordStatusTick_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_RecordStatusTick_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    bool ran = false;
    toolkit.WithRecordTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kRecordListId);
        const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        // The texts the page wrote, copied out once.
        std::vector<std::string> texts;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCells; ++c) {
                char text[kListCellTextSize] = {};
                ListViewSubItemRecord cell{};
                cell.row = r;
                cell.column = c;
                cell.text = text;
                cell.textLength = sizeof text;
                SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
                texts.emplace_back(text);
            }
        Settle(toolkit);
        const uint64_t first = ov_host::GetPresentStats().count;
        for (auto _ : state) {
            SendMessage(list, LISTVIEW_FREEZE, 0, 0);
            for (int r = 0; r < rows; ++r) {
                const LRESULT row =
                    SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(r), 0);
                for (int c = 0; c < kCells; ++c) {
                    ListViewSubItemRecord cell{};
                    cell.column = c;
                    cell.text =
                        const_cast<char*>(texts[static_cast<size_t>(r * kCells + c)].c_str());
                    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
                    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                                reinterpret_cast<LPARAM>(&cell));
                }
            }
            SendMessage(list, LISTVIEW_THAW, 0, 0);
            Settle(toolkit);
        }
        CountPresents(state, first);
        state.counters["rows"] = rows;
        ran = rows > 0;
    });
    if (!ran) state.SkipWithError("the record tab did not open");
}
BENCHMARK(BM_Goal_RecordStatusTick_Reference)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace
