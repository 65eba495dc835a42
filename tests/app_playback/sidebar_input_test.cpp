// The general page's channel list under the pointer and the keys, as an
// operator uses it right after entering playback: a click on a row or on its
// box selects and checks it, Up and Down move the selection, and Enter then
// checks or unchecks the selected row. Each input is shown at once: the list
// on the screen is what a whole repaint of it draws.
#include <string>
#include <vector>

#include "app/playback/sidebar.h"
#include "ov/ctrl/listview.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

HWND List() {
    return GetDlgItem(sidebar_page_of(MainDisplayIndex), kIdSidebarList);
}

// The list's place on the screen.
RECT ListOnScreen() {
    RECT rc{};
    GetClientRect(List(), &rc);
    ClientToScreen(List(), &rc.left, &rc.top);
    ClientToScreen(List(), &rc.right, &rc.bottom);
    return rc;
}

// The channel (row value + 1) of the selected row, 0 without one.
int Selected() {
    int value = -1;
    const LRESULT row =
        SendMessage(List(), LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    return row ? value + 1 : 0;
}

std::vector<int> Checked() {
    std::vector<int> out;
    const auto rows = static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    for (int r = 0; r < rows; ++r)
        if (SendMessage(List(), LISTVIEW_GET_CHECK, r, 0) == 1)
            out.push_back(static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_VALUE, r, 0)) + 1);
    return out;
}

// The height of the list's rows (they are equal).
int RowHeight() {
    ListViewItemRecord row{};
    row.value = 0; // the row number asked for
    return SendMessage(List(), LISTVIEW_GET_ITEM, 0, reinterpret_cast<LPARAM>(&row)) == 0
               ? row.height
               : 0;
}

// Where a click goes: on the row's text or on its check box.
enum class Spot { kText, kBox };

struct Input {
    enum Kind { kClick, kKey } kind;
    int row = 0; // for a click, counted from 0
    Spot spot = Spot::kText;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
};

Input Click(int row, Spot spot) {
    return Input{Input::kClick, row, spot};
}
Input Press(SDL_Scancode key) {
    return Input{Input::kKey, 0, Spot::kText, key};
}

// Closes the box a key opened over the screen, so that a key the list
// should have taken fails its step instead of waiting in the box.
constexpr int kCloseBox = WMSG_USER + 0x79;
WNDPROC g_hostProc = nullptr;
bool g_boxClosed = false;

// The input as the host window gets it, apart from the last one (no double
// click), brought to rest.
void Give(HWND host, const Input& in) {
    ASSERT_TRUE(ov_test::Advance(ov_test::SingleClickGapMs()));
    if (in.kind == Input::kKey) {
        ov_test::InjectKey(true, in.key);
        ov_test::InjectKey(false, in.key);
        ASSERT_TRUE(ov_test::SettleOthers());
        g_boxClosed = false;
        PostMessage(host, kCloseBox, 0, 0);
    } else {
        const RECT rc = ListOnScreen();
        const int x = rc.left + (in.spot == Spot::kBox ? 12 : 80);
        const int y = rc.top + SCROLLVIEW_MARGIN + in.row * RowHeight() + RowHeight() / 2;
        ov_test::InjectMove(x, y);
        ov_test::InjectButton(true, x, y);
        ov_test::InjectButton(false, x, y);
    }
    ASSERT_TRUE(ov_test::Settle());
}

class SidebarInputTest : public PlaybackTest {
  protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        g_hostProc = SetWindowCallbackProc(host_, [](HWND w, int m, WPARAM wp, LPARAM lp) {
            if (m != kCloseBox) return g_hostProc(w, m, wp, lp);
            g_boxClosed = CloseBox().shown;
            return LRESULT{0};
        });
    }
    // The list's pixels as shown, and as a whole repaint draws them.
    static void ExpectShownAsRepainted(const std::string& what) {
        const RECT rc = ListOnScreen();
        const ov_test::RgbImage shown = CaptureScreen(rc);
        InvalidateRect(List(), nullptr, TRUE);
        ASSERT_TRUE(ov_test::Settle());
        const ov_test::RgbImage repainted = CaptureScreen(rc);
        EXPECT_TRUE(shown.pixels == repainted.pixels) << what << ": the list shows stale rows";
    }
};

// Rows 0..2 are A1..A3; the first row is selected at entry and none is
// checked. The playback key, which plays at once, first reports that nothing
// plays here.
TEST_F(SidebarInputTest, ClicksAndKeysSelectAndCheckTheChannels) {
    struct Step {
        const char* what;
        Input input;
        int selected;
        std::vector<int> checked;
    };
    struct Case {
        const char* name;
        int source; // where playback was entered from
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"clicks from the main menu",
         kPlaybackFromMainMenu,
         {{"a row's text", Click(1, Spot::kText), 2, {2}},
          {"another row's box", Click(2, Spot::kBox), 3, {2, 3}},
          {"a checked row's box", Click(1, Spot::kBox), 2, {3}}}},
        {"keys from all-day playback",
         kPlaybackFromPopUpMenu,
         {{"Down", Press(SDL_SCANCODE_DOWN), 2, {}},
          {"Down", Press(SDL_SCANCODE_DOWN), 3, {}},
          {"Up", Press(SDL_SCANCODE_UP), 2, {}},
          {"Enter checks", Press(SDL_SCANCODE_RETURN), 2, {2}},
          {"Down", Press(SDL_SCANCODE_DOWN), 3, {2}},
          {"Enter checks", Press(SDL_SCANCODE_RETURN), 3, {2, 3}},
          {"Up", Press(SDL_SCANCODE_UP), 2, {2, 3}},
          {"Enter unchecks", Press(SDL_SCANCODE_RETURN), 2, {3}}}},
        {"a click, then keys, from the playback key",
         kPlaybackFromShortcut,
         {{"a row's text", Click(0, Spot::kText), 1, {1}},
          {"Down", Press(SDL_SCANCODE_DOWN), 2, {1}},
          {"Enter checks", Press(SDL_SCANCODE_RETURN), 2, {1, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int d = MainDisplayIndex;
        set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
        set_idle_close_allowed(d, 0);
        playback_init_state(d, -1);
        playback_set_mode(d, kModeGeneral);
        playback_set_entry_source(d, c.source);
        std::vector<std::function<void()>> steps;
        // The playback key plays at once, which fails here: its box first.
        if (c.source == kPlaybackFromShortcut)
            steps.push_back([] { EXPECT_TRUE(CloseBox().shown); });
        steps.push_back([] {
            EXPECT_EQ(Selected(), 1);
            EXPECT_TRUE(Checked().empty());
        });
        for (const Step& s : c.steps)
            steps.push_back([this, &s] {
                SCOPED_TRACE(s.what);
                Give(host_, s.input);
                EXPECT_FALSE(g_boxClosed) << "a box opened";
                EXPECT_EQ(Selected(), s.selected);
                EXPECT_EQ(Checked(), s.checked);
                ExpectShownAsRepainted(s.what);
            });
        Run(steps, [this] { return playback_open(host_); });
    }
}

// Until Up, Down or a click give the list the focus, Enter stays the
// screen's: with nothing playing it plays again, which the simulated
// recorder refuses in a box; the list is left as it was.
TEST_F(SidebarInputTest, EnterIsTheScreensUntilTheListHasTheFocus) {
    Box box;
    RunFromMenu(kModeGeneral, {[] {
                                   PostNextStep(Screen()); // runs inside the box
                                   ov_test::InjectKey(true, SDL_SCANCODE_RETURN);
                                   ov_test::InjectKey(false, SDL_SCANCODE_RETURN);
                                   ASSERT_TRUE(ov_test::SettleOthers());
                               },
                               [&box] { box = CloseBox(); },
                               [] {
                                   EXPECT_EQ(Selected(), 1);
                                   EXPECT_TRUE(Checked().empty());
                               }});
    EXPECT_TRUE(box.shown);
}

} // namespace
} // namespace playback_test
