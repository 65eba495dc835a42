// The whole input road with the toolkit started: SDL events injected into the
// host window reach a main window through the event thread, the desktop and
// the window's message loop with TranslateMessage.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "support/gui_fixture.h"
#include "support/test_windows.h"

namespace {

struct Got {
    int message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Got> g_got;

constexpr int kDown = WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kUp = WMSG_LBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kDouble = WMSG_LBUTTON_DBLCLK + WMSG_DESKTOP_MOUSE_OFFSET;

bool Wanted(int message) {
    return message == kDown || message == kUp || message == kDouble || message == WMSG_KEY_DOWN ||
           message == WMSG_KEY_UP || message == WMSG_CHAR;
}

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (Wanted(message)) {
        g_got.push_back(Got{message, wParam, lParam});
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

class InputRoad : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        g_got.clear();
    }
    void TearDown() override {
        if (IsMainWindow(window_) && DestroyMainWindow(window_)) MainWindowThreadCleanup(window_);
        GuiTest::TearDown();
    }
    HWND MakeWindow() {
        MainWindowCreateInfo info = ov_test::MainWindowInfo({50, 50, 400, 300}, Proc, "input");
        window_ = CreateMainWindow(&info);
        Settle();
        return window_;
    }
    // The messages the window got since the last call.
    static std::vector<int> Taken() {
        std::vector<int> out;
        for (const Got& g : g_got)
            out.push_back(g.message);
        g_got.clear();
        return out;
    }
    HWND window_ = HWND_INVALID;
};

using V = std::vector<int>;

// Two clicks at one place are a double click when the second press comes at
// most the double-click interval (300 ms) after the first, on the clock.
TEST_F(InputRoad, ASecondPressWithinTheIntervalIsADoubleClick) {
    ASSERT_NE(MakeWindow(), HWND_INVALID);
    const struct {
        int64_t apart;
        V second;
    } cases[] = {{0, {kDouble, kUp}}, {300, {kDouble, kUp}}, {301, {kDown, kUp}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        Advance(1000);
        MovePointer(100, 120);
        PressButton(true, 100, 120);
        PressButton(false, 100, 120);
        EXPECT_EQ(Taken(), (V{kDown, kUp}));
        Advance(c.apart);
        PressButton(true, 100, 120);
        PressButton(false, 100, 120);
        EXPECT_EQ(Taken(), c.second);
        MovePointer(300, 200); // away: the next case starts afresh
    }
}

// A held key repeats its key down (with the repeated bit) once the time-out
// has passed, then at the repeat rate, until it goes up.
TEST_F(InputRoad, AHeldKeyRepeatsAfterTheDelayThenAtTheRate) {
    ASSERT_NE(MakeWindow(), HWND_INVALID);
    MovePointer(100, 120);
    PressKey(true, SDL_SCANCODE_DOWN);
    ASSERT_EQ(g_got.size(), 1u);
    EXPECT_EQ(g_got[0].message, WMSG_KEY_DOWN);
    EXPECT_EQ(g_got[0].lParam & LPARAM(KS_REPEATED), 0);
    g_got.clear();
    const struct {
        int64_t after;
        size_t repeats;
    } steps[] = {{299, 0}, {1, 1}, {49, 0}, {1, 1}, {100, 2}};
    for (const auto& step : steps) {
        Advance(step.after);
        ASSERT_EQ(g_got.size(), step.repeats) << "after " << step.after;
        for (const Got& g : g_got) {
            EXPECT_EQ(g.message, WMSG_KEY_DOWN);
            EXPECT_EQ(g.lParam & LPARAM(KS_REPEATED), LPARAM(KS_REPEATED));
        }
        g_got.clear();
    }
    PressKey(false, SDL_SCANCODE_DOWN);
    EXPECT_EQ(Taken(), (V{WMSG_KEY_UP}));
    Advance(1000);
    EXPECT_TRUE(Taken().empty()) << "no repeat after the key went up";
}

TEST_F(InputRoad, ClicksAndTypingReachTheWindowUnderThePointer) {
    EXPECT_NE(GetSystemCursor(IDC_WAIT), 0u);
    MainWindowCreateInfo info = ov_test::MainWindowInfo({50, 50, 400, 300}, Proc, "input");
    const HWND window = CreateMainWindow(&info);
    ASSERT_NE(window, HWND_INVALID);

    ov_test::InjectMove(100, 120);
    ov_test::InjectButton(true, 100, 120);
    ov_test::InjectButton(false, 100, 120);
    ov_test::InjectKey(true, SDL_SCANCODE_A);
    ov_test::InjectKey(false, SDL_SCANCODE_A);
    Settle();
    ASSERT_EQ(g_got.size(), 5u);
    // Mouse messages arrive before keys read in the same round; check each kind in order.
    std::vector<Got> mouse, keys;
    for (const Got& g : g_got)
        (g.message > 200 ? mouse : keys).push_back(g);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0].message, WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET);
    EXPECT_EQ(mouse[0].lParam, LPARAM(MAKELONG(100, 120)));
    EXPECT_EQ(mouse[0].wParam & KS_LEFTBUTTON, KS_LEFTBUTTON);
    EXPECT_EQ(mouse[1].message, WMSG_LBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, WMSG_KEY_DOWN);
    EXPECT_EQ(keys[0].wParam, 30u);
    EXPECT_EQ(keys[1].message, WMSG_CHAR);
    EXPECT_EQ(keys[1].wParam, WPARAM('a'));
    EXPECT_EQ(keys[2].message, WMSG_KEY_UP);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 120);

    ASSERT_TRUE(DestroyMainWindow(window));
    MainWindowThreadCleanup(window);
}

} // namespace
