// Repainting a page of 60 controls (a fill, a frame and a 10-character label
// each) on the real host window, and starting and stopping the toolkit.
//
// PageRepaint: the toolkit side invalidates the page and runs its paints
// through the message loop, with the erases, clipping, cursor protection and
// the present that puts the page on the window. The reference makes the same
// drawing calls (the page background, then each control's fill, frame and
// label) into a memory DC of the page's size and presents the page rectangle
// once on the same window: the work a page paint cannot avoid, drawing plus
// one present, with nothing of the window machinery.
//
// InitTerminate: InitGUI followed by TerminateGUI against InitGUI alone (its
// TerminateGUI runs outside the timing), so the ratio is the cost of shutting
// down.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "host/host_window.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

constexpr int kColumns = 6, kRows = 10;
constexpr int kControlW = 150, kControlH = 44;
constexpr int kStepX = 165, kStepY = 58;
constexpr RECT kPage = {12, 84, 12 + 10 + kColumns* kStepX, 84 + 10 + kRows* kStepY};
constexpr uint32_t kPageColor = 0x203040, kFillColor = 0x405060, kFrameColor = 0xC0C0C0,
                   kTextColor = 0xFFFFFF;
constexpr char kLabel[] = "Channel 01";

// Start-up needs the program's working folder: the tree's paths are relative.
bool EnterProgramFolder() {
    static const bool entered = chdir(OV_RES_ROOT "/../../bin") == 0;
    return entered;
}

// The first starts of a process also make the host window and load what
// stays loaded: both sides of InitTerminate start twice before timing.
bool WarmUp() {
    if (!EnterProgramFolder()) return false;
    // The second start still pays for caches the first one only began.
    for (int round = 0; round < 2; ++round) {
        const int code = InitGUI(0, nullptr);
        TerminateGUI(0);
        if (code != 0) return false;
    }
    return true;
}

void DrawControl(HDC dc, int x, int y) {
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, kFillColor);
    FillBox(dc, x, y, kControlW, kControlH);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, kFrameColor);
    Rectangle(dc, x, y, x + kControlW - 1, y + kControlH - 1);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, kTextColor);
    TextOut(dc, x + 10, y + 14, kLabel);
}

LRESULT ControlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) {
        const HDC dc = BeginPaint(window);
        DrawControl(dc, 0, 0);
        EndPaint(window, dc);
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

void Pump(HWND window) {
    MessageRecord msg;
    while (PeekMessage(&msg, window, 0, 0, 1) && msg.message != WMSG_QUIT)
        DispatchMessage(&msg);
}

// The toolkit started, with the page and its controls on the bench thread.
class PageFixture {
  public:
    PageFixture() {
        if (!EnterProgramFolder() || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        WindowClassInfo cls{};
        cls.spClassName = "benchcell";
        cls.iBkColor = kFillColor;
        cls.WinProc = ControlProc;
        if (!RegisterWindowClass(&cls)) return;
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "page";
        info.MainWindowProc = DefaultWindowProc;
        info.lx = kPage.left;
        info.ty = kPage.top;
        info.rx = kPage.right;
        info.by = kPage.bottom;
        info.iBkColor = kPageColor;
        page_ = CreateMainWindow(&info);
        if (page_ == HWND_INVALID) return;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                CreateWindowEx("benchcell", "", WSTYLE_VISIBLE, 0, 100 + r * kColumns + c,
                               10 + c * kStepX, 10 + r * kStepY, kControlW, kControlH, page_, 0);
        Pump(page_);
        ok_ = true;
    }
    ~PageFixture() {
        if (page_ != HWND_INVALID && DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        UnregisterWindowClass("benchcell");
        if (started_) TerminateGUI(0);
    }
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    bool ok() const { return ok_; }
    HWND page() const { return page_; }

  private:
    bool started_ = false;
    bool ok_ = false;
    HWND page_ = HWND_INVALID;
};

void BM_Goal_PageRepaint_Toolkit(benchmark::State& state) {
    PageFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const uint64_t before = ov_host::GetPresentStats().count;
    for (auto _ : state) {
        InvalidateRect(fixture.page(), nullptr, TRUE);
        Pump(fixture.page());
    }
    state.counters["presents"] = benchmark::Counter(
        double(ov_host::GetPresentStats().count - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Goal_PageRepaint_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_PageRepaint_Reference(benchmark::State& state) {
    PageFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const int width = kPage.right - kPage.left, height = kPage.bottom - kPage.top;
    const HDC mem = CreateCompatibleDCEx(HDC_SCREEN, width, height);
    if (mem == HDC_INVALID) {
        state.SkipWithError("no memory DC");
        return;
    }
    SelectFont(mem, g_SysLogFont[1]);
    const ov_host::Rect whole{kPage.left, kPage.top, width, height};
    const auto draw = [&] {
        SetDCAttr(mem, DC_ATTR_BRUSH_COLOR, kPageColor);
        FillBox(mem, 0, 0, width, height);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                DrawControl(mem, 10 + c * kStepX, 10 + r * kStepY);
    };
    draw(); // the glyph cache is warm on the toolkit side too
    for (auto _ : state) {
        draw();
        ov_host::Present(&whole, 1);
    }
    DeleteMemDC(mem);
}
BENCHMARK(BM_Goal_PageRepaint_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_InitTerminate_Toolkit(benchmark::State& state) {
    if (!WarmUp()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        const int code = InitGUI(0, nullptr);
        TerminateGUI(0);
        if (code != 0) {
            state.SkipWithError("InitGUI failed");
            break;
        }
    }
}
BENCHMARK(BM_Goal_InitTerminate_Toolkit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->MeasureProcessCPUTime();

void BM_Goal_InitTerminate_Reference(benchmark::State& state) {
    if (!WarmUp()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        const int code = InitGUI(0, nullptr);
        state.PauseTiming();
        TerminateGUI(0);
        state.ResumeTiming();
        if (code != 0) {
            state.SkipWithError("InitGUI failed");
            break;
        }
    }
}
BENCHMARK(BM_Goal_InitTerminate_Reference)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->MeasureProcessCPUTime();

} // namespace
