// The record-file result window's list tab over the test's files: pages of
// 100 rows, the page bar, previous and next across pages, export, and how
// it looks in both languages.
#include <string>

#include "app/common/dates.h"
#include "app/common/selection_state.h"
#include "app/search/export_dialog.h"
#include "app/search/result_paging.h"
#include "app/search/search.h"
#include "app/search/searchresult_window.h"
#include "base/seam.h"
#include "ov/ctrl/listview.h"
#include "tests/app_search/box_reader.h"
#include "tests/app_search/test_files.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using search_test::Files;

class SearchResultTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        ResetSeamCalls();
        set_record_file_source(&search_test::kTestFiles);
        search_kind_of(MainDisplayIndex) = kSearchKindRecordFiles;
    }
    void TearDown() override {
        set_record_file_source(nullptr);
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).file_count = 0;
        Files().count = 0;
        DialogsTest::TearDown();
    }
    // Opens the window over count files and runs body with its list page;
    // then closes it with Cancel.
    void WithResults(int count, const std::function<void(HWND page)>& body) {
        Files().count = count;
        search_state_of(MainDisplayIndex).file_count = count;
        Steps().push_back([&] {
            const HWND page = searchresult_list_page();
            ASSERT_TRUE(IsWindow(page));
            body(page);
        });
        Steps().push_back(
            [] { SendMessage(searchresult_list_page(), WMSG_COMMAND, kResultCancelId, 0); });
        PostNextStep(host_);
        EXPECT_EQ(searchresult_create(host_), 0);
        EXPECT_EQ(searchresult_window(), HWND_INVALID);
        Steps().clear();
    }
    static void Press(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static int Rows(HWND page) {
        return static_cast<int>(
            SendDlgItemMessage(page, kResultListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    // The selected row on its page (rows carry their file's absolute index).
    static int Selected(HWND page) {
        int value = -1;
        SendDlgItemMessage(page, kResultListId, LISTVIEW_GET_SELECTED_ITEM, 0,
                           reinterpret_cast<LPARAM>(&value));
        return value - searchresult_page_offset(kResultKindFileList, kListPageRows);
    }
    static std::string Text(HWND page, intptr_t id) {
        char buf[96] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static std::string Enabled(HWND page) {
        std::string s;
        for (intptr_t id : {kPageFirstId, kPagePrevId, kPageNextId, kPageLastId, kPageBoxId,
                            kPageGoId, kResultPrevId, kResultNextId})
            s += IsWindowEnabled(GetDlgItem(page, id)) ? '1' : '0';
        return s;
    }
};

TEST_F(SearchResultTest, PagesHoldAHundredRows) {
    struct Case {
        int count;
        int pages;
        int firstRows, lastRows;
        const char* enabled; // on page 1: first, prev, next, last, box, go, previous, next
    } const cases[] = {
        {0, 1, 0, 0, "00000000"},         {1, 1, 1, 1, "00000000"},
        {99, 1, 99, 99, "00000001"},      {100, 1, 100, 100, "00000001"},
        {101, 2, 100, 1, "00111101"},     {250, 3, 100, 50, "00111101"},
        {4000, 40, 100, 100, "00111101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(c.count, [&](HWND page) {
            Pump();
            EXPECT_EQ(searchresult_get_page_count(kResultKindFileList), c.pages);
            EXPECT_EQ(Rows(page), c.firstRows);
            EXPECT_EQ(Text(page, kPageTextId),
                      "Total: " + std::to_string(c.count) + "  Page: 1/" + std::to_string(c.pages));
            EXPECT_EQ(Enabled(page), c.enabled);
            if (c.pages == 1) EXPECT_EQ(GetDlgCtrlID(GetFocusChild(page)), kResultCancelId);
            Press(page, kPageLastId);
            EXPECT_EQ(searchresult_get_page(kResultKindFileList), c.pages);
            EXPECT_EQ(Rows(page), c.lastRows);
        });
    }
}

TEST_F(SearchResultTest, RowsShowTheFilesOfThePage) {
    WithResults(250, [&](HWND page) {
        Press(page, kPageNextId);
        const HWND list = GetDlgItem(page, kResultListId);
        char cell[64] = {};
        ListViewSubItemRecord sub{};
        sub.column = 0;
        sub.text = cell;
        sub.textLength = sizeof cell;
        // Row 0 of page 2 is file 100, of channel 5: the model's first IP channel.
        ASSERT_GE(SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&sub)),
                  0);
        EXPECT_STREQ(cell, "D1");
        EXPECT_EQ(Text(page, kPageTextId), "Total: 250  Page: 2/3");
    });
}

TEST_F(SearchResultTest, PreviousAndNextCrossPages) {
    WithResults(250, [&](HWND page) {
        // Previous on the first file changes nothing.
        Press(page, kResultPrevId);
        EXPECT_EQ(searchresult_get_page(kResultKindFileList), 1);
        EXPECT_EQ(Selected(page), 0);
        // To the last row of page 1, then on to page 2's first.
        for (int i = 0; i < 99; ++i)
            Press(page, kResultNextId);
        EXPECT_EQ(Selected(page), 99);
        Press(page, kResultNextId);
        EXPECT_EQ(searchresult_get_page(kResultKindFileList), 2);
        EXPECT_EQ(Selected(page), 0);
        EXPECT_EQ(searchresult_get_selected(kResultKindFileList), 100);
        Press(page, kResultPrevId);
        EXPECT_EQ(searchresult_get_page(kResultKindFileList), 1);
        EXPECT_EQ(Selected(page), 99);
        // Next on the very last file changes nothing and is then dimmed.
        Press(page, kPageLastId);
        for (int i = 0; i < 60; ++i)
            Press(page, kResultNextId);
        Pump();
        EXPECT_EQ(searchresult_get_page(kResultKindFileList), 3);
        EXPECT_EQ(Selected(page), 49);
        EXPECT_EQ(searchresult_get_selected(kResultKindFileList), 249);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kResultNextId)));
    });
}

TEST_F(SearchResultTest, ExportAllOpensTheExportDialogAndExportNeedsCheckedFiles) {
    std::string box;
    bool exportShown = false;
    WithResults(3, [&](HWND page) {
        // The export dialog of the record files, closed again from inside its loop.
        Steps().push_front([&] {
            const HWND dialog = GetActiveWindow();
            const HWND list = GetDlgItem(dialog, kExportListId);
            exportShown = export_kind == kExportKindResults && list && list != HWND_INVALID;
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        Press(page, kResultExportAllId);
        EXPECT_TRUE(exportShown);
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Press(page, kResultExportId);
    });
    EXPECT_EQ(box, "No file is checked.");
}

// Paints a window and everything inside it, parents first.
void PaintTree(HWND w) {
    UpdateWindow(w, TRUE);
    for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
        PaintTree(h);
}

TEST_F(SearchResultTest, ListTabLooksLikeARecorderListInBothLanguages) {
    set_date_clock([]() -> int64_t { return search_test::kFirstStart; });
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "searchresult_list_en"}, {2, "searchresult_list_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        RestartIn(c.language);
        ov_test::RgbImage image;
        WithResults(250, [&](HWND) {
            PaintTree(searchresult_window());
            Steps().push_front([&] {
                RECT rc{};
                GetWindowRect(searchresult_window(), &rc);
                image = CaptureScreen(rc);
            });
            Steps().push_front([&] { PaintTree(searchresult_window()); });
        });
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
    set_date_clock(nullptr);
}

} // namespace
} // namespace dialogs_test
