// The network detection page's one-second tick, over ten minutes of ticks.
//
// NetdaTick: each iteration runs 600 ticks from a fresh history: the
// interface's counters read into a rate (the older samples moved on), the
// largest of the 122 samples found, the scale stepped, and the graph drawn
// into a memory DC as the page draws it (the grid of 15 columns and 8 rows,
// the send and the receive curve of 61 points each). The reference draws
// the same grid and two polylines from point arrays made once, 600 times:
// what the tick adds to the drawing is its tables, which stay as small at
// the 600th tick as at the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "app/system/netda.h"
#include "app/system/netda_traffic.h"
#include "ov/dc.h"
#include "ov/gui.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace {

constexpr int kTicks = 600;
constexpr RECT kArea{340, 318, 970, 598};
constexpr int kColumns = 15, kRows = 8;

class Canvas {
  public:
    Canvas() {
        if (chdir(OV_RES_ROOT "/../../bin") != 0 || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        dc_ = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
    }
    ~Canvas() {
        if (dc_ != HDC_INVALID) DeleteMemDC(dc_);
        if (started_) TerminateGUI(0);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool ok() const { return started_ && dc_ != HDC_INVALID; }
    HDC dc() const { return dc_; }

  private:
    bool started_ = false;
    HDC dc_ = HDC_INVALID;
};

// The counters after tick t: a receive rate that swells and a steady send.
netda_counters Reading(int t) {
    const double swell = 40000.0 + 30000.0 * std::sin(t / 7.0);
    return {static_cast<uint64_t>(t) * 5000u + static_cast<uint64_t>(swell / 8.0),
            static_cast<uint64_t>(t) * 1500u};
}

void BM_Goal_NetdaTick_Toolkit(benchmark::State& state) {
    Canvas canvas;
    if (!canvas.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    auto traffic = std::make_unique<netda_traffic>();
    for (auto _ : state) {
        *traffic = netda_traffic{};
        traffic->area = kArea;
        traffic->history[0].shown = true;
        netda_history& h = traffic->history[0];
        for (int t = 0; t < kTicks; ++t) {
            netda_take_counters(h, Reading(t), {t, 0}, {t + 1, 0});
            traffic->scale = netda_step_scale(traffic->scale, netda_largest_sample(h));
            netda_draw_lines(canvas.dc(), traffic->area);
            netda_draw_curves(canvas.dc(), *traffic);
        }
        benchmark::DoNotOptimize(traffic->scale);
    }
    state.counters["ticks"] = kTicks;
}
BENCHMARK(BM_Goal_NetdaTick_Toolkit)->Unit(benchmark::kMillisecond);

void BM_Goal_NetdaTick_Reference(benchmark::State& state) {
    Canvas canvas;
    if (!canvas.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const HDC dc = canvas.dc();
    const int width = kArea.right - kArea.left, height = kArea.bottom - kArea.top;
    std::array<int, kNetdaSamples> xs{}, sendYs{}, receiveYs{};
    for (int i = 0; i < kNetdaSamples; ++i) {
        xs[i] = kArea.left + (width * 60 - i * width) / 60;
        sendYs[i] = kArea.bottom - height / 4;
        receiveYs[i] = kArea.bottom - static_cast<int>(height * (0.5 + 0.4 * std::sin(i / 7.0)));
    }
    const auto polyline = [dc, &xs](const std::array<int, kNetdaSamples>& ys) {
        MoveTo(dc, xs[0], ys[0]);
        for (int i = 1; i < kNetdaSamples; ++i)
            LineTo(dc, xs[i], ys[i]);
    };
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t) {
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
            for (int k = 0; k < kColumns; ++k) {
                MoveTo(dc, kArea.left + k * (width / kColumns), kArea.top);
                LineTo(dc, kArea.left + k * (width / kColumns), kArea.bottom);
            }
            for (int j = 1; j <= kRows; ++j) {
                MoveTo(dc, kArea.left, kArea.top + j * (height / kRows));
                LineTo(dc, kArea.right, kArea.top + j * (height / kRows));
            }
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GREEN]);
            polyline(sendYs);
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_YELLOW]);
            polyline(receiveYs);
        }
        benchmark::DoNotOptimize(xs.data());
    }
    state.counters["ticks"] = kTicks;
}
BENCHMARK(BM_Goal_NetdaTick_Reference)->Unit(benchmark::kMillisecond);

} // namespace
