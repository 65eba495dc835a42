// The face result window's picture tab: the cells the picture worker fills
// (through the test's task runner and result source), paging, the "all" box
// and the cells' boxes that make the tab's export selection, the bounded
// wait for pictures, closing while the worker runs, and the empty tab the
// simulated recorder shows.
#include <sched.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/result_paging.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/core/video_area.h"
#include "app/search/face_results.h"
#include "app/search/faceresult_window.h"
#include "app/search/result_controls.h"
#include "app/search/search_tasks.h"
#include "app/search/searching_window.h"
#include "app/search/thumb_grid.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/wait.h"
#include "tests/app_search/paint_tree.h"
#include "tests/app_search/test_threads.h"

namespace frames_test {
namespace {

constexpr int64_t kFirstStart = 1462060800; // 2016-05-01 00:00 UTC

int TestItem(int index, struct result_item* out) {
    if (index < 0) return -1;
    out->channel = static_cast<uint16_t>(index % 4 + 1);
    out->start = kFirstStart + 600LL * index;
    out->end = out->start + 30;
    return 0;
}

// A picture per result: a face-coloured square on a shade of its index.
int TestPicture(int index, uint32_t* pixels, int w, int h, const std::atomic<int>&) {
    const uint32_t back = 0xFF203040u + static_cast<uint32_t>(index % 8) * 0x00100C08u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool face = x > w / 4 && x < 3 * w / 4 && y > h / 6 && y < 5 * h / 6;
            pixels[y * w + x] = face ? 0xFFD8B090u : back;
        }
    return 0;
}

// A decoder that never finishes a picture until it is told to stop.
std::atomic<int> g_blocked{0};
int BlockingPicture(int, uint32_t*, int, int, const std::atomic<int>& cancel) {
    g_blocked.store(1);
    while (cancel.load() == 0)
        sched_yield();
    return -1;
}

constexpr face_result_source kWithPictures{TestItem, TestPicture};
constexpr face_result_source kBlocking{TestItem, BlockingPicture};

class FaceGraphTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(Recorder{.analog = 4, .ip = 4});
        set_face_result_source(&kWithPictures);
        set_search_task_runner(&search_test::kThreads);
        faceresult_exports() = faceresult_export_state{};
    }
    void TearDown() override {
        set_search_task_runner(nullptr);
        set_face_result_source(nullptr);
        faceresult_exports() = faceresult_export_state{};
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).event_count = 0;
        FrameTest::TearDown();
    }
    // Opens the window over count results of kind; the steps run in its
    // loop with the picture tab, one after the other (a step that lets the
    // worker end leaves its messages to be taken before the next step).
    void WithResults(int kind, int count, std::vector<std::function<void(HWND)>> steps) {
        search_kind_of(MainDisplayIndex) = kind;
        search_state_of(MainDisplayIndex).event_count = count;
        for (auto& step : steps)
            Steps().push_back([step] {
                const HWND page = faceresult_shared().graph;
                ASSERT_TRUE(IsWindow(page));
                step(page);
            });
        Steps().push_back([] {
            if (IsWindow(faceresult_window()))
                SendMessage(faceresult_shared().graph, WMSG_COMMAND, kResultCancelId, 0);
        });
        PostNextStep(host_);
        searching_show_result(MainDisplayIndex, host_);
        EXPECT_EQ(faceresult_window(), HWND_INVALID);
        Steps().clear();
    }
    // Waits until the worker has ended: its messages are then queued.
    static void AwaitWorker() {
        while (faceresult_show_thread_state() != 2)
            sched_yield();
    }
    static void Press(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static bool Shown(HWND page, intptr_t id) {
        const HWND w = GetDlgItem(page, id);
        return w && w != HWND_INVALID && IsWindowVisible(w);
    }
    static int ShownOf(HWND page, intptr_t base) {
        int n = 0;
        for (int i = 0; i < kThumbsMax; ++i)
            n += Shown(page, base + i);
        return n;
    }
    static std::string Text(HWND page, intptr_t id) {
        char buf[128] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static void Click(HWND page, intptr_t id, bool on) {
        SendDlgItemMessage(page, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        Press(page, id);
    }
};

TEST_F(FaceGraphTest, TheWorkerFillsTheCellsOfEachPage) {
    struct Case {
        int count;
        int pages;
        int firstCells, lastCells;
    } const cases[] = {
        {1, 1, 1, 1}, {7, 1, 7, 7}, {20, 1, 20, 20}, {250, 13, 20, 10}, {4000, 200, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(kSearchKindFaces, c.count,
                    {[&](HWND) { AwaitWorker(); },
                     [&](HWND page) {
                         EXPECT_EQ(searchresult_get_page_count(kFaceGraphResultKind), c.pages);
                         EXPECT_EQ(ShownOf(page, kThumbCheckBase), c.firstCells);
                         EXPECT_EQ(ShownOf(page, kThumbCaptionBase), c.firstCells);
                         EXPECT_EQ(ShownOf(page, kFacePictureBase), c.firstCells);
                         EXPECT_TRUE(Shown(page, kThumbAllId));
                         EXPECT_EQ(Text(page, kThumbCaptionBase), "A1 00:00:00");
                         EXPECT_EQ(Text(page, kPageTextId), "Total: " + std::to_string(c.count) +
                                                                "  Page: 1/" +
                                                                std::to_string(c.pages));
                         EXPECT_EQ(faceresult_shared().sel[0], 0);
                         Press(page, kPageLastId);
                         AwaitWorker();
                     },
                     [&](HWND page) {
                         EXPECT_EQ(searchresult_get_page(kFaceGraphResultKind), c.pages);
                         EXPECT_EQ(ShownOf(page, kThumbCheckBase), c.lastCells);
                         EXPECT_EQ(ShownOf(page, kFacePictureBase), c.lastCells);
                     }});
    }
}

// On the simulated recorder the worker never starts: no cells, no "all";
// the page buttons change only the page.
TEST_F(FaceGraphTest, TheSimulatedRecorderShowsNoCells) {
    set_search_task_runner(nullptr);
    testing::internal::CaptureStdout();
    WithResults(kSearchKindBehaviour, 45, {[&](HWND page) {
                    EXPECT_EQ(ShownOf(page, kThumbCheckBase), 0);
                    EXPECT_EQ(ShownOf(page, kFacePictureBase), 0);
                    EXPECT_FALSE(Shown(page, kThumbAllId));
                    Press(page, kPageNextId);
                    EXPECT_EQ(searchresult_get_page(kFaceGraphResultKind), 2);
                    EXPECT_EQ(ShownOf(page, kThumbCheckBase), 0);
                }});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("################### iRet = -1\n"),
              std::string::npos);
}

TEST_F(FaceGraphTest, TheBoxesMakeThePictureTabsSelection) {
    const faceresult_selection& chosen = faceresult_exports().selections[0];
    WithResults(kSearchKindPlates, 7,
                {[&](HWND) { AwaitWorker(); },
                 [&](HWND page) {
                     Click(page, kThumbAllId, true);
                     EXPECT_EQ(chosen.count, 7);
                     Click(page, kThumbCheckBase + 2, false);
                     EXPECT_EQ(chosen.count, 6);
                     EXPECT_FALSE(selection_holds(chosen, 2));
                     EXPECT_EQ(SendDlgItemMessage(page, kThumbAllId, BUTTON_GET_CHECK, 0, 0), 0);
                     Click(page, kThumbCheckBase + 3, true); // already chosen
                     EXPECT_EQ(chosen.count, 6);
                     Click(page, kThumbAllId, false);
                     EXPECT_EQ(chosen.count, 0);
                     // The export takes the picture tab's selection.
                     Click(page, kThumbCheckBase + 4, true);
                     faceresult_read_export_options(page);
                     EXPECT_EQ(faceresult_exports().content, kContentBoth);
                 }});
}

// Clicks and arrows move the framed cell over the cells with a result; up
// on the first box leaves it.
TEST_F(FaceGraphTest, ClicksAndArrowsSelectCells) {
    WithResults(kSearchKindFaces, 7,
                {[&](HWND) { AwaitWorker(); },
                 [&](HWND page) {
                     const RECT c = faceresult_graph_grid().cells[3];
                     SendMessage(page, WMSG_LBUTTON_DOWN, 0, MAKELONG(c.left + 1, c.top + 1));
                     EXPECT_EQ(faceresult_shared().sel[0], 3);
                     const RECT empty = faceresult_graph_grid().cells[9];
                     SendMessage(page, WMSG_LBUTTON_DOWN, 0,
                                 MAKELONG(empty.left + 1, empty.top + 1));
                     EXPECT_EQ(faceresult_shared().sel[0], 3);
                     SetFocusChild(GetDlgItem(page, kThumbCheckBase));
                     SendMessage(page, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP, 0);
                     EXPECT_EQ(faceresult_shared().sel[0], 3);
                     SetFocusChild(GetDlgItem(page, kThumbCheckBase));
                     SendMessage(page, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN, 0);
                     EXPECT_EQ(faceresult_shared().sel[0], 1);
                     // Next from the last result changes nothing.
                     faceresult_select_item(MainDisplayIndex, page, 0, 6);
                     Press(page, kFaceNextId);
                     EXPECT_EQ(faceresult_shared().sel[0], 6);
                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kFaceNextId)));
                 }});
}

// The list tab and back: the picture tab selects its first item again.
// (The sheet tells the window of a change through its queue.)
TEST_F(FaceGraphTest, ComingBackSelectsTheFirstCell) {
    const auto show = [](int index) {
        SendMessage(GetDlgItem(faceresult_window(), kPageSheetId), SHEET_SET_ACTIVE_INDEX, index,
                    0);
    };
    WithResults(kSearchKindFaces, 7,
                {[&](HWND) { AwaitWorker(); },
                 [&](HWND page) {
                     faceresult_select_item(MainDisplayIndex, page, 0, 4);
                     show(1);
                 },
                 [&](HWND) {
                     EXPECT_EQ(faceresult_shared().result_page, faceresult_shared().list);
                     EXPECT_EQ(faceresult_shared().prev[0], -2);
                     show(0);
                 },
                 [&](HWND page) {
                     EXPECT_EQ(faceresult_shared().sel[0], 0);
                     EXPECT_EQ(faceresult_shared().result_page, page);
                 }});
}

// Both tabs may always be left and take no sheet command; while a clip
// plays, the big picture is the video hole the live view shows through.
TEST_F(FaceGraphTest, BothTabsMayBeLeftAndShowTheVideoWhilePlaying) {
    WithResults(kSearchKindFaces, 3, {[&](HWND page) {
                    for (HWND tab : {page, faceresult_shared().list}) {
                        EXPECT_EQ(SendMessage(tab, kMsgPageMayLeave, 0, 0), 1);
                        EXPECT_EQ(SendMessage(tab, WMSG_SHEET_CMD, 0, 0), 0);
                    }
                    video_area() = video_area_record{};
                    faceresult_shared().play_state = kPlayStatePlaying;
                    InvalidateRect(page, nullptr, TRUE);
                    UpdateWindow(page, TRUE);
                    const RECT& big = faceresult_shared().big;
                    EXPECT_EQ(video_area().width, big.right - big.left);
                    EXPECT_EQ(video_area().height, big.bottom - big.top);
                    faceresult_shared().play_state = kPlayStateStopped;
                }});
}

// A worker run in line on the calling thread, whose picture source moves the
// main output's role to display 3 while it runs (when asked to).
bool g_moveMain = false;
int MovingPicture(int, uint32_t*, int, int, const std::atomic<int>&) {
    if (g_moveMain) MainDisplayIndex = 3;
    return -1;
}
constexpr face_result_source kMoving{TestItem, MovingPicture};
int RunInLine(search_routine routine, void* arg, void** handle) {
    routine(arg);
    *handle = nullptr;
    return 0;
}
constexpr search_task_runner kInLine{RunInLine, [](void*) {}};

// The worker gives the idle close back to the output it held, or to the
// auxiliary output when the main output's index changed while it ran.
TEST_F(FaceGraphTest, TheWorkerGivesTheIdleCloseBackToItsOutput) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        int mainAfter = -1, auxAfter = -1;
        WithResults(kSearchKindFaces, 3, {[&](HWND page) {
                        faceresult_stop_show_thread(); // the page's own worker joined
                        set_face_result_source(&kMoving);
                        set_search_task_runner(&kInLine);
                        const int main = MainDisplayIndex;
                        set_idle_close_allowed(main, 0);
                        set_idle_close_allowed(AuxDisplayIndex, 0);
                        g_moveMain = moved;
                        Press(page, kPageFirstId); // the page again: a worker
                        g_moveMain = false;
                        MainDisplayIndex = main;
                        mainAfter = get_idle_close_flag(main);
                        auxAfter = get_idle_close_flag(AuxDisplayIndex);
                        set_idle_close_allowed(AuxDisplayIndex, 1);
                        set_search_task_runner(&search_test::kThreads);
                    }});
        EXPECT_EQ(mainAfter, moved ? 0 : 1);
        EXPECT_EQ(auxAfter, moved ? 1 : 0);
    }
}

// A page number that "go" refuses still loads the page again, as the other
// page buttons do at their ends: the cursor back on cell 0 and a new worker.
TEST_F(FaceGraphTest, ARefusedGoLoadsThePageAgain) {
    set_face_result_source(&kBlocking);
    g_blocked.store(0);
    std::string box;
    int cursor = -1;
    bool restarted = false;
    WithResults(kSearchKindFaces, 7, {[&](HWND page) {
                    ASSERT_TRUE(ov_test::WaitUntil([] { return g_blocked.load() != 0; }));
                    g_blocked.store(0);
                    faceresult_shared().sel[0] = 3;
                    SetDlgItemText(page, kPageBoxId, "9");
                    Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
                    PostNextStep(host_);
                    Press(page, kPageGoId);
                    cursor = faceresult_shared().sel[0];
                    restarted = ov_test::WaitUntil([] { return g_blocked.load() != 0; });
                }});
    EXPECT_EQ(box, find_caption("searchresult", "searchresult_err_page"));
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(restarted);
}

// Pictures that never come: the window's wait ends the worker, and the
// cell stays without its picture.
TEST_F(FaceGraphTest, TheWaitForPicturesIsBounded) {
    set_face_result_source(&kBlocking);
    g_blocked.store(0);
    WithResults(kSearchKindFaces, 3,
                {[&](HWND page) {
                     while (g_blocked.load() == 0)
                         sched_yield();
                     SendMessage(page, WMSG_TIMER, 1, 0); // the picture wait is over
                     AwaitWorker();
                 },
                 [&](HWND page) {
                     EXPECT_EQ(ShownOf(page, kThumbCheckBase), 3);
                     EXPECT_EQ(ShownOf(page, kFacePictureBase), 0);
                     EXPECT_EQ(faceresult_shared().slots[0].state, -1);
                 }});
}

// Closing, turning the page or searching again while the worker waits for
// a picture stops it first.
TEST_F(FaceGraphTest, ClosingOrTurningWhileTheWorkerRunsStopsIt) {
    set_face_result_source(&kBlocking);
    struct Case {
        const char* what;
        intptr_t press;
    } const cases[] = {{"cancel", kResultCancelId}, {"next page", kPageNextId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_blocked.store(0);
        WithResults(kSearchKindFaces, 45, {[&](HWND page) {
                        while (g_blocked.load() == 0)
                            sched_yield();
                        Press(page, c.press);
                        if (c.press == kPageNextId) {
                            EXPECT_EQ(searchresult_get_page(kFaceGraphResultKind), 2);
                            search_state_of(MainDisplayIndex).event_count = 5;
                            faceresult_show(MainDisplayIndex, host_);
                            EXPECT_EQ(searchresult_get_page(kFaceGraphResultKind), 1);
                        }
                    }});
    }
}

// The filter of a face result asks the face search's question; no search runs.
TEST_F(FaceGraphTest, TheFaceFilterAnswersWithTheFaceSearchsBox) {
    std::string box;
    WithResults(kSearchKindFaces, 3, {[&](HWND page) {
                    face_search_condition().model = 0;
                    Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
                    PostNextStep(host_);
                    Press(page, kFaceFilterId);
                }});
    EXPECT_EQ(box, find_caption("searching", "searching_err_frmodelfail"));
}

// The filter of a plate result searches again for the typed plate: the
// plate condition takes the text (or loses it) and the export selection is
// emptied; the recorder cannot start the search, which says so at once.
TEST_F(FaceGraphTest, ThePlateFilterSearchesForTheTypedPlate) {
    set_search_task_runner(nullptr); // the recorder's: the search cannot start
    struct Case {
        const char* typed;
        int32_t filtered;
    } const cases[] = {{"AB123", 1}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        event_search_condition() = {};
        std::string box;
        WithResults(kSearchKindPlates, 30, {[&](HWND page) {
                        SendDlgItemMessage(page, kFacePlateId, WMSG_SET_TEXT, 0,
                                           reinterpret_cast<LPARAM>(c.typed));
                        faceresult_select_for_export(0, MainDisplayIndex, 1, 1);
                        Steps().push_front(search_test::BoxAfterSearching(&box));
                        PostNextStep(host_);
                        Press(page, kFaceFilterId);
                        EXPECT_EQ(faceresult_exports().selections[0].count, 0);
                    }});
        EXPECT_EQ(box, find_caption("searching", "searching_err_start"));
        plate_search_part part{};
        std::memcpy(&part, event_search_condition().variant, sizeof part);
        EXPECT_EQ(event_search_condition().kind, kEventSearchPlate);
        EXPECT_STREQ(part.text, c.typed);
        EXPECT_EQ(part.filtered, c.filtered);
    }
}

TEST_F(FaceGraphTest, ThePictureTabLooksLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        int kind;
        const char* shot;
    } const cases[] = {{1, kSearchKindFaces, "faceresult_graph_en"},
                       {2, kSearchKindPlates, "faceresult_graph_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 4});
        ov_test::RgbImage image;
        WithResults(c.kind, 7,
                    {[&](HWND) { AwaitWorker(); },
                     [&](HWND page) {
                         faceresult_select_item(MainDisplayIndex, page, 0, 2);
                         Click(page, kThumbCheckBase + 1, true);
                         logs_test::PaintTree(faceresult_window());
                         Steps().push_front([&] {
                             RECT rc{};
                             GetWindowRect(faceresult_window(), &rc);
                             image = CaptureScreen(rc);
                         });
                         Steps().push_front([&] { logs_test::PaintTree(faceresult_window()); });
                     }});
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace frames_test
