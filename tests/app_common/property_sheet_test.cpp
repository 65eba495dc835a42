// The property-sheet builder: tabs from a table, titled by their keys, left
// out when not offered or without their key, and the sheet's place.
#include "app/common/property_sheet.h"

#include <string>
#include <vector>

#include "app/common/window_tail.h"

#include "ov/control.h"
#include "ov/ctrl/propsheet.h"
#include "tests/app_common/blocks_fixture.h"

namespace dialogs_test {
namespace {

// Visible from the start, with compact tabs; the tests that build a sheet share it.
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(tab, message, wParam, lParam);
}

// One row for each way a tab can turn out: titled, refused by its predicate, key without a
// caption, no key at all, and titled again after the gaps.
const sheet_tab kTabs[] = {
    {"tab_one", TabProc},     {"tab_two", TabProc, [](HWND) { return false; }},
    {"tab_missing", TabProc}, {nullptr, TabProc},
    {"tab_two", TabProc},
};

std::string Title(HWND sheet, int index) {
    // Zeroed, so a title that could not be read comes back as an empty string.
    char text[32] = {};
    SendMessage(sheet, SHEET_GET_TITLE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

class PropertySheetTest : public BlocksTest {};

// The builder reports for each row the index of its tab, or -1 if it was left out. A row without a
// key always gets an untitled tab, while a missing key gets one only with untitled_when_missing,
// which moves the later tabs up: "Two" goes from 2 to 3. The refused row stays out in both cases.
TEST_F(PropertySheetTest, TabsComeFromTheTable) {
    struct Case {
        bool untitledWhenMissing;
        int indexes[5];
        const char* titles[4];
    } const cases[] = {
        {false, {0, -1, -1, 1, 2}, {"One", "", "Two", nullptr}},
        {true, {0, -1, 1, 2, 3}, {"One", "", "", "Two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.untitledWhenMissing);
        property_sheet desc{kBlocksSection, "sheet", kSheetStyle};
        desc.untitled_when_missing = c.untitledWhenMissing;
        // Starts at 0, so each -1 must have been written by the builder.
        int indexes[5] = {};
        const HWND sheet = build_property_sheet(page_, desc, kTabs, indexes);
        ASSERT_NE(sheet, HWND_INVALID);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(indexes[i], c.indexes[i]) << i;
        int count = 0;
        // count is the index of the tab being read and ends as the number of tabs expected; the
        // null entries only pad the array.
        for (const char* title : c.titles)
            if (title) EXPECT_EQ(Title(sheet, count++), title);
        EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0), count);
        EXPECT_EQ(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0), 0);
        // Each tab page belongs to the window.
        const auto tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 1, 0));
        EXPECT_EQ(sheet_tab_owner(tab), page_);
        DestroyWindow(sheet);
    }
}

TEST_F(PropertySheetTest, TheSheetCoversTheClientAreaOrItsKey) {
    RECT client{};
    GetClientRect(page_, &client);
    property_sheet desc{kBlocksSection, "sheet", kSheetStyle};
    // The index array is optional and left out here.
    HWND sheet = build_property_sheet(page_, desc, kTabs);
    RECT rc{};
    GetWindowRect(sheet, &rc);
    EXPECT_EQ(rc.right - rc.left, client.right);
    EXPECT_EQ(rc.bottom - rc.top, client.bottom);
    DestroyWindow(sheet);
    // Now the place comes from the sheet's own key instead of the client area.
    desc.at_key = true;
    sheet = build_property_sheet(page_, desc, kTabs);
    GetWindowRect(sheet, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 580);
    DestroyWindow(sheet);
    // A rectangle of the window's own choosing.
    const RECT area{5, 6, 105, 206};
    // at_key is still set, so this also shows that a rectangle passed in takes precedence over the
    // key.
    sheet = build_property_sheet(page_, desc, kTabs, nullptr, &area);
    GetWindowRect(sheet, &rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.bottom, 206);
    EXPECT_EQ(GetDlgCtrlID(sheet), kPageSheetId);
}

TEST_F(PropertySheetTest, NoSheetWithoutItsKey) {
    const property_sheet desc{kBlocksSection, "no_sheet", kSheetStyle};
    EXPECT_EQ(build_property_sheet(page_, desc, kTabs), HWND_INVALID);
    // A failed build must not leave a control with the sheet's id behind on the page.
    EXPECT_FALSE(IsWindow(GetDlgItem(page_, kPageSheetId)));
}

// Global because the tail's callback receives only the window and has nowhere else to record it.
std::vector<HWND> g_forgotten;

constexpr window_tail kLeavableTail{.kind = window_kind::page,
                                    .forget = [](HWND tab) { g_forgotten.push_back(tab); },
                                    .may_leave = true};

LRESULT LeavableTabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return window_tail_proc(kLeavableTail, tab, message, wParam, lParam);
}

TEST_F(PropertySheetTest, ATabsTailLetsItBeLeftAndForgetsItAtItsEnd) {
    // Earlier runs in the same process may have left entries, and the comparison at the end is
    // exact.
    g_forgotten.clear();
    // Rows without keys always give tabs, so the two procedures are surely at indexes 0 and 1.
    const sheet_tab tabs[] = {{nullptr, LeavableTabProc}, {nullptr, TabProc}};
    const HWND sheet = build_property_sheet(page_, {kBlocksSection, "sheet", kSheetStyle}, tabs);
    ASSERT_NE(sheet, HWND_INVALID);
    const auto leavable = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
    const auto plain = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 1, 0));
    // The tail answers 1 because may_leave is set; the plain tab, which only has the default
    // procedure, answers 0.
    EXPECT_EQ(SendMessage(leavable, kMsgPageMayLeave, 0, 0), 1);
    EXPECT_EQ(SendMessage(plain, kMsgPageMayLeave, 0, 0), 0);
    EXPECT_TRUE(g_forgotten.empty());
    // Destroying the sheet destroys its tabs. The list then holds the tab once, so the callback
    // ran exactly one time and only for the tab with the tail.
    DestroyWindow(sheet);
    EXPECT_EQ(g_forgotten, std::vector<HWND>{leavable});
}

} // namespace
} // namespace dialogs_test
