// The record-file result window's list tab over the test's files: pages of
// 100 rows, the page bar, previous and next across pages, export, and how
// it looks in both languages.
#include <chrono>
#include <functional>
#include <string>

#include "app/common/app_ids.h"
#include "app/common/dates.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/video_area.h"
#include "app/playback/playback_state.h"
#include "app/search/export_dialog.h"
#include "app/search/first_frame_loader.h"
#include "app/search/search.h"
#include "app/search/searchresult_window.h"
#include "base/seam.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/timer.h"
#include "support/box_reader.h"
#include "support/dialogs_fixture.h"
#include "tests/app_search/test_files.h"
#include "tests/app_search/test_threads.h"

namespace dialogs_test {
namespace {

using search_test::Files;

constexpr int64_t kTimerStepMs = 100; // one step of the toolkit's timers

class SearchResultTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        ResetSeamCalls();
        set_record_file_source(&search_test::kTestFiles);
        // Every file has its picture, whatever a suite before this one left.
        Files().pictures = true;
        Files().blockFrom = -1;
        search_kind_of(MainDisplayIndex) = kSearchKindRecordFiles;
    }
    void TearDown() override {
        set_record_file_source(nullptr);
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).file_count = 0;
        Files().count = 0;
        DialogsTest::TearDown();
    }
    // Opens the window over count files and runs body with the page of a
    // tab (kListTab by default) brought to the front; then closes it with
    // Cancel.
    void WithResults(int count, const std::function<void(HWND page)>& body, int tab = kListTab) {
        Files().count = count;
        search_state_of(MainDisplayIndex).file_count = count;
        // The tab first, as a click would: its switch is handled in between.
        Steps().push_back([tab] { ShowTab(tab); });
        Steps().push_back([&, tab] {
            const HWND page = TabPage(tab);
            ASSERT_TRUE(IsWindow(page));
            body(page);
        });
        Steps().push_back([tab] { SendMessage(TabPage(tab), WMSG_COMMAND, kResultCancelId, 0); });
        PostNextStep(host_);
        EXPECT_EQ(searchresult_create(host_), 0);
        EXPECT_EQ(searchresult_window(), HWND_INVALID);
        Steps().clear();
    }
    static constexpr int kThumbTab = 0;
    static constexpr int kListTab = 1;
    static HWND TabPage(int tab) {
        return tab == kListTab ? searchresult_list_page() : searchresult_graph_page();
    }
    // As a click on its tab would: an active tab stays as it is.
    static void ShowTab(int tab) {
        const HWND sheet = GetDlgItem(searchresult_window(), kPageSheetId);
        if (SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0) != tab)
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(tab), 0);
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

// Both tabs' player takes the playback screen's messages: the play time
// and progress in words, and a seek on its bar (the progress kept while
// nothing plays); a click on a row's lock cell selects its file.
TEST_F(SearchResultTest, ThePlayerShowsItsTimeAndSeeks) {
    const int d = MainDisplayIndex;
    int64_t midnight = 0, end = 0;
    playback_local_day(2026, 4, 2, &midnight, &end);
    for (const int tab : {kThumbTab, kListTab}) {
        SCOPED_TRACE(tab);
        WithResults(
            250,
            [&](HWND page) {
                playback_state_of(d).mode = kModeFilePlayer;
                playback_set_pane_state(d, 1, kPaneStopped);
                playback_set_pane_time(d, 1, midnight + 3723);
                playback_set_pane_percent(d, 1, 42);
                SendMessage(page, kMsgShowTime, static_cast<WPARAM>(d), -1);
                EXPECT_EQ(Text(page, kResultTimeId), "01:02:03");
                EXPECT_EQ(Text(page, kResultPercentId), "42%");
                EXPECT_EQ(SendDlgItemMessage(page, kResultProgressId, TRACKBAR_GET_POS, 0, 0), 42);
                SendDlgItemMessage(page, kResultProgressId, TRACKBAR_SET_POS, 30, 0);
                SendMessage(page, WMSG_COMMAND,
                            static_cast<WPARAM>(TRACKBAR_NOTE_STEPPED << 16 | kResultProgressId),
                            0);
                EXPECT_EQ(playback_get_pane_percent(d, 1), 30);
                if (tab != kListTab) return;
                Press(page, kPageNextId);
                const HWND list = GetDlgItem(page, kResultListId);
                GetNotificationCallback(list)(list, kResultListId, LISTVIEW_NOTE_CELL_BASE + 4, 7);
                EXPECT_EQ(searchresult_get_selected(kResultKindFileList), 107);
            },
            tab);
    }
    reset_playback_states();
}

// A row's box and its play cell are answered with one past the page's last
// absolute index, as the list sends them through the toolkit; what else the
// list reports answers 0.
TEST_F(SearchResultTest, TheListAnswersItsRowBoxesWithThePageEnd) {
    struct Case {
        int count;
        intptr_t turn; // the page button pressed first, 0 for none
        int code;
        int answer;
    } const cases[] = {
        {250, 0, LISTVIEW_NOTE_CHECKED, 100},
        {250, kPageNextId, LISTVIEW_NOTE_UNCHECKED, 200},
        {250, kPageLastId, LISTVIEW_NOTE_CELL_BASE + 3, 300},
        {4000, kPageLastId, LISTVIEW_NOTE_CHECKED, 4000},
        {250, 0, LISTVIEW_NOTE_DBLCLK, 0},
        {250, 0, LISTVIEW_NOTE_ALL_CHECKED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.turn << " " << c.code);
        WithResults(c.count, [&](HWND page) {
            if (c.turn) Press(page, c.turn);
            const HWND list = GetDlgItem(page, kResultListId);
            EXPECT_EQ(NotifyParentEx(list, kResultListId, c.code, 5), c.answer);
        });
    }
}

// Either tab lets the live view's video hole go when it opens, and the
// window when it closes, unless the live view keeps the hole itself.
TEST_F(SearchResultTest, TheVideoHoleIsLetGoUnlessTheLiveViewKeepsIt) {
    const dev_ability* saved = g_dev_ability;
    dev_ability custom = *saved;
    constexpr int kOwner = 7;
    for (const bool kept : {false, true}) {
        custom.features3 = kept ? saved->features3 | kFeatureOwnVideoArea
                                : saved->features3 & ~kFeatureOwnVideoArea;
        g_dev_ability = &custom;
        for (const int tab : {kThumbTab, kListTab}) {
            SCOPED_TRACE(std::to_string(kept) + "/" + std::to_string(tab));
            video_area() = video_area_record{kOwner, 0, 0, 0, 0, 1};
            video_area_record opened{};
            WithResults(
                3,
                [&](HWND) {
                    opened = video_area();
                    video_area() = video_area_record{kOwner, 0, 0, 0, 0, 1};
                },
                tab);
            EXPECT_EQ(opened.owner, kept ? kOwner : -1);
            EXPECT_EQ(opened.shown, kept ? 1 : 0);
            EXPECT_EQ(video_area().owner, kept ? kOwner : -1) << "at the close";
        }
    }
    g_dev_ability = saved;
    video_area() = video_area_record{};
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

// The thumbnail tab's first frames load on a worker of the test's own.
class ThumbTabTest : public SearchResultTest {
  protected:
    void SetUp() override {
        SearchResultTest::SetUp();
        set_search_task_runner(&search_test::kThreads);
        Files().blockFrom = -1;
        Files().pictures = true;
    }
    void TearDown() override {
        set_search_task_runner(nullptr);
        Files().blockFrom = -1;
        SearchResultTest::TearDown();
    }
    // Handles messages until n cells show their picture, within a generous
    // bound. When a look brings nothing new the clock moves one timer step:
    // quick pictures may wait for the page's poll rather than a telling.
    bool WaitLoaded(int n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (searchresult_graph_loaded_cells() < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const int before = searchresult_graph_loaded_cells();
            Pump();
            if (searchresult_graph_loaded_cells() == before) Advance(kTimerStepMs);
        }
        return searchresult_graph_loaded_cells() == n;
    }
    static int Shown(HWND page, intptr_t base) {
        int n = 0;
        for (int i = 0; i < kThumbsMax; ++i)
            n += IsWindowVisible(GetDlgItem(page, base + i)) ? 1 : 0;
        return n;
    }
    static POINT CellCentre(int i) {
        const RECT box = searchresult_box();
        // 5 x 4 cells with 8 between them, below the row of "all".
        const int cw = (box.right - box.left - 48) / 5, ch = (box.bottom - box.top - 38) / 4 - 24;
        return POINT{box.left + 8 + (cw + 8) * (i % 5) + cw / 2,
                     box.top + 38 + (ch + 24) * (i / 5) + ch / 2};
    }
    static LPARAM At(POINT p) { return MAKELONG(p.x, p.y); }
};

TEST_F(ThumbTabTest, PagesHoldTwentyCells) {
    struct Case {
        int count;
        int pages;
        int firstCells, lastCells;
    } const cases[] = {{0, 1, 0, 0},   {1, 1, 1, 1},      {19, 1, 19, 19},    {20, 1, 20, 20},
                       {21, 2, 20, 1}, {250, 13, 20, 10}, {4000, 200, 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(
            c.count,
            [&](HWND page) {
                EXPECT_EQ(searchresult_get_page_count(kResultKindFileThumbs), c.pages);
                EXPECT_EQ(Shown(page, kThumbCheckBase), c.firstCells);
                EXPECT_EQ(Shown(page, kThumbCaptionBase), c.firstCells);
                EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kThumbAllId)), c.count > 0);
                // The tab shown first: a single page leaves nothing to page to.
                if (c.pages == 1) EXPECT_EQ(GetDlgCtrlID(GetFocusChild(page)), kResultCancelId);
                // With one file or none there is no file before or after it.
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kResultNextId)), c.count > 1);
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kResultPrevId)));
                ASSERT_TRUE(WaitLoaded(c.firstCells));
                EXPECT_EQ(Text(page, kPageTextId), "Total: " + std::to_string(c.count) +
                                                       "  Page: 1/" + std::to_string(c.pages));
                Press(page, kPageLastId);
                EXPECT_EQ(searchresult_get_page(kResultKindFileThumbs), c.pages);
                EXPECT_EQ(Shown(page, kThumbCheckBase), c.lastCells);
                ASSERT_TRUE(WaitLoaded(c.lastCells));
                // Stopped: play shows, pause waits in its slot.
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, kResultPlayId)));
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kResultPauseId)));
                // The first cell of the page is selected and previewed.
                EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 0);
                EXPECT_EQ(searchresult_preview_shown(), c.count > 0);
            },
            kThumbTab);
    }
}

TEST_F(ThumbTabTest, PreviousAndNextCrossPagesAndClicksPickCells) {
    WithResults(
        25,
        [&](HWND page) {
            auto selected = [] { return searchresult_get_selected(kResultKindFileThumbs); };
            Press(page, kResultPrevId); // on the first file: nothing
            EXPECT_EQ(selected(), 0);
            for (int i = 0; i < 19; ++i)
                Press(page, kResultNextId);
            EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 19);
            Press(page, kResultNextId);
            EXPECT_EQ(searchresult_get_page(kResultKindFileThumbs), 2);
            EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 0);
            EXPECT_EQ(selected(), 20);
            Press(page, kResultPrevId);
            EXPECT_EQ(searchresult_get_page(kResultKindFileThumbs), 1);
            EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 19);
            EXPECT_EQ(selected(), 19);
            // A click picks the cell under it; between cells or outside, none.
            struct Click {
                LPARAM at;
                int cursor;
            } const clicks[] = {{At(CellCentre(3)), 3},
                                {MAKELONG(searchresult_box().left + 2, CellCentre(0).y), 3},
                                {MAKELONG(searchresult_box().right + 20, CellCentre(0).y), 3},
                                {At(CellCentre(12)), 12}};
            for (const Click& k : clicks) {
                SendMessage(page, WMSG_LBUTTON_DOWN, 0, k.at);
                EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, k.cursor);
            }
            EXPECT_EQ(selected(), 12);
            // Page 2 has 5 files: a click on its sixth cell selects nothing.
            Press(page, kPageNextId);
            SendMessage(page, WMSG_LBUTTON_DOWN, 0, At(CellCentre(7)));
            EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 0);
        },
        kThumbTab);
}

TEST_F(ThumbTabTest, ArrowsStepBetweenCellsAndAllChecksTheShownOnes) {
    WithResults(
        7,
        [&](HWND page) {
            auto box = [page](int i) { return GetDlgItem(page, kThumbCheckBase + i); };
            auto key = [page](int code) { SendMessage(page, WMSG_KEY_DOWN, code, 0); };
            struct Step {
                int focus; // the cell whose box has the focus
                int key;
                int cursor;
            } const steps[] = {
                {2, SCANCODE_CURSORBLOCKRIGHT, 3}, {3, SCANCODE_CURSORBLOCKDOWN, 4},
                {4, SCANCODE_CURSORBLOCKLEFT, 3},  {0, SCANCODE_CURSORBLOCKUP, 3}, // none before 0
                {6, SCANCODE_CURSORBLOCKRIGHT, 3}, // the last cell with a file
                {6, SCANCODE_CURSORBLOCKUP, 5},
            };
            for (const Step& s : steps) {
                SetFocusChild(box(s.focus));
                key(s.key);
                EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, s.cursor)
                    << s.focus << " " << s.key;
            }
            // From "all" above the grid the next arrow enters it at its first cell.
            SetFocusChild(GetDlgItem(page, kThumbAllId));
            key(SCANCODE_CURSORBLOCKRIGHT);
            EXPECT_EQ(searchresult_cursor(kResultViewThumbs).cursor, 0);
            // "All" ticks the seven shown boxes; unticking one unticks "all".
            const HWND all = GetDlgItem(page, kThumbAllId);
            SendMessage(all, BUTTON_SET_CHECK, 1, 0);
            Press(page, kThumbAllId);
            int ticked = 0;
            for (int i = 0; i < kThumbsMax; ++i)
                ticked += SendMessage(box(i), BUTTON_GET_CHECK, 0, 0) ? 1 : 0;
            EXPECT_EQ(ticked, 7);
            SendMessage(box(4), BUTTON_SET_CHECK, 0, 0);
            Press(page, kThumbCheckBase + 4);
            EXPECT_EQ(SendMessage(all, BUTTON_GET_CHECK, 0, 0), 0);
        },
        kThumbTab);
}

TEST_F(ThumbTabTest, ClosingWhileThePicturesLoadStopsTheWorkerFirst) {
    // The sixth picture waits until the loader is told to stop: the window
    // closes while the worker is inside the source.
    Files().blockFrom = 5;
    WithResults(
        40, [&](HWND) { ASSERT_TRUE(WaitLoaded(5)); }, kThumbTab);
    EXPECT_EQ(searchresult_graph_loaded_cells(), 0);
    // A page change mid-load drops the first load's pictures too.
    WithResults(
        40,
        [&](HWND page) {
            ASSERT_TRUE(WaitLoaded(5));
            EXPECT_TRUE(IsTimerInstalled(page, kThumbPollTimerId)); // the load goes on
            Files().blockFrom = -1;
            Press(page, kPageNextId);
            ASSERT_TRUE(WaitLoaded(20));
            // A page whose pictures are all in stops polling once the worker
            // has left the load.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (IsTimerInstalled(page, kThumbPollTimerId) &&
                   std::chrono::steady_clock::now() < deadline)
                Advance(kTimerStepMs);
            EXPECT_FALSE(IsTimerInstalled(page, kThumbPollTimerId));
        },
        kThumbTab);
}

TEST_F(ThumbTabTest, EscClosesTheWindowFromEitherTab) {
    for (const int tab : {kThumbTab, kListTab}) {
        SCOPED_TRACE(tab);
        Files().count = 3;
        search_state_of(MainDisplayIndex).file_count = 3;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::function<void()> waitForClose = [&] {
            // Still open: look again after the loop has handled more input.
            if (std::chrono::steady_clock::now() < deadline)
                Steps().push_back(waitForClose);
            else
                SendMessage(TabPage(tab), WMSG_COMMAND, kResultCancelId, 0);
        };
        Steps().push_back([&] {
            ShowTab(tab);
            PushKey(SDL_SCANCODE_ESCAPE);
        });
        Steps().push_back(waitForClose);
        PostNextStep(host_);
        EXPECT_EQ(searchresult_create(host_), 0);
        EXPECT_LT(std::chrono::steady_clock::now(), deadline);
        Steps().clear();
    }
}

TEST_F(ThumbTabTest, ThumbnailTabLooksLikeARecorderPageInBothLanguages) {
    set_date_clock([]() -> int64_t { return search_test::kFirstStart; });
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "searchresult_thumbs_en"}, {2, "searchresult_thumbs_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        RestartIn(c.language);
        set_search_task_runner(&search_test::kThreads);
        ov_test::RgbImage image;
        WithResults(
            250,
            [&](HWND page) {
                ASSERT_TRUE(WaitLoaded(kThumbsMax));
                Press(page, kResultNextId);
                PaintTree(searchresult_window());
                Steps().push_front([&] {
                    RECT rc{};
                    GetWindowRect(searchresult_window(), &rc);
                    image = CaptureScreen(rc);
                });
                Steps().push_front([&] { PaintTree(searchresult_window()); });
            },
            kThumbTab);
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
    set_date_clock(nullptr);
}

} // namespace
} // namespace dialogs_test
