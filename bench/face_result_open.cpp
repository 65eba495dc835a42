// FaceResultOpen: the face result window (its picture tab with the page
// bar, transport, sample block and export row; its list tab filled with
// the first 100 of 250 results from a result source) opened over a hidden
// host window to its first present. The picture worker is not started (the
// simulated recorder's task runner starts nothing), as on the recorder
// double. The reference creates as many static controls as the window has
// (counted on its first opening) in the hidden window, paints each one's
// caption into a memory DC, copies the window's rectangle to the screen and
// presents it once.
// Neither side times the way back.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/search/face_results.h"
#include "app/search/faceresult_window.h"
#include "base/display_model.h"
#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"
#include "sim/device.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgStep = WMSG_USER + 1;
constexpr int kResults = 250;
constexpr int64_t kFirstStart = 1462060800;

std::function<void()> g_step;
HWND g_host = HWND_INVALID;

void PumpAll() {
    MessageRecord msg;
    while (PeekMessage(&msg, g_host, 0, 0, 1) && msg.message != WMSG_QUIT)
        DispatchMessage(&msg);
}

LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgStep) {
        if (g_step) g_step();
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

int Item(int index, struct result_item* out) {
    out->channel = static_cast<uint16_t>(index % 4 + 1);
    out->start = kFirstStart + 600LL * index;
    out->end = out->start + 30;
    return 0;
}
constexpr face_result_source kResultsSource{Item};

class Toolkit {
  public:
    Toolkit() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
        g_host = host();
        set_face_result_source(&kResultsSource);
        search_kind_of(MainDisplayIndex) = kSearchKindFaces;
        search_state_of(MainDisplayIndex).event_count = kResults;
        ok_ = true;
    }
    ~Toolkit() { set_face_result_source(nullptr); }
    bool ok() const { return ok_; }
    HWND host() const { return window_.main(); }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("host", RECT{0, 0, 1024, 768}, HostProc, 0)};
    bool ok_ = false;
};

// Opens the window over host; inside its loop, once it is up, measure runs,
// then the window closes.
void WithWindow(HWND host, const std::function<void(HWND)>& measure) {
    g_step = [&] {
        const HWND window = faceresult_window();
        measure(window);
        if (IsWindow(window)) SendMessage(window, WMSG_CLOSE, 0, 0);
    };
    PostMessage(host, kMsgStep, 0, 0);
    faceresult_create(host);
    PumpAll();
    g_step = nullptr;
}

struct window_size {
    int controls = 0;
    RECT rect{0, 0, 0, 0};
};

window_size Measure(HWND host) {
    window_size size;
    WithWindow(host, [&](HWND window) {
        PumpAll();
        FlushScreenUpdates();
        size.controls = bench_toolkit::CountControls(window);
        GetWindowRect(window, &size.rect);
    });
    return size;
}

void BM_Goal_FaceResultOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const window_size size = Measure(toolkit.host()); // caches warmed
    for (auto _ : state) {
        WithWindow(toolkit.host(), [&](HWND) {
            PumpAll();
            FlushScreenUpdates();
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_FaceResultOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_FaceResultOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const window_size size = Measure(toolkit.host());
    bench_toolkit::StaticReference reference(toolkit.host(), "Result");
    if (!reference.ok() || size.controls == 0) {
        state.SkipWithError("no window to draw");
        return;
    }
    for (auto _ : state)
        reference.Draw(size.controls, size.rect, &state);
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_FaceResultOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
