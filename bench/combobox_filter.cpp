// Typing into a filter combo box of 1,000 items, one keystroke per iteration.
//
// ComboFilter: a WMSG_CHAR to the open filter field (the edit's text change,
// its notifications dispatched, the combo box filtering its list with the
// field's text: records, text copies, widths and the first match's
// selection) against a plain loop collecting the same strings' case-blind
// matches of the same text into a vector.
//
// What a person types is a name and then erases it again, so the shown list
// shrinks and grows back; paints queued by the keystroke do not run while
// timed.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

#include "ov/ctrl/combobox.h"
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
constexpr char kBackspace = 8;
// The keystrokes: "camera 12" typed, then erased one character a time.
const std::string kName = "camera 12";

std::vector<std::string> ItemTexts() {
    static const char* const kPlaces[] = {"Camera", "Door", "Garage", "Yard", "Lobby"};
    std::vector<std::string> out;
    for (int i = 0; i < kItems; ++i)
        out.push_back(std::string(kPlaces[i % 5]) + " " + std::to_string(i));
    return out;
}

// The field's text after keystroke k of the cycle.
std::string TypedAfter(size_t k) {
    const size_t cycle = 2 * kName.size();
    const size_t at = k % cycle;
    return at < kName.size() ? kName.substr(0, at + 1) : kName.substr(0, cycle - at - 1);
}

char KeyOf(size_t k) {
    const size_t at = k % (2 * kName.size());
    return at < kName.size() ? kName[at] : kBackspace;
}

// The toolkit started with one open filter combo box of the 1,000 items.
class ComboFixture {
  public:
    ComboFixture() {
        if (!window_.ok()) return;
        combo_ = CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN,
                                COMBO_EX_FILTER, 1, 10, 10, 200, 30, window_.main(), 0);
        if (combo_ == HWND_INVALID) return;
        for (const std::string& t : ItemTexts())
            if (SendMessage(combo_, COMBO_ADD_STRING, 1, reinterpret_cast<LPARAM>(t.c_str())) < 0)
                return;
        SendMessage(combo_, COMBO_GET_CHILDREN, reinterpret_cast<WPARAM>(&edit_),
                    reinterpret_cast<LPARAM>(&list_));
        // A press on the field opens the list and empties the field.
        SendMessage(combo_, WMSG_LBUTTON_DOWN, 0, (5 << 16) | 5);
        Dispatch();
        ok_ = SendMessage(combo_, COMBO_IS_DROPPED, 0, 0) == 1;
    }
    bool ok() const { return ok_; }
    HWND edit() const { return edit_; }
    HWND list() const { return list_; }

    // The notifications a keystroke queued, handled as the message loop
    // would; the loop stops at the paint, which comes once the rest is done.
    void Dispatch() const {
        MessageRecord msg;
        while (PeekMessage(&msg, window_.main(), 0, 0, 1)) {
            if (msg.message >= WMSG_FIRST_PAINT && msg.message <= WMSG_LAST_PAINT) break;
            DispatchMessage(&msg);
        }
    }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("combo", RECT{100, 100, 700, 700})};
    bool ok_ = false;
    HWND combo_ = HWND_INVALID;
    HWND edit_ = 0;
    HWND list_ = 0;
};

void BM_Goal_ComboFilter_Toolkit(benchmark::State& state) {
    ComboFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the combo box did not open");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        SendMessage(fixture.edit(), WMSG_CHAR, static_cast<WPARAM>(KeyOf(k++)), 0);
        fixture.Dispatch();
        benchmark::DoNotOptimize(SendMessage(fixture.list(), LISTBOX_GET_COUNT, 0, 0));
    }
    // The last keystroke's text must have filtered the list.
    const std::string typed = TypedAfter(k - 1);
    int want = 0;
    for (const std::string& t : ItemTexts())
        want += ContainsCaseBlind(t.c_str(), typed.c_str()) ? 1 : 0;
    if (SendMessage(fixture.list(), LISTBOX_GET_COUNT, 0, 0) != want)
        state.SkipWithError("the list was not filtered by the typed text");
}
BENCHMARK(BM_Goal_ComboFilter_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ComboFilter_Reference(benchmark::State& state) {
    const std::vector<std::string> texts = ItemTexts();
    std::vector<const char*> shown;
    shown.reserve(texts.size());
    size_t k = 0;
    for (auto _ : state) {
        const std::string typed = TypedAfter(k++);
        shown.clear();
        for (const std::string& t : texts)
            if (ContainsCaseBlind(t.c_str(), typed.c_str())) shown.push_back(t.c_str());
        benchmark::DoNotOptimize(shown.data());
        benchmark::DoNotOptimize(shown.size());
    }
}
BENCHMARK(BM_Goal_ComboFilter_Reference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
