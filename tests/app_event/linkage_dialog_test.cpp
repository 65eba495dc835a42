// The linkage dialog: its tabs by event kind, what each tab's OK and Apply
// store (their own part only) and Cancel keeps, the camera tab changing only
// the channels it lists, the actions tab's layout with and without the
// picture-to-FTP action, its bits, its alarm-output list and keys, and how
// the tabs look.
#include "app/event/linkage_dialog.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_checks.h"
#include "app/common/copy_week.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/event/alarm_output_rows.h"
#include "app/event/event_sources.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Paints the window first and then recurses into its children, so a child's pixels land on top of
// its parent's. The walk stops at 0 as well as at HWND_INVALID, so either end marker of
// GetNextChild finishes it. The picture tests call this just before CaptureScreen, so the capture
// does not depend on paint messages still waiting in the queue.
void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

// The alarm outputs' names the recorder gives, after the record's head.
int ReadOutput(int port, void* record) {
    // The whole record is cleared first, so the bytes around the name are zero whatever the
    // caller's buffer held.
    std::memset(record, 0, SIM_ALARM_OUT_CONFIG_SIZE);
    // Ports count from 0 and the names from 1: port 0 gives "Siren 1", which the list test expects
    // in its first row. The bound of 32 cuts a longer name and still ends it with a zero.
    std::snprintf(static_cast<char*>(record) + SIM_ALARM_OUT_NAME_OFFSET, 32, "Siren %d", port + 1);
    return 0;
}

// An event source's record: what the dialog edits in place.
struct Source {
    // The members start zeroed, so a test sets just the fields it cares about and can read an
    // untouched period as 00:00 to 00:00.
    linkage_record linkage{};
    big_bit triggers{};
    arming_segment week[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS]{};
    holiday_arming_day holiday{};
    // The returned parts hold pointers into this object and own nothing. The Source must therefore
    // outlive the Run call that gets them, and what the dialog stores can be read from the members
    // directly afterwards, or even between two steps.
    linkage_parts Parts() {
        linkage_parts p;
        p.linkage = &linkage;
        p.triggers = &triggers;
        p.week = week;
        p.holiday = &holiday;
        return p;
    }
};

class LinkageDialogTest : public BoxScriptTest {
  protected:
    // The base fixture comes first because the lines after it build on its state. Four analog and
    // eight IP channels are the default here; a test that needs another mix calls UseChannels
    // again before it runs the dialog.
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1);
        event_settings_source source{};
        source.read_alarm_out = ReadOutput;
        set_event_settings_source(&source);
    }
    // Undoes SetUp in reverse, with the base fixture last. Steps go first, since a step left over
    // from a failed test may hold references to locals of a test body that has ended.
    void TearDown() override {
        Steps().clear();
        set_event_settings_source(nullptr);
        reset_display_states();
        BoxScriptTest::TearDown();
    }

  public:
    // Looked up again at each call instead of being kept, because one test may open several
    // dialogs in turn. The result is meant for use inside a step, while Run has the dialog open.
    HWND Dialog() const { return LastBox(host_); }
    HWND Sheet() const { return GetDlgItem(Dialog(), kPageSheetId); }
    // The page now in front. Item, Command, Tick and ApplyEnabled go through it, so the same id
    // can mean a control on a different page after Activate; a step must activate the right tab
    // before it touches a control.
    HWND Tab() const {
        return static_cast<HWND>(SendMessage(Sheet(), SHEET_GET_ACTIVE_PAGE, 0, 0));
    }
    // The sheet's answer is dropped here. The test of disabled tabs sends the same message itself,
    // because it needs the result, where 0 means the tab was accepted.
    void Activate(int index) const {
        SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        const int count = static_cast<int>(SendMessage(Sheet(), SHEET_GET_PAGE_COUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Cleared in each round, so a title the sheet does not fill in comes out as an empty
            // string and not as the previous tab's.
            char text[64] = {};
            SendMessage(Sheet(), SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            titles.emplace_back(text);
        }
        return titles;
    }
    HWND Item(intptr_t id) const { return GetDlgItem(Tab(), id); }
    void Command(intptr_t id) const { SendMessage(Tab(), WMSG_COMMAND, id, 0); }
    // Imitates a click in two parts: the box's state is flipped, then the tab gets the box's
    // command. The order matters, because a handler that reads the box must find the new state.
    // Calling it twice on one id brings the box back, as the last step of the PTZ calls test does.
    void Tick(intptr_t id) const {
        SendMessage(Item(id), BUTTON_SET_CHECK,
                    SendMessage(Item(id), BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(id);
    }
    bool Checked(intptr_t id) const { return SendMessage(Item(id), BUTTON_GET_CHECK, 0, 0) == 1; }
    // Channels count from 1 while the trigger bits count from 0, so TickChannel(3) ends up as bit
    // 2. Unlike Tick, the click reaches the tab as a container command, with the box's id and the
    // click code packed in the first parameter and the box's handle in the second.
    void TickChannel(int channel) const {
        const HWND box = channel_check_box(Tab(), channel, 0);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        SendMessage(Tab(), WMSG_CONTAINER_CMD, MAKEWPARAM(GetDlgCtrlID(box), BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    }
    bool ApplyEnabled() const { return IsWindowEnabled(Item(kPageApplyId)) != 0; }
    // Screen coordinates, not coordinates within the tab; the fixed numbers in the layout test
    // therefore also depend on where the dialog is placed.
    RECT Place(intptr_t id) const {
        RECT rc{};
        GetWindowRect(Item(id), &rc);
        return rc;
    }
    // Runs the dialog; the steps run in its loop, the last closes it.
    void Run(int kind, const linkage_parts& parts, std::vector<std::function<void()>> steps) {
        // Blocks until the dialog is closed, so lambdas may capture the test's locals by reference
        // and the expectations after the call see final values. The steps are taken by value and
        // moved into the queue; whatever is left at the end is dropped, so that no reference to a
        // local survives the call.
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Posted before the dialog opens, because open_linkage does not return while the dialog
        // runs. The posted message waits in the queue until the dialog's own loop picks it up.
        PostNextStep(host_);
        area_event().open_linkage(host_, kind, parts);
        Steps().clear();
    }
    void Cancel() const { Command(DIALOG_ID_CANCEL); }
    // The next message box over the dialog is read into seen_ and closed.
    void AnswerBoxOverDialog() {
        // Must be called before the action that raises the box. That action does not return until
        // the box is closed, so the answer has to be queued already; push_front puts it ahead of
        // the steps still waiting. Clearing seen_ first keeps an earlier box's text from passing
        // for this one's.
        seen_ = Seen{};
        Steps().push_front([this] {
            const HWND box = LastBox(Dialog());
            // When no box is up, the step leaves shown false and the text empty and sends no key,
            // so a missing box shows up as a failed expectation in the test.
            seen_.shown = IsMainWindow(box);
            if (!seen_.shown) return;
            // The message is taken from a child with a caption but no positive id, which leaves
            // out controls with a positive id. If several children match, the last one wins.
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) seen_.text = GetWindowCaption(h);
            // Escape closes the box, which lets the interrupted call in the test's own step go on.
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
    }
};

// The motion kind's tabs: camera, arming schedule, actions.
constexpr int kActionsTab = 2;
// The video loss kind's: arming schedule, actions.
constexpr int kVideoLossActionsTab = 1;

// The titles are read in the one step while the pages exist, and compared after the dialog has
// closed. The smart detection kind runs twice, with and without camera_tab, to show that the flag
// removes the first tab and leaves the others in order.
TEST_F(LinkageDialogTest, TabsFollowTheEventKind) {
    const std::string camera = "Trigger Channel", schedule = "Arming Schedule",
                      actions = "Linkage Action";
    struct Case {
        const char* name;
        int kind;
        bool cameraAllowed;
        std::vector<std::string> tabs;
    } const cases[] = {
        {"tamper", kLinkageTamper, true, {schedule, actions}},
        {"motion", kLinkageMotion, true, {camera, schedule, actions}},
        {"video loss", kLinkageVideoLoss, true, {schedule, actions}},
        {"alarm input", kLinkageAlarmIn, true, {camera, schedule, actions, "PTZ Linking"}},
        {"alarm output", kLinkageAlarmOut, true, {schedule}},
        {"smart detection", kLinkageVca, true, {camera, schedule, actions}},
        {"smart detection without its camera tab", kLinkageVca, false, {schedule, actions}},
        {"video diagnosis", kLinkageDiagnosis, true, {schedule, actions}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        linkage_parts parts = source.Parts();
        parts.camera_tab = c.cameraAllowed;
        std::vector<std::string> tabs;
        Run(c.kind, parts, {[&] {
                tabs = Titles();
                SendMessage(Dialog(), WMSG_CLOSE, 0, 0);
            }});
        EXPECT_EQ(tabs, c.tabs);
    }
}

// Without any channel the camera tab has nothing to trigger, and the alarm
// input's PTZ tab nothing to call: those tabs cannot be chosen.
TEST_F(LinkageDialogTest, WithoutChannelsTheTriggerAndPtzTabsAreDisabled) {
    // Each case lists whether the tabs can be chosen, left to right. Alarm input without channels
    // expects {false, true, true, false}: the two schedule and action tabs in the middle need no
    // channel.
    struct Case {
        const char* name;
        int kind;
        int analog;
        std::vector<bool> usable; // by tab position
    } const cases[] = {
        {"motion with channels", kLinkageMotion, 4, {true, true, true}},
        {"motion without", kLinkageMotion, 0, {false, true, true}},
        {"alarm input with channels", kLinkageAlarmIn, 4, {true, true, true, true}},
        {"alarm input without", kLinkageAlarmIn, 0, {false, true, true, false}},
        {"video loss without", kLinkageVideoLoss, 0, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(c.analog, 8); // no IP channel is active here
        Source source;
        std::vector<bool> usable;
        Run(c.kind, source.Parts(), {[&] {
                const int count =
                    static_cast<int>(SendMessage(Sheet(), SHEET_GET_PAGE_COUNT, 0, 0));
                // Tabs are tried from last to first, so the first one is asked for after another
                // tab has been tried and not merely found active. Inserting at the front restores
                // the left-to-right order of the expected list.
                for (int i = count - 1; i >= 0; --i)
                    usable.insert(usable.begin(), SendMessage(Sheet(), SHEET_SET_ACTIVE_INDEX,
                                                              static_cast<WPARAM>(i), 0) == 0);
                SendMessage(Dialog(), WMSG_CLOSE, 0, 0);
            }});
        EXPECT_EQ(usable, c.usable);
    }
}

// Both tabs are edited before one of them is closed or applied, so the edit on the other tab is at
// hand and must be left out. Camera OK, for example, stores bits 0 and 2 but leaves the actions at
// the e-mail bit alone, although the audio box was ticked too.
TEST_F(LinkageDialogTest, EachTabStoresOnlyItsOwnPart) {
    struct Case {
        const char* name;
        int tab; // whose OK or Apply ends it
        intptr_t command;
        bool linkage, triggers; // stored
    } const cases[] = {
        {"camera OK", 0, DIALOG_ID_OK, false, true},
        {"camera Apply, then Cancel", 0, kPageApplyId, false, true},
        {"actions OK", kActionsTab, DIALOG_ID_OK, true, false},
        {"actions Apply, then Cancel", kActionsTab, kPageApplyId, true, false},
        {"Cancel", kActionsTab, DIALOG_ID_CANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        // Something is already set in both parts, so the test can tell a part that was kept from
        // one that was overwritten with zeros.
        source.linkage.actions = LINKAGE_ACTION_EMAIL;
        big_bit_set(&source.triggers, 0);
        bool applyBefore = true, applyAfter = true;
        Run(kLinkageMotion, source.Parts(), {[&] {
                Activate(0);
                TickChannel(3);
                Activate(kActionsTab);
                Tick(kLinkageAudioId);
                // Going back to the tab under test also checks that its edit outlived the switch:
                // its Apply must still be enabled.
                Activate(c.tab);
                applyBefore = ApplyEnabled();
                Command(c.command);
                // Apply leaves the dialog open, so its button can be read again and Cancel must
                // close the dialog. After OK or Cancel the tab is gone and there is nothing to
                // read. What Apply stored must remain despite the Cancel.
                if (c.command == kPageApplyId) {
                    applyAfter = ApplyEnabled();
                    Cancel();
                }
            }});
        EXPECT_TRUE(applyBefore);
        if (c.command == kPageApplyId) {
            EXPECT_FALSE(applyAfter);
        }
        EXPECT_EQ(source.linkage.actions,
                  c.linkage ? LINKAGE_ACTION_EMAIL | LINKAGE_ACTION_AUDIO : LINKAGE_ACTION_EMAIL);
        const std::vector<uint32_t> triggers =
            c.triggers ? std::vector<uint32_t>{0, 2} : std::vector<uint32_t>{0};
        EXPECT_EQ(Bits(source.triggers), triggers);
    }
}

// IP channels without a camera have no box: their bits stay as the source had them.
TEST_F(LinkageDialogTest, TheCameraTabChangesOnlyTheChannelsItLists) {
    Source source;
    // Bits 1, 5 and 9 stand for channels 2, 6 and 10. With four analog channels, the first has a
    // box and the other two are IP channels without one.
    for (uint32_t bit : {1u, 5u, 9u})
        big_bit_set(&source.triggers, bit);
    bool shown = false;
    Run(kLinkageMotion, source.Parts(), {[&] {
            // Read before any tick, to show that the box was loaded from bit 1.
            shown = SendMessage(channel_check_box(Tab(), 2, 0), BUTTON_GET_CHECK, 0, 0) == 1;
            EXPECT_EQ(channel_check_box(Tab(), 6, 0), HWND_INVALID);
            TickChannel(2);
            TickChannel(4);
            Command(DIALOG_ID_OK);
        }});
    EXPECT_TRUE(shown);
    // Ticking channel 2 cleared bit 1 and ticking channel 4 set bit 3. Bits 5 and 9 have no box
    // here and must come through OK unchanged.
    EXPECT_EQ(Bits(source.triggers), (std::vector<uint32_t>{3, 5, 9}));
}

// Without the picture-to-FTP action (the model) the rows below it move up by
// its height; with it the box shows the bit, and a kind without it keeps the bit.
TEST_F(LinkageDialogTest, ActionsLayoutAndBitsByThePictureToFtpCapability) {
    // With a lift of 34 the trigger box moves from 186 to 152 and the list's top from 226 to 192.
    // The list's bottom stays at 376, so the list grows from 150 to 184 high instead of moving.
    struct Case {
        const char* name;
        uint32_t network;
        int kind;
        bool box;
        int lift;
        uint32_t stored; // after OK with every box as loaded
    } const cases[] = {
        {"model, motion", 0, kLinkageMotion, false, 34, 0x400 | LINKAGE_ACTION_POPSCREEN},
        {"FTP, motion", SIM_NET_FEATURE_FTP_PICTURE, kLinkageMotion, true, 0,
         0x400 | LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_FTP_PICTURE},
        {"FTP, video loss", SIM_NET_FEATURE_FTP_PICTURE, kLinkageVideoLoss, false, 34,
         0x400 | LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_FTP_PICTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.net_features = c.network;
        Source source;
        // The same three bits are loaded in each case, so the stored column shows what OK does to
        // them. 0x400 must survive throughout. The FTP bit is dropped when the network features
        // lack it, but kept when they have it and the kind merely shows no box.
        source.linkage.actions = 0x400 | LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_FTP_PICTURE;
        source.linkage.ip_outputs[3] = 0x5;
        bool box = false, boxChecked = false;
        RECT trigger{}, list{}, tip{};
        Run(c.kind, source.Parts(), {[&] {
                // The actions tab is the last one for both kinds used here, at index 2 for motion
                // and 1 for video loss, so counting back from the end serves both.
                Activate(static_cast<int>(SendMessage(Sheet(), SHEET_GET_PAGE_COUNT, 0, 0)) - 1);
                box = IsWindow(Item(kLinkageFtpId));
                // The box is asked for its state only if it exists; without it the value stays
                // false, which is also what the case expects.
                boxChecked = box && Checked(kLinkageFtpId);
                trigger = Place(kLinkageTriggerId);
                list = Place(kLinkageOutputListId);
                tip = Place(kLinkageTipId);
                Command(DIALOG_ID_OK);
            }});
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(boxChecked, c.box);
        EXPECT_EQ(trigger.top, 186 - c.lift);
        EXPECT_EQ(list.top, 226 - c.lift);
        EXPECT_EQ(list.bottom, 376);
        // Outputs not triggered: the list hidden, the tip in its place.
        EXPECT_EQ(tip.top, list.top);
        EXPECT_EQ(source.linkage.actions, c.stored);
        EXPECT_EQ(source.linkage.ip_outputs[3], 0x5); // the IP cameras' outputs are kept
    }
}

TEST_F(LinkageDialogTest, AlarmOutputsListTheLocalPortsAndTheirKeys) {
    custom_.alarm_outputs = 3;
    Source source;
    source.linkage.actions = LINKAGE_ACTION_OUTPUTS;
    // Port 2 is bit 1 and port 8 is bit 7, so the starting value is 0x82. With three outputs the
    // list covers bits 0 to 2.
    source.linkage.local_outputs = 0x2 | 0x80; // output 8 is past the recorder's three
    std::vector<std::string> rows;
    int header = -1;
    bool listShown = false, applyAfterRow = false;
    uint32_t afterRow = 0;
    RECT list{}, tip{};
    Run(kLinkageVideoLoss, source.Parts(),
        {[&] {
             Activate(kVideoLossActionsTab);
             const HWND l = Item(kLinkageOutputListId);
             listShown = IsWindowVisible(l) != 0;
             list = Place(kLinkageOutputListId);
             tip = Place(kLinkageTipId);
             for (int r = 0; r < 3; ++r) {
                 // The list writes the name into this buffer through cell.text, and the length
                 // given with it limits what it may write. Rows count from 0 and the name is read
                 // from column 1.
                 char text[64] = {};
                 ListViewSubItemRecord cell{};
                 cell.row = r;
                 cell.column = 1;
                 cell.text = text;
                 cell.textLength = sizeof text;
                 SendMessage(l, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
                 // A trailing plus marks a ticked row, so one list of strings checks both the
                 // names and the ticks.
                 rows.push_back(text +
                                std::string(SendMessage(l, LISTVIEW_GET_CHECK, r, 0) ? "+" : ""));
             }
             header = static_cast<int>(SendMessage(l, LISTVIEW_GET_HEADER_CHECK, 0, 0));
             // Focus and selection come before the key, because the key goes to the tab, which has
             // to find the row to act on. Index 2 is the third row.
             SetFocusChild(l);
             SendMessage(l, LISTVIEW_SELECT_ITEM, 2, 0);
             SendMessage(Tab(), WMSG_KEY_DOWN, SCANCODE_NVR_SWITCH, 0); // row 3 ticked
             applyAfterRow = ApplyEnabled();
             Command(kPageApplyId);
             // Apply has stored into the source while the dialog is still open, so the value can
             // be taken between the two keys: 0x82 with bit 2 added is 0x86.
             afterRow = source.linkage.local_outputs;
             SendMessage(Tab(), WMSG_KEY_DOWN, SCANCODE_NVR_REVERSE, 0); // every row ticked
         },
         [this] { Command(DIALOG_ID_OK); }});
    EXPECT_TRUE(listShown);
    EXPECT_EQ(rows, (std::vector<std::string>{"Siren 1", "Siren 2+", "Siren 3"}));
    // One ticked row out of three is not enough for the header box to be checked.
    EXPECT_EQ(header, LISTVIEW_HEAD_UNCHECKED);
    // With the outputs triggered, the list is visible and the tip sits right below it. The layout
    // test covers the other state, where the tip starts at the list's top.
    EXPECT_EQ(tip.top, list.bottom);
    EXPECT_TRUE(applyAfterRow);
    EXPECT_EQ(afterRow, 0x2u | 0x4u | 0x80u);
    // The listed outputs all ticked; output 8, not listed, kept.
    EXPECT_EQ(source.linkage.local_outputs, 0x7u | 0x80u);
}

// The list's checks by the user enable Apply; its other notifications do not.
TEST_F(LinkageDialogTest, TheListsCheckNotificationsEnableApply) {
    // The notifications are handed straight to the handler without changing a row, so the code
    // alone decides the result.
    struct Case {
        int code;
        bool enables;
    } const cases[] = {{LISTVIEW_NOTE_CHECKED, true},      {LISTVIEW_NOTE_UNCHECKED, true},
                       {LISTVIEW_NOTE_ALL_CHECKED, true},  {LISTVIEW_NOTE_ALL_UNCHECKED, true},
                       {LISTVIEW_NOTE_SEL_CHANGED, false}, {LISTVIEW_NOTE_DBLCLK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Source source;
        // Starts as the opposite of what is expected, so a step that did not run cannot pass.
        bool enabled = !c.enables;
        Run(kLinkageVideoLoss, source.Parts(), {[&] {
                Activate(kVideoLossActionsTab);
                exceptionset_list_notify(Item(kLinkageOutputListId), kLinkageOutputListId, c.code,
                                         0);
                enabled = ApplyEnabled();
                Cancel();
            }});
        EXPECT_EQ(enabled, c.enables);
    }
}

// No alarm output: an empty list with its header box checked; key 154 has no
// row to tick and says so.
TEST_F(LinkageDialogTest, WithoutAlarmOutputsTheListIsEmpty) {
    // The number of alarm outputs is not set here; the test relies on the fixture starting with
    // none.
    Source source;
    source.linkage.actions = LINKAGE_ACTION_OUTPUTS;
    int rows = -1, header = -1;
    bool applyAfterKey = true;
    Run(kLinkageVideoLoss, source.Parts(),
        {[&] {
             Activate(kVideoLossActionsTab);
             const HWND l = Item(kLinkageOutputListId);
             rows = static_cast<int>(SendMessage(l, LISTVIEW_GET_ITEM_COUNT, 0, 0));
             header = static_cast<int>(SendMessage(l, LISTVIEW_GET_HEADER_CHECK, 0, 0));
             SetFocusChild(l);
             // Queued before the key, because the key raises the box and does not return until it
             // is closed.
             AnswerBoxOverDialog();
             SendMessage(Tab(), WMSG_KEY_DOWN, SCANCODE_NVR_SWITCH, 0);
             applyAfterKey = ApplyEnabled();
         },
         [this] { Command(DIALOG_ID_OK); }});
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(header, LISTVIEW_HEAD_CHECKED);
    EXPECT_TRUE(seen_.shown);
    EXPECT_EQ(seen_.text, "Please select an item first.");
    EXPECT_FALSE(applyAfterKey);
    EXPECT_EQ(source.linkage.local_outputs, 0u);
    // The action bit stays set after OK even though there is no output to switch.
    EXPECT_EQ(source.linkage.actions, LINKAGE_ACTION_OUTPUTS);
}

TEST_F(LinkageDialogTest, TheTabsLookLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        int tab;
        const char* name;
    } const cases[] = {{1, 0, "linkage_camera_en"},
                       {2, 0, "linkage_camera_zh"},
                       {1, kActionsTab, "linkage_actions_en"},
                       {2, kActionsTab, "linkage_actions_zh"},
                       {1, 1, "linkage_schedule_en"},
                       {2, 1, "linkage_schedule_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is changed by a restart, so the display states, channels and login that
        // SetUp made are set up again before the dialog opens.
        RestartIn(c.language);
        reset_display_states();
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1);
        custom_.alarm_outputs = 2;
        Source source;
        source.linkage.actions = LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_OUTPUTS;
        source.linkage.local_outputs = 0x1;
        big_bit_set(&source.triggers, 1);
        ov_test::RgbImage image;
        Run(kLinkageMotion, source.Parts(),
            {[&] { Activate(c.tab); },
             [&] {
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 PaintAll(Dialog());
                 image = CaptureScreen(rc);
                 SaveScreenshot(c.name, image);
             },
             [this] { Cancel(); }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

// The arming schedule tab (the motion kind's second): its controls.
constexpr intptr_t kScheduleDayId = 21536;
// The id of the first period; period n is at this id plus n. The note's id is eight higher, so n
// must stay below 8.
constexpr intptr_t kScheduleTimeId = 21537;
constexpr intptr_t kScheduleNoteId = 21545;
constexpr int kScheduleTab = 1;

// Fields count from 1: start hour, start minute, end hour, end minute, hence the f - 1 into the
// array. The helper sends no change notification itself, so a test that needs the tab to react
// must send COMBO_NOTE_CHANGED afterwards.
void SetTimes(HWND tab, int segment, int sh, int sm, int eh, int em) {
    const HWND t = GetDlgItem(tab, kScheduleTimeId + segment);
    const int values[] = {sh, sm, eh, em};
    for (int f = 1; f <= 4; ++f)
        SendMessage(t, COMBO_SET_FIELD, f, values[f - 1]);
}

// A day left, copied or stored is checked first: an overlap or a period
// that does not start before it ends is said in a box, and nothing is
// stored; 00:00 to 24:00 passes.
TEST_F(LinkageDialogTest, TheScheduleTabChecksTheDayItLeavesOrStores) {
    // In the overlap case 11:00 to 12:00 lies in both periods. In the reversed case 18:00 comes
    // after 8:00. A period of all zeros does not start before it ends either, yet it is accepted:
    // the whole-day case has one as its second period and is stored.
    struct Case {
        const char* name;
        int segments[2][4];
        intptr_t command; // kScheduleDayId: change to Tuesday
        std::string box;
        bool stored;
    } const cases[] = {
        {"overlap, day change",
         {{8, 0, 12, 0}, {11, 0, 13, 0}},
         kScheduleDayId,
         "Time periods overlap.",
         false},
        {"reversed, Apply",
         {{18, 0, 8, 0}, {0, 0, 0, 0}},
         kPageApplyId,
         "A period must start before it ends.",
         false},
        {"whole day, Apply", {{0, 0, 24, 0}, {0, 0, 0, 0}}, kPageApplyId, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        // Needed here because the whole-day case queues no answer, which would otherwise do the
        // clearing; the previous case's message would still be in seen_.
        seen_ = Seen{};
        int dayAfter = -1;
        bool applyAfter = false;
        Run(kLinkageMotion, source.Parts(), {[&] {
                Activate(kScheduleTab);
                for (int i = 0; i < 2; ++i)
                    SetTimes(Tab(), i, c.segments[i][0], c.segments[i][1], c.segments[i][2],
                             c.segments[i][3]);
                if (!c.box.empty()) AnswerBoxOverDialog();
                if (c.command == kScheduleDayId) {
                    // Setting the index by message is followed by the notification, as a user's
                    // choice would be. Index 1 is Tuesday, the day the combo has to give up again
                    // when Monday is refused.
                    SendMessage(Item(kScheduleDayId), COMBO_SET_CUR_INDEX, 1, 0);
                    SendMessage(Tab(), WMSG_COMMAND, MAKEWPARAM(kScheduleDayId, COMBO_NOTE_CHANGED),
                                0);
                } else {
                    // The button is switched on by hand so that its later state says something: a
                    // stored day turns it off, a refused one leaves it on.
                    SendMessage(Item(kPageApplyId), WMSG_ENABLE, 1, 0);
                    Command(c.command);
                }
                dayAfter =
                    static_cast<int>(SendMessage(Item(kScheduleDayId), COMBO_GET_CUR_INDEX, 0, 0));
                applyAfter = ApplyEnabled();
                Cancel();
            }});
        EXPECT_EQ(seen_.text, c.box);
        // Index 0 means the combo went back to Monday, the day whose periods still need
        // correcting.
        if (c.command == kScheduleDayId) EXPECT_EQ(dayAfter, 0);
        if (c.command == kPageApplyId) EXPECT_EQ(applyAfter, !c.stored);
        // The week starts zeroed, so 0 shows that nothing was written; the overlap case would have
        // left 12 here.
        EXPECT_EQ(source.week[0][0].end_hour, c.stored ? 24 : 0);
    }
}

// Hour 24 allows no minute but 0.
TEST_F(LinkageDialogTest, HourTwentyFourTurnsItsMinutesToZero) {
    Source source;
    int minute = -1;
    Run(kLinkageMotion, source.Parts(), {[&] {
            Activate(kScheduleTab);
            // The period starts as 10:30 to 23:45. Only the end hour is then set to 24, and the
            // notification makes the tab turn the 45 in field 4 into 0.
            SetTimes(Tab(), 0, 10, 30, 23, 45);
            SendMessage(Item(kScheduleTimeId), COMBO_SET_FIELD, 3, 24);
            SendMessage(Tab(), WMSG_COMMAND, MAKEWPARAM(kScheduleTimeId, COMBO_NOTE_CHANGED), 0);
            minute = static_cast<int>(SendMessage(Item(kScheduleTimeId), COMBO_GET_FIELD, 4, 0));
            Cancel();
        }});
    EXPECT_EQ(minute, 0);
}

// Copy through the copy-to-days dialog: nothing ticked copies nothing but
// enables Apply; every day offered gets Monday, the holiday keeps its row.
TEST_F(LinkageDialogTest, TheScheduleTabCopiesADayToTheDaysTicked) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every day" : "none");
        Source source;
        source.holiday.segments[0] = arming_segment{1, 0, 2, 0};
        bool applyAfter = false;
        Run(kLinkageMotion, source.Parts(), {[&] {
                Activate(kScheduleTab);
                SetTimes(Tab(), 0, 6, 0, 7, 30);
                // The copy command opens a second dialog and does not return until that one
                // closes. The step that answers it must therefore be queued and posted before the
                // command is sent.
                Steps().push_front([&] {
                    const HWND days = LastBox(Dialog());
                    if (all) {
                        // The check and the command are both sent, as in Tick, so the dialog
                        // reacts to its "all" box as to a click.
                        SendDlgItemMessage(days, kCopyWeekAllId, BUTTON_SET_CHECK, 1, 0);
                        SendMessage(days, WMSG_COMMAND, kCopyWeekAllId, 0);
                    }
                    SendMessage(days, WMSG_COMMAND, DIALOG_ID_OK, 0);
                });
                PostNextStep(host_);
                Command(kPageCopyId);
                applyAfter = ApplyEnabled();
                Command(DIALOG_ID_OK);
            }});
        EXPECT_TRUE(applyAfter);
        // Starts at 1 because row 0 is Monday, the day copied from. The minute 30 of 7:30 marks a
        // copied day; an untouched one still has 0.
        for (int d = 1; d < SIM_ARMING_WEEK_DAYS; ++d)
            EXPECT_EQ(source.week[d][0].end_minute, all ? 30 : 0) << d;
        EXPECT_EQ(source.week[0][0].start_hour, 6);
        EXPECT_EQ(source.holiday.segments[0].end_hour, 2);
    }
}

// The video diagnosis kind's note, and no other kind's.
TEST_F(LinkageDialogTest, OnlyTheDiagnosisScheduleHasItsNote) {
    // Both kinds have the schedule as their first tab, so index 0 reaches it in either round. A
    // kind with a camera tab would need another index.
    for (int kind : {kLinkageDiagnosis, kLinkageVideoLoss}) {
        SCOPED_TRACE(kind);
        Source source;
        bool note = false;
        Run(kind, source.Parts(), {[&] {
                Activate(0);
                note = IsWindow(Item(kScheduleNoteId));
                Cancel();
            }});
        EXPECT_EQ(note, kind == kLinkageDiagnosis);
    }
}

// The video diagnosis kind: its schedule tab comes first and stores rows
// 0..6 with the holiday row as it came, its actions tab the linkage; each
// tab's Apply stores its own part.
TEST_F(LinkageDialogTest, TheDiagnosisKindStoresItsScheduleAndLinkage) {
    Source source;
    // Day 2, second period. The test must find it in the tab's second time control after the day
    // change, and again in the source after the first period is edited.
    source.week[2][1] = arming_segment{9, 0, 10, 0};
    source.holiday.segments[0] = arming_segment{1, 0, 2, 0};
    source.linkage.actions = LINKAGE_ACTION_EMAIL;
    std::vector<int> shown;
    Run(kLinkageDiagnosis, source.Parts(), {[&] {
            Activate(0);
            SendMessage(Item(kScheduleDayId), COMBO_SET_CUR_INDEX, 2, 0);
            SendMessage(Tab(), WMSG_COMMAND, MAKEWPARAM(kScheduleDayId, COMBO_NOTE_CHANGED), 0);
            const HWND second = Item(kScheduleTimeId + 1);
            for (int f = 1; f <= 4; ++f)
                shown.push_back(static_cast<int>(SendMessage(second, COMBO_GET_FIELD, f, 0)));
            // 6:00 to 7:30 ends before the second period starts at 9:00, so the day passes the
            // check that Apply makes.
            SetTimes(Tab(), 0, 6, 0, 7, 30);
            // The schedule needs its own Apply, since the OK below is given on the actions tab and
            // stores the linkage.
            Command(kPageApplyId);
            Activate(1);
            Tick(kLinkageAudioId);
            Command(DIALOG_ID_OK);
        }});
    EXPECT_EQ(shown, std::vector<int>({9, 0, 10, 0}));
    EXPECT_EQ(source.week[2][0].end_minute, 30);
    EXPECT_EQ(source.week[2][1].end_hour, 10);
    EXPECT_EQ(source.holiday.segments[0].end_hour, 2);
    EXPECT_EQ(source.linkage.actions, LINKAGE_ACTION_EMAIL | LINKAGE_ACTION_AUDIO);
}

// The alarm input kind's PTZ tab (its fourth).
constexpr int kPtzTab = 3;

// Parts here hides the base's and is not virtual, so it has to be called on a PtzSource; called
// through a Source it would leave ptz_tables unset by this code.
struct PtzSource : Source {
    uint8_t ptz[kLinkagePtzTables][kLinkagePtzTableSize]{};
    linkage_parts Parts() {
        linkage_parts p = Source::Parts();
        p.ptz_tables = ptz;
        return p;
    }
};

// OK and Apply store the tables the tab keeps (0, 1, 5..8) as it loaded
// them, over what the source holds by then; tables 2..4 and Cancel leave
// the source alone.
TEST_F(LinkageDialogTest, ThePtzTabKeepsItsSixTablesAsLoaded) {
    struct Case {
        const char* name;
        intptr_t command;
        bool stored;
    } const cases[] = {
        {"OK", DIALOG_ID_OK, true},
        {"Apply, then Cancel", kPageApplyId, true},
        {"Cancel", DIALOG_ID_CANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtzSource source;
        // Each table gets its own run of values, t * 16 + i, so an entry stored into the wrong
        // table shows: table 5 starts at 80 and has 91 for the twelfth channel.
        for (int t = 0; t < kLinkagePtzTables; ++t)
            for (int i = 0; i < kLinkagePtzTableSize; ++i)
                source.ptz[t][i] = static_cast<uint8_t>(t * 16 + i);
        Run(kLinkageAlarmIn, source.Parts(), {[&] {
                Activate(kPtzTab);
                // The source changes behind the tab's back.
                for (int t = 0; t < kLinkagePtzTables; ++t)
                    source.ptz[t][0] = 0xEE;
                Command(c.command);
                if (c.command == kPageApplyId) Cancel();
            }});
        const int channels = 12; // UseChannels(4, 8)
        for (int t = 0; t < kLinkagePtzTables; ++t) {
            const bool kept = c.stored && t != 2 && t != 3 && t != 4;
            // 0xEE is 238, above the highest loaded first entry, 8 * 16 = 128, so the two cannot
            // be confused. After OK, table 5 is back at 80 while table 2 still has 238.
            EXPECT_EQ(source.ptz[t][0], kept ? t * 16 : 0xEE) << "table " << t;
            // The last channel's entry was not changed behind the tab, so it must hold its first
            // value whether or not the tab stored the table.
            EXPECT_EQ(source.ptz[t][channels - 1], t * 16 + channels - 1) << "table " << t;
        }
    }
}

// One call at a time: ticking a call clears the other two and enables only
// its own list; clearing it disables its list.
TEST_F(LinkageDialogTest, ThePtzCallsExcludeEachOther) {
    // The steps run on one dialog, each starting from the state the last one left. The pattern
    // call comes twice, so the second tick clears it and must leave no call and no list on.
    struct Step {
        intptr_t tick;
        std::vector<bool> boxes; // preset, patrol, pattern
        std::vector<bool> lists;
    } const steps[] = {
        {kLinkageCallPresetId, {true, false, false}, {true, false, false}},
        {kLinkageCallPatrolId, {false, true, false}, {false, true, false}},
        {kLinkageCallPatternId, {false, false, true}, {false, false, true}},
        {kLinkageCallPatternId, {false, false, false}, {false, false, false}},
    };
    PtzSource source;
    std::vector<std::vector<bool>> boxes, lists;
    bool applyBefore = true;
    std::vector<bool> disabledAtStart;
    Run(kLinkageAlarmIn, source.Parts(), {[&] {
            Activate(kPtzTab);
            // Nothing has been edited yet, so opening and showing the tab must not count as a
            // change.
            applyBefore = ApplyEnabled();
            for (intptr_t id : {kLinkageCallPresetId, kLinkagePresetId, kLinkageCallPatrolId,
                                kLinkagePatrolId, kLinkageCallPatternId, kLinkagePatternId})
                disabledAtStart.push_back(!IsWindowEnabled(Item(id)));
            // The calls stay disabled while no camera offers them; the boxes
            // are enabled here as a camera with calls would have them.
            for (intptr_t id : {kLinkageCallPresetId, kLinkageCallPatrolId, kLinkageCallPatternId})
                SendMessage(Item(id), WMSG_ENABLE, 1, 0);
            for (const Step& st : steps) {
                Tick(st.tick);
                boxes.push_back({Checked(kLinkageCallPresetId), Checked(kLinkageCallPatrolId),
                                 Checked(kLinkageCallPatternId)});
                lists.push_back({IsWindowEnabled(Item(kLinkagePresetId)) != 0,
                                 IsWindowEnabled(Item(kLinkagePatrolId)) != 0,
                                 IsWindowEnabled(Item(kLinkagePatternId)) != 0});
            }
            Cancel();
        }});
    EXPECT_FALSE(applyBefore);
    EXPECT_EQ(disabledAtStart, std::vector<bool>(6, true));
    // Stops the test if the step did not run through, because the loop below would index past the
    // end of the results.
    ASSERT_EQ(boxes.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(boxes[i], steps[i].boxes) << i;
        EXPECT_EQ(lists[i], steps[i].lists) << i;
    }
}

// A camera the channel guard refuses leaves the tab on the one it showed,
// without enabling Apply; another camera enables it.
TEST_F(LinkageDialogTest, ARefusedPtzCameraKeepsThePreviousOne) {
    // Twenty analog channels give the combo an entry at index 17, the one the guard refuses.
    UseChannels(20, 0);
    PtzSource source;
    int refused = 0, accepted = 0;
    bool applyAfterRefusal = true, applyAfterChoice = false;
    Run(kLinkageAlarmIn, source.Parts(),
        {[&] {
             Activate(kPtzTab);
             const HWND combo = Item(kLinkagePtzCameraId);
             // The refusal is told in a box, so its answer is queued before the choice is
             // announced. The combo is read back in the next step, once the box has closed.
             AnswerBoxOverDialog();
             SendMessage(combo, COMBO_SET_CUR_INDEX, 17, 0);
             SendMessage(Tab(), WMSG_COMMAND, MAKEWPARAM(kLinkagePtzCameraId, COMBO_NOTE_CHANGED),
                         0);
         },
         [&] {
             const HWND combo = Item(kLinkagePtzCameraId);
             refused = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
             applyAfterRefusal = ApplyEnabled();
             // Index 3 differs from the index 1 the tab is back on, so this is a real change and
             // must enable Apply.
             SendMessage(combo, COMBO_SET_CUR_INDEX, 3, 0);
             SendMessage(Tab(), WMSG_COMMAND, MAKEWPARAM(kLinkagePtzCameraId, COMBO_NOTE_CHANGED),
                         0);
             accepted = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
             applyAfterChoice = ApplyEnabled();
             Cancel();
         }});
    EXPECT_TRUE(seen_.shown);
    // Compared with the caption looked up by its key, so the test does not depend on the wording.
    EXPECT_EQ(seen_.text, find_caption("commons", "chan_not_sup"));
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(applyAfterRefusal);
    EXPECT_EQ(accepted, 3);
    EXPECT_TRUE(applyAfterChoice);
}

TEST_F(LinkageDialogTest, ThePtzTabLooksLikeARecorderDialogInBothLanguages) {
    for (int language : {1, 2}) {
        const std::string name = language == 1 ? "linkage_ptz_en" : "linkage_ptz_zh";
        SCOPED_TRACE(name);
        // The restart is followed by the same setup as in SetUp, so both languages are drawn with
        // the same channels and login, and the pictures differ in language alone.
        RestartIn(language);
        reset_display_states();
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1);
        PtzSource source;
        ov_test::RgbImage image;
        Run(kLinkageAlarmIn, source.Parts(),
            {[&] { Activate(kPtzTab); },
             [&] {
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 PaintAll(Dialog());
                 image = CaptureScreen(rc);
                 SaveScreenshot(name, image);
             },
             [this] { Cancel(); }});
        ov_test::ExpectMatchesGolden(name, image);
    }
}

} // namespace
} // namespace dialogs_test
