// Opening a 30-row pop-up menu and closing it again on the real host window.
//
// PopupOpenClose: the toolkit side tracks the menu (the desktop lays it out
// in two columns, saves what lies beneath, draws the translucent body, frame
// and rows and presents them) and ends the chain (the desktop gives the area
// back and the window beneath repaints it, its paint handled here). The
// reference copies one whole 1024 x 768 32-bit frame with memcpy: a pop-up
// opened and closed should cost a small number of full-screen copies. Both
// count the CPU time of every thread of the process.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "ov/window.h"
#include "toolkit_window.h"

namespace {

constexpr int kRows = 30;
constexpr int kScreenW = 1024, kScreenH = 768;

using bench_toolkit::Pump;

// The window the pop-up opens over.
MainWindowCreateInfo OwnerInfo() {
    MainWindowCreateInfo info = bench_toolkit::WindowInfo("", RECT{40, 40, 980, 720});
    info.iBkColor = 0x3A4A5C;
    return info;
}

// The toolkit started, with a window under the pop-up and the menu built.
class MenuFixture {
  public:
    MenuFixture() {
        if (!window_.ok()) return;
        MenuItemInfo head{};
        head.typeData = const_cast<char*>("menu");
        const HMENU popup = CreatePopupMenu(&head);
        for (int i = 0; i < kRows; ++i) {
            const std::string caption = "Channel " + std::to_string(i + 1);
            MenuItemInfo row{};
            row.id = 100 + i;
            row.typeData = const_cast<char*>(caption.c_str());
            InsertMenuItem(popup, i, 1, &row);
        }
        menu_ = StripPopupHead(popup);
        Pump(owner());
        ok_ = menu_ != 0;
    }
    ~MenuFixture() {
        if (menu_) DestroyMenu(menu_);
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    bool ok() const { return ok_; }
    HWND owner() const { return window_.main(); }
    HMENU menu() const { return menu_; }

  private:
    bench_toolkit::ToolkitWindow window_{OwnerInfo()};
    bool ok_ = false;
    HMENU menu_ = 0;
};

void BM_Goal_PopupOpenClose_Toolkit(benchmark::State& state) {
    MenuFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        TrackPopupMenu(fixture.menu(), 0, 200, 120, fixture.owner());
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_POPUP_MENUS, 0, 0);
        Pump(fixture.owner());
    }
}
// The layout and drawing run on the desktop thread: the whole process's CPU
// time counts.
BENCHMARK(BM_Goal_PopupOpenClose_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_PopupOpenClose_Reference(benchmark::State& state) {
    std::vector<uint32_t> from(size_t(kScreenW) * kScreenH, 0x3A4A5C), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Goal_PopupOpenClose_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
