// Caret moves and typing at the end of a 1,000-character edit.
//
// EditCaret: the toolkit side sends one Left, one Right, one typed character
// and one backspace to an edit holding 1,000 characters with its caret at the
// end, and handles what they queue (notifications, the repaint). Every move
// measures the text up to the caret. The reference measures the whole text
// once in the edit's font: the least a caret placement must do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "ov/ctrl/edit.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

const std::string kText(1000, 'x');

void Pump(HWND window) {
    MessageRecord msg;
    while (PeekMessage(&msg, window, 0, 0, 1) && msg.message != WMSG_QUIT)
        DispatchMessage(&msg);
}

class EditFixture {
  public:
    EditFixture() {
        if (chdir(OV_RES_ROOT "/../../bin") != 0 || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "edit";
        info.MainWindowProc = DefaultWindowProc;
        info.lx = 100;
        info.ty = 100;
        info.rx = 600;
        info.by = 200;
        main_ = CreateMainWindow(&info);
        if (main_ == HWND_INVALID) return;
        edit_ = CreateWindowEx("sledit", "", WSTYLE_VISIBLE, 0, 1, 10, 10, 400, 30, main_, 0);
        if (edit_ == HWND_INVALID) return;
        SendMessage(edit_, WMSG_SET_TEXT, 1, reinterpret_cast<LPARAM>(kText.c_str()));
        Pump(main_);
        ok_ = true;
    }
    ~EditFixture() {
        if (main_ != HWND_INVALID && DestroyMainWindow(main_)) MainWindowThreadCleanup(main_);
        if (started_) TerminateGUI(0);
    }
    EditFixture(const EditFixture&) = delete;
    EditFixture& operator=(const EditFixture&) = delete;

    bool ok() const { return ok_; }
    HWND main() const { return main_; }
    HWND edit() const { return edit_; }

  private:
    bool started_ = false;
    bool ok_ = false;
    HWND main_ = HWND_INVALID;
    HWND edit_ = HWND_INVALID;
};

void BM_Goal_EditCaret_Toolkit(benchmark::State& state) {
    EditFixture f;
    if (!f.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state) {
        SendMessage(f.edit(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
        SendMessage(f.edit(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
        SendMessage(f.edit(), WMSG_CHAR, 'y', 0);
        SendMessage(f.edit(), WMSG_CHAR, 8, 0);
        Pump(f.main());
    }
}
BENCHMARK(BM_Goal_EditCaret_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_EditCaret_Reference(benchmark::State& state) {
    EditFixture f;
    if (!f.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const HDC dc = GetClientDC(f.edit());
    SelectFont(dc, g_SysLogFont[SYSFONT_CAPTION]);
    for (auto _ : state) {
        SIZE size{};
        GetTextExtent(dc, kText.data(), static_cast<int>(kText.size()), &size);
        benchmark::DoNotOptimize(size);
    }
    ReleaseDC(dc);
}
BENCHMARK(BM_Goal_EditCaret_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
