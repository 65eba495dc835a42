// The smart detection page's vehicle (plate recognition) settings: the
// three tabs over the plate kind's record, what each tab's OK stores and
// Cancel leaves, the rows an all-zero ability leaves, the lane count that
// rebuilds the scene, the colour lists, the overlay items and their order
// dialog, and how they look.
#include "app/event/vlpr_dialog.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/overlay.h"
#include "app/core/display_state.h"
#include "app/event/overlay_order.h"
#include "app/event/vca_geometry.h"
#include "app/event/vca_records.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"
#include "support/box_script.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

using Order = std::vector<int>;

Order Used(const uint8_t (&order)[kVlprOrderBytes]) {
    Order used;
    for (uint8_t c : order)
        if (c != 0) used.push_back(c);
    return used;
}

// Adding after the last used byte, once; removing the first and closing
// the gap.
TEST(VlprOrderTest, ItemsAreAddedAfterTheLastAndRemovedWithoutAGap) {
    struct Case {
        Order before;
        bool add;
        int code;
        Order after;
    } const cases[] = {
        {{}, true, 10, {10}},
        {{27, 3}, true, 10, {27, 3, 10}},
        {{27, 3, 10}, true, 3, {27, 3, 10}},
        {{27, 3, 10}, false, 3, {27, 10}},
        {{27, 3, 10}, false, 8, {27, 3, 10}},
        {{10}, false, 10, {}},
    };
    for (const Case& c : cases) {
        uint8_t order[kVlprOrderBytes] = {};
        for (size_t i = 0; i < c.before.size(); ++i)
            order[i] = static_cast<uint8_t>(c.before[i]);
        if (c.add)
            vlprset_order_add(order, static_cast<uint8_t>(c.code));
        else
            vlprset_order_remove(order, static_cast<uint8_t>(c.code));
        EXPECT_EQ(Used(order), c.after) << c.code;
        EXPECT_EQ(order[c.after.size()], 0);
    }
    // A full list takes a new code only at its last byte.
    uint8_t full[kVlprOrderBytes];
    std::memset(full, 1, sizeof full);
    full[kVlprOrderBytes - 1] = 0;
    vlprset_order_add(full, 9);
    EXPECT_EQ(full[kVlprOrderBytes - 1], 9);
}

class VlprDialogTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        std::memset(&vca_records, 0, sizeof vca_records);
        vca_current_ability = vca_event_ability{};
        vca_current_kind = kVcaPlate;
        vca_current_rule = 0;
        vca_current_scene = 0;
    }
    void TearDown() override {
        Steps().clear();
        BoxScriptTest::TearDown();
    }
    HWND Dialog() const { return LastBox(host_); }
    HWND Tab(int index) const {
        return static_cast<HWND>(
            SendMessage(GetDlgItem(Dialog(), kPageSheetId), SHEET_GET_PAGE, index, 0));
    }
    HWND Item(int tab, intptr_t id) const { return GetDlgItem(Tab(tab), id); }
    bool Enabled(int tab, intptr_t id) const { return IsWindowEnabled(Item(tab, id)); }
    void Command(int tab, intptr_t id, int code = 0) const {
        SendMessage(Tab(tab), WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    void Toggle(int tab, intptr_t id) const {
        const HWND box = Item(tab, id);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(tab, id, BUTTON_NOTE_CLICKED);
    }
    // Runs the dialog; the steps run in its loop, the last one ends it.
    int Run(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        const int r = vlprset_create(host_);
        Steps().clear();
        return r;
    }
    void Abilities(std::initializer_list<std::pair<int, uint32_t>> words) {
        for (const auto& [w, v] : words)
            vca_current_ability.word[w] = v;
    }
};

// The simulated recorder's all-zero ability: the scene rows off, one lane
// entry "0", no quality or size row (the overlay rows move up by both), and
// every overlay item off even with the overlay on.
TEST_F(VlprDialogTest, AZeroAbilityLeavesTheRowsItCannotOffer) {
    vca_plate_parameters& p = vca_records.plate.parameters;
    p.overlay = 1;
    p.picture_mode = 0;
    p.quality = 40;
    p.size_limit = 200;
    Run({[&] {
        EXPECT_FALSE(Enabled(0, kVlprSceneNameId));
        EXPECT_FALSE(Enabled(0, kVlprSceneNumberId));
        const HWND lanes = Item(0, kVlprLanesId);
        ASSERT_EQ(SendMessage(lanes, COMBO_GET_COUNT, 0, 0), 1);
        EXPECT_EQ(SendMessage(lanes, COMBO_GET_CUR_INDEX, 0, 0), 0);
        EXPECT_FALSE(IsWindow(Item(1, kVlprQualityModeId)));
        EXPECT_FALSE(IsWindow(Item(1, kVlprSizeModeId)));
        const ControlResource* overlay = layout_record(kVlprSection, "overlay");
        const ControlResource* quality = layout_record(kVlprSection, "picquality");
        const ControlResource* size = layout_record(kVlprSection, "picsize");
        RECT rc{};
        GetWindowRect(Item(1, kVlprOverlayId + kLabelIdOffset), &rc);
        EXPECT_EQ(rc.top, overlay->y - quality->h - size->h);
        EXPECT_EQ(SendMessage(Item(1, kVlprOverlayId), BUTTON_GET_CHECK, 0, 0), 1);
        EXPECT_TRUE(Enabled(1, kVlprFontColourId));
        for (int i = 0; i < kVlprOverlayItems; ++i)
            EXPECT_FALSE(Enabled(1, kVlprFirstItemId + i)) << i;
        Command(1, DIALOG_ID_OK);
    }});
    // Neither way offered: the picture's mode, quality and size are kept.
    EXPECT_EQ(p.picture_mode, 0);
    EXPECT_EQ(p.quality, 40);
    EXPECT_EQ(p.size_limit, 200u);
    EXPECT_EQ(p.overlay, 1);
}

// A recorder that offers one way of limiting the picture boxes its row
// alone; with both the two rows share a box.
TEST_F(VlprDialogTest, AModeRowOfferedAloneIsBoxedAlone) {
    constexpr DWORD kLeft = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
    constexpr DWORD kRight = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
    struct Case {
        uint32_t kinds;
        DWORD quality, spin, size, edit; // 0: no such control
    } const cases[] = {
        {0x00010001, WEXSTYLE_CORNER_TOP_LEFT, WEXSTYLE_CORNER_TOP_RIGHT,
         WEXSTYLE_CORNER_BOTTOM_LEFT, WEXSTYLE_CORNER_BOTTOM_RIGHT},
        {0x00010000, kLeft, kRight, 0, 0},
        {0x00000001, 0, 0, kLeft, kRight},
    };
    const auto corners = [this](intptr_t id) {
        const HWND h = Item(1, id);
        return IsWindow(h) ? GetWindowExStyle(h) &
                                 (WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                  WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT)
                           : 0u;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        Abilities({{7, c.kinds}});
        Run({[&] {
            EXPECT_EQ(corners(kVlprQualityModeId), c.quality);
            EXPECT_EQ(corners(kVlprQualitySpinId), c.spin);
            EXPECT_EQ(corners(kVlprSizeModeId), c.size);
            EXPECT_EQ(corners(kVlprSizeId), c.edit);
            Command(0, DIALOG_ID_CANCEL);
        }});
    }
}

// The province row comes with plate recognition in its language: every
// province with a caption, the scene's stored position current; OK stores
// the chosen position into the scenes that take it (word 1's low byte, at
// most four). Without it there is no row and no province is written.
TEST_F(VlprDialogTest, TheProvinceGoesToTheScenesThatTakeIt) {
    struct Case {
        bool offered;
        uint32_t scenes; // word 1
        std::vector<int> after;
    } const cases[] = {
        {true, 0x0102, {7, 7, 3, 3}},
        {true, 9, {7, 7, 7, 7}},
        {false, 4, {3, 3, 3, 3}},
    };
    const int language = SystemInfo.language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenes);
        custom_.features1 = c.offered ? SIM_FEATURE_PLATES : 0;
        g_dev_ability = &custom_;
        SystemInfo.language = kPlateExtraLanguage;
        Abilities({{1, c.scenes}, {2, 0}, {3, 4}});
        for (vca_plate_scene& scene : vca_records.plate.scene)
            scene.province = 3;
        Run({[&] {
            const HWND list = Item(0, kVlprProvinceId);
            EXPECT_EQ(IsWindow(list), c.offered);
            const DWORD laneCorners =
                GetWindowExStyle(Item(0, kVlprLanesId)) & WEXSTYLE_CORNER_BOTTOM_RIGHT;
            EXPECT_EQ(laneCorners, c.offered ? 0u : WEXSTYLE_CORNER_BOTTOM_RIGHT);
            if (c.offered) {
                EXPECT_EQ(SendMessage(list, COMBO_GET_COUNT, 0, 0), kVlprProvinces - 1);
                EXPECT_EQ(SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0), 3);
                SendMessage(list, COMBO_SET_CUR_INDEX, 7, 0);
                Command(0, kVlprProvinceId, COMBO_NOTE_CHANGED);
                EXPECT_TRUE(Enabled(0, kPageApplyId));
            }
            Command(0, DIALOG_ID_OK);
        }});
        std::vector<int> after;
        for (const vca_plate_scene& scene : vca_records.plate.scene)
            after.push_back(scene.province);
        EXPECT_EQ(after, c.after);
    }
    SystemInfo.language = language;
}

// A scene beyond the four: the base tab is left empty, its OK and Apply
// store nothing, and nothing is reported.
TEST_F(VlprDialogTest, ASceneBeyondTheFourIsNeitherShownNorStored) {
    Abilities({{0, 1}, {2, 1}, {3, 4}});
    vca_current_scene = 4;
    const vca_plate_record before = vca_records.plate;
    EXPECT_EQ(Run({[&] {
                  EXPECT_EQ(SendMessage(Item(0, kVlprLanesId), COMBO_GET_COUNT, 0, 0), 0);
                  SetDlgItemText(Tab(0), kVlprSceneNameId, "Gate");
                  Command(0, kPageApplyId);
                  Command(0, DIALOG_ID_OK);
                  Command(0, DIALOG_ID_CANCEL);
              }}),
              0);
    EXPECT_EQ(std::memcmp(&before, &vca_records.plate, sizeof before), 0);
}

// A lane count stored by an Apply is reported whatever the way out, the
// tab's Cancel or Esc.
TEST_F(VlprDialogTest, AnAppliedLaneCountIsReportedAfterCancel) {
    Abilities({{2, 1}, {3, 4}});
    vca_edit = vca_edit_geometry{};
    vca_edit.video = RECT{0, 0, 250, 200};
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc);
        vca_records.plate.scene[0].lanes = 1;
        EXPECT_EQ(Run({[&] {
                      SendMessage(Item(0, kVlprLanesId), COMBO_SET_CUR_INDEX, 2, 0);
                      Command(0, kPageApplyId);
                      if (esc)
                          SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                      else
                          Command(0, DIALOG_ID_CANCEL);
                  }}),
                  1);
        EXPECT_EQ(vca_records.plate.scene[0].lanes, 2);
        EXPECT_EQ(vca_edit.scene[0].lanes, 2);
    }
}

// The lane list runs from word 2 to word 3; a lane count stored by OK
// rebuilds the scene and is reported, Cancel reports nothing; the name is
// stored bounded, the province into the scenes that take it.
TEST_F(VlprDialogTest, ALaneCountChangeIsReportedAndTheSceneRebuilt) {
    Abilities({{0, 1}, {1, 3}, {2, 1}, {3, 4}});
    vca_current_scene = 1;
    vca_edit = vca_edit_geometry{};
    vca_edit.video = RECT{0, 0, 250, 200};
    vca_plate_scene& scene = vca_records.plate.scene[1];
    scene.lanes = 2;
    std::memset(scene.name, 'N', sizeof scene.name); // unterminated
    EXPECT_EQ(Run({[&] {
                  char text[64] = {};
                  GetDlgItemText(Tab(0), kVlprSceneNameId, text, sizeof text);
                  EXPECT_EQ(std::string(text), std::string(32, 'N'));
                  EXPECT_STREQ(GetWindowCaption(Item(0, kVlprRuleNumberId)), "1");
                  EXPECT_EQ(SendMessage(Item(0, kVlprLanesId), COMBO_GET_COUNT, 0, 0), 4);
                  EXPECT_EQ(SendMessage(Item(0, kVlprLanesId), COMBO_GET_CUR_INDEX, 0, 0), 2);
                  Command(0, DIALOG_ID_CANCEL);
              }}),
              0);
    EXPECT_EQ(Run({[&] {
                  SendMessage(Item(0, kVlprLanesId), COMBO_SET_CUR_INDEX, 3, 0);
                  Command(0, kVlprLanesId, COMBO_NOTE_CHANGED);
                  EXPECT_TRUE(Enabled(0, kPageApplyId));
                  SetDlgItemText(Tab(0), kVlprSceneNameId, "Gate");
                  Command(0, DIALOG_ID_OK);
              }}),
              1);
    EXPECT_EQ(scene.lanes, 3);
    EXPECT_STREQ(scene.name, "Gate");
    // The rebuilt scene: three lanes laid out anew over the view.
    const vca_edit_scene& edited = vca_edit.scene[1];
    EXPECT_EQ(edited.lanes, 3);
    EXPECT_EQ(edited.lane[2].a.x, 4 * 250 / 5);
    // A wild maximum still lists no more lanes than a scene has.
    Abilities({{3, 0xFFFFFFFFu}});
    Run({[&] {
        EXPECT_EQ(SendMessage(Item(0, kVlprLanesId), COMBO_GET_COUNT, 0, 0), kVcaLanes);
        Command(0, DIALOG_ID_CANCEL);
    }});
}

// The picture tab: a size outside the range is refused with the range box
// and nothing of the tab stored; a colour outside the palette is an extra
// entry kept by OK; the black entry is stored; item boxes and the order
// change only with the tab's OK.
TEST_F(VlprDialogTest, ThePictureTabStoresAllOrNothing) {
    Abilities({{7, 0x00010001}, {8, 1}, {9, 500}, {10, 1}, {11, 100}, {24, 0xFFFFFFFF}});
    vca_plate_parameters& p = vca_records.plate.parameters;
    p.overlay = 1;
    p.picture_mode = 0;
    p.quality = 40;
    p.size_limit = 200;
    p.font_colour = 0x123457; // none of the palette's
    p.back_colour = static_cast<uint32_t>(get_palette_color_rgb(5));
    ASSERT_LT(find_palette_color_index(p.font_colour), 0);
    std::string box;
    Run({[&] {
             EXPECT_EQ(SendMessage(Item(1, kVlprFontColourId), COMBO_GET_COUNT, 0, 0), 113);
             EXPECT_EQ(SendMessage(Item(1, kVlprFontColourId), COMBO_GET_CUR_INDEX, 0, 0), 112);
             EXPECT_EQ(SendMessage(Item(1, kVlprBackColourId), COMBO_GET_COUNT, 0, 0), 112);
             EXPECT_EQ(SendMessage(Item(1, kVlprQualitySpinId), COMBO_SPIN_GET_VALUE, 0, 0), 40);
             EXPECT_FALSE(Enabled(1, kVlprSizeId));
             Toggle(1, kVlprSizeModeId);
             EXPECT_TRUE(Enabled(1, kVlprSizeId));
             EXPECT_FALSE(Enabled(1, kVlprQualityId));
             SetDlgItemText(Tab(1), kVlprSizeId, "0");
             Toggle(1, kVlprFirstItemId + 3); // plate number
             // The range box runs in the next step.
             PostNextStep(host_);
             Command(1, DIALOG_ID_OK);
         },
         [&] {
             const HWND b = LastBox(Dialog());
             for (HWND h = GetNextChild(b, 0); h && h != HWND_INVALID; h = GetNextChild(b, h))
                 if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) box = GetWindowCaption(h);
             SendMessage(b, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
         },
         [&] {
             EXPECT_EQ(p.picture_mode, 0);
             EXPECT_EQ(p.size_limit, 200u);
             EXPECT_EQ(Used(p.order), Order{});
             Command(1, DIALOG_ID_CANCEL);
         }});
    EXPECT_NE(box.find("500"), std::string::npos) << box;
    EXPECT_EQ(Used(p.order), Order{});
    Run({[&] {
        Toggle(1, kVlprSizeModeId);
        SetDlgItemText(Tab(1), kVlprSizeId, "300");
        SendMessage(Item(1, kVlprBackColourId), COMBO_SET_CUR_INDEX,
                    static_cast<WPARAM>(find_palette_color_index(0)), 0);
        Toggle(1, kVlprFirstItemId + 3);
        Toggle(1, kVlprFirstItemId + 2);
        Command(1, DIALOG_ID_OK);
    }});
    EXPECT_EQ(p.picture_mode, 1);
    EXPECT_EQ(p.size_limit, 300u);
    EXPECT_EQ(p.font_colour, 0x123457u);
    EXPECT_EQ(p.back_colour, 0u);
    EXPECT_EQ(Used(p.order), (Order{10, 3}));
}

// The monitor texts: shown and stored within their fields and the
// ability's limits.
TEST_F(VlprDialogTest, MonitorTextsStayWithinTheirFields) {
    Abilities({{16, 8}, {18, 100}, {20, 48}});
    vca_plate_parameters& p = vca_records.plate.parameters;
    std::memset(p.monitor_name, 'M', sizeof p.monitor_name); // unterminated
    Run({[&] {
        char text[80] = {};
        GetDlgItemText(Tab(2), kVlprMonitorNameId, text, sizeof text);
        EXPECT_EQ(std::string(text), std::string(48, 'M'));
        SetDlgItemText(Tab(2), kVlprMonitorDeviceId, "DEV-12345678");
        SetDlgItemText(Tab(2), kVlprMonitorPointId, "P7");
        Command(2, kVlprMonitorPointId, EDIT_NOTE_TYPED);
        EXPECT_TRUE(Enabled(2, kPageApplyId));
        Command(2, kPageApplyId);
        EXPECT_FALSE(Enabled(2, kPageApplyId));
        Command(2, DIALOG_ID_CANCEL);
    }});
    EXPECT_EQ(std::string(p.device_number, 9), std::string("DEV-1234\0", 9));
    EXPECT_STREQ(p.monitor_point, "P7");
    EXPECT_EQ(std::string(p.monitor_name, 48), std::string(48, 'M'));
}

// Keys 105 and 106 step through the tabs.
TEST_F(VlprDialogTest, ArrowKeysStepThroughTheTabs) {
    std::vector<LRESULT> seen;
    Run({[&] {
        const HWND sheet = GetDlgItem(Dialog(), kPageSheetId);
        SendMessage(Dialog(), WMSG_KEY_DOWN, 106, 0);
        seen.push_back(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
        SendMessage(Dialog(), WMSG_KEY_DOWN, 106, 0);
        seen.push_back(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
        SendMessage(Dialog(), WMSG_KEY_DOWN, 105, 0);
        seen.push_back(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
        Command(0, DIALOG_ID_CANCEL);
    }});
    EXPECT_EQ(seen, (std::vector<LRESULT>{1, 2, 1}));
}

class OverlayOrderTest : public BoxScriptTest {
  protected:
    HWND List() const { return GetDlgItem(LastBox(host_), kOverlayOrderListId); }
    void Select(int row) const {
        const LRESULT r = SendMessage(List(), LISTVIEW_FIND_BY_VALUE, row, 0);
        SendMessage(List(), LISTVIEW_SELECT_ITEM, 0, r);
    }
    void Cell(int column) const {
        NOTIFPROC notify = GetNotificationCallback(List());
        ASSERT_NE(notify, nullptr);
        notify(List(), kOverlayOrderListId, LISTVIEW_NOTE_CELL_BASE + column, 0);
    }
    void Run(uint8_t (&order)[kVlprOrderBytes], std::function<void()> step) {
        Steps().clear();
        Steps().push_back(std::move(step));
        PostNextStep(host_);
        overlayorder_create(host_, order);
        Steps().clear();
    }
};

// Moves swap a row's item with its neighbour; up on the first row and down
// on the last change nothing; OK writes the order, Cancel leaves it.
TEST_F(OverlayOrderTest, MovesSwapNeighboursAndOnlyOkKeepsThem) {
    uint8_t order[kVlprOrderBytes] = {10, 8, 3};
    Run(order, [&] {
        EXPECT_EQ(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0), 3);
        Select(1);
        Cell(2);
        Select(0);
        Cell(1);
        Select(2);
        Cell(2);
        SendMessage(LastBox(host_), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
    });
    EXPECT_EQ(Used(order), (Order{10, 8, 3}));
    std::string second;
    Run(order, [&] {
        Select(1);
        Cell(2);
        char text[64] = {};
        ListViewSubItemRecord cell{};
        cell.column = 0;
        cell.text = text;
        cell.textLength = sizeof text;
        const LRESULT row = SendMessage(List(), LISTVIEW_GET_SELECTED_ITEM, 0, 0);
        SendMessage(List(), LISTVIEW_GET_SUBITEM_TEXT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&cell));
        second = text;
        SendMessage(LastBox(host_), WMSG_COMMAND, DIALOG_ID_OK, 0);
    });
    EXPECT_EQ(Used(order), (Order{10, 3, 8}));
    EXPECT_EQ(second, find_caption(kVlprSection, "device_no"));
    // All ten items: the list scrolls to the rows below its height.
    uint8_t all[kVlprOrderBytes] = {27, 18, 3, 10, 8, 11, 12, 13, 31, 32};
    ScrollInfo info{};
    int scrolls = 0;
    Run(all, [&] {
        EXPECT_EQ(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0), 10);
        info.fMask = SIF_ALL;
        scrolls = GetScrollInfo(List(), SB_VERT, &info);
        SendMessage(LastBox(host_), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
    });
    EXPECT_NE(scrolls, 0);
    EXPECT_GT(info.nMax - info.nMin + 1, info.nPage);
    uint8_t empty[kVlprOrderBytes] = {};
    Run(empty, [&] {
        EXPECT_EQ(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0), 0);
        SendMessage(LastBox(host_), WMSG_COMMAND, DIALOG_ID_OK, 0);
    });
    EXPECT_EQ(Used(empty), Order{});
}

void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

TEST_F(VlprDialogTest, LooksLikeARecorderVehicleDialogInBothLanguages) {
    for (int language : {1, 2}) {
        const std::string suffix = language == 1 ? "_en" : "_zh";
        RestartIn(language);
        vca_current_ability = vca_event_ability{};
        Abilities({{0, 1},
                   {1, 1},
                   {2, 1},
                   {3, 4},
                   {7, 0x00010001},
                   {8, 64},
                   {9, 1024},
                   {10, 1},
                   {11, 100},
                   {16, 32},
                   {18, 32},
                   {20, 48},
                   {24, 0xFFFFFFFF}});
        vca_plate_record& plate = vca_records.plate;
        plate.scene[0].lanes = 2;
        std::strcpy(plate.scene[0].name, "North Gate");
        plate.parameters.overlay = 1;
        plate.parameters.quality = 80;
        plate.parameters.size_limit = 512;
        plate.parameters.font_colour = 0xFFFFFF;
        const uint8_t chosen[] = {10, 8, 3};
        std::memcpy(plate.parameters.order, chosen, sizeof chosen);
        std::strcpy(plate.parameters.device_number, "NVR-01");
        std::strcpy(plate.parameters.monitor_point, "12");
        std::strcpy(plate.parameters.monitor_name, "Main Entrance");
        std::vector<ov_test::RgbImage> images;
        const auto capture = [&](int tab) {
            return [&, tab] {
                SendMessage(GetDlgItem(Dialog(), kPageSheetId), SHEET_SET_ACTIVE_INDEX, tab, 0);
                RECT rc{};
                GetWindowRect(Dialog(), &rc);
                PaintAll(Dialog());
                images.push_back(CaptureScreen(rc));
            };
        };
        Run({capture(0), capture(1), capture(2),
             [&] {
                 // The order dialog over the picture tab.
                 PostNextStep(host_);
                 Command(1, kVlprOrderId);
             },
             [&] {
                 const HWND order = LastBox(Dialog());
                 RECT rc{};
                 GetWindowRect(order, &rc);
                 PaintAll(order);
                 images.push_back(CaptureScreen(rc));
                 SendMessage(order, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
             },
             [&] { Command(0, DIALOG_ID_CANCEL); }});
        ASSERT_EQ(images.size(), 4u);
        const char* names[] = {"vlprset_base", "vlprset_pic", "vlprset_monitor", "overlayorder"};
        for (size_t i = 0; i < images.size(); ++i)
            ov_test::ExpectMatchesGolden(std::string(names[i]) + suffix, images[i]);
    }
}

} // namespace
} // namespace dialogs_test
