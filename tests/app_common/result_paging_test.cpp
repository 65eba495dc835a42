// The page model every result window shares, and the page bar's text,
// buttons and go-to box.
#include <string>

#include "app/common/result_paging.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/resource.h"
#include "support/box_reader.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Checks the state kept for each result kind (page, page count, selection) together with the check
// flags and total sizes of the views, then the page bar that displays it. The plain tests call the
// model directly, and the PageBarTest ones go through real controls on the host window. The state
// is shared and outlasts a test, so tests reset the kinds they turned and clear the flags they
// set.
TEST(ResultPaging, PageCountsAndAbsoluteIndexes) {
    // Page counts round up and never fall below one: 101 results need 2 list pages and 6 thumbnail
    // pages, and 0 results still have 1 page.
    struct Case {
        int results;
        int listPages;  // 100 a page
        int thumbPages; // 20 a page
    } const cases[] = {
        {0, 1, 1}, {1, 1, 1}, {99, 1, 5}, {100, 1, 5}, {101, 2, 6}, {250, 3, 13}, {4000, 40, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        EXPECT_EQ(result_page_count(c.results, kListPageRows), c.listPages);
        EXPECT_EQ(result_page_count(c.results, 20), c.thumbPages);
    }
    // The thumbnail index depends on this setting: page 200, item 19 is 199 * 20 + 19 = 3999.
    searchresult_set_thumbs_per_page(20);
    struct Index {
        // An absolute index is (page - 1) * rows + item, so list page 3, item 49 is 2 * 100 + 49 =
        // 249. Page 41, item 0 would be 4000, one past the last index, and falls back to the item.
        int view, page, item, absolute;
    } const indexes[] = {
        {kResultViewList, 1, 0, 0},
        {kResultViewList, 3, 49, 249},
        {kResultViewList, 40, 99, 3999},
        {kResultViewList, 41, 0, 0},    // past 4000: the item
        {kResultViewList, 2, 100, 100}, // off the page: the item
        {kResultViewThumbs, 2, 5, 25},
        {kResultViewThumbs, 200, 19, 3999},
        {2, 5, 7, 7}, // no such view
    };
    for (const Index& i : indexes) {
        SCOPED_TRACE(i.absolute);
        // The page is stored by kind but the index is asked by view, so the view has to be mapped
        // to its kind first. View 2 sets the list's page, which must have no effect on its answer.
        searchresult_set_page(
            i.view == kResultViewThumbs ? kResultKindFileThumbs : kResultKindFileList, i.page);
        EXPECT_EQ(searchresult_absolute_index(i.view, i.item), i.absolute);
    }
    searchresult_reset_kind(kResultKindFileThumbs);
    searchresult_reset_kind(kResultKindFileList);
}

// The bar's four turning buttons on a kind of 3 pages, from each page.
TEST(ResultPaging, TurningButtonsStopAtTheEnds) {
    // First and last answer 1 even when the page is already there. Previous and next answer 0 when
    // there is no page to turn to, and an id that turns nothing answers -1 and leaves the page
    // alone.
    struct Case {
        intptr_t id;
        int from, answer, to;
    } const cases[] = {
        {kPageFirstId, 1, 1, 1}, {kPageFirstId, 3, 1, 1}, {kPagePrevId, 1, 0, 1},
        {kPagePrevId, 3, 1, 2},  {kPageNextId, 2, 1, 3},  {kPageNextId, 3, 0, 3},
        {kPageLastId, 1, 1, 3},  {kPageLastId, 3, 1, 3},  {kPageGoId, 2, -1, 2},
    };
    const int kind = 1;
    // The last and next buttons take their limit from this count, so it is set before any turn.
    searchresult_set_page_count(kind, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " from " << c.from);
        searchresult_set_page(kind, c.from);
        EXPECT_EQ(searchresult_turn_page(kind, c.id), c.answer);
        EXPECT_EQ(searchresult_get_page(kind), c.to);
    }
    searchresult_reset_kind(kind);
}

TEST(ResultPaging, KindsOutOfRangeReadKindOneAndWriteNothing) {
    searchresult_reset_kind(1);
    searchresult_set_page(1, 7);
    // If a write to a bad kind fell back to kind 1 as a read does, page 7 would become 3 here.
    searchresult_set_page(17, 3);
    searchresult_set_page(-1, 3);
    EXPECT_EQ(searchresult_get_page(1), 7);
    EXPECT_EQ(searchresult_get_page(17), 7);
    searchresult_set_page(1, -4);
    EXPECT_EQ(searchresult_get_page(1), 1); // never below 1
    searchresult_set_selected(1, -9);
    EXPECT_EQ(searchresult_get_selected(1), 0);
    // The offset of page 1 is (1 - 1) * 100 = 0, which also shows that the page set to -4 cannot
    // give a negative offset.
    EXPECT_EQ(searchresult_page_offset(1, 100), 0);
    searchresult_reset_kind(1);
}

TEST(ResultPaging, ChecksOfTheTwoViews) {
    std::vector<int32_t> checks(kResultMax, 0);
    // The very last flag is set, so a copy that stops short of kResultMax entries would be
    // noticed.
    checks[3999] = 1;
    searchresult_set_checks(kResultViewList, 1, checks.data());
    // 5 << 32 has nothing in its low 32 bits, so a size cut to 32 bits would read back as 0.
    searchresult_set_total_size(kResultViewList, 5ull << 32);
    // Filled with 9, a value no flag has here, so entries that the call leaves unwritten show up
    // in the comparison.
    std::vector<int32_t> out(kResultMax, 9);
    EXPECT_EQ(searchresult_get_checks(kResultViewList, out.data()), 1);
    EXPECT_EQ(out, checks);
    EXPECT_EQ(searchresult_get_checks(7, nullptr), 1); // other views read the list's count
    EXPECT_EQ(searchresult_get_total_size(kResultViewList), 5ull << 32);
    EXPECT_EQ(searchresult_get_total_size(2), 0u);
    // Clears the flags and, below, the size, because the next window or test would otherwise find
    // them.
    searchresult_set_checks(kResultViewList, 0, std::vector<int32_t>(kResultMax, 0).data());
    searchresult_set_total_size(kResultViewList, 0);
}

// A window starting with no flags given starts with none checked, whatever
// the window before it left.
TEST(ResultPaging, NoFlagsGivenLeavesNoneChecked) {
    for (const int view : {kResultViewThumbs, kResultViewList}) {
        std::vector<int32_t> checks(kResultMax, 0);
        checks[1] = 1;
        searchresult_set_checks(view, 1, checks.data());
        // The null pointer has to wipe the flag stored by the line above, not just set the count
        // to 0.
        searchresult_set_checks(view, 0, nullptr);
        std::vector<int32_t> out(kResultMax, 9);
        EXPECT_EQ(searchresult_get_checks(view, out.data()), 0) << view;
        EXPECT_EQ(out, std::vector<int32_t>(kResultMax, 0)) << view;
    }
}

TEST(ResultPaging, ResultKindsOfTheSearches) {
    searchresult_set_current_kind(kResultKindFileThumbs);
    // Pairs of a search and the result kind it leads to; searches 4 and 99 have none and give 0.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 8},   {2, 9}, {3, 6}, {8, 11},
                                         {9, 13}, {10, 14}, {4, 0}, {99, 0}};
    for (auto [search, result] : cases)
        EXPECT_EQ(searchresult_result_kind(search), result) << search;
    searchresult_set_current_kind(kResultKindFileList);
}

// Builds the page bar by hand on host_, using the control ids that the page functions look up. The
// Cancel button belongs to it because the focus goes there when every page control is greyed.
class PageBarTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        searchresult_reset_kind(kResultKindFileList);
        const DWORD child = WSTYLE_CHILD | WSTYLE_VISIBLE;
        CreateWindowEx(STATIC_CLASS_NAME, "", child, 0, kPageTextId, 10, 10, 300, 24, host_, 0);
        int x = 320;
        for (intptr_t id : {kPageFirstId, kPagePrevId, kPageNextId, kPageLastId}) {
            CreateWindowEx(BUTTON_CLASS_NAME, ">", child, 0, id, x, 10, 30, 30, host_, 0);
            x += 34;
        }
        CreateWindowEx(EDIT_CLASS_NAME, "", child, 0, kPageBoxId, x, 10, 60, 25, host_, 0);
        CreateWindowEx(BUTTON_CLASS_NAME, "Go", child, 0, kPageGoId, x + 70, 10, 30, 30, host_, 0);
        CreateWindowEx(BUTTON_CLASS_NAME, "Cancel", child, 0, kResultCancelId, 10, 60, 90, 30,
                       host_, 0);
        Pump();
    }
    void TearDown() override {
        searchresult_reset_kind(kResultKindFileList);
        DialogsTest::TearDown();
    }
    // Changes the stored state alone; the controls follow when a test calls searchresult_page_text
    // or searchresult_update_page_buttons.
    void At(int page, int pages) {
        searchresult_set_page_count(kResultKindFileList, pages);
        searchresult_set_page(kResultKindFileList, page);
    }
    std::string Text(intptr_t id) {
        char buf[64] = {};
        // One byte less than the zeroed buffer is offered, so the text stays terminated even when
        // it fills the space.
        SendDlgItemMessage(host_, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // One digit per control in the order first, previous, next, last, box, go, so a whole bar
    // compares with one string such as "001111".
    std::string Enabled() {
        std::string s;
        for (intptr_t id :
             {kPageFirstId, kPagePrevId, kPageNextId, kPageLastId, kPageBoxId, kPageGoId})
            s += IsWindowEnabled(GetDlgItem(host_, id)) ? '1' : '0';
        return s;
    }
};

TEST_F(PageBarTest, TextCountsPagesAndReversesForRightToLeft) {
    At(2, 3);
    searchresult_page_text(host_, kResultKindFileList, 250);
    EXPECT_EQ(Text(kPageTextId), "Total: 250  Page: 2/3");
    const int language = SystemInfo.language;
    // Language 31 is laid out right to left, and the three numbers are then filled in backwards:
    // 250, 2, 3 become 3, 2, 250, with the current page staying in the middle. The language is
    // global, so it is put back right after the call.
    SystemInfo.language = 31;
    searchresult_page_text(host_, kResultKindFileList, 250);
    SystemInfo.language = language;
    EXPECT_EQ(Text(kPageTextId), "Total: 3  Page: 2/250");
    At(1, result_page_count(0, kListPageRows));
    searchresult_page_text(host_, kResultKindFileList, 0);
    EXPECT_EQ(Text(kPageTextId), "Total: 0  Page: 1/1");
}

TEST_F(PageBarTest, ButtonsAndFocusFollowThePage) {
    // A single page greys the page box and the go button too. At either end of 40 pages just the
    // two buttons pointing past that end are greyed.
    struct Case {
        int page, pages;
        const char* enabled; // first, prev, next, last, box, go
        intptr_t focus;      // 0: where it was
    } const cases[] = {
        {1, 1, "000000", kResultCancelId},
        {1, 40, "001111", kPageNextId},
        {2, 40, "111111", 0},
        {40, 40, "110011", kPagePrevId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.pages));
        // Every case starts with the focus in the page box, so a focus of 0 in the table means
        // that it is still there. On page 1 of 40 it moves to the next button although the box
        // stays enabled.
        SetFocusChild(GetDlgItem(host_, kPageBoxId));
        At(c.page, c.pages);
        searchresult_update_page_buttons(host_, kResultKindFileList);
        Pump();
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(GetDlgCtrlID(GetFocusChild(host_)), c.focus ? c.focus : kPageBoxId);
    }
}

// CountRefill is passed as a plain function and cannot capture, so it counts here; each case sets
// the count back to 0 first.
int g_refills = 0;
void CountRefill(int, HWND, WPARAM, LPARAM) {
    ++g_refills;
}

TEST_F(PageBarTest, GoToPageTakesOnlyAnotherExistingPage) {
    // The answer is 0 when the page is taken, with one refill, and -1 otherwise. Typing the
    // current page, 2, is refused without a box, while 0, -3, x and 41 of 40 pages bring the
    // message.
    struct Case {
        const char* typed;
        int answer, page, refills;
        bool box;
    } const cases[] = {
        {"3", 0, 3, 1, false},  {"40", 0, 40, 1, false}, {"2", -1, 2, 0, false}, // the current page
        {"0", -1, 2, 0, true},  {"-3", -1, 2, 0, true},  {"x", -1, 2, 0, true},
        {"41", -1, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        At(2, 40);
        g_refills = 0;
        SendDlgItemMessage(host_, kPageBoxId, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(c.typed));
        std::string box;
        // The step is queued before the call because the message box is to be read and closed
        // while searchresult_goto_page is still running.
        Steps().push_back([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        EXPECT_EQ(searchresult_goto_page(MainDisplayIndex, kResultKindFileList, host_, kPageGoId, 0,
                                         CountRefill),
                  c.answer);
        Pump();
        // Drops a step that has not run, since it holds a reference to this pass's box string,
        // which is about to go out of scope.
        Steps().clear();
        EXPECT_EQ(searchresult_get_page(kResultKindFileList), c.page);
        EXPECT_EQ(g_refills, c.refills);
        EXPECT_EQ(box, c.box ? "The page number is not valid." : "");
    }
    // A notification of the go button is not a press.
    EXPECT_EQ(searchresult_goto_page(MainDisplayIndex, kResultKindFileList, host_,
                                     (1u << 16) | kPageGoId, 0, CountRefill),
              -1);
}

} // namespace
} // namespace dialogs_test
