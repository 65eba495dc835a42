// Toolkit start-up and shut-down: the whole sequence, its failure codes from
// broken configuration copies, the no-GUI branch and repeated runs.
#include <gtest/gtest.h>
#include <pthread.h>
#include <semaphore.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/etc_fixture.h"
#include "base/config.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "ov/etcfile.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"
#include "ov/paint.h"
#include "gui/kernel/display_state.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "support/test_windows.h"

namespace {

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

HWND MakeWindow(RECT rc) {
    MainWindowCreateInfo info = ov_test::MainWindowInfo(rc, Proc, "start-up");
    return CreateMainWindow(&info);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Removes every line that starts with `key=` inside [section].
std::string WithoutKey(const std::string& text, const std::string& section,
                       const std::string& key) {
    std::istringstream in(text);
    std::string line, out, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') current = line.substr(1, line.find(']') - 1);
        if (current == section && line.rfind(key + "=", 0) == 0) continue;
        out += line + "\n";
    }
    return out;
}

// Replaces the value of key inside [section].
std::string WithValue(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
    std::istringstream in(text);
    std::string line, out, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') current = line.substr(1, line.find(']') - 1);
        if (current == section && line.rfind(key + "=", 0) == 0) line = key + "=" + value;
        out += line + "\n";
    }
    return out;
}

class InitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        original_ = ReadText(std::string(GetResourceRoot()) + "conf/1024x768.cfg");
        ASSERT_FALSE(original_.empty()) << "the build's configuration is missing";
        savedAbility_ = g_dev_ability;
    }
    void TearDown() override {
        SetResourceRoot(nullptr);
        g_dev_ability = savedAbility_;
    }
    // A copy of the resource tree's configuration with the given text.
    void UseConfig(const std::string& text) {
        mkdir((dir_.Path() + "/conf").c_str(), 0755);
        etc_test::WriteFile(dir_.File("conf/1024x768.cfg"), text);
        SetResourceRoot(dir_.Path().c_str());
    }

    std::string original_;
    const dev_ability* savedAbility_ = nullptr;
    etc_test::TempDir dir_;
};

TEST_F(InitTest, StartsRunsWindowsAndShutsDownRepeatedly) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(InitGUI(0, nullptr), 0);
        EXPECT_TRUE(IsDesktopThreadRunning());
        EXPECT_NE(__ov_hwnd_desktop, HWND_NULL);
        EXPECT_EQ(g_rcScr.right, 1024);
        EXPECT_EQ(g_rcScr.bottom, 768);
        // Kept after start-up: later look-ups read it, not the file.
        EXPECT_NE(hOvEtc, nullptr);
        EXPECT_NE(__ov_def_proc[0], nullptr);

        const HWND a = MakeWindow({0, 0, 200, 200});
        const HWND b = MakeWindow({100, 100, 300, 300});
        ASSERT_NE(a, HWND_INVALID);
        ASSERT_NE(b, HWND_INVALID);
        EXPECT_EQ(GetNextMainWindow(HWND_NULL), b);
        // The timer thread ticks into the desktop, which raises due timers.
        ASSERT_TRUE(SetTimer(a, 1, 1));
        MessageRecord msg;
        do {
            ASSERT_TRUE(GetMessage(&msg, a));
            DispatchMessage(&msg);
        } while (msg.message != WMSG_TIMER);
        EXPECT_EQ(msg.hwnd, a);
        ASSERT_TRUE(DestroyMainWindow(a)); // takes b with it
        MainWindowThreadCleanup(a);

        TerminateGUI(0);
        EXPECT_FALSE(IsDesktopThreadRunning());
        EXPECT_TRUE(DesktopEndedByQuitMessage());
        EXPECT_EQ(__ov_hwnd_desktop, HWND_NULL);
        EXPECT_EQ(hOvEtc, nullptr);
    }
}

struct Closer {
    sem_t created;
    HWND window = HWND_INVALID;
};

void* CloseOnRequest(void* arg) {
    auto* c = static_cast<Closer*>(arg);
    c->window = MakeWindow({0, 0, 50, 50});
    sem_post(&c->created);
    MessageRecord msg;
    while (GetMessage(&msg, c->window)) {
        if (msg.message == WMSG_CLOSE) break;
        DispatchMessage(&msg);
    }
    DestroyMainWindow(c->window);
    MainWindowThreadCleanup(c->window);
    return nullptr;
}

TEST_F(InitTest, ShutDownWaitsForTheLastMainWindowToGo) {
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    Closer closer;
    sem_init(&closer.created, 0, 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, CloseOnRequest, &closer), 0);
    sem_wait(&closer.created);
    ASSERT_NE(closer.window, HWND_INVALID);
    ASSERT_EQ(PostMessage(closer.window, WMSG_CLOSE, 0, 0), 0);
    TerminateGUI(0);
    pthread_join(thread, nullptr);
    sem_destroy(&closer.created);
    EXPECT_FALSE(IsDesktopThreadRunning());
    EXPECT_TRUE(DesktopEndedByQuitMessage());
}

// The screen DC's font follows the output switch: system font slot 6 on the
// auxiliary display, slot 1 back on the main one.
TEST_F(InitTest, OutputSwitchSelectsTheDisplaysSystemFontIntoTheScreenDC) {
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    ASSERT_NE(g_SysLogFont[SYSFONT_WINDOW], nullptr);
    ASSERT_NE(g_SysLogFont[SYSFONT_AUX], nullptr);
    // Another system font in the screen DC before each switch shows the switch's choice.
    LogFont* other = nullptr;
    for (LogFont* f : g_SysLogFont)
        if (f && f != g_SysLogFont[SYSFONT_WINDOW] && f != g_SysLogFont[SYSFONT_AUX]) other = f;
    ASSERT_NE(other, nullptr);
    OutputSwitchReady = 1;
    DisplayReadyFlag = 1;
    SelectFont(HDC_SCREEN, other);
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, AuxDisplayIndex);
    EXPECT_EQ(GetCurFont(HDC_SCREEN), g_SysLogFont[SYSFONT_AUX]);
    SelectFont(HDC_SCREEN, other);
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, MainDisplayIndex);
    EXPECT_EQ(GetCurFont(HDC_SCREEN), g_SysLogFont[SYSFONT_WINDOW]);
    OutputSwitchReady = 0;
    TerminateGUI(0);
}

TEST_F(InitTest, ExitGUISafelyWaitsOnlyForCodeZero) {
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    ExitGUISafely(5);
    EXPECT_FALSE(IsDesktopThreadRunning());
    EXPECT_FALSE(DesktopEndedByQuitMessage());
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    ExitGUISafely(0);
    EXPECT_FALSE(IsDesktopThreadRunning());
    EXPECT_TRUE(DesktopEndedByQuitMessage());
}

TEST_F(InitTest, BrokenConfigurationCopiesGiveTheirStepsCode) {
    struct Case {
        const char* what;
        std::string text;
        int code;
    } cases[] = {
        {"no gal_engine", WithoutKey(original_, "system", "gal_engine"), 3},
        {"empty file", "", 3},
        {"font file missing",
         WithValue(original_, "truetypefonts", "fontfile0", "/nonexistent/none.ttf"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfig(c.text);
        EXPECT_EQ(InitGUI(0, nullptr), c.code);
        EXPECT_FALSE(IsDesktopThreadRunning());
        TerminateGUI(0); // releases what the failed start-up made
    }
    // Without any configuration file at all.
    SetResourceRoot((dir_.Path() + "/missing").c_str());
    EXPECT_EQ(InitGUI(0, nullptr), 3);
    TerminateGUI(0);
    // And a sound copy starts again.
    UseConfig(original_);
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    TerminateGUI(0);
}

// The start-up runs while the host window comes up. A window that cannot be
// made fails the start-up with the screen step's code, at the latest at the
// wait for it, and everything is released: a later start succeeds. In a
// process of its own, so that the window is new.
TEST_F(InitTest, AWindowThatCannotBeMadeFailsTheStartUpAndReleasesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!freopen("/dev/null", "w", stdout)) _exit(2);
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            const int begun = BeginGUI(0, nullptr);
            const int code = begun != 0 ? begun : AwaitGUIWindow();
            if (code != 1 || IsDesktopThreadRunning()) _exit(4);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (InitGUI(0, nullptr) != 0) _exit(5);
            TerminateGUI(0);
            _exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(InitTest, WithoutAGuiOutputOnlyConfigurationAndTablesAreLoaded) {
    static dev_ability noGui{};
    noGui.gui_on = 0;
    g_dev_ability = &noGui;
    EXPECT_EQ(InitGUI(0, nullptr), 0);
    EXPECT_FALSE(IsDesktopThreadRunning());
    EXPECT_NE(hOvEtc, nullptr);
    TerminateGUI(0);
    EXPECT_EQ(hOvEtc, nullptr);

    UseConfig(WithoutKey(original_, "system", "gal_engine"));
    EXPECT_EQ(InitGUI(0, nullptr), 1);
    TerminateGUI(0);
}

} // namespace
