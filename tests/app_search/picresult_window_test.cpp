// The picture result window over the test's pictures: its two tabs' paging,
// the selected item of each tab and its picture, the graph tab's worker
// (filling, turning pages, closing while it runs), the export row and the
// empty window the simulated recorder shows.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/search/export_dialog.h"
#include "app/search/filemanage.h"
#include "app/search/picresult_window.h"
#include "app/search/search_tasks.h"
#include "app/search/searching_window.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "ov/window.h"
#include "support/box_reader.h"
#include "support/golden.h"
#include "support/layout_patch.h"
#include "support/menu_frame_fixture.h"
#include "tests/app_search/paint_tree.h"
#include "tests/app_search/test_threads.h"

namespace frames_test {
namespace {

// Every picture but those of a failing index: a colour by index.
std::atomic<int> g_failing{-1};
std::atomic<int> g_fetches{0};
std::atomic<int> g_thumb_fetches{0}; // of the cells, not the big picture
int TestFetch(int index, uint32_t* pixels, int w, int h) {
    ++g_fetches;
    if (w != 448) ++g_thumb_fetches;
    if (index == g_failing) return -1;
    // A sky over a field, tinted by index.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto tint = static_cast<uint32_t>(index * 37 % 96);
            const auto shade = static_cast<uint32_t>(x * 64 / w);
            pixels[y * w + x] = y < h / 2 ? ((80 + shade) << 16) | ((120 + tint) << 8) | 200u
                                          : ((40 + tint) << 16) | ((110 + shade) << 8) | 50u;
        }
    return 0;
}
constexpr picresult_source kTestPictures{TestFetch};

// A fetch that holds the worker until the window asks it to stop.
int HeldFetch(int, uint32_t*, int w, int) {
    if (w == 448) return -1; // the big picture
    ++g_fetches;
    while (picresult_shared().task.cancel == 0) {
    }
    return -1;
}
constexpr picresult_source kHeldPictures{HeldFetch};

class PicResultTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(Recorder{.analog = 4, .ip = 4});
        PinCells();
        g_failing = -1;
        g_fetches = 0;
        g_thumb_fetches = 0;
    }
    void TearDown() override {
        pin_.reset();
        set_picresult_source(nullptr);
        set_search_task_runner(nullptr);
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).file_count = 0;
        FrameTest::TearDown();
    }
    // The cells lie in the face result window's box, which the picture
    // window's graph box repeats: held equal here, so that these pictures
    // follow only this window's layout.
    void PinCells() {
        pin_.reset();
        const ControlResource* box = layout_record("picresult", "graph_box");
        ASSERT_NE(box, nullptr);
        pin_ = std::make_unique<ov_test::LayoutPatch>("faceresult", "face_box", box->x, box->y,
                                                      box->w, box->h);
    }
    std::unique_ptr<ov_test::LayoutPatch> pin_;
    // Opens the window as the searching window does after a picture search
    // that found count pictures, runs body with the graph and the list tab,
    // then closes the window with Cancel.
    void WithResults(int count, const std::function<void(HWND graph, HWND list)>& body) {
        search_kind_of(MainDisplayIndex) = kSearchKindPictures;
        search_state_of(MainDisplayIndex).file_count = count;
        Steps().push_back([&] {
            ASSERT_TRUE(IsWindow(picresult_shared().graph));
            ASSERT_TRUE(IsWindow(picresult_shared().list));
            body(picresult_shared().graph, picresult_shared().list);
        });
        Steps().push_back([] {
            if (IsWindow(picresult_window()))
                SendMessage(picresult_shared().graph, WMSG_COMMAND, kResultCancelId, 0);
        });
        PostNextStep(host_);
        searching_show_result(MainDisplayIndex, host_);
        EXPECT_EQ(picresult_window(), HWND_INVALID);
        Steps().clear();
    }
    // Runs then from the window's loop once pred holds, looked at again
    // step after step until then.
    static void WhenTrue(const std::function<bool()>& pred, const std::function<void()>& then) {
        Steps().push_front([pred, then] {
            if (!pred()) {
                WhenTrue(pred, then);
                return;
            }
            then();
        });
    }
    // ... once the graph tab's worker has reported and its page was filled.
    static void WhenFilled(const std::function<void()>& then) {
        WhenTrue(
            [] {
                const picresult_state& s = picresult_shared();
                return !s.task_started && s.task.state == 2;
            },
            then);
    }
    static void Press(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static std::string Text(HWND page, intptr_t id) {
        char buf[128] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static bool Enabled(HWND page, intptr_t id) { return IsWindowEnabled(GetDlgItem(page, id)); }
    static bool Shown(HWND page, intptr_t id) {
        const HWND w = GetDlgItem(page, id);
        return IsWindow(w) && IsWindowVisible(w);
    }
    // The tab the user chooses: the sheet's page and its note to the window.
    static void ToTab(int index) {
        const HWND window = picresult_window();
        const HWND sheet = GetDlgItem(window, kPageSheetId);
        SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
        SendMessage(window, WMSG_COMMAND,
                    static_cast<WPARAM>(kPageSheetId) |
                        (static_cast<WPARAM>(SHEET_NOTE_ACTIVE_CHANGED) << 16),
                    0);
    }
    std::string BoxOf(HWND page, intptr_t id) {
        std::string box;
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Press(page, id);
        return box;
    }
};

// The two display tests: the output class (2, 3, 4 main) chooses the grid
// and the big picture, the auxiliary test (only 2, 3 main) the bases of the
// labels and buttons.
TEST(PicResultGeometry, TheOutputClassAndTheAuxiliaryTestDiffer) {
    struct Case {
        int display;
        int cells;
        long bigW, bigH;
        bool aux;
    } const cases[] = {
        {0, 12, 180, 132, true},  {1, 12, 180, 132, true}, {2, 20, 240, 176, false},
        {3, 20, 240, 176, false}, {4, 20, 240, 176, true}, {5, 12, 180, 132, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(picresult_cells(c.display), c.cells);
        const SIZE big = picresult_big_size(c.display);
        EXPECT_EQ(big.cx, c.bigW);
        EXPECT_EQ(big.cy, c.bigH);
        EXPECT_EQ(IsAuxOutput(c.display) != 0, c.aux);
    }
}

TEST_F(PicResultTest, TheSimulatedRecorderShowsAnEmptyWindow) {
    WithResults(0, [&](HWND graph, HWND list) {
        EXPECT_STREQ(GetWindowCaption(picresult_window()), "Picture Results");
        // The recorder starts no worker: no cell is filled.
        EXPECT_FALSE(picresult_shared().task_started);
        EXPECT_FALSE(Shown(graph, kThumbAllId));
        EXPECT_FALSE(Shown(graph, kThumbCheckBase));
        for (HWND page : {graph, list}) {
            EXPECT_FALSE(Enabled(page, kPicResultPrevId));
            EXPECT_FALSE(Enabled(page, kPicResultNextId));
        }
        EXPECT_EQ(Text(list, kPageTextId), "Total: 0  Page: 1/1");
        EXPECT_EQ(Text(graph, kPicResultTotalId), "Total size: 0B");
        EXPECT_EQ(BoxOf(list, kPicResultExportId), find_caption("picresult", "export_err_nopic"));
    });
}

// The foot row of both tabs: Cancel, the total size (a text, as in the other
// result windows) and the exports, each scaled across with the output.
TEST_F(PicResultTest, TheFootRowIsTextAndButtonsThatScaleAcross) {
    constexpr DWORD kScale = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
    constexpr DWORD kLooked = kScale | WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_H | WEXSTYLE_TRANSPARENT;
    struct Case {
        intptr_t id;
        const char* cls;
        DWORD ex;
    } const cases[] = {
        {kResultCancelId, "button", kScale},
        {kPicResultTotalId, "static", kScale | WEXSTYLE_TRANSPARENT},
        {kPicResultExportAllId, "button", kScale},
        {kPicResultExportId, "button", kScale},
    };
    WithResults(0, [&](HWND graph, HWND list) {
        for (HWND page : {graph, list}) {
            RECT client{};
            GetClientRect(page, &client);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.id);
                const HWND w = GetDlgItem(page, c.id);
                ASSERT_TRUE(IsWindow(w));
                EXPECT_STRCASEEQ(GetClassName(w), c.cls);
                EXPECT_EQ(GetWindowExStyle(w) & kLooked, c.ex);
                RECT rc{}; // in the page's client coordinates
                GetWindowRect(w, &rc);
                EXPECT_EQ(rc.top, client.bottom - 45);
            }
        }
    });
}

// The dark band at the tabs' foot: 44 rows on display index 4, 50 on every
// other; painted under the rows above it in the menu background.
TEST(PicResultGeometry, TheFootBandIsFortyFourRowsOnTheFifthOutput) {
    const struct {
        int display;
        int band;
    } cases[] = {{0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 44}, {5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(picresult_band(c.display), c.band);
    }
}

TEST_F(PicResultTest, TheFootBandIsPaintedLastUnderTheMenuBackground) {
    WithResults(0, [&](HWND, HWND list) {
        RECT client{};
        GetClientRect(list, &client);
        const int h = client.bottom;
        const HDC dc = CreateCompatibleDCEx(HDC_SCREEN, client.right, h);
        ASSERT_NE(dc, HDC_INVALID);
        const auto pixel = [&](int y) {
            uint8_t r = 0, g = 0, b = 0;
            GetPixelRGB(dc, 4, y, &r, &g, &b);
            return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        };
        picresult_erase_list(list, dc, nullptr);
        const int band = picresult_band(MainDisplayIndex);
        EXPECT_EQ(pixel(h - 1), 0x1C1A1Bu);
        EXPECT_EQ(pixel(h - band), 0x1C1A1Bu);
        EXPECT_NE(pixel(h - band - 1), 0x1C1A1Bu);
        DeleteMemDC(dc);
    });
}

TEST_F(PicResultTest, ListPagesHoldAHundredAndGraphPagesACellEach) {
    const int cells = picresult_cells(MainDisplayIndex);
    struct Case {
        int count;
        int listPages;
    } const cases[] = {{0, 1}, {1, 1}, {7, 1}, {20, 1}, {250, 3}, {4000, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(c.count, [&](HWND, HWND list) {
            EXPECT_EQ(searchresult_get_page_count(kPicGraphResultKind),
                      std::max(1, (c.count + cells - 1) / cells));
            EXPECT_EQ(searchresult_get_page_count(kPicListResultKind), c.listPages);
            Press(list, kPageLastId);
            EXPECT_EQ(searchresult_get_page(kPicListResultKind), c.listPages);
            EXPECT_EQ(searchresult_get_selected(kPicListResultKind), 100 * (c.listPages - 1));
            EXPECT_EQ(Text(list, kPageTextId), "Total: " + std::to_string(c.count) +
                                                   "  Page: " + std::to_string(c.listPages) + "/" +
                                                   std::to_string(c.listPages));
            Press(list, kPageNextId); // at the end: stays
            EXPECT_EQ(searchresult_get_page(kPicListResultKind), c.listPages);
            Press(list, kPagePrevId);
            EXPECT_EQ(searchresult_get_page(kPicListResultKind), std::max(1, c.listPages - 1));
            Press(list, kPageFirstId);
            EXPECT_EQ(searchresult_get_page(kPicListResultKind), 1);
        });
    }
}

// Absolute indexes stop at 3999: an item that would reach 4000 keeps its
// page-relative number; an item exists below the result count.
TEST_F(PicResultTest, ItemIndexesStayBelowTheMostResults) {
    WithResults(4000, [&](HWND, HWND) {
        struct Case {
            int page, t, i, index;
        } const cases[] = {
            {1, 1, 5, 5}, {40, 1, 99, 3999}, {41, 1, 0, 0}, {2, 1, 100, 100}, {3, 2, 7, 7},
        };
        for (const Case& c : cases) {
            searchresult_set_page(kPicListResultKind, c.page);
            EXPECT_EQ(picresult_item_index(c.t, c.i), c.index) << c.page << " " << c.i;
        }
        searchresult_set_page(kPicListResultKind, 1);
    });
}

// The list answers a row's box with the row and the header's box with the
// end of the list page's indexes, 100 past the most results; what else it
// reports answers 0.
TEST_F(PicResultTest, TheListAnswersItsBoxesAsTheyNameRows) {
    WithResults(4000, [&](HWND, HWND page) {
        const HWND list = GetDlgItem(page, kPicResultListId);
        struct Case {
            int page, code;
            uintptr_t data;
            int answer;
        } const cases[] = {
            {1, LISTVIEW_NOTE_CHECKED, 7, 7},        {2, LISTVIEW_NOTE_UNCHECKED, 42, 42},
            {3, LISTVIEW_NOTE_ALL_CHECKED, 0, 300},  {40, LISTVIEW_NOTE_ALL_UNCHECKED, 0, 4000},
            {41, LISTVIEW_NOTE_ALL_CHECKED, 0, 100}, {1, LISTVIEW_NOTE_DBLCLK, 3, 0},
            {1, LISTVIEW_NOTE_CELL_BASE + 1, 3, 0},
        };
        for (const Case& c : cases) {
            searchresult_set_page(kPicListResultKind, c.page);
            EXPECT_EQ(NotifyParentEx(list, kPicResultListId, c.code, c.data), c.answer)
                << c.page << " " << c.code;
        }
        searchresult_set_page(kPicListResultKind, 1);
    });
}

TEST_F(PicResultTest, PreviousAndNextWalkAcrossListPages) {
    WithResults(250, [&](HWND, HWND list) {
        ToTab(1);
        EXPECT_FALSE(Enabled(list, kPicResultPrevId));
        EXPECT_TRUE(Enabled(list, kPicResultNextId));
        Press(list, kPicResultPrevId); // item 0 of page 1: nothing before it
        EXPECT_EQ(searchresult_get_page(kPicListResultKind), 1);
        EXPECT_EQ(picresult_shared().sel[1], 0);
        for (int i = 0; i < 100; ++i)
            Press(list, kPicResultNextId);
        EXPECT_EQ(searchresult_get_page(kPicListResultKind), 2);
        EXPECT_EQ(picresult_shared().sel[1], 0);
        Press(list, kPicResultPrevId);
        EXPECT_EQ(searchresult_get_page(kPicListResultKind), 1);
        EXPECT_EQ(picresult_shared().sel[1], 99);
        Press(list, kPageLastId);
        for (int i = 0; i < 60; ++i)
            Press(list, kPicResultNextId);
        EXPECT_EQ(picresult_shared().sel[1], 49);
        EXPECT_FALSE(Enabled(list, kPicResultNextId));
        EXPECT_TRUE(Enabled(list, kPicResultPrevId));
    });
}

// A tab change marks the other tab's item with -2; coming back selects its
// item 0 again and shows its page text.
TEST_F(PicResultTest, ATabChangeSelectsItemZeroWhenTheTabComesBack) {
    WithResults(30, [&](HWND graph, HWND list) {
        ToTab(1);
        EXPECT_EQ(picresult_shared().prev[0], -2);
        EXPECT_EQ(picresult_shared().result_page, list);
        picresult_select_item(MainDisplayIndex, list, 1, 4);
        EXPECT_EQ(picresult_shared().prev[1], 4);
        ToTab(0);
        EXPECT_EQ(picresult_shared().prev[1], -2);
        EXPECT_EQ(picresult_shared().prev[0], 0);
        EXPECT_EQ(picresult_shared().result_page, graph);
        ToTab(1);
        EXPECT_EQ(picresult_shared().sel[1], 0);
        EXPECT_EQ(Text(list, kPageTextId), "Total: 30  Page: 1/1");
        // An item past the results, or of no tab, selects nothing.
        picresult_select_item(MainDisplayIndex, list, 1, 30);
        picresult_select_item(MainDisplayIndex, list, 2, 1);
        EXPECT_EQ(picresult_shared().sel[1], 0);
    });
}

TEST_F(PicResultTest, ACountOfOneDisablesBothItemButtonsAndSelectsItsItem) {
    WithResults(1, [&](HWND, HWND list) {
        ToTab(1);
        EXPECT_EQ(picresult_shared().sel[1], 0);
        EXPECT_FALSE(Enabled(list, kPicResultPrevId));
        EXPECT_FALSE(Enabled(list, kPicResultNextId));
    });
}

// The big picture of the selected item: the test's picture with its size in
// the dimension label; a picture the disk does not give keeps the label
// hidden and the frame empty.
TEST_F(PicResultTest, TheSelectedItemShowsItsBigPicture) {
    set_picresult_source(&kTestPictures);
    g_failing = 2;
    WithResults(7, [&](HWND, HWND list) {
        ToTab(1);
        picresult_select_item(MainDisplayIndex, list, 1, 1);
        EXPECT_TRUE(picresult_shared().shown);
        EXPECT_TRUE(Shown(list, kPicResultDimensionId));
        EXPECT_EQ(Text(list, kPicResultDimensionId), "Size: 448x288");
        picresult_select_item(MainDisplayIndex, list, 1, 2);
        EXPECT_EQ(picresult_shared().sel[1], 2);
        EXPECT_EQ(picresult_shared().prev[1], 2);
        EXPECT_TRUE(picresult_shared().shown) << "the frame keeps its last drawing";
        picresult_select_item(MainDisplayIndex, list, 1, 3);
        EXPECT_TRUE(Shown(list, kPicResultDimensionId));
    });
}

// The worker fills the cells of a page: pictures where the disk gave one,
// caption and box for every result, nothing for the cells past them.
TEST_F(PicResultTest, TheWorkerFillsTheCellsOfAPage) {
    set_picresult_source(&kTestPictures);
    set_search_task_runner(&search_test::kThreads);
    g_failing = 3;
    const int cells = picresult_cells(MainDisplayIndex);
    WithResults(cells + 7, [&](HWND graph, HWND) {
        WhenFilled([=] {
            EXPECT_EQ(g_thumb_fetches, cells);
            EXPECT_TRUE(Shown(graph, kThumbAllId));
            for (int i = 0; i < cells; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(Shown(graph, kPicResultPictureBase + i), i != 3);
                EXPECT_TRUE(Shown(graph, kThumbCaptionBase + i));
                EXPECT_TRUE(Shown(graph, kThumbCheckBase + i));
            }
            EXPECT_EQ(picresult_shared().sel[0], 0);
            EXPECT_EQ(live_view_state_of(MainDisplayIndex).idle_close_allowed, 1);
            // The last page: seven cells, the rest hidden.
            Press(graph, kPageLastId);
            WhenFilled([=] {
                EXPECT_EQ(searchresult_get_page(kPicGraphResultKind), 2);
                for (int i = 0; i < cells; ++i)
                    EXPECT_EQ(Shown(graph, kThumbCheckBase + i), i < 7) << i;
                // Clearing a box clears "all"; checking it again leaves it.
                SendDlgItemMessage(graph, kThumbAllId, BUTTON_SET_CHECK, 1, 0);
                SendDlgItemMessage(graph, kThumbCheckBase + 1, BUTTON_SET_CHECK, 0, 0);
                Press(graph, kThumbCheckBase + 1);
                EXPECT_EQ(SendDlgItemMessage(graph, kThumbAllId, BUTTON_GET_CHECK, 0, 0), 0);
                SendDlgItemMessage(graph, kThumbCheckBase + 1, BUTTON_SET_CHECK, 1, 0);
                Press(graph, kThumbCheckBase + 1);
                EXPECT_EQ(SendDlgItemMessage(graph, kThumbAllId, BUTTON_GET_CHECK, 0, 0), 0);
            });
        });
    });
}

// Clicks select the cell under them when it holds a result; arrows step
// between the boxes of the shown cells and stop at both ends. First page on
// the first page still fills the page again.
TEST_F(PicResultTest, ClicksAndArrowsSelectCellsWithResults) {
    set_picresult_source(&kTestPictures);
    set_search_task_runner(&search_test::kThreads);
    WithResults(7, [&](HWND graph, HWND) {
        WhenFilled([graph] {
            const thumb_grid& g = picresult_shared().grid;
            auto click = [graph](int x, int y) {
                SendMessage(graph, WMSG_LBUTTON_DOWN, 0,
                            static_cast<LPARAM>(
                                MAKELONG(static_cast<uint16_t>(x), static_cast<uint16_t>(y))));
            };
            auto centre = [&g](int i) {
                const RECT& rc = g.cells[static_cast<size_t>(i)];
                return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            };
            struct Click {
                int x, y;
                int sel; // after the click
            } const clicks[] = {
                {centre(3).x, centre(3).y, 3},
                {g.cells[0].right + 4, centre(0).y, 3},      // between two cells
                {centre(10).x, centre(10).y, 3},             // a cell without a result
                {g.box.right + 10, centre(0).y, 3},          // outside the box
                {g.cells[6].left, g.cells[6].bottom - 1, 6}, // the cell's own edges
            };
            for (const Click& c : clicks) {
                click(c.x, c.y);
                EXPECT_EQ(picresult_shared().sel[0], c.sel) << c.x << "," << c.y;
            }
            struct Arrow {
                int focus;
                int key;
                int sel;
            } const arrows[] = {
                {0, SCANCODE_CURSORBLOCKLEFT, 6},  {0, SCANCODE_CURSORBLOCKUP, 6},
                {0, SCANCODE_CURSORBLOCKRIGHT, 1}, {6, SCANCODE_CURSORBLOCKDOWN, 1},
                {6, SCANCODE_CURSORBLOCKUP, 5},
            };
            for (const Arrow& a : arrows) {
                SetFocusChild(GetDlgItem(graph, kThumbCheckBase + a.focus));
                SendMessage(graph, WMSG_KEY_DOWN, static_cast<WPARAM>(a.key), 0);
                EXPECT_EQ(picresult_shared().sel[0], a.sel) << a.focus << " " << a.key;
            }
            const int generation = picresult_shared().generation;
            Press(graph, kPageFirstId);
            EXPECT_EQ(picresult_shared().generation, generation + 1);
            EXPECT_EQ(picresult_shared().sel[0], 0);
        });
    });
}

// Closing the window while its worker fetches asks the worker to stop and
// waits for it; the idle close is allowed again.
TEST_F(PicResultTest, ClosingWhileTheWorkerRunsStopsIt) {
    set_picresult_source(&kHeldPictures);
    set_search_task_runner(&search_test::kThreads);
    WithResults(12, [&](HWND graph, HWND) {
        EXPECT_TRUE(picresult_shared().task_started);
        // Closed once the worker waits in its first fetch.
        WhenTrue([] { return g_fetches > 0; },
                 [graph] { SendMessage(graph, WMSG_COMMAND, kResultCancelId, 0); });
    });
    EXPECT_EQ(g_fetches, 1);
    EXPECT_EQ(picresult_shared().task.state, 2);
    EXPECT_EQ(live_view_state_of(MainDisplayIndex).idle_close_allowed, 1);
}

// What the window asks of the playback area: the screen's current entry
// goes back to 0 before the window exists, and the graph tab's set-up
// stops the display's play; nothing more while it is open or closes.
TEST_F(PicResultTest, OpeningClearsTheCurrentEntryAndStopsThePlay) {
    static std::vector<std::string> calls;
    calls.clear();
    playback_hooks recording = kPlaybackStandIn;
    recording.clear_current_entry = [] {
        calls.push_back(IsWindow(picresult_window()) ? "clear, window open" : "clear");
    };
    recording.set_play_state = [](int display, int state) {
        calls.push_back("play state " + std::to_string(display) + " " + std::to_string(state) +
                        (IsWindow(picresult_shared().graph) ? ", graph tab" : ""));
    };
    const playback_hooks* const saved = &area_playback();
    set_playback_hooks(&recording);
    WithResults(3, [&](HWND, HWND) { ToTab(1); });
    set_playback_hooks(saved);
    const std::vector<std::string> want{"clear", "play state " + std::to_string(MainDisplayIndex) +
                                                     " 6, graph tab"};
    EXPECT_EQ(calls, want);
}

TEST_F(PicResultTest, ExportAllOpensTheExportDialogForPictures) {
    bool opened = false;
    export_kind = -1;
    WithResults(5, [&](HWND graph, HWND) {
        Steps().push_front([&] {
            const HWND w = GetActiveWindow();
            opened = IsWindow(w) && IsWindow(GetDlgItem(w, kExportBackupId));
            if (opened) SendMessage(w, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        Press(graph, kPicResultExportAllId);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(export_kind, kExportKindPictures);
}

// Export All exports every searched channel's pictures: without the backup
// right on one of them the user gets the permission box and no dialog.
TEST_F(PicResultTest, ExportAllNeedsTheBackupRightOnEverySearchedChannel) {
    constexpr int kBackupSet = 7;
    struct Case {
        std::vector<int> searched; // channel indexes
        bool opens;
    } const cases[] = {{{0}, true}, {{0, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searched.size());
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = kRightLocalBackup;
        big_bit_set(&user.channel_rights[kBackupSet], 0);
        ASSERT_EQ(sim_set_user_record(kSlotUser, &user), 0);
        set_display_login(MainDisplayIndex, kSlotUser, 1);
        picture_search_condition() = picture_search_criteria{};
        for (int i : c.searched)
            picture_search_condition().channels[i] = 1;
        bool opened = false;
        std::string box;
        WithResults(5, [&](HWND graph, HWND) {
            Steps().push_front([&] {
                const HWND w = GetActiveWindow();
                opened = IsWindow(w) && IsWindow(GetDlgItem(w, kExportBackupId));
                if (opened) {
                    SendMessage(w, WMSG_CLOSE, 0, 0);
                    return;
                }
                for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
                    if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) box = GetWindowCaption(h);
                SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
            PostNextStep(host_);
            Press(graph, kPicResultExportAllId);
        });
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(box, c.opens ? "" : find_caption("commons", "permission"));
    }
    picture_search_condition() = picture_search_criteria{};
}

TEST_F(PicResultTest, BothTabsLookLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        int tab;
        const char* shot;
    } const cases[] = {{1, 0, "picresult_graph_en"},
                       {2, 0, "picresult_graph_zh"},
                       {1, 1, "picresult_list_en"},
                       {2, 1, "picresult_list_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        pin_.reset();
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 4});
        PinCells();
        set_picresult_source(&kTestPictures);
        set_search_task_runner(&search_test::kThreads);
        ov_test::RgbImage image;
        WithResults(27, [&](HWND, HWND) {
            WhenFilled([&] {
                ToTab(c.tab);
                logs_test::PaintTree(picresult_window());
                Steps().push_front([&] {
                    RECT rc{};
                    GetWindowRect(picresult_window(), &rc);
                    image = CaptureScreen(rc);
                });
                Steps().push_front([&] { logs_test::PaintTree(picresult_window()); });
            });
        });
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace frames_test
