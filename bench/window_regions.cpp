// Full recomputation of the visible regions: 20 overlapping main windows and
// one top-most popup, against a reference that only resets every region to its
// window's rectangle (the floor of any recomputation).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gui/kernel/desktop_zorder.h"
#include "ov/window.h"
#include "support/test_windows.h"
#include "ov/paint.h"

namespace {

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

// The toolkit pieces and the windows, made once for every benchmark.
class Scene {
  public:
    Scene() : layer_(std::make_unique<ov_test::MessageLayer>()) {
        for (int i = 0; i < 20; ++i) {
            // A staircase of windows, each overlapping its neighbours.
            const int x = 30 * i, y = 20 * i;
            windows_.push_back(Make({x, y, x + 320, y + 240}, 0));
        }
        popup_ = Make({300, 200, 500, 500}, WEXSTYLE_TOPMOST);
    }
    ~Scene() {
        if (DestroyMainWindow(popup_)) MainWindowThreadCleanup(popup_);
        // The first window hosts the others of this thread.
        if (DestroyMainWindow(windows_.front())) MainWindowThreadCleanup(windows_.front());
    }
    std::vector<WindowRecord*> All() const {
        std::vector<WindowRecord*> out;
        for (HWND h : windows_)
            out.push_back(WindowFromHandle(h));
        out.push_back(WindowFromHandle(popup_));
        return out;
    }

  private:
    static HWND Make(RECT rc, DWORD exStyle) {
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.dwExStyle = exStyle;
        info.spCaption = "bench";
        info.MainWindowProc = Proc;
        info.lx = rc.left;
        info.ty = rc.top;
        info.rx = rc.right;
        info.by = rc.bottom;
        return CreateMainWindow(&info);
    }
    std::unique_ptr<ov_test::MessageLayer> layer_;
    std::vector<HWND> windows_;
    HWND popup_ = 0;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The desktop thread is idle in between, so the benchmark thread may run the
// recomputation the desktop would run.
void BM_FullRecalc20WindowsAndPopup(benchmark::State& state) {
    TheScene();
    for (auto _ : state)
        RecalcAllVisibleRegions();
}
BENCHMARK(BM_FullRecalc20WindowsAndPopup);

void BM_ReferenceBaseRegionsOnly(benchmark::State& state) {
    const std::vector<WindowRecord*> all = TheScene().All();
    for (auto _ : state) {
        for (WindowRecord* w : all) {
            LockClip(w->clipInfo);
            SetBaseRegion(w);
            UnlockClipWithNewAge(w->clipInfo);
        }
        benchmark::DoNotOptimize(all.front()->clipInfo->region.head);
    }
    RecalcAllVisibleRegions(); // leave the scene consistent
}
BENCHMARK(BM_ReferenceBaseRegionsOnly);

} // namespace
