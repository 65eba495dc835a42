// Caret moves and typing at the end of a long edit.
//
// EditCaret: the toolkit side sends one Left, one Right, one typed character
// and one backspace to an edit holding 1,000 characters with its caret at the
// end, and handles what they queue (notifications, the repaint). The
// reference measures the same text by adding up its characters' advances from
// a table made once in the edit's font: the least a caret placement that
// knows the font must do.
//
// EditLength: the same four keys at the end of 1,000 characters against the
// same at the end of 20, in a field narrower than either line, so that every
// key scrolls both (in a field the short line does not fill, its keys would
// repaint one character and the long line's the whole field): what typing
// costs must not grow with the text.
#include <benchmark/benchmark.h>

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
#include "toolkit_window.h"

namespace {

constexpr int kLongText = 1000, kShortText = 20;
constexpr int kFieldWidth = 400;
// Narrower than the short text: every key scrolls either line.
constexpr int kNarrowField = 120;

using bench_toolkit::Pump;

class EditFixture {
  public:
    explicit EditFixture(int length = kLongText, int width = kFieldWidth)
        : text_(size_t(length), 'x') {
        if (!window_.ok()) return;
        edit_ = CreateWindowEx("sledit", "", WSTYLE_VISIBLE, 0, 1, 10, 10, width, 30, main(), 0);
        if (edit_ == HWND_INVALID) return;
        SendMessage(edit_, WMSG_SET_TEXT, 1, reinterpret_cast<LPARAM>(text_.c_str()));
        Pump(main());
        ok_ = true;
    }

    bool ok() const { return ok_; }
    HWND main() const { return window_.main(); }
    HWND edit() const { return edit_; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("edit", RECT{100, 100, 600, 200})};
    bool ok_ = false;
    HWND edit_ = HWND_INVALID;
};

void TypeAtTheEnd(benchmark::State& state, int length, int width = kFieldWidth) {
    EditFixture f(length, width);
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

void BM_Goal_EditCaret_Toolkit(benchmark::State& state) {
    TypeAtTheEnd(state, kLongText);
}
BENCHMARK(BM_Goal_EditCaret_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_EditCaret_Reference(benchmark::State& state) {
    EditFixture f;
    if (!f.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    // Each character's advance in the edit's font, measured once.
    const HDC dc = GetClientDC(f.edit());
    SelectFont(dc, g_SysLogFont[SYSFONT_CAPTION]);
    int advance[256] = {};
    for (int c = 0x20; c < 0x7F; ++c) {
        const char ch = static_cast<char>(c);
        SIZE size{};
        GetTextExtent(dc, &ch, 1, &size);
        advance[c] = size.cx;
    }
    SIZE whole{};
    GetTextExtent(dc, f.text().data(), static_cast<int>(f.text().size()), &whole);
    ReleaseDC(dc);
    const std::string& text = f.text();
    int width = 0;
    for (auto _ : state) {
        width = 0;
        for (const char c : text)
            width += advance[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(width);
    }
    if (width != whole.cx) state.SkipWithError("the table does not add up to the text's extent");
}
BENCHMARK(BM_Goal_EditCaret_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_EditLength_Toolkit(benchmark::State& state) {
    TypeAtTheEnd(state, kLongText, kNarrowField);
}
BENCHMARK(BM_Goal_EditLength_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_EditLength_Reference(benchmark::State& state) {
    TypeAtTheEnd(state, kShortText, kNarrowField);
}
BENCHMARK(BM_Goal_EditLength_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
