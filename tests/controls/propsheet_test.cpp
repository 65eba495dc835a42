// The property sheet: which page is active after adding, choosing, enabling
// and removing pages, the tab key, clicks on tabs and arrows, commands to
// the pages, pages built from templates, and the tab rows of each style.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "gui/controls/propsheet/propsheet_internal.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/font.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "support/golden.h"
#include "support/two_outputs.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

// Exercises the property sheet through its messages and checks which page is active, which pages
// are visible, how many change notifications arrive and how the result looks. The fixture creates
// a sheet, adds pages from small dialog templates and counts notifications since the last count,
// so the order of sending, counting and clearing matters. Pages share one procedure that records
// each sheet command in a static list, which is emptied after each test. A second fixture repeats
// the layout, picture and icon checks with an auxiliary display, which has to outlive the windows
// made on it.
constexpr int kSheetId = 4101;
constexpr DWORD kScroll = SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kEqualPlain = SHEET_STYLE_EQUAL_TABS | SHEET_STYLE_PLAIN_TABS;

// The pages the command test reached, in order.
std::vector<HWND>& Reached() {
    // Shared by the page procedure, which has no access to the fixture, and the tests that read
    // the list.
    static std::vector<HWND> reached;
    return reached;
}

// A page that answers sheet commands with its additional data.
LRESULT AnsweringPage(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    // The additional data decides how the sheet goes on: a page with 0 lets the command pass to
    // the next page, and a page with another value ends the round.
    if (message == WMSG_SHEET_CMD) {
        Reached().push_back(page);
        return static_cast<LRESULT>(GetWindowAdditionalData(page));
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

class PropSheetTest : public ControlsTest {
  protected:
    // The list is static and would otherwise carry window handles of this test into the next one.
    void TearDown() override {
        Reached().clear();
        ControlsTest::TearDown();
    }
    // Uses EXPECT because the function returns a value, which gtest's ASSERT macros do not allow.
    // A failed creation is reported here and the invalid handle is still returned.
    HWND MakeSheet(DWORD style, RECT rc = RECT{20, 20, 620, 320}, const char* caption = "") {
        const HWND h = Make(PROPSHEET_CLASS_NAME, caption, style, kSheetId, rc);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    // Returns the index of the new page, or -1 if the sheet refuses it. The template lives on the
    // stack, which is enough because SendMessage returns only after the sheet has handled the
    // message.
    static LRESULT AddPage(HWND sheet, const char* title, uintptr_t addData = 0,
                           const ControlTemplate* controls = nullptr, int count = 0) {
        DialogTemplate t{};
        t.caption = title;
        t.dwAddData = addData;
        t.controls = controls;
        t.controlnr = count;
        return Send(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                    reinterpret_cast<LPARAM>(&AnsweringPage));
    }
    static int Active(HWND sheet) { return static_cast<int>(Send(sheet, SHEET_GET_ACTIVE_INDEX)); }
    // Reads the visible bit of each page window in index order, so the result shows both the
    // number of pages and which of them are on display.
    static std::vector<bool> Shown(HWND sheet) {
        std::vector<bool> out;
        for (int i = 0; i < Send(sheet, SHEET_GET_PAGE_COUNT); ++i)
            out.push_back(GetWindowStyle(static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, i))) &
                          WSTYLE_VISIBLE);
        return out;
    }
    // Counts the active-page notes of this sheet id since the previous call. It pumps first to let
    // posted notes arrive and then drops all recorded commands, so a call whose result is ignored
    // serves as a reset.
    int Notes() {
        Pump();
        int n = 0;
        for (const auto& c : Commands())
            n += c.code == SHEET_NOTE_ACTIVE_CHANGED && c.id == kSheetId;
        Commands().clear();
        return n;
    }
    // Takes the rectangle in the main window's client coordinates, the ones used to create the
    // sheet, and moves it to its place on the screen with its size unchanged.
    void Compare(const char* name, RECT rc) {
        Pump();
        const POINT at = ScreenPoint(rc.left, rc.top);
        ov_test::ExpectMatchesGolden(
            name, ScreenSurface,
            RECT{at.x, at.y, at.x + rc.right - rc.left, at.y + rc.bottom - rc.top});
    }
};

TEST_F(PropSheetTest, AnEmptySheetHasNoActivePage) {
    const HWND sheet = MakeSheet(kScroll);
    EXPECT_EQ(static_cast<HWND>(Send(sheet, SHEET_GET_ACTIVE_PAGE)), HWND_INVALID);
    EXPECT_EQ(Active(sheet), -1);
    // With no page to answer, the result is 0 rather than the -1 that the index and title messages
    // give.
    EXPECT_EQ(Send(sheet, SHEET_SEND_TO_PAGES, 1, 2), 0);
    EXPECT_EQ(Send(sheet, SHEET_SET_ACTIVE_INDEX, 0), -1);
    EXPECT_EQ(Send(sheet, SHEET_GET_TITLE_LENGTH, 0), -1);
    EXPECT_EQ(Send(sheet, WMSG_GET_DLG_CODE), 7);
}

TEST_F(PropSheetTest, ActivationRulesOfTheScrollStyle) {
    const HWND sheet = MakeSheet(kScroll);
    for (const char* t : {"General", "Network", "Advanced"})
        AddPage(sheet, t);
    // The last added page is active but nothing is shown or reported.
    EXPECT_EQ(Active(sheet), 2);
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Notes(), 0);

    // The steps run in order on one sheet, and each starts from the state the one before left
    // behind. A refused step answers -1 and must change neither the active page nor the count of
    // notes.
    struct Step {
        const char* what;
        int message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int active;
        int notes;
    } steps[] = {
        {"choose the first", SHEET_SET_ACTIVE_INDEX, 0, 0, 0, 0, 1},
        {"disable the second", SHEET_ENABLE_PAGE, 1, 0, 0, 0, 0},
        {"disable it again", SHEET_ENABLE_PAGE, 1, 0, -1, 0, 0},
        {"choose the disabled one", SHEET_SET_ACTIVE_INDEX, 1, 0, -1, 0, 0},
        {"enable with a bad value", SHEET_ENABLE_PAGE, 1, 7, -1, 0, 0},
        {"choose past the end", SHEET_SET_ACTIVE_INDEX, 3, 0, -1, 0, 0},
        {"choose the last", SHEET_SET_ACTIVE_INDEX, 2, 0, 0, 2, 1},
        {"disable the first", SHEET_ENABLE_PAGE, 0, 0, 0, 2, 0},
        // No other page is enabled: the active one stays where it is.
        {"disable the active last", SHEET_ENABLE_PAGE, 2, 0, 0, 2, 0},
        {"enable the second", SHEET_ENABLE_PAGE, 1, 1, 0, 2, 0},
        {"enable an enabled page", SHEET_ENABLE_PAGE, 1, 1, -1, 2, 0},
        {"enable the active last", SHEET_ENABLE_PAGE, 2, 1, 0, 2, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Send(sheet, s.message, s.wParam, s.lParam), s.answer) << s.what;
        EXPECT_EQ(Active(sheet), s.active) << s.what;
        EXPECT_EQ(Notes(), s.notes) << s.what;
    }
    // Disabling the active last page moves on round to the next enabled one,
    // never to the disabled first page.
    ASSERT_EQ(Send(sheet, SHEET_ENABLE_PAGE, 2, 0), 0);
    // The table leaves page 0 disabled and pages 1 and 2 enabled. The search from page 2 therefore
    // wraps to 0, skips it and stops at 1.
    EXPECT_EQ(Active(sheet), 1);
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Notes(), 1);
    EXPECT_EQ(static_cast<HWND>(Send(sheet, SHEET_GET_ACTIVE_PAGE)),
              static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 1)));
}

TEST_F(PropSheetTest, EqualTabsShowEachAddedPageAndRemovalFallsBackToTheFirst) {
    const HWND sheet = MakeSheet(kEqualPlain);
    EXPECT_EQ(AddPage(sheet, "Record"), 0);
    EXPECT_EQ(AddPage(sheet, "Schedule"), 1);
    // Here each added page becomes active at once, so two additions give two notes; the scroll
    // style reports nothing while pages are added.
    EXPECT_EQ(Notes(), 2);
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{false, true}));
    const HWND first = static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 0));
    EXPECT_EQ(Send(sheet, SHEET_GET_PAGE_INDEX, reinterpret_cast<WPARAM>(first)), 0);
    // The sheet's own handle is a valid window but not one of its pages.
    EXPECT_EQ(Send(sheet, SHEET_GET_PAGE_INDEX, reinterpret_cast<WPARAM>(sheet)), -1);
    EXPECT_EQ(Send(sheet, SHEET_REMOVE_PAGE, 1), 0);
    EXPECT_EQ(Active(sheet), 0);
    EXPECT_EQ(Notes(), 1);
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{true}));
    // After the removal only index 0 is left, so the same request now fails.
    EXPECT_EQ(Send(sheet, SHEET_REMOVE_PAGE, 1), -1);

    // A row with no room for another ten-pixel tab refuses the page.
    const HWND narrow = MakeSheet(kEqualPlain, RECT{20, 340, 60, 400});
    int added = 0;
    // The sheet is 40 pixels wide: a fourth tab still gets 10 pixels, a fifth would get 8. The
    // limit of 10 ends the loop even if the sheet never refuses a page.
    while (AddPage(narrow, "x") >= 0 && added < 10)
        ++added;
    EXPECT_EQ(added, 4); // 40 / 5 is not above 9
}

TEST_F(PropSheetTest, TitlesAreCopiedAndReplaced) {
    const HWND sheet = MakeSheet(kScroll);
    std::string title = "Network";
    AddPage(sheet, title.c_str());
    title[0] = 'X'; // the sheet keeps its own copy
    // The length leaves out the terminating zero: 7 for "Network", while the copy below needs 8
    // bytes of the buffer.
    EXPECT_EQ(Send(sheet, SHEET_GET_TITLE_LENGTH, 0), 7);
    char buffer[16] = {};
    EXPECT_EQ(Send(sheet, SHEET_GET_TITLE, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "Network");
    EXPECT_EQ(Send(sheet, SHEET_SET_TITLE, 0, reinterpret_cast<LPARAM>("Email")), 0);
    EXPECT_EQ(Send(sheet, SHEET_GET_TITLE, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "Email");
    EXPECT_EQ(Send(sheet, SHEET_SET_TITLE, 4, reinterpret_cast<LPARAM>("x")), -1);
    EXPECT_EQ(Send(sheet, SHEET_GET_TITLE, 4, reinterpret_cast<LPARAM>(buffer)), -1);
}

TEST_F(PropSheetTest, CommandsToPagesStopAtTheFirstAnswer) {
    const HWND sheet = MakeSheet(kScroll);
    AddPage(sheet, "One", 0);
    AddPage(sheet, "Two", 5);
    AddPage(sheet, "Three", 9);
    // The first page answers 0 and the second 5, so the third with its 9 is never asked. The
    // result 2 is not the page's answer but matches the position of the answering page counted
    // from one.
    EXPECT_EQ(Send(sheet, SHEET_SEND_TO_PAGES, 1, 2), 2);
    // Stops the test on a wrong size, since the next check reads element 1.
    ASSERT_EQ(Reached().size(), 2u);
    EXPECT_EQ(Reached()[1], static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 1)));
}

TEST_F(PropSheetTest, PagesAreBuiltFromTheirTemplates) {
    const HWND sheet = MakeSheet(kScroll);
    const ControlTemplate controls[] = {
        {"static", STATIC_TYPE_LEFT, 10, 10, 120, 24, 7, "Label", 0, 0},
        {"button", BUTTON_TYPE_AUTO_CHECKBOX, 10, 40, 120, 24, 8, "Enable", 0, 0},
    };
    EXPECT_EQ(AddPage(sheet, "Built", 0, controls, 2), 0);
    const HWND page = static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 0));
    EXPECT_NE(GetDlgItem(page, 7), HWND_INVALID);
    EXPECT_NE(GetDlgItem(page, 8), HWND_INVALID);
    // A count without an array, and a control of no class, add nothing.
    EXPECT_EQ(AddPage(sheet, "Broken", 0, nullptr, 2), -1);
    const ControlTemplate bad[] = {{"nosuchclass", 0, 0, 0, 10, 10, 9, "", 0, 0}};
    EXPECT_EQ(AddPage(sheet, "Bad", 0, bad, 1), -1);
    // Both refused additions must leave nothing behind, so only the page built first is counted.
    EXPECT_EQ(Send(sheet, SHEET_GET_PAGE_COUNT), 1);
}

TEST_F(PropSheetTest, PagesFollowTheSheetsSizeUnderAboveOrWithoutTheRow) {
    struct Case {
        const char* what;
        DWORD style;
        bool rowOnTop, noRow;
    } cases[] = {
        {"tabs on top", kScroll, true, false},
        {"tabs at the bottom", kEqualPlain | SHEET_STYLE_BOTTOM_TABS, false, false},
        {"no tabs", kScroll | SHEET_STYLE_NO_TABS, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND sheet = MakeSheet(c.style, RECT{20, 20, 320, 220});
        AddPage(sheet, "One");
        // The page was laid out for a sheet of 300 by 200. After the move it has to fit 400 by
        // 300, which shows that the sheet passes its new size on to its pages.
        ASSERT_TRUE(MoveWindow(sheet, 10, 10, 400, 300, TRUE));
        Pump();
        // The page's rectangle is in the sheet's coordinates.
        RECT page{};
        GetWindowRect(static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 0)), &page);
        EXPECT_EQ(page.left, 0);
        EXPECT_EQ(page.right, 400);
        if (c.noRow) {
            EXPECT_EQ(page.top, 0);
            EXPECT_EQ(page.bottom, 300);
        } else if (c.rowOnTop) {
            EXPECT_GT(page.top, 0);
            EXPECT_EQ(page.bottom, 300);
        } else {
            EXPECT_EQ(page.top, 0);
            EXPECT_LT(page.bottom, 300);
            // The sheet was only 200 high before the move, so a bottom edge between 200 and 300
            // cannot be left over from the old layout.
            EXPECT_GT(page.bottom, 200);
        }
        DestroyWindow(sheet);
    }
}

TEST_F(PropSheetTest, TheTabKeyMovesToTheNextEnabledTab) {
    struct Case {
        const char* what;
        DWORD style;
        int pages;
        std::vector<int> disabled;
        int start;
        // In the first case page 1 is disabled and page 3 active, so the keys lead to 0, then past
        // 1 to 2, then 3, and round to 0 again. With equal tabs and page 0 disabled, the keys
        // alternate between 2 and 1.
        std::vector<int> after; // active index after each key
    } cases[] = {
        {"scroll style wraps", kScroll, 4, {1}, 3, {0, 2, 3, 0}},
        {"scroll style, one page", kScroll, 1, {}, 0, {0}},
        {"equal tabs", kEqualPlain, 3, {0}, 1, {2, 1}},
        {"compact tabs", SHEET_STYLE_COMPACT_TABS, 3, {}, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND sheet = MakeSheet(c.style);
        for (int i = 0; i < c.pages; ++i)
            AddPage(sheet, ("Page " + std::to_string(i)).c_str());
        // The start page is chosen before any page is disabled. No case disables its own start
        // page, so the disabling below does not move the active page.
        Send(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(c.start));
        for (int d : c.disabled)
            Send(sheet, SHEET_ENABLE_PAGE, static_cast<WPARAM>(d), 0);
        for (int expected : c.after) {
            EXPECT_EQ(Send(sheet, WMSG_KEY_DOWN, SHEET_KEY_NEXT_TAB), 0);
            EXPECT_EQ(Active(sheet), expected);
        }
        DestroyWindow(sheet);
    }
}

TEST_F(PropSheetTest, ClicksChooseTabsAndTheArrowsStopAtTheEnds) {
    const RECT rc = {20, 20, 320, 220};
    const HWND sheet = MakeSheet(kScroll, rc);
    const char* titles[] = {"General", "Network", "Email", "Platform", "Advanced", "DDNS"};
    for (const char* t : titles)
        AddPage(sheet, t);
    Send(sheet, SHEET_SET_ACTIVE_INDEX, 0);
    // Drops the note of the first choice, so that the next count covers the click alone.
    Notes();
    // The low 16 bits carry x and the high ones y. A y of 10 lies within the tab row, so only x
    // decides between tabs and arrows.
    auto click = [&](int x) {
        Send(sheet, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>((10 << 16) | x));
    };
    // The second tab lies just right of the first one.
    click(100);
    EXPECT_EQ(Active(sheet), 1);
    EXPECT_EQ(Notes(), 1);
    // The right arrow walks to the end and then does nothing.
    const int right = rc.right - rc.left - 5;
    // The sheet is 300 wide, so x is 295, on the right arrow. Each click activates the next page,
    // from 1 up to the last index 5.
    for (int i = 2; i < 6; ++i) {
        click(right);
        EXPECT_EQ(Active(sheet), i);
    }
    // Clears the four notes of the walk; the click at the end must then add none.
    Notes();
    click(right);
    EXPECT_EQ(Active(sheet), 5);
    EXPECT_EQ(Notes(), 0);
    // Key 156 on the last tab comes round to the first.
    Send(sheet, WMSG_KEY_DOWN, SHEET_KEY_NEXT_TAB);
    // Unlike the arrow, the key does not stop at the last tab.
    EXPECT_EQ(Active(sheet), 0);
    // The left arrow on the first tab does nothing either.
    click(5);
    EXPECT_EQ(Active(sheet), 0);
    // Below the row nothing is a tab.
    Send(sheet, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>((150 << 16) | 100));
    EXPECT_EQ(Active(sheet), 0);
}

// ---- Pictures.

TEST_F(PropSheetTest, ScrollingTabsFromTheTabBitmaps) {
    const RECT rc = {20, 20, 420, 140};
    const HWND sheet = MakeSheet(kScroll, rc);
    const char* titles[] = {"General", "Network", "Email", "Platform", "Advanced", "DDNS"};
    for (const char* t : titles)
        AddPage(sheet, t);
    // One disabled and one active tab among ordinary ones put all three states into the picture.
    Send(sheet, SHEET_ENABLE_PAGE, 1, 0);
    Send(sheet, SHEET_SET_ACTIVE_INDEX, 2);
    Compare("propsheet_scroll_tabs", rc);
}

TEST_F(PropSheetTest, PlainEqualTabsWithTheSheetCaption) {
    const RECT rc = {20, 20, 520, 140};
    const HWND sheet = MakeSheet(kEqualPlain, rc, "Camera");
    // The third title does not fit its equal share of the row, so the picture also fixes how a
    // long title is drawn.
    for (const char* t : {"Image", "Motion", "A title much too long for its tab"})
        AddPage(sheet, t);
    Send(sheet, SHEET_SET_ACTIVE_INDEX, 1);
    Compare("propsheet_equal_tabs", rc);
}

TEST_F(PropSheetTest, PlainCompactTabs) {
    const RECT rc = {20, 20, 520, 140};
    const HWND sheet = MakeSheet(SHEET_STYLE_COMPACT_TABS | SHEET_STYLE_PLAIN_TABS, rc);
    for (const char* t : {"Disk", "Group", "Quota", "S.M.A.R.T."})
        AddPage(sheet, t);
    Send(sheet, SHEET_ENABLE_PAGE, 3, 0);
    // Choosing the first page after the disabling gives the picture a known active tab, whichever
    // page was active before.
    Send(sheet, SHEET_SET_ACTIVE_INDEX, 0);
    Compare("propsheet_compact_tabs", rc);
}

} // namespace

// ---- The auxiliary output: its tab row height and 16-pixel scroll arrows.

class PropSheetOnAux : public PropSheetTest {
  protected:
    void SetUp() override {
        PropSheetTest::SetUp();
        profile_.emplace();
    }
    // Takes things down in reverse order of creation: the window first, while its display still
    // exists, then the surface, the profile and the base fixture. The thread cleanup runs only if
    // the main window was really destroyed. Tests that made no such window still have HWND_INVALID
    // here.
    void TearDown() override {
        if (IsMainWindow(auxMain_) && DestroyMainWindow(auxMain_))
            MainWindowThreadCleanup(auxMain_);
        aux_.reset();
        profile_.reset();
        PropSheetTest::TearDown();
    }
    // A main window of the auxiliary display to hold the sheet.
    HWND AuxMain() {
        // Fields not set below stay zero. The handle is returned unchecked, so the caller has to
        // compare it with HWND_INVALID.
        MainWindowCreateInfo info{};
        info.dwStyle = WSTYLE_VISIBLE;
        info.spCaption = "";
        info.MainWindowProc = DefaultWindowProc;
        info.lx = 0;
        info.ty = 0;
        info.rx = 500;
        info.by = 300;
        info.iBkColor = RGB2Pixel(HDC_SCREEN, 0x23, 0x28, 0x2E);
        auxMain_ = CreateMainWindow(&info);
        Pump();
        return auxMain_;
    }
    // Optional, so that it can be built after the base set-up and released before the base
    // tear-down.
    std::optional<ov_test::TwoOutputProfile> profile_;
    // While this holds a value the auxiliary display is the current one; resetting it returns to
    // the main display.
    std::optional<ov_test::AuxSurface> aux_;
    HWND auxMain_ = HWND_INVALID;
};

TEST_F(PropSheetOnAux, TheTabRowFollowsTheDisplaysFont) {
    const DWORD style = kScroll | SHEET_STYLE_PLAIN_TABS;
    const int iconY = GetSystemElementMetric(7);
    struct Case {
        bool aux;
        // The main display counts one and a half times its control font, the auxiliary display
        // just the size of its own font.
        int fontHeight; // what the row is made to hold
    } cases[] = {
        {false, g_SysLogFont[SYSFONT_CONTROL]->size * 3 / 2},
        {true, g_SysLogFont[SYSFONT_AUX]->size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aux ? "auxiliary output" : "main output");
        // The display has to be current before the sheet is created, because the sheet takes its
        // row height from it.
        if (c.aux) aux_.emplace();
        const HWND sheet = MakeSheet(style, RECT{20, 20, 320, 220});
        AddPage(sheet, "One");
        RECT page{};
        GetWindowRect(static_cast<HWND>(Send(sheet, SHEET_GET_PAGE, 0)), &page);
        // The page begins right below the row, so its top is the row height: the larger of the two
        // sizes plus 9, rounded down to an even number. A size of 16 gives 25 and so 24; 17 gives
        // 26.
        EXPECT_EQ(page.top, (std::max(iconY, c.fontHeight) + 9) & ~1);
        // The sheet goes before the surface it was made for, and the next case starts on the main
        // display again.
        DestroyWindow(sheet);
        aux_.reset();
    }
}

TEST_F(PropSheetOnAux, ScrollingTabsOnTheAuxiliarySurface) {
    aux_.emplace();
    ASSERT_TRUE(aux_->Ready());
    aux_->Clear();
    ASSERT_NE(AuxMain(), HWND_INVALID);
    const RECT rc = {20, 20, 320, 100};
    // Created directly because MakeSheet takes no parent, and this sheet has to be a child of the
    // auxiliary main window.
    const HWND sheet =
        CreateWindowEx(PROPSHEET_CLASS_NAME, "", WSTYLE_VISIBLE | kScroll, 0, kSheetId, rc.left,
                       rc.top, rc.right - rc.left, rc.bottom - rc.top, auxMain_, 0);
    ASSERT_NE(sheet, HWND_INVALID);
    for (const char* t : {"General", "Network", "Email", "Platform", "Advanced", "DDNS"})
        AddPage(sheet, t);
    Send(sheet, SHEET_SET_ACTIVE_INDEX, 2);
    Pump();
    RECT at = rc;
    // ClientToScreen converts one point at a time, so both corners are moved to get the rectangle
    // to cut from the surface.
    ClientToScreen(auxMain_, &at.left, &at.top);
    ClientToScreen(auxMain_, &at.right, &at.bottom);
    ov_test::ExpectMatchesGolden("propsheet_aux_scroll_tabs", aux_->Image(at));
}

// A page's icon comes from the stock pictures of the display the sheet is on;
// an entry the display has not loaded gives no icon.
TEST_F(PropSheetOnAux, TabIconsComeFromTheDisplaysOwnPictures) {
    constexpr int kIcon = SYSTEM_BITMAP_COUNT - 1;
    // The tables are global, so the entries changed here are kept and put back at the end.
    const Bitmap savedMain = SystemBitmap[kIcon], savedAux = SystemAuxBitmap[kIcon];
    uint8_t pixels[4] = {};
    struct Case {
        bool aux;        // the auxiliary display is current
        bool mainLoaded; // the main display's entry has a picture
        bool auxLoaded;  // the auxiliary display's entry has one
        // The check compares addresses: the result must be the entry of the current display
        // itself. In the third case only the main entry is loaded while the auxiliary display is
        // current, and the answer is null, not the main picture.
        const Bitmap* expected;
    } cases[] = {
        {false, true, true, &SystemBitmap[kIcon]},
        {true, true, true, &SystemAuxBitmap[kIcon]},
        {true, true, false, nullptr},
        {false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aux " << c.aux << " main loaded " << c.mainLoaded
                                        << " aux loaded " << c.auxLoaded);
        // Both entries are emptied for each case, so that no picture from the case before counts
        // as loaded. Setting the bits pointer alone is enough to make an entry count.
        SystemBitmap[kIcon] = Bitmap{};
        SystemAuxBitmap[kIcon] = Bitmap{};
        if (c.mainLoaded) SystemBitmap[kIcon].bits = pixels;
        if (c.auxLoaded) SystemAuxBitmap[kIcon].bits = pixels;
        if (c.aux) aux_.emplace();
        EXPECT_EQ(propsheet::IconBitmap(kIcon), c.expected);
        aux_.reset();
    }
    // Has to run before the function returns, because the entries may still point to the local
    // pixel array. The checks above use EXPECT, so a failed one does not skip this.
    SystemBitmap[kIcon] = savedMain;
    SystemAuxBitmap[kIcon] = savedAux;
}
