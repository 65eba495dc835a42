// Start-up registration of the control classes: the fixed order, the class
// words, look-ups that ignore case, and the start-up failure when a stock
// bitmap the controls need is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gui/kernel/class_registry.h"
#include "gui/controls/control_table.h"
#include "base/config.h"
#include "ov/cursor.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "support/gui_fixture.h"

namespace {

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowProc(window, message, wParam, lParam);
}

TEST(ControlStartUp, TheTableKeepsTheFixedOrder) {
    size_t count = 0;
    const ControlTableRow* rows = ControlTable(&count);
    const char* order[] = {"static",        "button",     "sledit",    "progressbar", "listbox",
                           "trackbar",      "segrate",    "combobox",  "ipedit",      "combine",
                           "propsheet",     "scrollview", "container", "scrollwnd",   "spintime",
                           "monthcalendar", "ListView"};
    ASSERT_EQ(count, std::size(order));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(rows[i].name, order[i]);
        if (rows[i].descriptor) {
            EXPECT_STREQ(rows[i].descriptor->name, order[i]);
        }
    }
}

using StartedControls = ov_test::GuiTest;

TEST_F(StartedControls, ClassesAreRegisteredWithTheirWordsAndFoundInAnyCase) {
    struct Case {
        const char* name;
        WNDPROC proc;
        int cursor;
    } cases[] = {{"static", StaticCtrlProc, IDC_ARROW},
                 {"button", ButtonCtrlProc, IDC_ARROW},
                 {"sledit", SLEditCtrlProc, IDC_IBEAM},
                 {"progressbar", ProgressBarCtrlProc, IDC_ARROW},
                 {"trackbar", TrackBarCtrlProc, IDC_ARROW}};
    for (const Case& c : cases) {
        const ControlClassRecord* r = FindControlClass(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->name[0], toupper(c.name[0]));
        EXPECT_EQ(r->proc, c.proc);
        EXPECT_EQ(r->cursor, GetSystemCursor(c.cursor));
        EXPECT_EQ(r->bkPixel, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
        EXPECT_EQ(r->style, 0u);
        EXPECT_EQ(r->exStyle, 0u);
    }
    // The registry answers through the desktop now: a second registration fails.
    WindowClassInfo again{};
    again.spClassName = "Static";
    again.WinProc = Proc;
    EXPECT_FALSE(RegisterWindowClass(&again));

    MainWindowCreateInfo info{};
    info.dwStyle = WSTYLE_VISIBLE;
    info.spCaption = "";
    info.MainWindowProc = Proc;
    info.rx = 200;
    info.by = 100;
    const HWND main = CreateMainWindow(&info);
    ASSERT_NE(main, HWND_INVALID);
    for (const char* name : {"STATIC", "Static", "sTaTiC"}) {
        const HWND s = CreateWindowEx(name, "x", WSTYLE_VISIBLE, 0, 1, 0, 0, 50, 20, main, 0);
        ASSERT_NE(s, HWND_INVALID) << name;
        EXPECT_STREQ(GetClassName(s), "Static");
        DestroyWindow(s);
    }
    EXPECT_EQ(CreateWindowEx("nosuchclass", "", 0, 0, 1, 0, 0, 50, 20, main, 0), HWND_INVALID)
        << "a name no class was registered under makes no window";
    ASSERT_TRUE(DestroyMainWindow(main));
    MainWindowThreadCleanup(main);
}

TEST(ControlStartUp, AMissingCheckmarkFailsTheControlClassStep) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/ov_controls_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path copy = fs::path(pattern) / "zaduvRes";
    // Copy the built resource tree, links (the fonts) kept as links.
    fs::copy(GetResourceRoot(), copy,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The tree names its own files relative to bin/: find the bitmap by name.
    size_t removed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        if (entry.path().filename() == "checkmark.png") removed += fs::remove(entry.path());
    ASSERT_EQ(removed, 1u);
    // Point the copy's configuration at its own bitmaps.
    const fs::path config = copy / "conf" / "1024x768.cfg";
    std::string text;
    {
        std::ifstream in(config);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::string key = "bitmappath=";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, key + (copy / "bmp").string() + "/");
    std::ofstream(config) << text;
    SetResourceRoot((copy.string() + "/").c_str());
    EXPECT_EQ(InitGUI(0, nullptr), 14);
    // The failed start-up took down what it had made, the classes registered
    // before the list box among them; shutting down again finds nothing.
    EXPECT_EQ(FindControlClass("static"), nullptr);
    EXPECT_EQ(FindControlClass("button"), nullptr);
    EXPECT_EQ(ScreenSurface, nullptr);
    TerminateGUI(0);
    SetResourceRoot(nullptr);
    fs::remove_all(pattern);
}

} // namespace
