// The whole input road with the toolkit started: SDL events injected into the
// host window reach a main window through the event thread, the desktop and
// the window's message loop with TranslateMessage.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "ov/cursor.h"
#include "ov/gui.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "support/test_windows.h"

namespace {

struct Got {
    int message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Got> g_got;

bool Wanted(int message) {
    return message == WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET ||
           message == WMSG_LBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET || message == WMSG_KEY_DOWN ||
           message == WMSG_KEY_UP || message == WMSG_CHAR;
}

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (Wanted(message)) {
        g_got.push_back(Got{message, wParam, lParam});
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

void Push(SDL_Event ev) {
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
}

TEST(InputRoad, ClicksAndTypingReachTheWindowUnderThePointer) {
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    EXPECT_NE(GetSystemCursor(IDC_WAIT), 0u);
    MainWindowCreateInfo info = ov_test::MainWindowInfo({50, 50, 400, 300}, Proc, "input");
    const HWND window = CreateMainWindow(&info);
    ASSERT_NE(window, HWND_INVALID);

    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = 100;
    ev.motion.y = 120;
    Push(ev);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        ev = SDL_Event{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 100;
        ev.button.y = 120;
        Push(ev);
    }
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        ev = SDL_Event{};
        ev.type = type;
        ev.key.keysym.scancode = SDL_SCANCODE_A;
        Push(ev);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MessageRecord msg;
    while (g_got.size() < 5 && std::chrono::steady_clock::now() < deadline) {
        if (!PeekMessage(&msg, window, 0, 0, 1)) {
            SDL_Delay(5);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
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
    TerminateGUI(0);
}

} // namespace
