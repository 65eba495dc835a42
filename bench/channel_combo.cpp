// Filling a channel combo box of a 256-channel recorder, one fill per
// iteration.
//
// ChannelCombo: fill_channel_combo over a recorder of 256 IP channels (a
// capability record of the benchmark's own), every channel listed: the
// combo box emptied, then 256 items named "[D1] IPCamera 1" .. appended
// through the combo box's messages. The reference writes the same item texts
// in a plain loop into a vector of strings that keeps its storage.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/common/channel_names.h"
#include "ov/ctrl/combobox.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

constexpr int kChannels = 256;
constexpr intptr_t kComboId = 7;

using bench_toolkit::EnterProgramFolder;

// A capability record of 256 IP channels in place while the fixture lives.
class ManyChannels {
  public:
    ManyChannels() {
        if (!EnterProgramFolder() || zaduv_get_dev_ability() != 0) return;
        saved_ = g_dev_ability;
        record_ = *saved_;
        record_.analog_channels = 0;
        record_.ip_channels = kChannels;
        g_dev_ability = &record_;
    }
    ~ManyChannels() {
        if (saved_) g_dev_ability = saved_;
    }
    ManyChannels(const ManyChannels&) = delete;
    ManyChannels& operator=(const ManyChannels&) = delete;
    bool ok() const { return saved_ != nullptr; }

  private:
    const dev_ability* saved_ = nullptr;
    dev_ability record_{};
};

// The toolkit started with one drop-down combo box, on a 256-channel recorder.
class ComboFixture {
  public:
    ComboFixture() {
        if (!channels_.ok() || !window_.ok()) return;
        const HWND combo =
            CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN, 0,
                           kComboId, 10, 10, 300, 30, main(), 0);
        ok_ = combo != HWND_INVALID;
    }
    bool ok() const { return ok_; }
    HWND main() const { return window_.main(); }

  private:
    ManyChannels channels_; // before the toolkit starts, after it ends
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("channels", RECT{100, 100, 600, 400})};
    bool ok_ = false;
};

void BM_Goal_ChannelCombo_Toolkit(benchmark::State& state) {
    ComboFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the combo box did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            fill_channel_combo(fixture.main(), kComboId, kChannelKindAllChannels));
    }
    const HWND combo = GetDlgItem(fixture.main(), kComboId);
    if (SendMessage(combo, COMBO_GET_COUNT, 0, 0) != kChannels)
        state.SkipWithError("the combo box did not get every channel");
}
BENCHMARK(BM_Goal_ChannelCombo_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ChannelCombo_Reference(benchmark::State& state) {
    std::vector<std::string> items;
    items.reserve(kChannels);
    char text[kChannelItemTextMax + 1];
    for (auto _ : state) {
        items.clear();
        for (int c = 1; c <= kChannels; ++c) {
            snprintf(text, sizeof text, "[D%d] %s %d", c, "IPCamera", c);
            items.emplace_back(text);
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_Goal_ChannelCombo_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
