// The toolkit (support/gui_fixture.h) with one main window of this thread
// that owns the pop-up menus. The owner records the menu messages it
// receives, in order.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ov/dc.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "ov/video.h"
#include "ov/window.h"
#include "support/gui_fixture.h"

namespace menus_test {

struct Received {
    int message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// What the owner's procedure does on a right-button release (the live view
// rebuilds its menu there); null: nothing.
inline void (*&OnRightRelease())() {
    static void (*hook)() = nullptr;
    return hook;
}

inline bool Recorded(int message) {
    switch (message) {
        case WMSG_COMMAND:
        case WMSG_SYS_COMMAND:
        case WMSG_END_TRACK_MENU:
        case WMSG_MENU_POPUP_ENDED:
        case WMSG_INIT_MENU_POPUP:
        case WMSG_KEY_DOWN:
            return true;
        default:
            return false;
    }
}

inline LRESULT OwnerProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (Recorded(message)) {
        Log().push_back(Received{message, wParam, lParam});
        if (message != WMSG_KEY_DOWN) return 0;
    }
    if (message == WMSG_RBUTTON_UP && OnRightRelease()) OnRightRelease()();
    return DefaultWindowProc(window, message, wParam, lParam);
}

inline constexpr RECT kOwnerRect = {40, 40, 980, 720};

// Key codes the host hands the toolkit for these SDL scancodes.
inline constexpr WPARAM kEsc = 1, kEnter = 28, kUp = 103, kLeft = 105, kRight = 106, kDown = 108;

class MenusTest : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "";
        info.MainWindowProc = OwnerProc;
        info.lx = kOwnerRect.left;
        info.ty = kOwnerRect.top;
        info.rx = kOwnerRect.right;
        info.by = kOwnerRect.bottom;
        ConfigureOwner(&info);
        info.iBkColor = RGB2Pixel(HDC_SCREEN, 0x3A, 0x4A, 0x5C);
        owner_ = CreateMainWindow(&info);
        ASSERT_NE(owner_, HWND_INVALID);
        Pump();
        Log().clear();
    }
    void TearDown() override {
        OnRightRelease() = nullptr;
        for (HMENU m : menus_)
            DestroyMenu(m);
        if (IsMainWindow(owner_) && DestroyMainWindow(owner_)) MainWindowThreadCleanup(owner_);
        GuiTest::TearDown();
        Log().clear();
    }

    // A fixture may give the owner a caption, a frame, a menu bar, another place.
    virtual void ConfigureOwner(MainWindowCreateInfo*) {}

    // Handles what the input and the calls so far lead to.
    void Pump() { Settle(); }

    static MenuItemInfo Text(const char* caption, int id, UINT state = 0, HMENU sub = 0) {
        MenuItemInfo info{};
        info.type = MENU_TYPE_TEXT;
        info.state = state;
        info.id = id;
        info.subMenu = sub;
        info.typeData = const_cast<char*>(caption);
        return info;
    }
    static MenuItemInfo Separator() {
        MenuItemInfo info{};
        info.type = MENU_TYPE_SEPARATOR;
        return info;
    }
    // A bare list of rows (as the application makes its sub-menus), kept for
    // the tear-down unless the test frees it.
    HMENU List(const std::vector<MenuItemInfo>& rows, UINT firstType = MENU_TYPE_TEXT) {
        MenuItemInfo head = Text("head", 0);
        head.type = firstType;
        const HMENU popup = CreatePopupMenu(&head);
        for (const MenuItemInfo& r : rows)
            EXPECT_EQ(InsertMenuItem(popup, 1 << 20, 1, &r), MENU_OK);
        const HMENU list = StripPopupHead(popup);
        menus_.push_back(list);
        return list;
    }
    HMENU Numbered(int count, int firstId = 100) {
        std::vector<MenuItemInfo> rows;
        names_.reserve(names_.size() + count);
        for (int i = 0; i < count; ++i) {
            names_.push_back("Row " + std::to_string(i + 1));
            rows.push_back(Text(names_.back().c_str(), firstId + i));
        }
        return List(rows);
    }
    void Forget(HMENU menu) { std::erase(menus_, menu); }

    std::vector<int> Messages(bool withKeys = false) const {
        std::vector<int> out;
        for (const Received& r : Log())
            if (withKeys || r.message != WMSG_KEY_DOWN) out.push_back(r.message);
        return out;
    }
    std::vector<int> Commands() const {
        std::vector<int> out;
        for (const Received& r : Log())
            if (r.message == WMSG_COMMAND) out.push_back(static_cast<int>(r.wParam));
        return out;
    }

    // Input in screen coordinates.
    static void Push(SDL_Event ev) { ov_test::InjectEvent(ev); }
    void MoveTo(int x, int y) { MovePointer(x, y); }
    void Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, bool pump = true) {
        ov_test::InjectButton(down, x, y, button);
        if (pump) Pump();
    }
    // Apart enough that the toolkit sees separate clicks, not a double click.
    void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { ClickAt(x, y, button); }
    void Key(SDL_Scancode code) { TypeKey(code); }

    HWND owner_ = HWND_INVALID;
    std::vector<HMENU> menus_;
    std::vector<std::string> names_;
};

} // namespace menus_test
