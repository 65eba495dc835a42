// The event result window over the test's results: the check bookkeeping of
// both views, the thumbnail grid and its pictures, the list pages, the
// information pane, tab switching and how the window looks in both languages.
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/dates.h"
#include "app/common/formatting.h"
#include "app/common/result_paging.h"
#include "app/core/video_area.h"
#include "app/playback/playback_state.h"
#include "app/search/eventresult_window.h"
#include "app/search/export_dialog.h"
#include "app/search/searching_window.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "support/box_reader.h"
#include "support/dialogs_fixture.h"
#include "support/wait.h"
#include "tests/app_search/paint_tree.h"
#include "tests/app_search/test_threads.h"

namespace dialogs_test {
namespace {

using logs_test::PaintTree;

// 2016-05-01 00:00 UTC; result i starts 10 minutes after result i - 1.
constexpr int64_t kFirstStart = 1462060800;

// The source's callbacks are plain functions without a context argument, so a test sets what they
// report through one global of this type.
struct TestEvents {
    int count = 0;
    int eventType = 0;
    bool pictures = false;
};
TestEvents g_events;

// Each field is worked out from the index, so a test can foretell it. Result 2 has channel 3, disk
// 2, size 3000, source 3, ipc_input 3 and from_ipc 0. The channel starts at 1 because the
// bookkeeping ignores a result whose channel is 0.
event_result_info InfoAt(int i) {
    event_result_info info{};
    info.channel = i % 8 + 1;
    info.disk = static_cast<uint8_t>(i % 3);
    info.size = 1000u * static_cast<uint32_t>(i + 1);
    info.source = i % 4 + 1;
    info.ipc_input = i % 5 + 1;
    info.from_ipc = i % 2 ? 1 : 0;
    return info;
}

int Count(int) {
    return g_events.count;
}
// An index outside the current count gets -1 and leaves out untouched.
int Info(int index, event_result_info* out) {
    if (index < 0 || index >= g_events.count) return -1;
    *out = InfoAt(index);
    return 0;
}
// A result ends 59 seconds after its start, well before the next one begins at 600 seconds.
int Times(int index, int64_t* start, int64_t* end) {
    *start = kFirstStart + 600LL * index;
    *end = *start + 59;
    return 0;
}
// Picture i is one colour made from i.
int Frame(int index, uint32_t* pixels, int w, int h, const std::atomic<int>&) {
    // Picture 0 is 0x203040 and picture 1 is 0x2A3A4A, so neighbouring cells differ in colour.
    std::fill(pixels, pixels + w * h, 0x203040u + static_cast<uint32_t>(index) * 0x0A0A0Au);
    return 0;
}
int EventType() {
    return g_events.eventType;
}

constexpr event_result_source kTestEvents{Count, Info, Times, Frame, EventType};
// The same results with a null frame callback, for tests that do not look at pictures. SetUp
// installs this one.
constexpr event_result_source kTestEventsNoPictures{Count, Info, Times, nullptr, EventType};

// The expected text goes through format_size too, so a test gives plain bytes and does not depend
// on how sizes are rounded.
std::string TotalText(uint64_t bytes) {
    char size[32] = "";
    format_size(size, sizeof size, bytes, "B");
    return std::string("Total size: ") + size;
}

// ---- The check bookkeeping, without a window.

class EventChecksTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Marks and totals live outside the fixture and would carry over from test to test. They are
    // set by separate calls, so both are cleared, for both views.
    static void Reset() {
        const std::array<int32_t, kResultMax> none{};
        for (int view : {kResultViewThumbs, kResultViewList}) {
            searchresult_set_checks(view, 0, none.data());
            searchresult_set_total_size(view, 0);
        }
    }
};

// Only a change of a slot's mark may move the count and total. In the "uncheck twice" case, rows 2
// and 4 add 3000 and 5000, the first uncheck takes 3000 off, and the second must leave 5000 as it
// is.
TEST_F(EventChecksTest, CountsAndTotalsFollowTheMarks) {
    struct Op {
        int index;
        bool checked;
    };
    struct Case {
        const char* what;
        std::vector<Op> ops;
        int count;
        uint64_t total; // sizes are 1000 x (index + 1)
    } const cases[] = {
        {"one check", {{4, true}}, 1, 5000},
        {"a second check counts once", {{4, true}, {4, true}}, 1, 5000},
        {"check then uncheck", {{4, true}, {4, false}}, 0, 0},
        {"an uncheck of a slot never checked", {{4, false}}, 0, 0},
        {"an uncheck twice", {{2, true}, {4, true}, {2, false}, {2, false}}, 1, 5000},
        {"the last row of the results", {{3999, true}}, 1, 4000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to clear the marks of the one
        // before.
        Reset();
        for (const Op& op : c.ops)
            event_result_check(kResultViewList, op.index, InfoAt(op.index), op.checked);
        EXPECT_EQ(searchresult_get_checks(kResultViewList, nullptr), c.count);
        EXPECT_EQ(searchresult_get_total_size(kResultViewList), c.total);
        // The other view keeps its own.
        EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 0);
    }
}

// The marked rows 1, 50 and 99 total 2000 + 51000 + 100000 = 153000, while the sizes of all 100
// rows add up to 5050000. Subtracting a size for each unchecked row would take the unsigned total
// below zero and wrap it round.
TEST_F(EventChecksTest, AHeaderUncheckOfAPageNeverWraps) {
    // Three rows checked, then the header unchecks all 100 of the page.
    for (int i : {1, 50, 99})
        event_result_check(kResultViewList, i, InfoAt(i), true);
    for (int i = 0; i < kListPageRows; ++i)
        event_result_check(kResultViewList, i, InfoAt(i), false);
    EXPECT_EQ(searchresult_get_checks(kResultViewList, nullptr), 0);
    EXPECT_EQ(searchresult_get_total_size(kResultViewList), 0u);
    // And once more with nothing checked at all.
    for (int i = 0; i < kListPageRows; ++i)
        event_result_check(kResultViewList, i, InfoAt(i), false);
    EXPECT_EQ(searchresult_get_checks(kResultViewList, nullptr), 0);
    EXPECT_EQ(searchresult_get_total_size(kResultViewList), 0u);
}

// The index limits are -1 and kResultMax, one past the last slot. View 2 is neither of the two
// views, and a channel of 0 marks an info without a result.
TEST_F(EventChecksTest, OutOfRangeChecksAreIgnored) {
    event_result_check(kResultViewList, -1, InfoAt(0), true);
    event_result_check(kResultViewList, kResultMax, InfoAt(0), true);
    event_result_check(2, 0, InfoAt(0), true);
    event_result_info noMark = InfoAt(0);
    noMark.channel = 0;
    event_result_check(kResultViewList, 0, noMark, true);
    EXPECT_EQ(searchresult_get_checks(kResultViewList, nullptr), 0);
    EXPECT_EQ(searchresult_get_total_size(kResultViewList), 0u);
}

// ---- The window.

class EventResultTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The ability has to be loaded before a window opens, since the tests read and copy
        // g_dev_ability.
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        g_events = TestEvents{};
        set_event_result_source(&kTestEventsNoPictures);
        set_search_task_runner(&search_test::kThreads);
    }
    // The source and the runner are globals of the window's code, so they are put back to null;
    // otherwise a later test would open over this one's results.
    void TearDown() override {
        set_event_result_source(nullptr);
        set_search_task_runner(nullptr);
        g_events = TestEvents{};
        DialogsTest::TearDown();
    }
    // Opens the window over count results and runs body with the thumbnail
    // page; then closes it with Cancel.
    void WithResults(int count, const std::function<void(HWND graph)>& body) {
        // eventresult_create runs the window's own loop and returns once the window has closed, so
        // the work is queued as steps beforehand. The first step runs body and the last presses
        // Cancel. A step that body pushes to the front runs before that Cancel, while the window
        // is still open. The lambdas may hold references to body and to the caller's locals
        // because the queue is emptied before this returns.
        g_events.count = count;
        Steps().push_back([&] {
            const HWND page = eventresult_shared().graph;
            ASSERT_TRUE(IsWindow(page));
            body(page);
        });
        Steps().push_back([] {
            // Cancel is sent only if the window still stands, as a step may have closed it
            // already.
            if (IsWindow(eventresult_window()))
                SendMessage(eventresult_shared().graph, WMSG_COMMAND, kResultCancelId, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(eventresult_create(host_), 0);
        EXPECT_EQ(eventresult_window(), HWND_INVALID);
        // Steps left over would otherwise run in the next window a test opens.
        Steps().clear();
    }
    // Sends the command straight to the page, so it arrives whether or not the button is enabled.
    // The tests use this to press Next beyond the last result.
    static void Press(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    // The buffer starts zeroed and one byte is held back from the size, so the text ends in a null
    // even when it fills the buffer.
    static std::string Text(HWND page, intptr_t id) {
        char buf[128] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // A missing control may come back as null or as HWND_INVALID; both count as not shown.
    static bool Shown(HWND page, intptr_t id) {
        const HWND w = GetDlgItem(page, id);
        return w && w != HWND_INVALID && IsWindowVisible(w);
    }
    // A cell counts as shown when its check box is visible.
    static int ShownCells(HWND page) {
        int n = 0;
        for (int i = 0; i < kThumbsMax; ++i)
            n += Shown(page, kEventCellCheckBase + i);
        return n;
    }
    // Sets the box's state before sending its command, the order in which a real click leaves
    // them, so the handler finds the new state.
    static void Click(HWND page, intptr_t id, bool on) {
        SendDlgItemMessage(page, id, BUTTON_SET_CHECK, on, 0);
        Press(page, id);
    }
    static HWND Sheet() { return GetDlgItem(eventresult_window(), kPageSheetId); }
    // The window learns of the switch by a later message, so a test has to look at the new tab in
    // a following step and not right after this call.
    static void ShowTab(int index) { SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, index, 0); }
};

// Twenty cells a page: 45 results make pages of 20, 20 and 5, and 4000 make 200 full pages. No
// results still count as one page, so the text reads "Page: 1/1".
TEST_F(EventResultTest, ThumbnailPagesHoldTwentyCells) {
    struct Case {
        int count;
        int pages;
        int firstCells, lastCells;
    } const cases[] = {
        {0, 1, 0, 0}, {1, 1, 1, 1}, {20, 1, 20, 20}, {45, 3, 20, 5}, {4000, 200, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(c.count, [&](HWND page) {
            EXPECT_EQ(eventresult_shared().thumbs_per_page, 20);
            EXPECT_EQ(searchresult_get_page_count(kResultKindEventThumbs), c.pages);
            EXPECT_EQ(ShownCells(page), c.firstCells);
            EXPECT_EQ(Shown(page, kEventAllPicId), c.firstCells > 0);
            EXPECT_EQ(Text(page, kPageTextId),
                      "Total: " + std::to_string(c.count) + "  Page: 1/" + std::to_string(c.pages));
            // Cell 1 holds result 1, whose channel is 2, hence "A2". With fewer than two results
            // that cell has no caption to compare.
            if (c.count > 1) EXPECT_EQ(Text(page, kEventCellCaptionBase + 1), "A2");
            // With a single page there is nowhere to turn to, and the focus starts on Cancel.
            if (c.pages == 1) EXPECT_EQ(GetDlgCtrlID(GetFocusChild(page)), kResultCancelId);
            Press(page, kPageLastId);
            EXPECT_EQ(searchresult_get_page(kResultKindEventThumbs), c.pages);
            EXPECT_EQ(ShownCells(page), c.lastCells);
            // Previous on page 1 stays there but reloads from the first cell.
            Press(page, kPageFirstId);
            Press(page, kPagePrevId);
            EXPECT_EQ(searchresult_get_page(kResultKindEventThumbs), 1);
            EXPECT_EQ(eventresult_shared().cursor[0], 0);
        });
    }
}

TEST_F(EventResultTest, TheSimulatedRecorderShowsOneEmptyPage) {
    // A null source makes the window read the simulated recorder, in place of the test results
    // that SetUp put in.
    set_event_result_source(nullptr);
    WithResults(0, [&](HWND page) {
        EXPECT_EQ(ShownCells(page), 0);
        EXPECT_FALSE(Shown(page, kEventAllPicId));
        EXPECT_FALSE(Shown(page, kEventInfoSourceId));
        for (intptr_t id : {kPageFirstId, kPagePrevId, kPageNextId, kPageLastId, kPageGoId,
                            kEventPrevId, kEventNextId})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
        EXPECT_EQ(GetDlgCtrlID(GetFocusChild(page)), kResultCancelId);
        std::string box;
        // The export's message box runs a loop of its own inside Press. The step that reads and
        // closes it must therefore be queued and posted first, or Press would not return. It goes
        // to the front to run ahead of the step that cancels the window.
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Press(page, kEventExportId);
        EXPECT_EQ(box, "No file is checked.");
    });
}

TEST_F(EventResultTest, CellChecksKeepTheTotalAndTheAllBox) {
    WithResults(45, [&](HWND page) {
        Click(page, kEventCellCheckBase + 2, true);
        Click(page, kEventCellCheckBase + 2, true); // the same result once more
        // Result 2 has size 3000. The second click finds it marked already and adds nothing.
        EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 1);
        EXPECT_EQ(Text(page, kEventTotalSizeId), TotalText(3000));
        // All: every shown cell of the page, then none again.
        Click(page, kEventAllPicId, true);
        EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 20);
        // The sizes 1000 to 20000 of the first page add up to 210000. Cell 2 was marked before All
        // was pressed and is counted once.
        EXPECT_EQ(searchresult_get_total_size(kResultViewThumbs), 210000u);
        // Taking one cell off must clear the All box as well, as the page is no longer fully
        // checked; the other 19 marks stay.
        Click(page, kEventCellCheckBase + 0, false);
        EXPECT_EQ(SendDlgItemMessage(page, kEventAllPicId, BUTTON_GET_CHECK, 0, 0), 0);
        EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 19);
        Click(page, kEventAllPicId, false);
        EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 0);
        EXPECT_EQ(Text(page, kEventTotalSizeId), TotalText(0));
        // A page that comes back shows its checks again.
        Click(page, kEventCellCheckBase + 4, true);
        Press(page, kPageNextId);
        // On page 2 the same box stands for result 24, which has no mark. The mark of result 4 is
        // kept by result, not by control.
        EXPECT_EQ(SendDlgItemMessage(page, kEventCellCheckBase + 4, BUTTON_GET_CHECK, 0, 0), 0);
        Press(page, kPageFirstId);
        EXPECT_EQ(SendDlgItemMessage(page, kEventCellCheckBase + 4, BUTTON_GET_CHECK, 0, 0),
                  BUTTON_CHECKED);
    });
}

// The event type decides which field names the source. Result 2 shows channel 3 as "A3" for a
// channel event, but its source 3 for a local alarm input. Result 3 is odd, so from_ipc is set and
// its ipc_input 4 is shown.
TEST_F(EventResultTest, TheInformationPaneShowsTheSelectedResult) {
    struct Case {
        int eventType;
        int item;
        const char* source;
    } const cases[] = {
        {0, 2, "Source: A3"},                          // a channel event: the channel
        {kEventTypeAlarmInput, 2, "Source: Local<-3"}, // a local alarm input
        {kEventTypeAlarmInput, 3, "Source: :0<-4"},    // an IP camera's input
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        g_events.eventType = c.eventType;
        WithResults(45, [&](HWND page) {
            eventresult_select_item(MainDisplayIndex, page, kResultViewThumbs, c.item);
            EXPECT_EQ(eventresult_shared().cursor[0], c.item);
            EXPECT_EQ(Text(page, kEventInfoSourceId), c.source);
            // The disk number counts from 0 and the pane from 1: result 2 is on disk 2 and reads
            // "HDD: 3", result 3 is on disk 0 and reads "HDD: 1".
            EXPECT_EQ(Text(page, kEventInfoHddId), "HDD: " + std::to_string(c.item % 3 + 1));
            char when[64] = "";
            format_date_time(kFirstStart + 600LL * c.item, when, sizeof when);
            EXPECT_EQ(Text(page, kEventInfoStartId), std::string("Start: ") + when);
            EXPECT_TRUE(Shown(page, kEventInfoSizeId));
        });
    }
}

// The list tab selects its rows without filling the information pane,
// which belongs to the thumbnail tab.
TEST_F(EventResultTest, TheInformationPaneIsFilledOnTheThumbnailTabOnly) {
    WithResults(45, [&](HWND) {
        // The sheet tells the window of a switch by message: each look is a step.
        Steps().push_front([&] {
            const HWND graph = eventresult_shared().graph;
            eventresult_select_item(MainDisplayIndex, graph, kResultViewThumbs, 3);
            EXPECT_EQ(Text(graph, kEventInfoSourceId), "Source: A4");
        });
        // Pushed last, so it runs first: ShowTab(1) below brings up the list, this step checks it
        // and switches back, and the step pushed above then looks at the thumbnail tab.
        Steps().push_front([&] {
            const HWND list = eventresult_shared().list;
            const std::string before = Text(list, kEventInfoSourceId);
            eventresult_select_item(MainDisplayIndex, list, kResultViewList, 2);
            EXPECT_EQ(eventresult_shared().cursor[1], 2);
            // The list's cursor moves to 2 while the text stays what it was before the selection.
            EXPECT_EQ(Text(list, kEventInfoSourceId), before);
            ShowTab(0);
        });
        ShowTab(1);
    });
}

// The live view's video hole: let go when the window opens and closes,
// unless the live view keeps it; while a result plays, the preview is the
// hole the live picture shows through.
TEST_F(EventResultTest, AResultPlaysThroughTheLiveViewsVideoHole) {
    // g_dev_ability is pointed at a local copy below, so the original pointer is kept and put back
    // before the copy goes out of scope.
    const dev_ability* saved = g_dev_ability;
    dev_ability custom = *saved;
    constexpr int kOwner = 7;
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        custom.features3 = kept ? saved->features3 | kFeatureOwnVideoArea
                                : saved->features3 & ~kFeatureOwnVideoArea;
        g_dev_ability = &custom;
        // Owner 7 stands for the live view holding the hole. After opening, the record must read
        // owner -1 and shown 0, or still 7 and 1 when the feature bit is set.
        video_area() = video_area_record{kOwner, 0, 0, 0, 0, 1};
        video_area_record opened{}, playing{};
        RECT rc{};
        WithResults(3, [&](HWND page) {
            // The record is copied inside the step, since the painting and the close that follow
            // change it again.
            opened = video_area();
            rc = eventresult_shared().preview;
            // Setting the play state by hand spares the test a real playback. UpdateWindow paints
            // before it returns, so the hole can be read on the next line and compared with the
            // size of the preview.
            eventresult_shared().play_state = kPlayStatePlaying;
            InvalidateRect(page, nullptr, TRUE);
            UpdateWindow(page, TRUE);
            playing = video_area();
            // Stops the play and gives the hole back to owner 7, so that the check after
            // WithResults sees what the close does and not what opening or painting left.
            eventresult_shared().play_state = kPlayStateStopped;
            video_area().owner = kOwner;
            video_area().shown = 1;
        });
        EXPECT_EQ(opened.owner, kept ? kOwner : -1);
        EXPECT_EQ(opened.shown, kept ? 1 : 0);
        EXPECT_EQ(playing.width, rc.right - rc.left);
        EXPECT_EQ(playing.height, rc.bottom - rc.top);
        EXPECT_EQ(video_area().owner, kept ? kOwner : -1) << "at the close";
    }
    g_dev_ability = saved;
    video_area() = video_area_record{};
}

TEST_F(EventResultTest, PreviousAndNextWalkThePagesOfThumbnails) {
    WithResults(45, [&](HWND page) {
        Press(page, kEventPrevId); // the first result: nothing before it
        EXPECT_EQ(searchresult_get_page(kResultKindEventThumbs), 1);
        EXPECT_EQ(eventresult_shared().cursor[0], 0);
        // Nineteen presses reach cell 19; the twentieth turns to page 2 and puts the cursor on
        // cell 0. Previous from there goes back to cell 19 of page 1.
        for (int i = 0; i < 20; ++i)
            Press(page, kEventNextId);
        EXPECT_EQ(searchresult_get_page(kResultKindEventThumbs), 2);
        EXPECT_EQ(eventresult_shared().cursor[0], 0);
        Press(page, kEventPrevId);
        EXPECT_EQ(searchresult_get_page(kResultKindEventThumbs), 1);
        EXPECT_EQ(eventresult_shared().cursor[0], 19);
        // The last result of the last page: next changes nothing.
        Press(page, kPageLastId);
        // The last page holds results 40 to 44, so four presses reach cell 4 and the other six
        // must change nothing.
        for (int i = 0; i < 10; ++i)
            Press(page, kEventNextId);
        EXPECT_EQ(eventresult_shared().cursor[0], 4);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kEventNextId)));
    });
}

// The step is taken from the cell whose box has the focus, not from the cursor: with the focus on
// box 3, up selects cell 2. Right goes one cell on and left or up one back. The cursor carries
// over between the rows, so the last three, which expect no move, all keep 2.
TEST_F(EventResultTest, ArrowsStepBetweenTheBoxesOfTheCellsOnly) {
    WithResults(7, [&](HWND page) {
        struct Step {
            intptr_t focus; // the control with the focus
            int key;
            int cursor;
        } const steps[] = {
            {kEventCellCheckBase + 2, SCANCODE_CURSORBLOCKRIGHT, 3},
            {kEventCellCheckBase + 3, SCANCODE_CURSORBLOCKUP, 2},
            {kEventCellCheckBase + 6, SCANCODE_CURSORBLOCKDOWN, 2}, // the last cell with a result
            {kEventCellCheckBase + 0, SCANCODE_CURSORBLOCKLEFT, 2}, // none before the first
            {kEventAllPicId, SCANCODE_CURSORBLOCKRIGHT, 2},         // "all" is not a cell
        };
        for (const Step& st : steps) {
            SetFocusChild(GetDlgItem(page, st.focus));
            SendMessage(page, WMSG_KEY_DOWN, static_cast<WPARAM>(st.key), 0);
            EXPECT_EQ(eventresult_shared().cursor[0], st.cursor) << st.focus << " " << st.key;
        }
    });
}

TEST_F(EventResultTest, TheListTabPagesAndTheTabsReselectTheirFirstItem) {
    // Starts at a value no cell has, so the check at the end fails if the step that reads the
    // cursor never ran.
    int cursorBack = -1;
    WithResults(250, [&](HWND graph) {
        eventresult_select_item(MainDisplayIndex, graph, kResultViewThumbs, 3);
        // The sheet tells the window of a switch by message: each look is a step.
        Steps().push_front([&] { cursorBack = eventresult_shared().cursor[0]; });
        Steps().push_front([&] {
            const HWND list = eventresult_shared().list;
            ASSERT_TRUE(IsWindow(list));
            EXPECT_EQ(SendDlgItemMessage(list, kEventListId, LISTVIEW_GET_ITEM_COUNT, 0, 0), 100);
            EXPECT_EQ(Text(list, kPageTextId), "Total: 250  Page: 1/3");
            Press(list, kPageLastId);
            // Of 250 results, two pages of 100 leave 50 for the third.
            EXPECT_EQ(SendDlgItemMessage(list, kEventListId, LISTVIEW_GET_ITEM_COUNT, 0, 0), 50);
            // Row checks count in the list's own view.
            eventresult_check_item(MainDisplayIndex, list, kResultViewList, 0, 1);
            EXPECT_EQ(searchresult_get_checks(kResultViewList, nullptr), 1);
            // Row 0 of page 3 is result 200, whose size is 1000 x 201. The row is given within the
            // page, and the mark goes to the result.
            EXPECT_EQ(searchresult_get_total_size(kResultViewList), 201000u);
            EXPECT_EQ(searchresult_get_checks(kResultViewThumbs, nullptr), 0);
            ShowTab(0);
        });
        ShowTab(1);
    });
    EXPECT_EQ(cursorBack, 0);
}

// The player takes the playback screen's messages on either tab: the play
// time and progress in words, a seek on its bar; a click on a row's play
// cell plays that result, which the recorder refuses.
TEST_F(EventResultTest, ThePlayerShowsItsTimeSeeksAndPlaysARow) {
    const int d = MainDisplayIndex;
    int64_t midnight = 0, end = 0;
    // The time is shown as a local time of day, so it is built from local midnight: 3723 seconds
    // after it is 01:02:03.
    playback_local_day(2026, 4, 2, &midnight, &end);
    std::string box;
    WithResults(250, [&](HWND graph) {
        playback_state_of(d).mode = kModeFilePlayer;
        playback_set_pane_state(d, 1, kPaneStopped);
        playback_set_pane_time(d, 1, midnight + 3723);
        playback_set_pane_percent(d, 1, 42);
        SendMessage(graph, kMsgShowTime, static_cast<WPARAM>(d), -1);
        EXPECT_EQ(Text(graph, kEventTimeId), "01:02:03");
        EXPECT_EQ(Text(graph, kEventPercentId), "42%");
        // Setting the position alone only moves the bar. The command that follows, with the note
        // in the high word and the control's id in the low word, is what makes the player seek to
        // 30.
        SendDlgItemMessage(graph, kEventProgressId, TRACKBAR_SET_POS, 30, 0);
        SendMessage(graph, WMSG_COMMAND,
                    static_cast<WPARAM>(TRACKBAR_NOTE_STEPPED << 16 | kEventProgressId), 0);
        EXPECT_EQ(playback_get_pane_percent(d, 1), 30);
        Steps().push_front([&] {
            const HWND page = eventresult_shared().list;
            ASSERT_TRUE(IsWindow(page));
            // Puts a text there first, so that the empty text expected below shows that starting a
            // play cleared it.
            SetWindowText(GetDlgItem(page, kEventPercentId), "7%");
            // The refusal's box runs a loop of its own: read it there.
            Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
            PostNextStep(host_);
            const HWND list = GetDlgItem(page, kEventListId);
            // Calls the list's notification callback directly, as a click on row 3 in cell 5
            // would. It returns after the refusal's box is closed, so the step that reads the box
            // is queued and posted before it.
            GetNotificationCallback(list)(list, kEventListId, LISTVIEW_NOTE_CELL_BASE + 5, 3);
            EXPECT_EQ(Text(page, kEventPercentId), "") << "a play starts from nothing";
        });
        ShowTab(1);
    });
    EXPECT_EQ(box, find_caption("playback", "playback_err_fail"));
    // The mode, times and percentages set above are global and would reach later tests.
    reset_playback_states();
}

TEST_F(EventResultTest, TheLoaderShowsEachCellsFirstFrame) {
    // Replaces the source from SetUp, which has no frame callback, with the one that makes
    // pictures.
    set_event_result_source(&kTestEvents);
    int loaded = 0;
    // Looks again from the window's own loop, which handles the worker's
    // messages in between, until all are there or the bound has passed.
    const auto deadline = std::chrono::steady_clock::now() + ov_test::kWaitBound;
    // Counts the loaded cells afresh at each look. While some are missing it queues itself at the
    // front again, which keeps the closing step waiting. It captures itself by reference, so it
    // has to outlive WithResults.
    std::function<void()> look = [&] {
        loaded = 0;
        for (int i = 0; i < kThumbsMax; ++i)
            loaded += eventresult_shared().grid.loaded[static_cast<size_t>(i)];
        // The deadline ends the looking even if a picture never arrives; the count then falls
        // short of 7 and the check after the close fails.
        if (loaded < 7 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            Steps().push_front(look);
        }
    };
    WithResults(7, [&](HWND) { Steps().push_front(look); });
    EXPECT_EQ(loaded, 7);
}

TEST_F(EventResultTest, ThumbnailTabLooksLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "eventresult_graph_en"}, {2, "eventresult_graph_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // The language is changed before the window opens, so that its captions are made in the
        // language of the case.
        RestartIn(c.language);
        ov_test::RgbImage image;
        WithResults(45, [&](HWND page) {
            Click(page, kEventCellCheckBase + 1, true);
            eventresult_select_item(MainDisplayIndex, page, kResultViewThumbs, 1);
            PaintTree(eventresult_window());
            // Queued before the paint step below, which is pushed in front of it and so runs
            // first; the capture then sees a window that has just been painted.
            Steps().push_front([&] {
                RECT rc{};
                GetWindowRect(eventresult_window(), &rc);
                image = CaptureScreen(rc);
            });
            Steps().push_front([&] { PaintTree(eventresult_window()); });
        });
        // The picture was taken while the window stood; the comparison needs only the image and
        // can wait until the window has closed.
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace dialogs_test
