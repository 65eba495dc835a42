// The camera area's region editor, to its present.
//
// TamperGridRepaint: one repaint of the tamper page's view in grid mode
// with every cell of its 22 x 18 grid set (each cell filled and framed),
// presented, with the page open in the camera frame on a recorder double
// that offers the grid. The reference draws the same into a memory DC (the
// view's fill, every cell's fill and frame), copies the view's rectangle to
// the screen and presents it once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>

#include "app/camera/area_editor.h"
#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/channel_records.h"
#include "app/camera/tamperset_page.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgStep = WMSG_USER + 1;
constexpr int kTamperEntry = 6;
constexpr int kRows = 18, kColumns = 22;

// Set by WithGridPage for one run and called from HostProc when kMsgStep arrives.
std::function<void()> g_step;
HWND g_host = HWND_INVALID;

// Dispatches what is queued, including messages posted meanwhile, and returns once nothing is left
// or a quit message comes.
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

// A recorder whose channels offer the grid with every cell set.
int ReadGridAbility(int, area_ability* out) {
    *out = area_ability{};
    out->mode = SIM_AREA_MODE_GRID;
    out->rows_or_min_x = kRows;
    out->cols_or_min_y = kColumns;
    return 0;
}

int ReadFullGrid(int, channel_config* out) {
    *out = channel_config{};
    // One bit per column: with 22 columns the mask is 0x3FFFFF.
    const uint32_t all = (1u << kColumns) - 1;
    // Rows lie 12 bytes apart and the mask fills the first 4, so the last row, 17, starts 204
    // bytes in; the other 8 bytes keep what the reset above gave them.
    for (int r = 0; r < kRows; ++r)
        std::memcpy(reinterpret_cast<uint8_t*>(out) + kTamperAreaOffset + r * 12, &all, sizeof all);
    return 0;
}

class Toolkit {
  public:
    // window_ is built before this body runs, so its state can be tested here; an early return
    // leaves ok_ false and g_host untouched.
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

// Runs fn with the tamper page's state once the camera frame opened it on
// the grid double; then closes the frame.
void WithGridPage(Toolkit& toolkit, const std::function<void(settings_page&)>& fn) {
    // Copies the current device tables and replaces one reader in each, so the other entries keep
    // their values. The setters get addresses of locals, which is why both are called again with
    // null before this function returns.
    camera_page_device areas = camera_pages_device();
    areas.read_area_ability = ReadGridAbility;
    set_camera_page_device(&areas);
    channel_record_device records = channel_records();
    records.read_config = ReadFullGrid;
    set_channel_record_device(&records);
    g_step = [&] {
        PumpAll();
        settings_page* page = settings_page_of(cameramenu_state.page);
        if (page) fn(*page);
        // Closed even when no page was found, so the frame does not stay open; fn then did not
        // run, which callers must check for themselves.
        if (IsWindow(cameramenu_state.frame)) SendMessage(cameramenu_state.frame, WMSG_CLOSE, 0, 0);
    };
    // Posted, not sent: the step has to run after the page is open, from whichever loop dispatches
    // it, one inside menu_area_open or the PumpAll after it.
    PostMessage(toolkit.host(), kMsgStep, 0, 0);
    menu_area_open(kCameraArea, toolkit.host(), kTamperEntry);
    PumpAll();
    // The step refers to fn, which may be gone once this returns.
    g_step = nullptr;
    set_channel_record_device(nullptr);
    set_camera_page_device(nullptr);
}

void BM_Goal_TamperGridRepaint_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    bool ran = false;
    WithGridPage(toolkit, [&](settings_page& page) {
        const RECT v = page.view;
        // Clears what opening the page left queued, so the first timed pass does not pay for it.
        PumpAll();
        FlushScreenUpdates();
        for (auto _ : state) {
            InvalidateRect(page.page, &v, FALSE);
            PumpAll();
            FlushScreenUpdates();
        }
        ran = true;
    });
    if (!ran) state.SkipWithError("the tamper page did not open");
}
// Counts the CPU time of the whole process, so work on other threads is included.
BENCHMARK(BM_Goal_TamperGridRepaint_Toolkit)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

void BM_Goal_TamperGridRepaint_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    // Both stay zero if the page does not open, and the empty view is then reported as an error
    // below.
    RECT view{0, 0, 0, 0}, screen{0, 0, 0, 0};
    WithGridPage(toolkit, [&](settings_page& page) {
        view = page.view;
        screen = view;
        ClientToScreen(page.page, &screen.left, &screen.top);
        ClientToScreen(page.page, &screen.right, &screen.bottom);
    });
    const HDC dc = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
    if (dc == HDC_INVALID || view.right <= view.left) {
        state.SkipWithError("the tamper page did not open");
        return;
    }
    // This editor draws nothing here: it gets the same view, ability and full grid as the page,
    // and grid_cell then yields the cell rectangles to fill and frame.
    const area_editor_page params{
        "videotamperset", 1, kTamperAreaOffset, {14, 14, 14, 14}, 0, 0, 0, 0, 0, false};
    area_editor editor(params);
    channel_config record{};
    ReadFullGrid(1, &record);
    area_ability ability{};
    ReadGridAbility(1, &ability);
    editor.init_view(view, false);
    editor.set_channel(ability, reinterpret_cast<uint8_t*>(&record) + kTamperAreaOffset);
    const uint32_t background = static_cast<uint32_t>(SystemInfo.menu_bkcolor);
    for (auto _ : state) {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_TRANSPARENT]);
        FillBox(dc, view.left, view.top, view.right - view.left, view.bottom - view.top);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, background);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_RED]);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const RECT cell = editor.grid_cell(r, c);
                FillBox(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
                // FillBox takes a size and Rectangle a corner: a cell from 10 to 20 is filled 10
                // wide, over 10 to 19, and framed to 19, its last pixel.
                Rectangle(dc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
            }
        }
        bench_toolkit::ShowRect(dc, POINT{view.left, view.top}, screen);
    }
    DeleteMemDC(dc);
}
BENCHMARK(BM_Goal_TamperGridRepaint_Reference)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace
