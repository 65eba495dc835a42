// Opening the playback screen as the main menu does, to its first present.
//
// PlaybackOpen: the toolkit side enters playback in general mode over a
// hidden host window, and inside the screen's own loop, once it is shown,
// runs its paints until the screen is presented (what a paint round leaves to
// the screen's tick is presented at once: the tick would a moment later).
// The reference creates as many static controls as the screen has (counted
// on its first opening) in a hidden window, paints each one's caption into a
// memory DC of the screen's size, copies it to the screen and presents the
// screen's rectangle once:
// the work of making, drawing and showing that many controls without any of
// the screen's own set-up. The present is the same on both sides (the screen
// covers the display, so its first present is the whole display), as in the
// other paint goals' references. Neither side times the way back: closing
// the screen (and showing what it covered) or destroying the controls.
#include <benchmark/benchmark.h>

#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "base/clock.h"
#include "base/display_model.h"
#include "gui/engine/screen_updates.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "host/host_window.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"
#include "sim/device.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgPaintAndClose = WMSG_USER + 1;
int g_controls = 0;
RECT g_screen{0, 0, 1024, 768}; // the screen's rectangle, read as it opens

using bench_toolkit::Pump;

benchmark::State* g_state = nullptr; // the toolkit side's, while it runs
uint64_t g_presentsBefore = 0;       // presents when its iteration began
uint64_t g_presentsTimed = 0;        // presents in its timed parts
uint64_t g_tripsBefore = 0;          // the same for round trips to the desktop
uint64_t g_tripsTimed = 0;
bool g_paused = false; // the toolkit side's clock stopped for the way back

// The time between two openings, on the stopped process clock: as a user
// opens the screen, long after the screen's last present. (Openings as quick
// as the machine allows would have their paints paced as a burst.)
constexpr int64_t kBetweenOpeningsMs = 100;

uint64_t Presents() {
    return ov_host::GetPresentStats().count;
}

// Presents what the paints left pending, then stops the clock for the way back.
void EndTimedPart() {
    FlushScreenUpdates();
    if (!g_state) return;
    g_presentsTimed += Presents() - g_presentsBefore;
    g_tripsTimed += DesktopRoundTrips() - g_tripsBefore;
    g_state->PauseTiming();
    g_paused = true;
}

int CountControls(HWND window) {
    int n = 0;
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        ++n;
    return n;
}

// The host's step inside the screen's loop: the screen's paints, then its close.
LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgPaintAndClose) {
        const HWND screen = get_playback_window_of(MainDisplayIndex);
        if (IsWindow(screen)) {
            g_controls = CountControls(screen);
            GetWindowRect(screen, &g_screen);
            Pump(screen);
            EndTimedPart();
            SendMessage(screen, WMSG_CLOSE, 0, 0);
        }
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

// The toolkit on the built tree with the administrator logged in and a
// hidden host window of the whole screen.
class Toolkit {
  public:
    Toolkit() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        reset_playback_states();
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
        ok_ = Open(); // the pictures and glyphs are cached from then on
    }
    bool ok() const { return ok_; }
    HWND host() const { return window_.main(); }

    // Enters playback from the main menu and leaves it once painted.
    bool Open() {
        const int d = MainDisplayIndex;
        playback_init_state(d, -1);
        playback_set_mode(d, kModeGeneral);
        playback_set_entry_source(d, kPlaybackFromMainMenu);
        PostMessage(host(), kMsgPaintAndClose, 0, 0);
        playback_open(host());
        Pump(host());
        FlushScreenUpdates();
        return get_playback_window_of(d) == HWND_INVALID && g_controls > 0;
    }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("host", RECT{0, 0, 1024, 768}, HostProc, 0)};
    bool ok_ = false;
};

void BM_Goal_PlaybackOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("the playback screen did not open");
        return;
    }
    g_state = &state;
    g_presentsTimed = 0;
    g_tripsTimed = 0;
    UseManualClock();
    for (auto _ : state) {
        g_presentsBefore = Presents();
        g_tripsBefore = DesktopRoundTrips();
        const bool opened = toolkit.Open();
        AdvanceToolkitClock(kBetweenOpeningsMs);
        // A screen that did not open never stopped the clock.
        if (g_paused) state.ResumeTiming();
        g_paused = false;
        if (!opened) {
            state.SkipWithError("the playback screen did not open");
            break;
        }
    }
    UseRealClock();
    g_state = nullptr;
    state.counters["controls"] = g_controls;
    state.counters["presents"] =
        benchmark::Counter(double(g_presentsTimed), benchmark::Counter::kAvgIterations);
    state.counters["desktop_round_trips"] =
        benchmark::Counter(double(g_tripsTimed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Goal_PlaybackOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_PlaybackOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("the playback screen did not open");
        return;
    }
    bench_toolkit::StaticReference reference(toolkit.host(), "Playback");
    if (!reference.ok()) {
        state.SkipWithError("no memory DC");
        return;
    }
    const int n = g_controls;
    for (auto _ : state)
        reference.Draw(n, g_screen, &state);
    state.counters["controls"] = n;
}
BENCHMARK(BM_Goal_PlaybackOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
