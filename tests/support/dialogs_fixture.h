// The toolkit (support/gui_fixture.h) with one main window of this thread
// that owns the dialogs. A modal dialog runs its loop on the test's thread,
// so what a test does while a box is open is a script: steps posted to the
// dialog and run from inside its loop, one message each.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/gui_fixture.h"
#include "support/image_files.h"

namespace dialogs_test {

constexpr int kRunStep = WMSG_USER + 0x77;

// Steps still to run, in order; each runs when the step message it posted arrives.
inline std::deque<std::function<void()>>& Steps() {
    static std::deque<std::function<void()>> steps;
    return steps;
}

// Posts the next step to window (the open dialog, or any window of the thread).
inline void PostNextStep(HWND window) {
    if (!Steps().empty()) PostMessage(window, kRunStep, 0, 0);
}

// Runs one step when its message arrives; true when the message was one.
inline bool RunStep(HWND window, int message) {
    if (message != kRunStep || Steps().empty()) return false;
    auto step = std::move(Steps().front());
    Steps().pop_front();
    step();
    if (IsWindow(window)) PostNextStep(window);
    return true;
}

inline LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (RunStep(window, message)) return 0;
    return DefaultWindowProc(window, message, wParam, lParam);
}

class DialogsTest : public ov_test::GuiTest {
  protected:
    void SetUp() override {
        CurrentDisplayIndex = MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
        GuiTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        host_ = MakeHost(RECT{40, 40, 984, 728});
        ASSERT_NE(host_, HWND_INVALID);
        Pump();
        Steps().clear();
        SetMsgBoxState(0);
    }
    void TearDown() override {
        Steps().clear();
        Pump();
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        GuiTest::TearDown();
        sim_set_language_id(1);
        CurrentDisplayIndex = MainDisplayIndex;
    }

    static HWND MakeHost(RECT rc, HWND hosting = 0, DWORD exStyle = 0) {
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.dwExStyle = exStyle;
        info.spCaption = "";
        info.MainWindowProc = HostProc;
        info.hHosting = hosting;
        info.lx = rc.left;
        info.ty = rc.top;
        info.rx = rc.right;
        info.by = rc.bottom;
        return CreateMainWindow(&info);
    }

    // Handles what the input and the calls so far lead to.
    void Pump() { Settle(); }

    // Input that a step gives, handled once the step has returned to the
    // dialog's loop (screen coordinates).
    static void Push(SDL_Event ev) { ov_test::InjectEvent(ev); }
    static void PushKey(SDL_Scancode code) {
        ov_test::InjectKey(true, code);
        ov_test::InjectKey(false, code);
    }
    static void PushClick(int x, int y) {
        ov_test::InjectMove(x, y);
        ov_test::InjectButton(true, x, y);
        ov_test::InjectButton(false, x, y);
    }

    // Starts the toolkit again on a recorder set to a language (1 English,
    // 2 Chinese): the Chinese fonts are loaded only by a start in Chinese.
    void RestartIn(int languageId) {
        Pump();
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        ASSERT_EQ(sim_set_language_id(languageId), 0);
        RestartToolkit();
        ASSERT_FALSE(HasFatalFailure());
        host_ = MakeHost(RECT{40, 40, 984, 728});
        ASSERT_NE(host_, HWND_INVALID);
        Pump();
    }

    // A rectangle of the screen as a picture.
    static ov_test::RgbImage CaptureScreen(RECT rc) {
        ov_test::RgbImage image(rc.right - rc.left, rc.bottom - rc.top);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint8_t r = 0, g = 0, b = 0;
                GetPixelRGB(HDC_SCREEN, rc.left + x, rc.top + y, &r, &g, &b);
                image.Set(x, y, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
            }
        return image;
    }
    // Kept among the build's artifacts as <name>.png.
    static void SaveScreenshot(const std::string& name, const ov_test::RgbImage& image) {
        const std::string path = ov_test::ArtifactDir("screens") + "/" + name + ".png";
        EXPECT_TRUE(ov_test::WriteFileBytes(path, ov_test::Png(image))) << path;
        printf("screenshot: %s\n", path.c_str());
    }

    HWND host_ = HWND_INVALID;
};

} // namespace dialogs_test
