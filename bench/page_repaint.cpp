// Repainting a page of 60 controls (a fill, a frame and a 10-character label
// each) on the real host window, and starting and stopping the toolkit.
//
// PageRepaint: the toolkit side invalidates the page and runs its paints
// through the message loop, with the erases, clipping, cursor protection and
// the present that puts the page on the window. The reference makes the same
// drawing calls (the page background, then each control's fill, frame and
// label) into a memory DC of the page's size, copies it to the screen and
// presents the page rectangle once on the same window: the work a page paint
// cannot avoid, drawing, the copy and one present, with nothing of the window machinery.
//
// InitTerminate: InitGUI followed by TerminateGUI against InitGUI alone (its
// TerminateGUI runs outside the timing), so the ratio is the cost of shutting
// down.
//
// DialogOpen60: a dialog of the same 60 controls over a hidden page (so that
// nothing is uncovered when it goes) is made from its template, shown,
// painted through the message loop with its presents, and destroyed. The
// desktop thread takes part (the dialog is entered, shown and removed there),
// so both sides count the process's CPU time; the real time is shown beside
// it. The reference makes the same drawing calls into a memory DC of the
// dialog's size, copies it to the screen and presents the dialog's
// rectangle once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "gui/kernel/message_queue.h"
#include "host/host_window.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kColumns = 6, kRows = 10;
constexpr int kControlW = 150, kControlH = 44;
constexpr int kStepX = 165, kStepY = 58;
constexpr RECT kPage = {12, 84, 12 + 10 + kColumns* kStepX, 84 + 10 + kRows* kStepY};
constexpr uint32_t kPageColor = 0x203040, kFillColor = 0x405060, kFrameColor = 0xC0C0C0,
                   kTextColor = 0xFFFFFF;
constexpr char kLabel[] = "Channel 01";

using bench_toolkit::EnterProgramFolder;
using bench_toolkit::Pump;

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

// The toolkit started with the cells' class registered, and a page of the
// bench thread made from info; ok() once a fixture built on it is ready.
class CellToolkit {
  public:
    explicit CellToolkit(MainWindowCreateInfo info) {
        if (!EnterProgramFolder() || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        WindowClassInfo cls{};
        cls.spClassName = "benchcell";
        cls.iBkColor = kFillColor;
        cls.WinProc = ControlProc;
        if (RegisterWindowClass(&cls)) page_ = CreateMainWindow(&info);
    }
    ~CellToolkit() {
        if (page_ != HWND_INVALID && DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        UnregisterWindowClass("benchcell");
        if (started_) TerminateGUI(0);
    }
    CellToolkit(const CellToolkit&) = delete;
    CellToolkit& operator=(const CellToolkit&) = delete;

    bool ok() const { return ok_; }
    HWND page() const { return page_; }

  protected:
    bool ok_ = false;

  private:
    bool started_ = false;
    HWND page_ = HWND_INVALID;
};

MainWindowCreateInfo PageInfo(DWORD style, RECT rc) {
    MainWindowCreateInfo info = bench_toolkit::WindowInfo("page", rc, DefaultWindowProc, style);
    info.iBkColor = kPageColor;
    return info;
}

// The page shown with its controls.
class PageFixture : public CellToolkit {
  public:
    PageFixture() : CellToolkit(PageInfo(WSTYLE_VISIBLE, kPage)) {
        if (page() == HWND_INVALID) return;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                CreateWindowEx("benchcell", "", WSTYLE_VISIBLE, 0, 100 + r * kColumns + c,
                               10 + c * kStepX, 10 + r * kStepY, kControlW, kControlH, page(), 0);
        Pump(page());
        ok_ = true;
    }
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

// The reference of both page goals: the page's background and its controls
// drawn into a memory DC of the page's size, copied to the screen and
// presented once.
void RunPageReference(benchmark::State& state, uint32_t background) {
    const int width = kPage.right - kPage.left, height = kPage.bottom - kPage.top;
    const HDC mem = CreateCompatibleDCEx(HDC_SCREEN, width, height);
    if (mem == HDC_INVALID) {
        state.SkipWithError("no memory DC");
        return;
    }
    SelectFont(mem, g_SysLogFont[1]);
    const auto draw = [&] {
        SetDCAttr(mem, DC_ATTR_BRUSH_COLOR, background);
        FillBox(mem, 0, 0, width, height);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                DrawControl(mem, 10 + c * kStepX, 10 + r * kStepY);
    };
    draw(); // the glyph cache is warm on the toolkit side too
    for (auto _ : state) {
        draw();
        bench_toolkit::ShowRect(mem, POINT{0, 0}, kPage);
    }
    DeleteMemDC(mem);
}

void BM_Goal_PageRepaint_Reference(benchmark::State& state) {
    PageFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    RunPageReference(state, kPageColor);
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

// A hidden page that hosts the dialogs (so nothing is uncovered when one
// goes), and the template of the dialog of the same controls.
class DialogFixture : public CellToolkit {
  public:
    DialogFixture() : CellToolkit(PageInfo(0, RECT{0, 0, 1024, 768})) {
        if (page() == HWND_INVALID) return;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                controls_.push_back(ControlTemplate{"benchcell", WSTYLE_VISIBLE, 10 + c * kStepX,
                                                    10 + r * kStepY, kControlW, kControlH,
                                                    100 + r * kColumns + c, "", 0, 0});
        dialog_.x = kPage.left;
        dialog_.y = kPage.top;
        dialog_.w = kPage.right - kPage.left;
        dialog_.h = kPage.bottom - kPage.top;
        dialog_.caption = "dialog";
        dialog_.controlnr = static_cast<int>(controls_.size());
        dialog_.controls = controls_.data();
        // One dialog before timing: the glyphs are cached from then on, and its
        // background colour is the one the reference fills with.
        const HWND first = Open();
        if (first == HWND_INVALID) return;
        background_ = GetWindowBkColor(first);
        DestroyMainWindowIndirect(first);
        Pump(page());
        ok_ = true;
    }

    uint32_t background() const { return background_; }

    // Makes and shows the dialog and runs its paints.
    HWND Open() {
        const HWND dialog = CreateMainWindowIndirectParam(&dialog_, page(), nullptr, 0);
        Pump(page());
        return dialog;
    }

  private:
    std::vector<ControlTemplate> controls_;
    DialogTemplate dialog_{};
    uint32_t background_ = 0;
};

void BM_Goal_DialogOpen60_Toolkit(benchmark::State& state) {
    DialogFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const uint64_t presents = ov_host::GetPresentStats().count;
    const uint64_t roundTrips = DesktopRoundTrips();
    for (auto _ : state)
        DestroyMainWindowIndirect(fixture.Open());
    state.counters["presents"] = benchmark::Counter(
        double(ov_host::GetPresentStats().count - presents), benchmark::Counter::kAvgIterations);
    state.counters["desktop_round_trips"] = benchmark::Counter(
        double(DesktopRoundTrips() - roundTrips), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Goal_DialogOpen60_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_DialogOpen60_Reference(benchmark::State& state) {
    DialogFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    RunPageReference(state, fixture.background());
}
BENCHMARK(BM_Goal_DialogOpen60_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
