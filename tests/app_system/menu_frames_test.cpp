// The seven sub-menu frames of the main menu beside the camera's: which
// buttons each shows on which recorder, which entry a user may open and which
// first, the keys and close codes every frame shares, and the system frame
// as it looks in both languages.
#include <vector>

#include "app/common/rights.h"
#include "app/record/record.h"
#include "app/search/search.h"
#include "app/storage/storage.h"
#include "app/system/system.h"
#include "sim/device.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

// Marks an entry without a button in the tables below. The positions a button can have there start
// at 7, so -1 never matches one.
constexpr int kNone = -1;

// Recorders: IP channels are configured but none is active, so channel kind
// 11 counts them and the others do not.
constexpr Recorder kAnalog{.analog = 4, .ip = 0};
// Separates configured channels from active ones: with this recorder the record frame opens on
// entry 0, yet its entry 1 is refused because no IP channel is active.
constexpr Recorder kIpOnly{.analog = 0, .ip = 8};
// With no channel at all, whatever still opens must not depend on one. The record frame, for
// example, falls back from entry 0 to entry 2 as its first page.
constexpr Recorder kNoChannel{.analog = 0, .ip = 0};
// Has every option that the system frame's buttons depend on, so all eleven of its entries show
// and the tops run from 7 to 527 without a hole.
constexpr Recorder kEverything{.analog = 4,
                               .ip = 8,
                               .features = SIM_FEATURE_PICTURES | SIM_FEATURE_HOT_SPARE |
                                           SIM_FEATURE_PLATES,
                               .net_features = SIM_NET_FEATURE_WIFI,
                               .serial_ports = 1,
                               .power = SIM_POWER_POS | SIM_POWER_ATM,
                               .alarm_inputs = 2,
                               .alarm_outputs = 1};

// Buttons stand 52 apart, so entry n of a full column is at 7 + 52 * n. A shifted entry gives its
// place to the next one: on the analog recorder system entries 2 and 4 are missing, and entry 7
// stands at 371 - 2 * 52 = 267.
TEST_F(FrameTest, ButtonsFollowTheRecorderWithShiftOrGap) {
    struct Case {
        const char* name;
        const menu_area* area;
        Recorder recorder;
        // Indexed by entry, not by visible button, so a missing button still needs its place in
        // the list.
        std::vector<int> tops; // client y of each entry's button, kNone without one
    } const cases[] = {
        {"export", &kExportArea, kAnalog, {7, 59, kNone}},
        {"export with pictures",
         &kExportArea,
         Recorder{.features = SIM_FEATURE_PICTURES},
         {7, 59, 111}},
        // Without plates the later buttons move up by one button's height,
        // which is the column's pitch: the gaps stay even.
        {"VCA", &kVcaSearchArea, kIpOnly, {7, 59, kNone, 111, 163}},
        {"VCA without IP", &kVcaSearchArea, kAnalog, {7, 59, kNone, kNone, kNone}},
        {"VCA with plates",
         &kVcaSearchArea,
         Recorder{.features = SIM_FEATURE_PLATES},
         {7, 59, 111, 163, 215}},
        {"manual", &kManualArea, kAnalog, {7, kNone, 59, 111}},
        {"manual with snapshots, no analog",
         &kManualArea,
         Recorder{.analog = 0, .ip = 8, .features = SIM_FEATURE_PICTURES},
         {7, 59, 111, kNone}},
        {"HDD: the RAID page has no button", &kDiskArea, kEverything, {7, 59, kNone}},
        {"record", &kRecordArea, kNoChannel, {7, 59, 111, 163}},
        // No Wi-Fi or serial port: shifted twice; spare, POS, ATM leave gaps.
        {"system",
         &kSystemArea,
         kAnalog,
         {7, 59, kNone, 111, kNone, 163, 215, 267, kNone, kNone, kNone}},
        {"system with everything",
         &kSystemArea,
         kEverything,
         {7, 59, 111, 163, 215, 267, 319, 371, 423, 475, 527}},
        {"maintenance", &kMaintenanceArea, kNoChannel, {7, 59, 111, 163, 215, 267, 319}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must hold before the step below runs, since the step indexes tops with every entry
        // number of the area.
        ASSERT_EQ(c.tops.size(), static_cast<size_t>(c.area->entry_count));
        Use(c.recorder);
        LogIn(kAdmin);
        // The step is queued before OpenFrame because that call gives back the frame's close code,
        // so the checks have to run while it is still busy. Capturing by reference works because
        // OpenFrame is called in the same pass of the loop, while c is alive.
        Steps().push_back([&] {
            for (int i = 0; i < c.area->entry_count; ++i) {
                SCOPED_TRACE(i);
                const HWND button = Button(*c.area, i);
                // Existence is compared first, so that a position is read only from a button that
                // is there and kNone is never compared with a real top.
                ASSERT_EQ(Exists(button), c.tops[static_cast<size_t>(i)] != kNone);
                if (Exists(button)) {
                    EXPECT_EQ(ChildRect(button).top, c.tops[static_cast<size_t>(i)]);
                }
            }
            // The exit button is no entry of the table and has to be there whatever the recorder
            // lacks.
            EXPECT_TRUE(Exists(GetDlgItem(c.area->state->frame, menu_area_exit_id(*c.area))));
            // Ends the frame; a plain close gives 0, which is the value expected from OpenFrame
            // below.
            SendMessage(c.area->state->frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenFrame(*c.area, 0), 0);
    }
}

// The permission functions answer two questions. Item -1 asks for the first page the user may
// open, and any other item asks for that entry alone; both answer with an entry number or -1. They
// do not look at the buttons: export entry 2 and HDD entry 2 are granted although the frame shows
// no button for them.
TEST_F(FrameTest, PermissionAndFirstPageByRightsAndRecorder) {
    struct Case {
        const char* name;
        int (*permission)(HWND owner, int item);
        Recorder recorder;
        // A mask of rights, but kAdmin is more than a full one: 0xFFFF is still refused
        // maintenance entry 4, which kAdmin may open.
        uint32_t rights;
        int item;
        int expected;
        // Tells the two kinds of -1 apart. A refusal shows a message box, while an item past the
        // last entry, such as 3 for export or 11 for system, is turned down silently.
        bool box;
    } const cases[] = {
        // Export: backup right; a user other than the administrator needs channel 0.
        {"export admin", exportmenu_permission, kNoChannel, kAdmin, -1, 0, false},
        {"export user", exportmenu_permission, kAnalog, kRightLocalBackup, -1, 0, false},
        {"export user, no channel", exportmenu_permission, kNoChannel, kRightLocalBackup, -1, -1,
         true},
        {"export without backup", exportmenu_permission, kAnalog, kRightLocalPlayback, -1, -1,
         true},
        {"export pictures, no button", exportmenu_permission, kAnalog, kRightLocalBackup, 2, 2,
         false},
        {"export beyond", exportmenu_permission, kAnalog, kAdmin, 3, -1, false},
        // VCA search: playback right.
        {"VCA user", vcasearchmenu_permission, kAnalog, kRightLocalPlayback, -1, 0, false},
        {"VCA without playback", vcasearchmenu_permission, kAnalog, kRightLocalBackup, 4, -1, true},
        {"VCA heat map", vcasearchmenu_permission, kAnalog, kRightLocalPlayback, 4, 4, false},
        // Manual: the alarm page needs no channel; recording does.
        {"manual recorder", manualmenu_permission, kAnalog, kRightLocalRecord, -1, 0, false},
        {"manual advanced only", manualmenu_permission, kNoChannel, kRightLocalAdvanced, -1, 2,
         false},
        {"manual no channel", manualmenu_permission, kNoChannel, kRightLocalRecord, -1, -1, true},
        {"manual parameters+advanced", manualmenu_permission, kNoChannel,
         kRightLocalParameters | kRightLocalAdvanced, -1, 2, false},
        {"manual log only", manualmenu_permission, kAnalog, kRightLocalLog, -1, -1, true},
        {"manual snapshot needs record", manualmenu_permission, kAnalog, kRightLocalParameters, 1,
         -1, true},
        {"manual alarm, no output", manualmenu_permission, kAnalog, kAdmin, 2, -1, true},
        {"manual alarm", manualmenu_permission, Recorder{.alarm_outputs = 1}, kRightLocalAdvanced,
         2, 2, false},
        {"manual diagnosis, no analog", manualmenu_permission, kIpOnly, kRightLocalRecord, 3, -1,
         true},
        // HDD: advanced right; the mode page needs channel 11 without quota.
        {"HDD", diskmenu_permission, kNoChannel, kRightLocalAdvanced, -1, 0, false},
        {"HDD without advanced", diskmenu_permission, kAnalog, kRightLocalParameters, -1, -1, true},
        {"HDD mode, no channel", diskmenu_permission, kNoChannel, kRightLocalAdvanced, 1, -1, true},
        {"HDD mode with quota", diskmenu_permission,
         Recorder{.analog = 0, .ip = 0, .features = SIM_FEATURE_DISK_MODE}, kRightLocalAdvanced, 1,
         1, false},
        {"HDD RAID", diskmenu_permission, kNoChannel, kRightLocalAdvanced, 2, 2, false},
        // Record: parameters right for every entry.
        {"record, IP only", recordmenu_permission, kIpOnly, kRightLocalParameters, -1, 0, false},
        {"record, no channel", recordmenu_permission, kNoChannel, kRightLocalParameters, -1, 2,
         false},
        {"record without parameters", recordmenu_permission, kAnalog, kRightLocalRecord, -1, -1,
         true},
        {"record encoding, no active IP", recordmenu_permission, kIpOnly, kRightLocalParameters, 1,
         -1, true},
        {"record holiday without parameters", recordmenu_permission, kAnalog, kRightLocalRecord, 3,
         -1, true},
        {"record holiday", recordmenu_permission, kNoChannel, kRightLocalParameters, 3, 3, false},
        // System: never refused as a whole; users is open to everyone.
        {"system admin", systemmenu_permission, kAnalog, kAdmin, -1, 0, false},
        {"system no rights", systemmenu_permission, kAnalog, 0, -1, 7, false},
        {"system log only", systemmenu_permission, kAnalog, kRightLocalLog, -1, 7, false},
        {"system users", systemmenu_permission, kAnalog, 0, 7, 7, false},
        {"system display", systemmenu_permission, kAnalog, 0, 0, -1, true},
        {"system alarm, no ports", systemmenu_permission, kAnalog, kAdmin, 3, -1, true},
        {"system alarm", systemmenu_permission, Recorder{.alarm_inputs = 1}, kRightLocalParameters,
         3, 3, false},
        {"system POS", systemmenu_permission, kAnalog, kAdmin, 9, 9, false},
        {"system beyond", systemmenu_permission, kAnalog, kAdmin, 11, -1, false},
        // Maintenance: first page by log, parameters, advanced.
        {"maintenance log", maintenancemenu_permission, kAnalog, kRightLocalLog, -1, 0, false},
        {"maintenance parameters", maintenancemenu_permission, kAnalog, kRightLocalParameters, -1,
         2, false},
        {"maintenance advanced", maintenancemenu_permission, kAnalog, kRightLocalAdvanced, -1, 3,
         false},
        {"maintenance record only", maintenancemenu_permission, kAnalog, kRightLocalRecord, -1, -1,
         true},
        {"maintenance log page", maintenancemenu_permission, kAnalog, kRightLocalParameters, 1, -1,
         true},
        {"maintenance default, user", maintenancemenu_permission, kAnalog, 0xFFFF, 4, -1, true},
        {"maintenance default, admin", maintenancemenu_permission, kAnalog, kAdmin, 4, 4, false},
        {"maintenance disk check", maintenancemenu_permission, kAnalog, kAdmin, 6, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.recorder);
        LogIn(c.rights);
        // Neither an entry number nor the -1 of a refusal, so a permission function that was never
        // called cannot pass for one that answered.
        int result = -2;
        // The call runs inside AnswerBoxes, so a box raised on the way is dealt with there and its
        // appearance becomes the value compared with c.box.
        EXPECT_EQ(AnswerBoxes([&] { result = c.permission(live_, c.item); }), c.box);
        EXPECT_EQ(result, c.expected);
    }
}

// The tests of shared behaviour walk this list, so a further sub-menu frame is covered by them
// only once it is added here.
const menu_area* const kFrames[] = {&kExportArea, &kVcaSearchArea, &kManualArea,     &kDiskArea,
                                    &kRecordArea, &kSystemArea,    &kMaintenanceArea};

// Opens each frame twice, because the two ways out differ only in the close code: Esc gives 0 and
// the exit button gives 10.
TEST_F(FrameTest, EscReturnsToTheMainMenuAndExitToTheLiveView) {
    for (const menu_area* area : kFrames) {
        SCOPED_TRACE(area->section);
        Use(kEverything);
        LogIn(kAdmin);
        // An empty step takes the first turn, so the checks come one step later, when the page has
        // to be open.
        Steps().push_back([] {});
        Steps().push_back([area] {
            // Right hands the keys to the open page; Left stays in the column.
            ASSERT_TRUE(Exists(area->state->page));
            // The starting point is set explicitly, so that the Left check shows the frame keeping
            // the keys and the Right check shows them moving to the page.
            SetActiveWindow(area->state->frame);
            EXPECT_EQ(SendMessage(area->state->frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0),
                      0);
            EXPECT_EQ(GetActiveWindow(), area->state->frame);
            EXPECT_EQ(SendMessage(area->state->frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0),
                      0);
            EXPECT_EQ(GetActiveWindow(), area->state->page);
            // Right has just given the keys to the page; the frame takes them back before Esc is
            // sent to it.
            SetActiveWindow(area->state->frame);
            SendMessage(area->state->frame, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        EXPECT_EQ(OpenFrame(*area, 0), 0);
        // Both handles live in the area's state, which outlasts the frame. They must be reset, or
        // the next opening would start with handles of windows that are gone.
        EXPECT_EQ(area->state->frame, HWND_INVALID);
        EXPECT_EQ(area->state->page, HWND_INVALID);

        Steps().push_back([] {});
        // Sends the exit button's command straight to the frame, with no key or touch involved.
        Steps().push_back(
            [area] { SendMessage(area->state->frame, WMSG_COMMAND, menu_area_exit_id(*area), 0); });
        EXPECT_EQ(OpenFrame(*area, 0), 10);
        Pump();
        EXPECT_EQ(area->state->page, HWND_INVALID);
        // The frame was opened over the live view, which has to accept input again once the frame
        // has gone.
        EXPECT_TRUE(IsWindowEnabled(live_));
    }
}

// Choosing entry 9 or 10 still makes it the current entry, with its id recorded and its button
// disabled, although no page belongs to it.
TEST_F(FrameTest, PosAndAtmCloseThePageAndLeaveTheAreaEmpty) {
    Use(kEverything);
    LogIn(kAdmin);
    Steps().push_back([] {});
    // The first entry has a page of its own: no stand-in opens at all.
    Steps().push_back([] {
        EXPECT_EQ(SeamCalls("stand_in_page_create"), 0);
        // The order matters for the check after the loop: entry 10 comes last, so the button of
        // entry 9 must have been enabled again by then.
        for (int entry : {9, 10}) {
            SCOPED_TRACE(entry);
            SendMessage(systemmenu_state.frame, WMSG_COMMAND, kSystemMenuIdBase + entry, 0);
            EXPECT_EQ(systemmenu_state.page, HWND_INVALID);
            EXPECT_EQ(systemmenu_state.current_id, kSystemMenuIdBase + entry);
            EXPECT_FALSE(IsWindowEnabled(Button(kSystemArea, entry)));
        }
        EXPECT_TRUE(IsWindowEnabled(Button(kSystemArea, 9)));
        EXPECT_EQ(SeamCalls("stand_in_page_create"), 0);
        // Closing has to work with no page open as well, and still gives 0.
        SendMessage(systemmenu_state.frame, WMSG_CLOSE, 0, 0);
    });
    EXPECT_EQ(OpenFrame(kSystemArea, 0), 0);
}

// The column keeps the keys through a refusal: the box is hosted by the open
// page, and once it is answered the frame has the keys again with the refused
// entry focused, so Up walks on from there.
TEST_F(FrameTest, TheColumnKeepsTheKeysAfterARefusalBox) {
    struct Case {
        const char* name;
        const menu_area* area;
        int entry;
    } const cases[] = {
        {"manual, no alarm output", &kManualArea, 2},
        {"system, no alarm input or output", &kSystemArea, 3},
        {"maintenance, no disk to check", &kMaintenanceArea, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This recorder has no alarm input or output, so the entries are refused even to the
        // administrator, while their buttons are there to be pressed.
        Use(kAnalog);
        LogIn(kAdmin);
        const menu_area& area = *c.area;
        bool boxed = false;
        // Found by pressing Up instead of taking entry - 1, because the neighbour may have no
        // button: above manual entry 2 the next button is entry 0, since entry 1 has none on this
        // recorder.
        HWND above = HWND_INVALID; // the entry's button above the refused one
        Steps().push_back([] {});
        Steps().push_back([&] {
            ASSERT_TRUE(Exists(area.state->page));
            SetActiveWindow(area.state->frame);
            SetFocusChild(Button(area, c.entry));
            // Up and then Down returns to the starting button. This records the neighbour and
            // shows that the column's keys work before the refusal, so a later failure points to
            // the box.
            SendMessage(area.state->frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP, 0);
            above = GetFocusChild(area.state->frame);
            SendMessage(area.state->frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN, 0);
            ASSERT_EQ(GetFocusChild(area.state->frame), Button(area, c.entry));
            // Has to be posted before the key goes out: the box waits for an answer, and only a
            // step already on its way can give one.
            PostNextStep(live_); // runs inside the box
            SendMessage(Button(area, c.entry), WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
            // The press is completed by the release, so both halves of Enter are sent to the
            // button.
            SendMessage(Button(area, c.entry), WMSG_KEY_UP, SCANCODE_ENTER, 0);
        });
        Steps().push_back([&] {
            const HWND box = LastHosted(area.state->page);
            // Kept for the next step, which checks it after the box has gone; without it a refusal
            // that showed no box could pass unnoticed.
            boxed = Exists(box) && IsDialog(box);
            if (boxed) SendMessage(box, WMSG_COMMAND, MSGBOX_RESULT_OK, 0);
        });
        Steps().push_back([&] {
            EXPECT_TRUE(boxed);
            EXPECT_EQ(GetActiveWindow(), area.state->frame);
            EXPECT_EQ(GetFocusChild(area.state->frame), Button(area, c.entry));
            SendMessage(area.state->frame, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP, 0);
            // The same neighbour as before the refusal shows that focus was restored in the column
            // itself, not just reported there.
            EXPECT_EQ(GetFocusChild(area.state->frame), above);
            SendMessage(area.state->frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenFrame(area, 0), 0);
    }
}

// Uses the recorder with every option, so the compared picture holds the full column of eleven
// buttons.
TEST_F(FrameTest, SystemFrameLooksLikeARecorderMenuInBothLanguages) {
    ExpectLooksRight(kSystemArea, "systemmenu", kEverything, 0);
}

} // namespace
} // namespace frames_test
