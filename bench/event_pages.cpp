// The event area's dialog and region editor, to their presents.
//
// LinkageDialogOpen: the linkage dialog of a motion source (kind 1: its
// camera and actions tabs, the camera tab shown) opened over a hidden host
// window to its first present: the template, the sheet and both tabs' rows
// made, the working copies loaded, the dialog painted and presented. The
// reference creates as many static controls as the dialog has (counted on
// its first opening) in the hidden window, paints each one's caption into a
// memory DC, copies the dialog's rectangle to the screen and presents it
// once.
//
// GridDragMove: one move of a drag over the motion page's grid to a point
// whose x and y are both even, repainted (the view, its 60 watched cells'
// frames and the drag rectangle) and presented, with the page open in the
// camera frame on a recorder double that offers a 22 x 18 grid. The
// reference draws the same into a memory DC (the view's fill, the cells'
// frames, the drag rectangle's fill), copies the view's rectangle to the
// screen and presents it once.
//
// RuleDialogOpen: the smart detection rule dialog (every kind's rows made,
// the audio exception's shown and filled) opened over the hidden host to its
// first present, against as many statics drawn into a memory DC and the
// dialog's rectangle copied to the screen and presented once.
//
// Neither side times the way back (closing the dialog, destroying the
// reference's controls).
#include <benchmark/benchmark.h>

#include <functional>

#include "app/camera/camera_menu.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/settings_page.h"
#include "app/event/event_sources.h"
#include "app/event/motion_geometry.h"
#include "app/event/motion_page.h"
#include "app/event/vca_records.h"
#include "app/event/vca_rule_dialog.h"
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
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgStep = WMSG_USER + 1;
constexpr int kMotionEntry = 4;
// The watched cells of the grid the double offers: a block of 10 x 6.
constexpr int kFirstRow = 4, kRows = 6, kFirstColumn = 6, kColumns = 10;

std::function<void()> g_step;

// Handles everything queued for the thread (the paints of every window the
// host holds up), as a message loop of the host would.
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

HWND LastHosted(HWND host) {
    HWND last = HWND_INVALID;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        last = h;
    return last;
}

// A recorder whose channels offer a grid with a block of watched cells.
int ReadGridAbility(int, motion_ability* out) {
    *out = motion_ability{};
    out->mode = MOTION_MODE_GRID;
    out->rows_or_xmin = 18;
    out->columns_or_ymin = 22;
    return 0;
}

int ReadGridRecord(int, motion_record_reply* out) {
    *out = motion_record_reply{};
    for (int r = kFirstRow; r < kFirstRow + kRows; ++r)
        out->record.area.grid[r][0] = ((1u << kColumns) - 1) << kFirstColumn;
    return 0;
}

// The toolkit with the administrator logged in and a hidden host window.
class Toolkit {
  public:
    Toolkit() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
        g_host = host();
        ok_ = true;
    }
    bool ok() const { return ok_; }
    HWND host() const { return window_.main(); }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("host", RECT{0, 0, 1024, 768}, HostProc, 0)};
    bool ok_ = false;
};

// Runs open (a modal dialog over host); inside its loop, once it is up,
// measure(dialog) runs, then the dialog closes.
void WithDialog(HWND host, const std::function<void()>& open,
                const std::function<void(HWND)>& measure) {
    g_step = [&] {
        const HWND dialog = LastHosted(host);
        measure(dialog);
        if (IsWindow(dialog)) SendMessage(dialog, WMSG_CLOSE, 0, 0);
    };
    PostMessage(host, kMsgStep, 0, 0);
    open();
    PumpAll();
    g_step = nullptr;
}

void WithLinkageDialog(HWND host, const std::function<void(HWND)>& measure) {
    linkage_record linkage{};
    big_bit triggers{};
    linkage_parts parts;
    parts.linkage = &linkage;
    parts.triggers = &triggers;
    WithDialog(
        host, [&] { area_event().open_linkage(host, kLinkageMotion, parts); }, measure);
}

// The smart detection rule dialog of the audio exception (its richest
// rows), all fourteen kinds' rows made.
void WithRuleDialog(HWND host, const std::function<void(HWND)>& measure) {
    vca_current_kind = kVcaAudio;
    vca_current_rule = 0;
    WithDialog(
        host, [&] { ruleset_create(host); }, measure);
}

struct dialog_size {
    int controls = 0;
    RECT rect{0, 0, 0, 0};
};

dialog_size
MeasureDialog(HWND host, void (*with)(HWND, const std::function<void(HWND)>&) = WithLinkageDialog) {
    dialog_size size;
    with(host, [&](HWND dialog) {
        PumpAll();
        FlushScreenUpdates();
        size.controls = bench_toolkit::CountControls(dialog);
        GetWindowRect(dialog, &size.rect);
    });
    return size;
}

void BM_Goal_LinkageDialogOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const dialog_size size = MeasureDialog(toolkit.host()); // caches warmed
    for (auto _ : state) {
        WithLinkageDialog(toolkit.host(), [&](HWND) {
            PumpAll();
            FlushScreenUpdates();
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_LinkageDialogOpen_Toolkit)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_Goal_LinkageDialogOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const dialog_size size = MeasureDialog(toolkit.host());
    bench_toolkit::StaticReference statics(toolkit.host(), "Linkage");
    if (!statics.ok() || size.controls == 0) {
        state.SkipWithError("no dialog to draw");
        return;
    }
    for (auto _ : state)
        statics.Draw(size.controls, size.rect, &state);
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_LinkageDialogOpen_Reference)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Runs fn with the motion page's state once the camera frame opened it on
// the grid double; then closes the frame.
void WithGridPage(Toolkit& toolkit, const std::function<void(settings_page&)>& fn) {
    event_settings_source grid{};
    grid.read_motion = ReadGridRecord;
    grid.read_motion_ability = ReadGridAbility;
    set_event_settings_source(&grid);
    g_step = [&] {
        PumpAll();
        settings_page* page = settings_page_of(cameramenu_page);
        if (page) fn(*page);
        if (IsWindow(cameramenu_frame)) SendMessage(cameramenu_frame, WMSG_CLOSE, 0, 0);
    };
    PostMessage(toolkit.host(), kMsgStep, 0, 0);
    menu_area_open(kCameraArea, toolkit.host(), kMotionEntry);
    PumpAll();
    g_step = nullptr;
    set_event_settings_source(nullptr);
}

void BM_Goal_GridDragMove_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    bool ran = false;
    WithGridPage(toolkit, [&](settings_page& page) {
        const RECT v = page.view;
        const int x = v.left + 40 - v.left % 2, y = v.top + 40 - v.top % 2;
        SendMessage(page.page, WMSG_LBUTTON_DOWN, 0, MAKELPARAM(x, y));
        PumpAll();
        FlushScreenUpdates();
        int step = 0;
        for (auto _ : state) {
            step = (step + 2) % 80;
            SendMessage(page.page, WMSG_MOUSE_MOVE, 0, MAKELPARAM(x + 40 + step, y + 40 + step));
            PumpAll();
            FlushScreenUpdates();
        }
        SendMessage(page.page, WMSG_LBUTTON_UP, 0, MAKELPARAM(x, y));
        ran = true;
    });
    if (!ran) state.SkipWithError("the motion page did not open");
}
BENCHMARK(BM_Goal_GridDragMove_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_GridDragMove_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    RECT view{0, 0, 0, 0}, screen{0, 0, 0, 0};
    WithGridPage(toolkit, [&](settings_page& page) {
        view = page.view;
        screen = view;
        ClientToScreen(page.page, &screen.left, &screen.top);
        ClientToScreen(page.page, &screen.right, &screen.bottom);
    });
    bench_toolkit::StaticReference statics(toolkit.host(), "Linkage");
    if (!statics.ok() || view.right <= view.left) {
        state.SkipWithError("the motion page did not open");
        return;
    }
    motion_ability ability{};
    ReadGridAbility(1, &ability);
    const motion_space space = motion_space_of(ability, false);
    const HDC dc = statics.dc();
    int step = 0;
    for (auto _ : state) {
        step = (step + 2) % 80;
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_TRANSPARENT]);
        FillBox(dc, view.left, view.top, view.right - view.left, view.bottom - view.top);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_RED]);
        for (int r = kFirstRow; r < kFirstRow + kRows; ++r) {
            for (int c = kFirstColumn; c < kFirstColumn + kColumns; ++c) {
                const RECT cell = motion_grid_cell(space, view, c, r);
                Rectangle(dc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
            }
        }
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_GREEN]);
        FillBox(dc, view.left + 40, view.top + 40, 40 + step, 40 + step);
        bench_toolkit::ShowRect(dc, POINT{view.left, view.top}, screen);
    }
}
BENCHMARK(BM_Goal_GridDragMove_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_RuleDialogOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const dialog_size size = MeasureDialog(toolkit.host(), WithRuleDialog); // caches warmed
    for (auto _ : state) {
        WithRuleDialog(toolkit.host(), [&](HWND) {
            PumpAll();
            FlushScreenUpdates();
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_RuleDialogOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_RuleDialogOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const dialog_size size = MeasureDialog(toolkit.host(), WithRuleDialog);
    bench_toolkit::StaticReference statics(toolkit.host(), "Linkage");
    if (!statics.ok() || size.controls == 0) {
        state.SkipWithError("no dialog to draw");
        return;
    }
    for (auto _ : state)
        statics.Draw(size.controls, size.rect, &state);
    state.counters["controls"] = size.controls;
}
BENCHMARK(BM_Goal_RuleDialogOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
