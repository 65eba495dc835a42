// Typing into a list of 1,000 items, one keystroke per iteration.
//
// ListFilter: LISTBOX_FILTER of a filter list with the text typed so far
// (each keystroke rebuilds the shown list from the full one: records, text
// copies, widths and the first match's selection) against a plain loop that
// collects the same strings' case-blind matches into a vector.
//
// ListTypeAhead: a WMSG_CHAR that jumps to the next one-character item
// after the current one against a plain loop that finds the same index in a
// vector of the same strings.
//
// The toolkit side includes the message dispatch and the invalidation a
// keystroke asks for, which erases the invalidated part of the list at once;
// the paint itself does not run while timed.
#include <benchmark/benchmark.h>
#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

#include "ov/ctrl/listbox.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "toolkit_window.h"
#include "typing_support.h"

namespace {

using bench_typing::ContainsCaseBlind;

constexpr int kItems = 1000;
// What a person types, one prefix a keystroke, then erases again.
const char* const kTyped[] = {"c",       "ca",       "cam",       "came",     "camer",   "camera",
                              "camera ", "camera 1", "camera 12", "camera 1", "camera ", "camera",
                              "d",       "do",       "doo",       "door",     ""};
// One-character items are spread through the list for type-ahead.
constexpr char kJumpKeys[] = "abcxyz";

std::vector<std::string> ItemTexts() {
    static const char* const kPlaces[] = {"Camera", "Door", "Garage", "Yard", "Lobby"};
    std::vector<std::string> out;
    for (int i = 0; i < kItems; ++i) {
        if (i % 37 == 0)
            out.emplace_back(1, kJumpKeys[(i / 37) % 6]);
        else
            out.push_back(std::string(kPlaces[i % 5]) + " " + std::to_string(i));
    }
    return out;
}

// The toolkit started with one list box of the 1,000 items.
class ListFixture {
  public:
    explicit ListFixture(DWORD style) {
        if (!window_.ok()) return;
        list_ = CreateWindowEx(LISTBOX_CLASS_NAME, "", WSTYLE_VISIBLE | style, 0, 1, 10, 10, 360,
                               440, window_.main(), 0);
        if (list_ == HWND_INVALID) return;
        for (const std::string& t : ItemTexts())
            if (SendMessage(list_, LISTBOX_ADD_STRING, 1, reinterpret_cast<LPARAM>(t.c_str())) < 0)
                return;
        ok_ = true;
    }
    bool ok() const { return ok_; }
    HWND list() const { return list_; }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("list", RECT{100, 100, 500, 600})};
    bool ok_ = false;
    HWND list_ = HWND_INVALID;
};

void BM_Goal_ListFilter_Toolkit(benchmark::State& state) {
    ListFixture fixture(LISTBOX_STYLE_FILTER);
    if (!fixture.ok()) {
        state.SkipWithError("the list did not start");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        SendMessage(fixture.list(), LISTBOX_FILTER, 0,
                    reinterpret_cast<LPARAM>(kTyped[k++ % std::size(kTyped)]));
        benchmark::DoNotOptimize(SendMessage(fixture.list(), LISTBOX_GET_COUNT, 0, 0));
    }
}
BENCHMARK(BM_Goal_ListFilter_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ListFilter_Reference(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    std::vector<const char*> shown;
    shown.reserve(texts.size());
    size_t k = 0;
    for (auto _ : state) {
        const char* typed = kTyped[k++ % std::size(kTyped)];
        shown.clear();
        for (const std::string& t : texts)
            if (ContainsCaseBlind(t.c_str(), typed)) shown.push_back(t.c_str());
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(shown.size());
    }
}
BENCHMARK(BM_Goal_ListFilter_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ListTypeAhead_Toolkit(benchmark::State& state) {
    ListFixture fixture(0);
    if (!fixture.ok()) {
        state.SkipWithError("the list did not start");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        SendMessage(fixture.list(), WMSG_CHAR, static_cast<WPARAM>(kJumpKeys[k++ % 6]), 0);
        benchmark::DoNotOptimize(SendMessage(fixture.list(), LISTBOX_GET_CARET_INDEX, 0, 0));
    }
}
BENCHMARK(BM_Goal_ListTypeAhead_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ListTypeAhead_Reference(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    int current = -1;
    size_t k = 0;
    for (auto _ : state) {
        const char c = kJumpKeys[k++ % 6];
        const int n = static_cast<int>(texts.size());
        for (int step = 1; step <= n; ++step) {
            const int i = (current + step) % n;
            if (texts[i].size() == 1 && texts[i][0] == c) {
                current = i;
                break;
            }
        }
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_Goal_ListTypeAhead_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
