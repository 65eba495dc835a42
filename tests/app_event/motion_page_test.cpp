// The camera menu's motion page, opened through the camera frame: on the
// simulated recorder (no motion ability: no sensitivity, grid or zones), and
// over a recorder double offering a grid or areas: drags over the grid,
// their repaints, the grid's buttons, the zone buttons and their captions,
// areas picked and saved, the sensitivity, Copy keeping each target's
// trigger channels, the frame's redraw after a box, and how it looks.
#include "app/event/motion_page.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "support/event_settings_double.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr int kMotionEntry = 4;

big_bit g_chosen{};
std::function<void(const linkage_parts&)> g_linkage;

// The tab's repaints, counted by a procedure in front of the page's own.
int g_paints = 0;
WNDPROC g_pageProc = nullptr;
LRESULT CountingProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) ++g_paints;
    return g_pageProc(tab, message, wParam, lParam);
}

void OfferGrid(ov_test::EventSettingsDouble& recorder, int channel) {
    motion_ability& a = recorder.ability(channel);
    a.mode = MOTION_MODE_GRID;
    a.rows_or_xmin = 18;
    a.columns_or_ymin = 22;
}

void OfferAreas(ov_test::EventSettingsDouble& recorder, int channel, int cell) {
    motion_ability& a = recorder.ability(channel);
    a.mode = 2;
    a.max_areas = 4;
    a.ref_width = 704;
    a.ref_height = 576;
    a.xmax = 704;
    a.ymax = 576;
    a.cell_width = a.cell_height = static_cast<uint16_t>(cell);
}

class MotionPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        wired_ = &area_event();
        events_ = *wired_;
        events_.copy_to_channels = [](HWND, int, int, big_bit* chosen) { *chosen = g_chosen; };
        events_.open_linkage = [](HWND, int, const linkage_parts& parts) {
            if (g_linkage) g_linkage(parts);
        };
        set_event_hooks(&events_);
        big_bit_zero(&g_chosen);
        g_linkage = nullptr;
    }
    void TearDown() override {
        set_event_hooks(wired_);
        g_linkage = nullptr;
        FrameTest::TearDown();
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kMotionEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code = BUTTON_NOTE_CLICKED) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Mouse(settings_page& s, int message, int x, int y) {
        SendMessage(s.page, message, 0, MAKELPARAM(x, y));
    }
    static bool Shown(settings_page& s, intptr_t id) { return IsWindowVisible(s.item(id)) != 0; }
    static std::string Caption(settings_page& s, intptr_t id) {
        char text[64] = {};
        GetWindowText(s.item(id), text, sizeof text);
        return text;
    }
    static bool ApplyEnabled(settings_page& s) { return IsWindowEnabled(s.item(kPageApplyId)); }
    // The cell (column, row) of the 22 x 18 grid over the view: its middle.
    static POINT Cell(settings_page& s, int column, int row) {
        const int cw = (s.view.right - s.view.left) / 22, rh = (s.view.bottom - s.view.top) / 18;
        return POINT{s.view.left + column * cw + cw / 2, s.view.top + row * rh + rh / 2};
    }
    static void Drag(settings_page& s, POINT from, POINT to) {
        Mouse(s, WMSG_LBUTTON_DOWN, from.x, from.y);
        Mouse(s, WMSG_MOUSE_MOVE, to.x, to.y);
        Mouse(s, WMSG_LBUTTON_UP, to.x, to.y);
    }
    const event_hooks* wired_ = nullptr;
    event_hooks events_{};
};

// The model offers no motion ability: the sensitivity, the grid's buttons
// and the zone buttons stay hidden, and a drag over the view does nothing.
TEST_F(MotionPageTest, TheSimulatedRecorderOffersNoRegionOrSensitivity) {
    WithPage([&](settings_page& s) {
        EXPECT_EQ(s.channel, 1);
        for (intptr_t id :
             std::initializer_list<intptr_t>{kMotionChannelId, kMotionEnableId, kMotionLinkageId,
                                             kPageCopyId, kPageApplyId, kPageExitId})
            EXPECT_TRUE(Shown(s, id)) << id;
        for (intptr_t id : std::initializer_list<intptr_t>{
                 kMotionSensitivityId, kMotionSensitivityId + kLabelIdOffset, kMotionSelectAllId,
                 kMotionClearId, kMotionClearAreasId, kMotionZone1Id, kMotionZone1Id + 3})
            EXPECT_FALSE(Shown(s, id)) << id;
        Drag(s, Cell(s, 2, 2), Cell(s, 5, 5));
        EXPECT_FALSE(ApplyEnabled(s));
    });
}

// A drag sets the cells it covers, or clears them when it began on a set
// cell; below the view it reaches the grid's last row and no further.
TEST_F(MotionPageTest, GridDragsPaintOrEraseByThePressedCell) {
    struct Case {
        const char* name;
        uint32_t before; // the first word of every row
        int fromColumn, fromRow, toColumn, toRow;
        bool pastTheBottom;
        std::vector<uint32_t> rows; // rows 0, 2, 5 and 17 after
    } const cases[] = {
        {"set", 0, 1, 2, 3, 5, false, {0, 0xE, 0xE, 0}},
        {"erase", 0xFF, 1, 2, 3, 5, false, {0xFF, 0xF1, 0xF1, 0xFF}},
        {"down past the view", 0, 1, 2, 2, 0, true, {0, 0x6, 0x6, 0x6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::EventSettingsDouble recorder;
        OfferGrid(recorder, 1);
        for (auto& row : recorder.motion(1).area.grid)
            row[0] = c.before;
        WithPage([&](settings_page& s) {
            EXPECT_TRUE(Shown(s, kMotionSelectAllId));
            EXPECT_TRUE(Shown(s, kMotionSensitivityId));
            POINT to = Cell(s, c.toColumn, c.toRow);
            if (c.pastTheBottom) to.y = s.view.bottom;
            Drag(s, Cell(s, c.fromColumn, c.fromRow), to);
            EXPECT_TRUE(ApplyEnabled(s));
            Command(s, kPageApplyId, 0);
        });
        const auto& grid = recorder.motion(1).area.grid;
        EXPECT_EQ(std::vector<uint32_t>({grid[0][0], grid[2][0], grid[5][0], grid[17][0]}), c.rows);
        if (c.pastTheBottom) EXPECT_EQ(grid[18][0], 0u);
    }
}

// A release over another window comes as a captured release with a screen
// point: it applies the drag all the same.
TEST_F(MotionPageTest, AReleaseOverAnotherWindowAppliesTheDrag) {
    ov_test::EventSettingsDouble recorder;
    OfferGrid(recorder, 1);
    WithPage([&](settings_page& s) {
        const POINT from = Cell(s, 0, 0), to = Cell(s, 1, 1);
        Mouse(s, WMSG_LBUTTON_DOWN, from.x, from.y);
        Mouse(s, WMSG_MOUSE_MOVE, to.x, to.y);
        int x = 0, y = 0;
        ClientToScreen(s.page, &x, &y);
        SendMessage(s.page, WMSG_LBUTTON_UP, KS_CAPTURED, MAKELPARAM(x - 300, y + 10));
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(recorder.motion(1).area.grid[1][0], 0x3u);
}

// A hundred moves repaint the view at the even points and once more when
// the queue idles.
TEST_F(MotionPageTest, GridDragsRepaintAtEvenPointsAndWhenIdle) {
    ov_test::EventSettingsDouble recorder;
    OfferGrid(recorder, 1);
    WithPage([&](settings_page& s) {
        const POINT from = Cell(s, 1, 1);
        Mouse(s, WMSG_LBUTTON_DOWN, from.x, from.y);
        Pump();
        g_pageProc = GetWindowCallbackProc(s.page);
        SetWindowCallbackProc(s.page, CountingProc);
        g_paints = 0;
        for (int i = 1; i <= 100; ++i) {
            Mouse(s, WMSG_MOUSE_MOVE, from.x + i / 2, from.y + i / 2 + (i % 2));
            Pump();
        }
        SendMessage(s.page, WMSG_IDLE, 0, 0);
        Pump();
        SetWindowCallbackProc(s.page, g_pageProc);
        Mouse(s, WMSG_LBUTTON_UP, from.x, from.y);
    });
    EXPECT_GT(g_paints, 0);
    EXPECT_LE(g_paints, 51);
}

TEST_F(MotionPageTest, SelectAllAndClearCoverTheGrid) {
    ov_test::EventSettingsDouble recorder;
    OfferGrid(recorder, 1);
    recorder.motion(1).area.grid[20][0] = 0x5;
    WithPage([&](settings_page& s) {
        Command(s, kMotionSelectAllId);
        Command(s, kPageApplyId, 0);
    });
    const auto& grid = recorder.motion(1).area.grid;
    EXPECT_EQ(grid[0][0], 0x3FFFFFu);
    EXPECT_EQ(grid[17][0], 0x3FFFFFu);
    EXPECT_EQ(grid[20][0], 0x5u);
    WithPage([&](settings_page& s) {
        Command(s, kMotionClearId);
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(grid[0][0], 0u);
    EXPECT_EQ(grid[17][0], 0u);
}

// With cells (snapping) the zone buttons add their areas and clear them
// again, their captions saying which; without, they only clear.
TEST_F(MotionPageTest, ZoneButtonsAddAndClearTheirAreas) {
    ov_test::EventSettingsDouble recorder;
    OfferAreas(recorder, 1, 8);
    recorder.motion(1).area.areas[3] = motion_area_rect{16, 16, 96, 96, {}};
    const std::string add1 = find_caption(kMotionSection, "addzone1");
    const std::string clear1 = find_caption(kMotionSection, "clearzone1");
    const std::string clear4 = find_caption(kMotionSection, "clearzone4");
    WithPage([&](settings_page& s) {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Shown(s, kMotionZone1Id + i)) << i;
        EXPECT_TRUE(Shown(s, kMotionClearAreasId));
        EXPECT_FALSE(Shown(s, kMotionSelectAllId));
        EXPECT_EQ(Caption(s, kMotionZone1Id), add1);
        EXPECT_EQ(Caption(s, kMotionZone1Id + 3), clear4);
        Command(s, kMotionZone1Id);
        EXPECT_EQ(Caption(s, kMotionZone1Id), clear1);
        Command(s, kMotionZone1Id + 1);
        Command(s, kMotionZone1Id + 1); // and away again
        Command(s, kMotionZone1Id + 3); // clears area 4
        Command(s, kPageApplyId, 0);
    });
    const auto& areas = recorder.motion(1).area.areas;
    EXPECT_EQ(std::vector<int>({areas[0].x1, areas[0].y1, areas[0].x2, areas[0].y2}),
              std::vector<int>({0, 0, 88, 72}));
    EXPECT_EQ(areas[1].x2, 0);
    EXPECT_EQ(areas[3].x2, 0);

    // Without cells a zone button only clears.
    OfferAreas(recorder, 1, 0);
    recorder.motion(1).area.areas[0] = motion_area_rect{};
    WithPage([&](settings_page& s) {
        EXPECT_EQ(Caption(s, kMotionZone1Id), clear1);
        Command(s, kMotionZone1Id);
        EXPECT_EQ(Caption(s, kMotionZone1Id), clear1);
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(areas[0].x2, 0);
}

// Areas are tested in order 1 to 4: the first one with a handle at the point
// takes it. Untouched areas are written back exactly.
TEST_F(MotionPageTest, AreasArePickedInOrderAndSavedExactly) {
    ov_test::EventSettingsDouble recorder;
    OfferAreas(recorder, 1, 0);
    auto& areas = recorder.motion(1).area.areas;
    areas[0] = motion_area_rect{7, 9, 333, 401, {}};
    areas[1] = motion_area_rect{7, 9, 333, 401, {}}; // the same place: area 1 wins
    areas[2] = motion_area_rect{500, 100, 651, 333, {}};
    WithPage([&](settings_page& s) {
        // Area 1's right edge dragged 20 pixels further, within its band.
        const int right = s.view.left + 333 * (s.view.right - s.view.left) / 704;
        const int middle = s.view.top + 200 * (s.view.bottom - s.view.top) / 576;
        Mouse(s, WMSG_LBUTTON_DOWN, right + 1, middle);
        Mouse(s, WMSG_MOUSE_MOVE, right + 20, middle);
        Mouse(s, WMSG_LBUTTON_UP, right + 20, middle);
        recorder.calls.clear();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_GT(areas[0].x2, 333);
    EXPECT_EQ(std::vector<int>({areas[0].x1, areas[0].y1, areas[0].y2}),
              std::vector<int>({7, 9, 401}));
    EXPECT_EQ(std::vector<int>({areas[1].x1, areas[1].y1, areas[1].x2, areas[1].y2}),
              std::vector<int>({7, 9, 333, 401}));
    EXPECT_EQ(std::vector<int>({areas[2].x1, areas[2].y1, areas[2].x2, areas[2].y2}),
              std::vector<int>({500, 100, 651, 333}));
    // Channel 1 is aligned by the recorder: each area the save writes.
    EXPECT_EQ(recorder.Channels("align").size(), 3u);
}

// Without cells a drag on empty space draws a new area into the first free one.
TEST_F(MotionPageTest, ADragOnEmptySpaceDrawsANewArea) {
    ov_test::EventSettingsDouble recorder;
    OfferAreas(recorder, 1, 0);
    recorder.motion(1).area.areas[0] = motion_area_rect{0, 0, 100, 100, {}};
    WithPage([&](settings_page& s) {
        const int x = s.view.left + 150, y = s.view.top + 120;
        Mouse(s, WMSG_LBUTTON_DOWN, x, y);
        Mouse(s, WMSG_MOUSE_MOVE, x + 40, y + 30);
        Mouse(s, WMSG_LBUTTON_UP, x + 40, y + 30);
        Command(s, kPageApplyId, 0);
    });
    const motion_area_rect& added = recorder.motion(1).area.areas[1];
    EXPECT_GT(added.x2, added.x1);
    EXPECT_GT(added.y2, added.y1);
    EXPECT_EQ(recorder.motion(1).area.areas[0].x2, 100);
}

// A dragged thumb counts when released; a key moves the record at once.
TEST_F(MotionPageTest, TheSensitivityCountsOnReleaseOrKey) {
    struct Case {
        const char* name;
        int code;
        bool edited;
    } const cases[] = {{"dragged", TRACKBAR_NOTE_DRAGGED, false},
                       {"released", TRACKBAR_NOTE_RELEASED, true},
                       {"stepped by a key", TRACKBAR_NOTE_STEPPED, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::EventSettingsDouble recorder;
        OfferGrid(recorder, 1);
        recorder.motion(1).sensitivity = 2;
        WithPage([&](settings_page& s) {
            EXPECT_EQ(SendMessage(s.item(kMotionSensitivityId), TRACKBAR_GET_POS, 0, 0), 2);
            SendMessage(s.item(kMotionSensitivityId), TRACKBAR_SET_POS, 4, 0);
            Command(s, kMotionSensitivityId, c.code);
            EXPECT_EQ(ApplyEnabled(s), c.edited);
            EXPECT_EQ(s.record_as<motion_page_record>().config.sensitivity, c.edited ? 4 : 2);
        });
    }
}

// Copy keeps each target's own trigger channels and carries the rest of the
// detection settings, the holiday row included.
TEST_F(MotionPageTest, CopyKeepsTheTargetsTriggerChannels) {
    ov_test::EventSettingsDouble recorder;
    OfferGrid(recorder, 1);
    OfferGrid(recorder, 2);
    recorder.motion(1).enable = 1;
    recorder.motion(1).area.grid[3][0] = 0x30;
    big_bit_set(&recorder.motion(1).triggers, 0);
    big_bit_set(&recorder.motion(2).triggers, 3);
    recorder.motion_holiday(1).segments[0] = arming_segment{9, 0, 17, 0};
    big_bit_set(&g_chosen, 1);
    WithPage([&](settings_page& s) {
        Command(s, kPageCopyId);
        Command(s, kPageApplyId, 0);
    });
    const motion_record& target = recorder.motion(2);
    EXPECT_EQ(target.enable, 1);
    EXPECT_EQ(target.area.grid[3][0], 0x30u);
    EXPECT_EQ(recorder.motion_holiday(2).segments[0].end_hour, 17);
    EXPECT_FALSE(big_bit_check(&target.triggers, 0));
    EXPECT_TRUE(big_bit_check(&target.triggers, 3));
}

// A write the recorder refuses is reported and Apply stays enabled.
TEST_F(MotionPageTest, ARefusedWriteIsReportedAndKeepsApply) {
    ov_test::EventSettingsDouble recorder;
    recorder.refused = {{1, -1}};
    WithPage([&](settings_page& s) {
        settings_page_edited(s);
        std::string box;
        Steps().push_back([&] {
            const HWND top = GetActiveWindow();
            if (!IsDialog(top)) return;
            for (HWND h = GetNextChild(top, 0); h && h != HWND_INVALID; h = GetNextChild(top, h))
                if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) box = GetWindowCaption(h);
            SendMessage(top, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        recorder.calls.clear();
        PostNextStep(live_);
        Command(s, kPageApplyId, 0);
        Pump();
        Steps().clear();
        const std::string failed = ov_test::SaveFailedText(-1);
        EXPECT_EQ(box, failed);
        EXPECT_TRUE(ApplyEnabled(s));
    });
    // The save reads the record afresh, then writes both parts.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"read motion 1", "write motion 1",
                                                        "write motion-holiday 1"}));
}

// The linkage dialog (kind 1) is given the trigger channels too; a recorder
// with capture settings writes one more part of each channel.
TEST_F(MotionPageTest, TheLinkageHasTheTriggerChannelsAndCaptureRecordersWriteMore) {
    ov_test::EventSettingsDouble recorder;
    g_linkage = [](const linkage_parts& parts) {
        ASSERT_NE(parts.triggers, nullptr);
        big_bit_set(parts.triggers, 2);
        parts.linkage->actions = LINKAGE_ACTION_CENTER;
    };
    frames_test::Recorder capture;
    capture.features = SIM_FEATURE_PICTURES;
    Use(capture);
    WithPage([&](settings_page& s) {
        Command(s, kMotionLinkageId);
        recorder.calls.clear();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_TRUE(big_bit_check(&recorder.motion(1).triggers, 2));
    EXPECT_EQ(recorder.motion(1).linkage.actions, LINKAGE_ACTION_CENTER);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"read motion 1", "write motion 1", "write motion-holiday 1",
                                        "write motion-capture 1"}));
}

// A box of the frame over the page: the frame has the grid drawn again and
// a drag under way stops without being applied.
TEST_F(MotionPageTest, TheFrameHasTheGridDrawnAgainAfterABox) {
    ov_test::EventSettingsDouble recorder;
    OfferGrid(recorder, 1);
    WithPage([&](settings_page& s) {
        const POINT from = Cell(s, 0, 0), to = Cell(s, 2, 2);
        Mouse(s, WMSG_LBUTTON_DOWN, from.x, from.y);
        Mouse(s, WMSG_MOUSE_MOVE, to.x, to.y);
        cameramenu_refresh_motion_page();
        Mouse(s, WMSG_LBUTTON_UP, to.x, to.y);
        EXPECT_FALSE(ApplyEnabled(s));
    });
}

TEST_F(MotionPageTest, LooksLikeARecorderMotionPageInBothLanguages) {
    struct Case {
        const char* name;
        int mode; // 0 the model, 1 a grid, 2 areas
    } const cases[] = {{"motionset", 0}, {"motionset_grid", 1}, {"motionset_areas", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::EventSettingsDouble recorder;
        if (c.mode == 1) {
            OfferGrid(recorder, 1);
            for (int r = 4; r < 12; ++r)
                recorder.motion(1).area.grid[r][0] = 0xFF0;
        } else if (c.mode == 2) {
            OfferAreas(recorder, 1, 8);
            recorder.motion(1).area.areas[0] = motion_area_rect{64, 48, 320, 288, {}};
            recorder.motion(1).area.areas[1] = motion_area_rect{384, 192, 640, 512, {}};
        }
        if (c.mode) recorder.motion(1).sensitivity = 3;
        ov_test::ExpectPageGoldens(kCameraArea, kMotionEntry, c.name, [this](int language) {
            DropLiveView();
            RestartIn(language);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            Use(frames_test::Recorder{});
            LogIn(frames_test::kAdmin);
            return live_;
        });
    }
}

} // namespace
} // namespace dialogs_test
