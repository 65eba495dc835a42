// The toolkit (support/gui_fixture.h) with one main window of this thread
// that records the commands it receives.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/dc.h"
#include "ov/gui.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/surface.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "support/golden.h"
#include "support/gui_fixture.h"

namespace controls_test {

struct Command {
    HWND control;
    int id;
    int code;
};

// Commands the main window received, in order.
inline std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

inline LRESULT MainProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_COMMAND) {
        Commands().push_back(Command{static_cast<HWND>(lParam), static_cast<int>(wParam & 0xFFFF),
                                     static_cast<int>((wParam >> 16) & 0xFFFF)});
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

inline constexpr RECT kMainRect = {100, 80, 740, 600};
inline constexpr DWORD kMainBackground = 0x2E2823; // a page's background

class ControlsTest : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "";
        info.MainWindowProc = MainProc;
        info.lx = kMainRect.left;
        info.ty = kMainRect.top;
        info.rx = kMainRect.right;
        info.by = kMainRect.bottom;
        info.iBkColor = RGB2Pixel(HDC_SCREEN, 0x23, 0x28, 0x2E);
        main_ = CreateMainWindow(&info);
        ASSERT_NE(main_, HWND_INVALID);
        Pump();
        Commands().clear();
    }
    void TearDown() override {
        if (IsMainWindow(main_) && DestroyMainWindow(main_)) MainWindowThreadCleanup(main_);
        GuiTest::TearDown();
        Commands().clear();
    }

    HWND Make(const char* cls, const char* caption, DWORD style, int id, RECT rc, DWORD exStyle = 0,
              uintptr_t addData = 0) {
        const HWND h =
            CreateWindowEx(cls, caption, WSTYLE_VISIBLE | style, exStyle, id, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, main_, addData);
        Pump();
        return h;
    }

    // Handles what the input and the calls so far lead to.
    void Pump() { Settle(); }

    // The notification codes a control sent since the last call.
    std::vector<int> CodesOf(HWND control) {
        Pump();
        std::vector<int> out;
        for (const auto& c : Commands())
            if (c.control == control) out.push_back(c.code);
        Commands().clear();
        return out;
    }

    // The codes of the commands received since the last call, after a pump.
    std::vector<int> TakeCodes() {
        Pump();
        std::vector<int> out;
        for (const Command& c : Commands())
            out.push_back(c.code);
        Commands().clear();
        return out;
    }

    // A rectangle of the main window's client area against its golden image,
    // once what was asked for has been drawn.
    void CompareGolden(const char* name, RECT rc) {
        Pump();
        const POINT at = ScreenPoint(rc.left, rc.top);
        ov_test::ExpectMatchesGolden(
            name, ScreenSurface,
            RECT{at.x, at.y, at.x + rc.right - rc.left, at.y + rc.bottom - rc.top});
    }

    // Screen point of a point in the main window's client area.
    POINT ScreenPoint(int x, int y) {
        ClientToScreen(main_, &x, &y);
        return POINT{x, y};
    }

    static void Push(SDL_Event ev) { ov_test::InjectEvent(ev); }

    // Pointer input at points of the main window's client area.
    void MoveTo(int x, int y) {
        const POINT p = ScreenPoint(x, y);
        MovePointer(p.x, p.y);
    }
    void Button(bool down, int x, int y) {
        const POINT p = ScreenPoint(x, y);
        PressButton(down, p.x, p.y);
    }
    void Key(bool down, SDL_Scancode code) { PressKey(down, code); }

    // A pixel of the screen as 0x00RRGGBB.
    static uint32_t ScreenRGB(int x, int y) {
        uint8_t r, g, b;
        GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }
    // A rectangle of the screen (screen coordinates) as 0x00RRGGBB pixels.
    static std::vector<uint32_t> Capture(RECT rc) {
        std::vector<uint32_t> out;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                out.push_back(ScreenRGB(x, y));
        return out;
    }

    HWND main_ = HWND_INVALID;
};

// A combo box's field text, its edit and its drop-down child (the time
// spinner, else the list box).
inline std::string ComboFieldText(HWND combo) {
    char buf[128] = {};
    SendMessage(combo, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
    return buf;
}
inline HWND ComboEditOf(HWND combo) {
    HWND edit = 0;
    SendMessage(combo, COMBO_GET_CHILDREN, reinterpret_cast<WPARAM>(&edit), 0);
    return edit;
}
inline HWND ComboDropOf(HWND combo) {
    HWND drop = 0;
    SendMessage(combo, COMBO_GET_CHILDREN, 0, reinterpret_cast<LPARAM>(&drop));
    return drop;
}

} // namespace controls_test
