// The face, plate and behaviour result window over the test's results: which
// search kinds open it and with which list, its list pages, the row checks
// that make the list's export selection, previous and next across pages,
// and the empty window the simulated recorder shows.
#include <functional>
#include <string>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/menu_usage.h"
#include "app/search/face_results.h"
#include "app/search/faceresult_window.h"
#include "app/search/searching_window.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/window.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "tests/app_search/paint_tree.h"

namespace frames_test {
namespace {

// 2016-05-01 00:00 UTC; result i starts 10 minutes after result i - 1.
constexpr int64_t kFirstStart = 1462060800;
constexpr uint32_t kPlateCountry = 1u << 16; // bit 0 of capability byte 170

int TestItem(int index, struct result_item* out) {
    if (index < 0) return -1;
    out->channel = static_cast<uint16_t>(index % 4 + 1);
    out->start = kFirstStart + 600LL * index;
    out->end = out->start + 30;
    return 0;
}
constexpr face_result_source kTestResults{TestItem};

class FaceResultTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(Recorder{.analog = 4, .ip = 4});
        set_face_result_source(&kTestResults);
        faceresult_exports() = faceresult_export_state{};
    }
    void TearDown() override {
        set_face_result_source(nullptr);
        faceresult_exports() = faceresult_export_state{};
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).event_count = 0;
        FrameTest::TearDown();
    }
    // Opens the window as the searching window does after a search of kind
    // that found count results, shows the list tab, runs body with the list
    // page, then closes the window with Cancel.
    void WithResults(int kind, int count, const std::function<void(HWND list)>& body) {
        search_kind_of(MainDisplayIndex) = kind;
        search_state_of(MainDisplayIndex).event_count = count;
        Steps().push_back([] {
            SendMessage(GetDlgItem(faceresult_window(), kPageSheetId), SHEET_SET_ACTIVE_INDEX, 1,
                        0);
        });
        Steps().push_back([&] {
            const HWND page = faceresult_shared().list;
            ASSERT_TRUE(IsWindow(page));
            body(page);
        });
        Steps().push_back([] {
            if (IsWindow(faceresult_window()))
                SendMessage(faceresult_shared().list, WMSG_COMMAND, kResultCancelId, 0);
        });
        PostNextStep(host_);
        searching_show_result(MainDisplayIndex, host_);
        EXPECT_EQ(faceresult_window(), HWND_INVALID);
        Steps().clear();
    }
    static void Press(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static std::string Text(HWND page, intptr_t id) {
        char buf[128] = {};
        SendDlgItemMessage(page, id, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    static int Rows(HWND page) {
        return static_cast<int>(
            SendDlgItemMessage(page, kFaceListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    static bool Enabled(HWND page, intptr_t id) { return IsWindowEnabled(GetDlgItem(page, id)); }
    static void Notify(HWND page, int code, uintptr_t value) {
        const HWND list = GetDlgItem(page, kFaceListId);
        GetNotificationCallback(list)(list, kFaceListId, code, value);
    }
    // The box the press opens, read and closed from its own loop.
    std::string BoxOf(HWND page, intptr_t id) {
        std::string box;
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Press(page, id);
        return box;
    }
};

TEST_F(FaceResultTest, EachSmartSearchOpensItsWindowAndList) {
    struct Case {
        int kind;
        uint32_t features;
        const char* title;
        int columns;
        bool plateBox;
    } const cases[] = {
        {kSearchKindBehaviour, 0, "Behavior Results", 4, false},
        {kSearchKindFaces, 0, "Face Results", 4, false},
        {kSearchKindFaces2, 0, "Face Results", 4, false},
        {kSearchKindPlates, 0, "Plate Results", 5, true},
        {kSearchKindPlates, kPlateCountry, "Plate Results", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.features);
        Use(Recorder{.analog = 4, .ip = 4, .features = c.features});
        WithResults(c.kind, 3, [&](HWND page) {
            EXPECT_STREQ(GetWindowCaption(faceresult_window()), c.title);
            EXPECT_EQ(SendDlgItemMessage(page, kFaceListId, LISTVIEW_GET_COLUMN_COUNT, 0, 0),
                      c.columns);
            EXPECT_EQ(IsWindow(GetDlgItem(page, kFaceExportPlateInfoId)), c.plateBox);
            EXPECT_EQ(Rows(page), 3);
        });
    }
}

TEST_F(FaceResultTest, TheSimulatedRecorderShowsOneEmptyPage) {
    set_face_result_source(nullptr);
    WithResults(kSearchKindFaces, 0, [&](HWND page) {
        EXPECT_EQ(Rows(page), 0);
        EXPECT_EQ(Text(page, kPageTextId), "Total: 0  Page: 1/1");
        for (intptr_t id :
             {kPageFirstId, kPagePrevId, kPageNextId, kPageLastId, kFacePrevId, kFaceNextId})
            EXPECT_FALSE(Enabled(page, id)) << id;
        // The export boxes start checked; an empty selection exports nothing.
        EXPECT_EQ(SendDlgItemMessage(page, kFaceExportPicturesId, BUTTON_GET_CHECK, 0, 0),
                  BUTTON_CHECKED);
        EXPECT_EQ(BoxOf(page, kFaceExportId), find_caption("faceresult", "export_err_nofile"));
        EXPECT_EQ(faceresult_exports().page, 1);
    });
}

TEST_F(FaceResultTest, ListPagesHoldAHundredRows) {
    struct Case {
        int count;
        int pages;
        int firstRows, lastRows;
    } const cases[] = {
        {1, 1, 1, 1},
        {7, 1, 7, 7},
        {250, 3, 100, 50},
        {4000, 40, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        WithResults(kSearchKindPlates, c.count, [&](HWND page) {
            EXPECT_EQ(searchresult_get_page_count(kFaceListResultKind), c.pages);
            EXPECT_EQ(Rows(page), c.firstRows);
            EXPECT_EQ(Text(page, kPageTextId),
                      "Total: " + std::to_string(c.count) + "  Page: 1/" + std::to_string(c.pages));
            Press(page, kPageLastId);
            EXPECT_EQ(searchresult_get_page(kFaceListResultKind), c.pages);
            EXPECT_EQ(Rows(page), c.lastRows);
            EXPECT_EQ(searchresult_get_selected(kFaceListResultKind), 100 * (c.pages - 1));
            // Next on the last page stays there.
            Press(page, kPageNextId);
            EXPECT_EQ(searchresult_get_page(kFaceListResultKind), c.pages);
            Press(page, kPageFirstId);
            EXPECT_EQ(searchresult_get_page(kFaceListResultKind), 1);
        });
    }
}

TEST_F(FaceResultTest, RowChecksMakeTheListSelection) {
    const faceresult_selection& chosen = faceresult_exports().selections[1];
    WithResults(kSearchKindFaces, 250, [&](HWND page) {
        Press(page, kPageLastId); // page 3: results 200 to 249
        Notify(page, LISTVIEW_NOTE_ALL_CHECKED, 0);
        EXPECT_EQ(chosen.count, 50) << "only the rows with a result";
        Notify(page, LISTVIEW_NOTE_UNCHECKED, 2);
        EXPECT_EQ(chosen.count, 49);
        EXPECT_FALSE(selection_holds(chosen, 202));
        Notify(page, LISTVIEW_NOTE_CHECKED, 2);
        Notify(page, LISTVIEW_NOTE_CHECKED, 2);
        EXPECT_EQ(chosen.count, 50) << "a result is chosen once";
        Notify(page, LISTVIEW_NOTE_CHECKED, 60); // past the results
        EXPECT_EQ(chosen.count, 50);
        Notify(page, LISTVIEW_NOTE_ALL_UNCHECKED, 0);
        EXPECT_EQ(chosen.count, 0);
    });
}

// The remote's keys on the list: 154 ticks and unticks the selected row,
// 155 toggles the header box (checked after a refill) with every row.
TEST_F(FaceResultTest, TheListKeysTickRowsAndThePage) {
    const faceresult_selection& chosen = faceresult_exports().selections[1];
    WithResults(kSearchKindFaces, 7, [&](HWND page) {
        const HWND list = GetDlgItem(page, kFaceListId);
        SetFocusChild(list);
        auto key = [&](int k) { SendMessage(page, WMSG_KEY_DOWN, static_cast<WPARAM>(k), 0); };
        faceresult_select_item(MainDisplayIndex, page, 1, 2);
        key(SCANCODE_NVR_SWITCH);
        EXPECT_EQ(chosen.count, 1);
        EXPECT_TRUE(selection_holds(chosen, 2));
        key(SCANCODE_NVR_SWITCH);
        EXPECT_EQ(chosen.count, 0);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0), LISTVIEW_HEAD_UNCHECKED);
        key(SCANCODE_NVR_REVERSE);
        EXPECT_EQ(chosen.count, 7);
        key(SCANCODE_NVR_REVERSE);
        EXPECT_EQ(chosen.count, 0);
    });
}

// A search started again while the window is open refreshes it in place:
// page 1 of the new results, an empty selection.
TEST_F(FaceResultTest, ASecondSearchRefreshesTheOpenWindow) {
    WithResults(kSearchKindPlates, 250, [&](HWND page) {
        const HWND window = faceresult_window();
        Press(page, kPageLastId);
        Notify(page, LISTVIEW_NOTE_CHECKED, 1);
        search_state_of(MainDisplayIndex).event_count = 30;
        faceresult_show(MainDisplayIndex, host_);
        EXPECT_EQ(faceresult_window(), window);
        EXPECT_EQ(searchresult_get_page(kFaceListResultKind), 1);
        EXPECT_EQ(Rows(page), 30);
        EXPECT_EQ(Text(page, kPageTextId), "Total: 30  Page: 1/1");
        EXPECT_EQ(faceresult_exports().selections[1].count, 0);
    });
}

// The first counted key of an opening counts the page's use: not the
// uncounted code, not left outside a playing clip.
TEST_F(FaceResultTest, TheFirstCountedKeyCountsOneUse) {
    WithResults(kSearchKindFaces, 3, [&](HWND) {
        struct Step {
            int key;
            int pending; // the mark after the key
        } const steps[] = {
            {SCANCODE_NVR_UNCOUNTED, 1},
            {SCANCODE_CURSORBLOCKLEFT, 1},
            {SCANCODE_CURSORBLOCKRIGHT, 0},
        };
        menu_usage_pending = 1;
        for (const Step& st : steps) {
            SendMessage(faceresult_window(), WMSG_KEY_DOWN, static_cast<WPARAM>(st.key), 0);
            EXPECT_EQ(menu_usage_pending, st.pending) << st.key;
        }
        menu_usage_pending = 0;
    });
}

TEST_F(FaceResultTest, PreviousAndNextWalkAcrossListPages) {
    WithResults(kSearchKindBehaviour, 250, [&](HWND page) {
        EXPECT_FALSE(Enabled(page, kFacePrevId));
        EXPECT_TRUE(Enabled(page, kFaceNextId));
        Press(page, kFacePrevId); // the first result: nothing before it
        EXPECT_EQ(searchresult_get_page(kFaceListResultKind), 1);
        for (int i = 0; i < 100; ++i)
            Press(page, kFaceNextId);
        EXPECT_EQ(searchresult_get_page(kFaceListResultKind), 2);
        EXPECT_EQ(faceresult_shared().sel[1], 0);
        Press(page, kFacePrevId);
        EXPECT_EQ(searchresult_get_page(kFaceListResultKind), 1);
        EXPECT_EQ(faceresult_shared().sel[1], 99);
        // The last result of the last page: next changes nothing.
        Press(page, kPageLastId);
        for (int i = 0; i < 60; ++i)
            Press(page, kFaceNextId);
        EXPECT_EQ(faceresult_shared().sel[1], 49);
        EXPECT_FALSE(Enabled(page, kFaceNextId));
        EXPECT_TRUE(Enabled(page, kFacePrevId));
    });
}

// A selected row's hit is played: the recorder finds no recording around it,
// which the search's box says.
TEST_F(FaceResultTest, PlayingARowSaysNoRecordingWasFound) {
    std::string box;
    WithResults(kSearchKindFaces, 7, [&](HWND page) {
        faceresult_select_item(MainDisplayIndex, page, 1, 3);
        EXPECT_EQ(faceresult_shared().hit.channel, 4);
        EXPECT_EQ(faceresult_shared().hit.start, kFirstStart + 1800);
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Notify(page, LISTVIEW_NOTE_CELL_BASE + 3, 3); // the play cell
    });
    EXPECT_EQ(box, find_caption("search", "search_err_nofile"));
}

// A recording found around the hit: the display's play handle is cleared
// before the play's failure is told (no play can start here).
TEST_F(FaceResultTest, APlayOfAFoundRecordingClearsThePlayHandle) {
    set_record_search_answer([](int) { return 0; });
    std::string box;
    int32_t handle = -1;
    WithResults(kSearchKindFaces, 7, [&](HWND page) {
        faceresult_select_item(MainDisplayIndex, page, 1, 3);
        *play_handle_of(MainDisplayIndex) = 5;
        Steps().push_front([&] { box = search_test::ReadAndCloseBox(); });
        PostNextStep(host_);
        Notify(page, LISTVIEW_NOTE_CELL_BASE + 3, 3); // the play cell
        handle = *play_handle_of(MainDisplayIndex);
    });
    set_record_search_answer(nullptr);
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(box.empty());
    EXPECT_NE(box, find_caption("search", "search_err_nofile"));
}

TEST_F(FaceResultTest, TheListTabLooksLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "faceresult_list_en"}, {2, "faceresult_list_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 4});
        ov_test::RgbImage image;
        WithResults(kSearchKindPlates, 7, [&](HWND page) {
            faceresult_select_item(MainDisplayIndex, page, 1, 2);
            logs_test::PaintTree(faceresult_window());
            Steps().push_front([&] {
                RECT rc{};
                GetWindowRect(faceresult_window(), &rc);
                image = CaptureScreen(rc);
            });
            Steps().push_front([&] { logs_test::PaintTree(faceresult_window()); });
        });
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace frames_test
