// System resources: stock bitmaps of the current display, the system bitmaps
// and icons, element colours, extra colours and metrics with their relative
// forms, the windows' own values, and the start-up codes of broken copies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <sstream>
#include <string>

#include "support/etc_fixture.h"
#include "gui/gdi/device_context.h"
#include "base/config.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/system_resources.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/pixelformat.h"
#include "ov/region.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "support/screen_fixture.h"
#include "support/test_windows.h"

namespace {

// Builds configuration text, writes it to a temporary file and checks what the resource loaders
// make of it. Edit changes one key of a working configuration, UseConfig makes the result current,
// and a loader then fills global tables of bitmaps, icons, colours or metrics. As those tables
// outlive a test, the fixtures and tests put back what they changed. The last fixture takes the
// same kind of broken text through the whole start-up and compares the returned codes.
std::string Section(const std::string& name, const std::string& body) {
    return "[" + name + "]\n" + body;
}

// Replaces the value of key inside [section], or removes the line (nullptr).
std::string Edit(const std::string& text, const std::string& section, const std::string& key,
                 const char* value) {
    // Works line by line and remembers the section it is in, because the same key may occur in
    // several sections. When the key is not found the text comes back with its values unchanged.
    std::istringstream in(text);
    std::string line, out, current;
    while (std::getline(in, line)) {
        // The test for an empty line must come first, since line[0] is then no section mark. For
        // "[iconinfo]" the name is the part between the brackets.
        if (!line.empty() && line[0] == '[') current = line.substr(1, line.find(']') - 1);
        // The prefix must begin at column 0 and include the equals sign, so that "bitmap1" does
        // not also match "bitmap10=".
        if (current == section && line.rfind(key + "=", 0) == 0) {
            // Skipping the output drops the whole line, which to a loader is a missing key and not
            // an empty value.
            if (!value) continue;
            line = key + "=" + value;
        }
        out += line + "\n";
    }
    return out;
}

// Returns the raw pixel in the bitmap's own format, for comparison with a colour key. The point
// must lie inside the bitmap. The value starts at 0 because a 2 or 3 byte pixel fills only part of
// it; with 3 bytes per pixel, (2, 1) starts at pitch + 6.
uint32_t PixelAt(const Bitmap& b, int x, int y) {
    uint32_t v = 0;
    memcpy(&v, b.bits + y * b.pitch + x * b.bytes_per_pixel, b.bytes_per_pixel);
    return v;
}

// A screen and the DC machinery, and a configuration of the test's choosing.
class SysResTest : public ov_test::OnScreen<etc_test::PoolsTest> {
  protected:
    // The path and display are saved before ResolveConfigPaths runs, so that teardown returns to
    // the state found on entry. A fatal failure in the base set-up would otherwise return only
    // from there, hence the wrapper that stops this one too.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnScreen::SetUp());
        savedPath_ = ETCFILEPATH;
        savedDisplay_ = CurrentDisplayIndex;
        ASSERT_TRUE(ResolveConfigPaths());
        // The full text of the build's configuration serves as the working original from which
        // tests make broken copies.
        real_ = etc_test::ReadFile(ETCFILEPATH);
    }
    // Puts back the globals while the base fixture's screen still exists; the base teardown comes
    // last.
    void TearDown() override {
        CurrentDisplayIndex = savedDisplay_;
        FreeSystemBitmapsAndIcons();
        // The handle may already be null, since a test can unload the configuration itself.
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        hOvEtc = nullptr;
        snprintf(ETCFILEPATH, kEtcPathMax, "%s", savedPath_.c_str());
        OnScreen::TearDown();
    }
    // Replaces the configuration the loaders read through hOvEtc. The former one is unloaded
    // first, so a test can call this repeatedly; ETCFILEPATH is left alone. Bitmaps already loaded
    // are not dropped by the change.
    void UseConfig(const std::string& text) {
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        etc_test::WriteFile(dir_.File("look.cfg"), text);
        hOvEtc = LoadEtcFile(dir_.File("look.cfg").c_str());
        ASSERT_NE(hOvEtc, nullptr);
    }
    // Stock bitmaps are drawn from the build's tree.
    static std::string BitmapInfo(const std::string& keys) {
        return Section("bitmapinfo",
                       "bitmappath=" + std::string(GetResourceRoot()) + "bmp/\n" + keys);
    }

    std::string savedPath_;
    std::string real_;
    int savedDisplay_ = 0;
};

TEST_F(SysResTest, StockNamesAreExactAndEachIsLoadedOnce) {
    UseConfig(BitmapInfo("caption=stock/caption.png\ncorners=stock/corners.png\n"));
    // Upper case, an empty name and a trailing blank all miss: there is no folding or trimming of
    // names.
    for (const char* bad : {"Caption", "", "nosuch", "caption "})
        EXPECT_EQ(GetStockBitmap(bad, -1, -1), nullptr) << bad;
    EXPECT_EQ(GetStockBitmap(nullptr, -1, -1), nullptr);

    Bitmap* caption = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->width, 30u);
    EXPECT_EQ(caption->height, 32u);
    // Once loaded the configuration is not read again.
    UnloadEtcFile(hOvEtc);
    hOvEtc = nullptr;
    // With no open configuration and a path to an absent file, nothing can be looked up any more.
    // The same pointer for "caption" therefore comes from the table, and the null for "corners"
    // proves that the configuration is really out of reach.
    snprintf(ETCFILEPATH, kEtcPathMax, "%s", dir_.File("missing.cfg").c_str());
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);
    EXPECT_EQ(GetStockBitmap("corners", -1, -1), nullptr);
    // The auxiliary display has a table (and a configuration) of its own.
    CurrentDisplayIndex = AuxDisplayIndex;
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), nullptr);
    CurrentDisplayIndex = MainDisplayIndex;
    // Switching displays does not disturb the main table: the same bitmap is found again.
    EXPECT_EQ(GetStockBitmap("caption", -1, -1), caption);
}

TEST_F(SysResTest, NoneGivesAnEmptyBitmapThatIsLookedUpAgain) {
    // The value "none" is a success with a bitmap of width 0, not a null. Unlike a loaded picture
    // it does not settle the entry, so the second configuration takes effect and gives the width
    // 30.
    UseConfig(BitmapInfo("caption=none\n"));
    Bitmap* b = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 0u);
    UseConfig(BitmapInfo("caption=stock/caption.png\n"));
    b = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 30u);
}

TEST_F(SysResTest, TheKeyColourIsThePixelAskedForInsideTheBitmap) {
    UseConfig(BitmapInfo("bitmap0=system/caption_buttons.png\nbroken=system/none.png\n"));
    struct Case {
        int x, y;
        // The picture is 80 x 20, so (79, 19) is its last pixel. A point outside still loads the
        // bitmap and merely leaves it without a key.
        bool keyed;
    } cases[] = {{-1, -1, false}, {0, 0, true}, {79, 19, true}, {80, 0, false}, {0, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Bitmap b{};
        ASSERT_EQ(LoadSystemBitmapEx(&b, "bitmap0", c.x, c.y), 1);
        EXPECT_EQ((b.type & BITMAP_COLOR_KEY) != 0, c.keyed);
        if (c.keyed) {
            EXPECT_EQ(b.color_key, PixelAt(b, c.x, c.y));
        }
        // Each load fills a fresh bitmap that the caller owns and has to unload.
        UnloadBitmap(&b);
    }
    Bitmap b{};
    // A key that is absent, a key that names an absent file and a null destination all give 0.
    EXPECT_EQ(LoadSystemBitmapEx(&b, "missing", -1, -1), 0);
    EXPECT_EQ(LoadSystemBitmapEx(&b, "broken", -1, -1), 0);
    EXPECT_EQ(LoadSystemBitmapEx(nullptr, "bitmap0", -1, -1), 0);
}

// The generated pictures keep the cells the controls cut them into.
TEST_F(SysResTest, EveryStockBitmapLoadsWithItsCellLayout) {
    UseConfig(real_);
    // The metrics are needed at the end, where the size of the corners is compared with the border
    // width.
    ASSERT_EQ(LoadMainWindowMetrics(), 1);
    // Goes through the table by index, so a stock name added later is covered without a change
    // here.
    for (int i = 0; i < STOCK_BITMAP_COUNT; ++i) {
        const Bitmap* b = GetStockBitmap(StockBitmapName(i), -1, -1);
        ASSERT_NE(b, nullptr) << StockBitmapName(i);
        EXPECT_GT(b->width * b->height, 0u) << StockBitmapName(i);
    }
    // A control finds a cell by dividing the picture evenly, so a remainder would shift or cut its
    // cells. The caption, 30 wide in 3 columns, gives cells of 10.
    struct Cells {
        const char* name;
        int columns, rows;
    } cells[] = {
        {"caption", 3, 1},
        {"winextra_caption", 3, 1},
        {"pushbutton", 3, 1},
        {"pushbutton_hilite", 3, 1},
        {"framebutton", 3, 1},
        {"framebutton_hilite", 3, 1},
        {"framebutton_disable", 3, 1},
        {"zaduv_menu", 3, 1},
        {"edit_bk", 3, 1},
        {"edit_bk_dis", 3, 1},
        {"ed", 3, 1},
        {"trackbar", 3, 1},
        {"trackbarsel", 3, 1},
        {"trackbarsel_dis", 3, 1},
        {"timebar_bk", 3, 1},
        {"listv_head", 3, 1},
        {"propsheet_h_light", 3, 1},
        {"propsheet_h_dark", 3, 1},
        {"slider_h", 3, 1},
        {"slider_h_bk", 3, 1},
        {"slider_v", 1, 3},
        {"slider_v_bk", 1, 3},
        {"trackbar_vbg", 1, 3},
        {"checkbox", 2, 2},
        {"radiobutton", 2, 3},
        {"onoff", 2, 2},
        {"onoffSel", 2, 1},
        {"onoff3state", 3, 3},
        {"button_arrow", 3, 2},
        {"checkmark", 3, 1},
        {"spinbox_horz", 4, 1},
        {"spinbox_vert", 1, 4},
        {"spin_updown_arrow", 1, 4},
        {"leftrightarrow", 2, 1},
        {"downarrow", 1, 2},
        {"editcorner", 2, 2},
        {"editcorner_dis", 2, 2},
        {"corners", 2, 2},
    };
    for (const Cells& c : cells) {
        SCOPED_TRACE(c.name);
        const Bitmap* b = GetStockBitmap(c.name, -1, -1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width % c.columns, 0u);
        EXPECT_EQ(b->height % c.rows, 0u);
    }
    const Bitmap* checkmark = GetStockBitmap("checkmark", -1, -1);
    EXPECT_EQ(checkmark->width, 33u); // three 11 x 11 marks
    EXPECT_EQ(checkmark->height, 11u);
    const Bitmap* button = GetStockBitmap("button", -1, -1);
    EXPECT_EQ(button->width, 48u); // the three-state cell is at (32, 0)
    EXPECT_EQ(button->height, 16u);
    const Bitmap* corners = GetStockBitmap("corners", -1, -1);
    // Two columns of corners, each as wide as the border, make the picture twice the border.
    // Changing that metric without redrawing the picture fails here.
    EXPECT_EQ(int(corners->width), 2 * WinMainMetrics[2]); // quarters of "border"
}

TEST_F(SysResTest, SystemBitmapsAndIconsFromTheirSections) {
    UseConfig(real_);
    for (int round = 0; round < 2; ++round) { // a second load replaces the first
        ASSERT_EQ(LoadSystemBitmapsAndIcons(), 1);
        // The table is filled again in each round, so the reference is taken after the load.
        const Bitmap& buttons = SystemBitmap[0];
        EXPECT_EQ(buttons.width % 4, 0u);
        EXPECT_NE(buttons.type & BITMAP_COLOR_KEY, 0);
        // The first system bitmap is loaded with its top left pixel as key colour, so that pixel
        // must belong to the background.
        EXPECT_EQ(buttons.color_key, PixelAt(buttons, 0, 0));
        EXPECT_EQ(SystemBitmap[1].width % 4, 0u);  // up, down, left, right
        EXPECT_EQ(SystemBitmap[1].height % 2, 0u); // normal and disabled rows
        EXPECT_GT(SystemBitmap[7].width, 0u);      // the clear button
        for (int i = 0; i < SYSTEM_ICON_COUNT; ++i) {
            EXPECT_NE(LargeSystemIcon[i], 0u);
            EXPECT_NE(SmallSystemIcon[i], 0u);
        }
    }
    struct Case {
        const char* what;
        std::string text;
    } broken[] = {
        {"no bitmap count", Edit(real_, "bitmapinfo", "bitmapnumber", nullptr)},
        {"no bitmaps", Edit(real_, "bitmapinfo", "bitmapnumber", "0")},
        {"a missing file", Edit(real_, "bitmapinfo", "bitmap1", "system/gone.png")},
        {"no icon count", Edit(real_, "iconinfo", "iconnumber", nullptr)},
        {"a missing icon", Edit(real_, "iconinfo", "icon2", "gone.ico")},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        UseConfig(c.text);
        EXPECT_EQ(LoadSystemBitmapsAndIcons(), 0);
    }
}

TEST_F(SysResTest, ColoursArePixelsOfTheirConfiguredValues) {
    UseConfig(real_);
    ASSERT_EQ(LoadWindowElementColors(), 1);
    ASSERT_EQ(LoadExtraColors(), 1);
    // The tables hold pixels in the screen's format, not RGB values, so the expected colours are
    // converted with the same format.
    const PixelFormat* f = ScreenSurface->format;
    EXPECT_EQ(WinElementColors[16], MapRGBColor(f, 0x1E, 0x22, 0x27)); // bkc_win_normal
    EXPECT_EQ(GetWindowElementColorEx(0, 16), WinElementColors[16]);
    EXPECT_EQ(GetExtraColorEx(17), MapRGBColor(f, 0xE0, 0x52, 0x4F)); // bkc_record_alarm
    // The two getters answer differently beyond their tables: all bits set for extra colours, 0
    // for element colours.
    EXPECT_EQ(GetExtraColorEx(EXTRA_COLOR_COUNT), DWORD(-1));
    EXPECT_EQ(GetWindowElementColorEx(0, 98), 0u);

    // A bad value stops the reading there; the entries before it stay.
    const uint32_t before = WinElementColors[0];
    UseConfig(Edit(real_, "windowelementcolors", "fc_caption_hilite", "0x1000000"));
    // Entry 0 is cleared so that its return proves this load wrote it before it stopped at the bad
    // key. 0x1000000 is one more than the largest colour, 0xFFFFFF.
    WinElementColors[0] = 0;
    EXPECT_EQ(LoadWindowElementColors(), 0);
    EXPECT_EQ(WinElementColors[0], before);
    UseConfig(Edit(real_, "extracolors", "vscroll_fill_end", nullptr));
    EXPECT_EQ(LoadExtraColors(), 0);
}

TEST_F(SysResTest, MetricsMayBeRelativeToASystemFont) {
    // Two different sizes show which font a metric refers to: 16 stands for the caption font and
    // 20 for the metrics font.
    LogFont small{}, large{};
    small.size = 16;
    large.size = 20;
    LogFont* saved[2] = {g_SysLogFont[SYSFONT_CAPTION], g_SysLogFont[SYSFONT_METRICS]};
    // The table now points to locals of this test, so the saved pointers have to be put back
    // before they go out of scope.
    g_SysLogFont[SYSFONT_CAPTION] = &small;
    g_SysLogFont[SYSFONT_METRICS] = &large;
    // All metrics are 5, an absolute value, so one edited key is the only one that can depend on a
    // font.
    const std::string plain =
        Section("mainwinmetrics", "minwidth=5\nminheight=5\nborder=5\nthickframe=5\n"
                                  "thinframe=5\ncaptiony=5\niconx=5\nicony=5\nmenubary=5\n"
                                  "menubaroffx=5\nmenubaroffy=5\nmenuitemy=5\n"
                                  "intermenuitemx=5\nintermenuitemy=5\nmenuitemoffx=5\n"
                                  "menutopmargin=5\nmenubottommargin=5\nmenuleftmargin=5\n"
                                  "menurightmargin=5\nmenuitemminx=5\nmenuseparatory=5\n"
                                  "menuseparatorx=5\nsb_height=5\nsb_width=5\nsb_interx=5\n"
                                  "cxvscroll=5\ncyvscroll=5\ncxhscroll=5\ncyhscroll=5\n"
                                  "minbarlen=5\ndefbarlen=5\n");
    struct Case {
        const char* key;
        int index;
        const char* value;
        int expected;
    } cases[] = {
        {"border", 2, "+4", 20},   {"border", 2, "/0", 16},     {"border", 2, "/3", 5},
        {"border", 2, "%5", 1},    {"border", 2, "%0", 16},     {"border", 2, "*2", 32},
        {"border", 2, "-3", 13},   {"border", 2, "7", 7},       {"icony", 7, "+1", 17},
        {"menubary", 8, "+4", 24}, {"defbarlen", 30, "/2", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        UseConfig(Edit(plain, "mainwinmetrics", c.key, c.value));
        ASSERT_EQ(LoadMainWindowMetrics(), 1);
        EXPECT_EQ(WinMainMetrics[c.index], c.expected);
        // Metric 0 keeps its plain value, so the relative form did not spill over to other keys.
        EXPECT_EQ(WinMainMetrics[0], 5);
    }
    UseConfig(Edit(plain, "mainwinmetrics", "cyhscroll", nullptr));
    EXPECT_EQ(LoadMainWindowMetrics(), 0);
    g_SysLogFont[SYSFONT_CAPTION] = saved[0];
    g_SysLogFont[SYSFONT_METRICS] = saved[1];
}

// Answers 0 to every message, so no default processing takes part in the test.
LRESULT NoProc(HWND, int, WPARAM, LPARAM) {
    return 0;
}

TEST(ElementValueTest, AWindowsOwnValuesOverrideTheSystemOnesForItAlone) {
    // Declared first so that it is destroyed last, after both windows have been freed.
    ov_test::MessageLayer layer;
    const HWND a = ov_test::MakeBareMainWindow(NoProc);
    const HWND b = ov_test::MakeBareMainWindow(NoProc);
    // Saved from the tables as they are, because the test compares with these values and writes
    // them back at the end.
    const uint32_t systemColor = WinElementColors[40];
    const int systemMetric = WinMainMetrics[25];

    // Type 2 selects colours and type 1 metrics. The answer -2 means that the window has no values
    // of its own yet.
    EXPECT_EQ(GetWindowElementValue(a, 2, 40, nullptr), -2);
    // The setter returns the value in force before: the system colour the first time, then the
    // window's own.
    EXPECT_EQ(SetWindowElementColorEx(a, 40, 0x123456), systemColor);
    EXPECT_EQ(GetWindowElementColorEx(a, 40), 0x123456u);
    EXPECT_EQ(GetWindowElementColorEx(b, 40), systemColor);
    EXPECT_EQ(GetWindowElementColorEx(a, 41), WinElementColors[41]);
    EXPECT_EQ(SetWindowElementColorEx(a, 40, 0x123456), 0x123456u); // unchanged
    EXPECT_EQ(SetWindowElementColorEx(a, 40, 0x654321), 0x123456u);
    EXPECT_EQ(SetWindowElementColorEx(a, 98, 1), 0u);

    EXPECT_EQ(SetWindowElementMetricsEx(b, 25, 40), systemMetric);
    EXPECT_EQ(GetWindowElementMetricsEx(b, 25), 40);
    EXPECT_EQ(GetWindowElementMetricsEx(a, 25), systemMetric);
    // Indexes are 16-bit: 0x10019 is 25.
    EXPECT_EQ(GetWindowElementMetricsEx(b, 0x10019), 40);
    // The last metric has index 30, so 31 is refused with -1; for a colour index out of range the
    // answer was 0.
    EXPECT_EQ(GetWindowElementMetricsEx(b, 31), -1);
    EXPECT_EQ(SetWindowElementMetricsEx(b, 31, 1), -1);

    int value = 0, old = 0;
    EXPECT_EQ(GetWindowElementValue(b, 1, 25, &value), 0);
    EXPECT_EQ(value, 40);
    // Window b has its own metric 25 but no colour 25, hence -3 and not the -2 of a window without
    // values.
    EXPECT_EQ(GetWindowElementValue(b, 2, 25, &value), -3);
    EXPECT_EQ(GetWindowElementValue(HWND_INVALID, 1, 25, &value), -1);
    // The codes tell what happened: 0 for a replaced value, 2 for the same value again, 1 for a
    // first value under that index and -1 for a bad window.
    EXPECT_EQ(SetWindowElementValue(b, 1, 25, 41, &old), 0);
    EXPECT_EQ(old, 40);
    EXPECT_EQ(SetWindowElementValue(b, 1, 25, 41, &old), 2);
    EXPECT_EQ(SetWindowElementValue(b, 1, 26, 3, &old), 1);
    EXPECT_EQ(SetWindowElementValue(HWND_NULL, 1, 26, 3, &old), -1);

    // Window 0 and the desktop change the system tables.
    EXPECT_EQ(SetWindowElementMetricsEx(0, 25, 99), systemMetric);
    EXPECT_EQ(WinMainMetrics[25], 99);
    // This and the last colour call also restore the system tables, which later tests in the
    // process share.
    EXPECT_EQ(SetWindowElementMetricsEx(__ov_hwnd_desktop, 25, systemMetric), 99);
    EXPECT_EQ(SetWindowElementColorEx(0, 40, 7), systemColor);
    EXPECT_EQ(SetWindowElementColorEx(0, 40, systemColor), 7u);

    EXPECT_EQ(FreeWindowElementValues(a), 0);
    // With its own values freed the window falls back to the system colour, and it can still be
    // asked.
    EXPECT_EQ(GetWindowElementColorEx(a, 40), systemColor);
    EXPECT_EQ(FreeWindowElementValues(HWND_INVALID), -1);
    FreeWindowElementValues(b);
    ov_test::FreeBareWindow(b);
    ov_test::FreeBareWindow(a);
}

// ---- Start-up from broken copies of the build's configuration.

class BrokenCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is joined without a separator, so the resource root ends with a slash. The text
        // is read before any test moves the root.
        original_ = etc_test::ReadFile(std::string(GetResourceRoot()) + "conf/1024x768.cfg");
        ASSERT_FALSE(original_.empty());
    }
    // Passing null drops the root that UseConfig pointed at the temporary directory, so later
    // tests find the build's own tree.
    void TearDown() override { SetResourceRoot(nullptr); }
    void UseConfig(const std::string& text) {
        // From the second call on the directory exists and mkdir fails, which does no harm, so its
        // result is not checked.
        mkdir((dir_.Path() + "/conf").c_str(), 0755);
        etc_test::WriteFile(dir_.File("conf/1024x768.cfg"), text);
        // Start-up looks for its configuration below the resource root, so moving the root is
        // enough to make it read the broken copy.
        SetResourceRoot(dir_.Path().c_str());
    }
    std::string original_;
    etc_test::TempDir dir_;
};

// The code tells which stage gave up: 7 for element colours, 8 for extra colours, 10 for windows
// and menus, 16 for metrics and system bitmaps alike. The decimal 16777216 equals 0x1000000, so
// both notations are held to the same limit.
TEST_F(BrokenCopyTest, EachBrokenSectionStopsStartUpWithItsCode) {
    struct Case {
        const char* what;
        std::string text;
        int code;
    } cases[] = {
        {"element colour above 0xFFFFFF",
         Edit(original_, "windowelementcolors", "bkc_scroll_hilite", "0x1000000"), 7},
        {"element colour missing",
         Edit(original_, "windowelementcolors", "fc_mcclr_df_weekcapt", nullptr), 7},
        {"extra colour above 0xFFFFFF", Edit(original_, "extracolors", "bkc_hint", "16777216"), 8},
        {"window without its caption key", Edit(original_, "resdemo", "caption_lang0", nullptr),
         10},
        {"257 windows", Edit(original_, "menuinfo", "win_number", "257"), 10},
        {"menu background above 0xFFFFFF", Edit(original_, "menuinfo", "win_bkcolor", "0x1000000"),
         10},
        {"metric missing", Edit(original_, "mainwinmetrics", "defbarlen", nullptr), 16},
        {"system bitmap missing", Edit(original_, "bitmapinfo", "bitmap0", "system/gone.png"), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfig(c.text);
        EXPECT_EQ(InitGUI(0, nullptr), c.code);
        // Shutting down also follows a failed start, to release what the earlier stages had set up
        // before the next round starts again.
        TerminateGUI(0);
    }
    // The unchanged text in the same place must start, which shows that the codes came from the
    // edits and not from the copied location, and that the failed starts left nothing in the way.
    UseConfig(original_);
    ASSERT_EQ(InitGUI(0, nullptr), 0);
    EXPECT_GT(SystemBitmap[0].width, 0u);
    EXPECT_GT(WinMainMetrics[5], 0);
    TerminateGUI(0);
}

} // namespace
