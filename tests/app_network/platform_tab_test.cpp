// The platform access tab of the network settings: the types the recorder
// offers and which is chosen, the fields checked in their order, the rate
// kept as a preset or a custom value, the label share of the SIP rows, the
// encoding-ID rows (no more than the record holds) and their dialog, and
// Apply through a recorder that records its writes: a refusal told with
// the typed IDs kept, a taken record asking for the reboot.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/platform_fields.h"
#include "app/common/sipencid_set.h"
#include "app/core/settings_page.h"
#include "app/core/shutdown_hint.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "sim/network.h"
#include "support/box_reader.h"
#include "support/dialog_steps.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"
#include "support/wireless_records_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

constexpr int kNetsetEntry = 1;
// Twenty digits; the three after the first ten, 111 here, are the type that the cases below vary.
constexpr char kDeviceId[] = "34020000001110000001";

// A caption that is not found reads as empty, since building a std::string from a null pointer is
// undefined.
std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

// The text a box shows for a refused field: the validwanted caption is itself the format and takes
// the field's caption as its argument. Both temporaries live until snprintf returns, and a text
// over 255 bytes is cut.
std::string ValidWanted(const char* section, const char* key) {
    char text[256] = {};
    snprintf(text, sizeof text, CaptionOf("commons", "validwanted").c_str(),
             CaptionOf(section, key).c_str());
    return text;
}

// Reads a cell in two calls, as the list wants an item handle for the text and not a row number.
// The buffer starts zeroed, so a cell that is not filled in reads as empty.
std::string Cell(HWND list, int row, int column) {
    char text[64] = {};
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = text;
    cell.textLength = sizeof text;
    const auto handle = SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(row), 0);
    SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, static_cast<WPARAM>(handle),
                reinterpret_cast<LPARAM>(&cell));
    return text;
}

// Opens the real tab on the real page for each check. Tests set recorder_.platform before WithTab,
// so that the page being opened finds it, and read what Apply sent from
// recorder_.platform_written.
class PlatformTabTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        Recorder(SIM_NET_FEATURE_PLATFORM);
    }
    void Recorder(uint32_t net, int analog = 4, int ip = 8, uint8_t alarmInputs = 2) {
        frames_test::Recorder r;
        r.net_features = net;
        r.analog = analog;
        r.ip = ip;
        r.alarm_inputs = alarmInputs;
        Use(r);
    }
    // Runs body on the platform tab of the network page.
    void WithTab(const std::function<void(HWND tab)>& body) {
        // Without this flag a missing tab would skip body and all its expectations, and the test
        // would pass having checked nothing.
        bool seen = false;
        ov_test::WithAreaPage(kSystemArea, kNetsetEntry, live_, [&](HWND page) {
            const HWND sheet = GetDlgItem(page, kPageSheetId);
            const std::string title = CaptionOf("netset", "tab_netset_platform");
            const int count = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
            // The tab is looked up by its title in the current language, so the tests do not
            // depend on its position among the tabs the recorder offers.
            for (int i = 0; i < count; ++i) {
                char text[64] = {};
                SendMessage(sheet, SHEET_GET_TITLE, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
                if (title != text) continue;
                seen = true;
                body(static_cast<HWND>(
                    SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(i), 0)));
            }
        });
        EXPECT_TRUE(seen);
    }
    // Runs fn; each box or dialog it opens runs the next of steps inside its
    // loop. What the boxes said.
    std::vector<std::string> Within(const std::function<void()>& fn,
                                    std::vector<std::function<void(HWND top)>> steps) {
        std::vector<std::string> texts;
        // Each step is wrapped to find the box that is open when it runs, note its text and only
        // then act on it, since the action usually closes the box. The order of steps is therefore
        // the order in which the boxes are expected.
        for (auto& step : steps)
            Steps().push_back([this, &texts, step] {
                HWND top = LastHosted(GetMainWindowHandle(live_));
                // Follows the hosted windows down from the main window to the innermost one, so
                // that a box opened over a dialog is found and not the dialog beneath it.
                for (HWND h = top; h && IsWindow(h); h = LastHosted(h))
                    top = h;
                // With no dialog on top the step is used up without a text, so a box that did not
                // appear shows as a shorter result.
                if (!top || !IsWindow(top) || IsDialog(top) != 1) return;
                texts.push_back(ov_test::BoxText(top));
                step(top);
            });
        // Posted before fn, because fn does not return while a box it opened is still in its loop.
        PostNextStep(live_);
        fn();
        ov_test::Settle();
        // The steps refer to texts, a local, and those for boxes that did not open may still be
        // queued; they must not run after this method returns.
        Steps().clear();
        return texts;
    }
    // Brings the tab to the front of its sheet.
    static void Show(HWND tab) {
        const HWND sheet = GetParent(tab);
        const int count = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(i), 0)) ==
                tab)
                SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(i), 0);
    }
    // Shown by its own style (the tab itself may be behind another).
    static bool Shown(HWND tab, intptr_t id) {
        return (GetWindowStyle(GetDlgItem(tab, id)) & WSTYLE_VISIBLE) != 0;
    }
    static void Esc(HWND box) { SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); }
    // Sends the notification a control gives its parent. The tests change controls by message and
    // then call this, so that the tab's own command handling runs before the next line.
    static void Command(HWND tab, intptr_t id, int code = 0) {
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, code),
                    static_cast<LPARAM>(GetDlgItem(tab, id)));
    }
    static void Type(HWND tab, intptr_t id, const char* text) {
        SetWindowText(GetDlgItem(tab, id), text);
        Command(tab, id, EDIT_NOTE_TYPED);
    }
    static void Tick(HWND tab, bool on) {
        SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        Command(tab, kPlatformEnableId);
    }
    // The valid starting point from which a case spoils one field. Each value lies within its
    // limits: for instance 5060 is above the lowest local port of 1025, and 3600 is within
    // 100-100000.
    static void FillValid(HWND tab) {
        Tick(tab, true);
        Type(tab, kPlatformLocalPortId, "5060");
        Type(tab, kPlatformServerIdId, "34020000002000000001");
        Type(tab, kPlatformDomainId, "3402000000");
        SetWindowText(GetDlgItem(tab, kPlatformAddressId), "10.1.1.1");
        Type(tab, kPlatformServerPortId, "5060");
        Type(tab, kPlatformDeviceIdId, kDeviceId);
        Type(tab, kPlatformRegisterId, "3600");
        Type(tab, kPlatformHeartbeatId, "60");
        Type(tab, kPlatformTimeoutsId, "3");
        Type(tab, kPlatformCustomRateId, "2048");
    }
    static std::vector<std::string> Items(HWND combo) {
        std::vector<std::string> items;
        const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }

    ov_test::WirelessRecordsDouble recorder_;
};

// The types in the table's order, as the recorder offers them; the chosen
// one is the SIP platform when the record has it on, else the first offered
// in the order 3, 1, 2. Only the SIP platform shows fields.
TEST_F(PlatformTabTest, TheTypesFollowTheRecorderAndTheRecord) {
    // keys are the captions expected in the list, in order. type is the selection expected,
    // compared with the type constant and not with a row: SIP alone gives a list of one item, yet
    // the same kPlatformSip is expected as in the list of two.
    struct Case {
        const char* name;
        uint32_t bits;
        bool enabled;
        std::vector<const char*> keys;
        int type;
        bool fields;
    } const cases[] = {
        {"type 3 and SIP, off",
         0x400 | SIM_NET_FEATURE_PLATFORM,
         false,
         {"platform_plimat7", "platform_28181"},
         kPlatformPlimat,
         false},
        {"type 3 and SIP, on",
         0x400 | SIM_NET_FEATURE_PLATFORM,
         true,
         {"platform_plimat7", "platform_28181"},
         kPlatformSip,
         true},
        {"type 1 and SIP, off",
         0x2000 | SIM_NET_FEATURE_PLATFORM,
         false,
         {"platform_ostra", "platform_28181"},
         kPlatformOstra,
         false},
        {"SIP alone, off", SIM_NET_FEATURE_PLATFORM, false, {"platform_28181"}, kPlatformSip, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder(c.bits);
        recorder_.platform = platform_config{};
        // Both enable fields are set alike, as a platform that is on has the two set; the check
        // with the box off below expects both cleared.
        recorder_.platform.enable_a = recorder_.platform.enable_b = c.enabled ? 1 : 0;
        WithTab([&](HWND tab) {
            std::vector<std::string> wanted;
            for (const char* key : c.keys)
                wanted.push_back(CaptionOf("typecfg", key));
            EXPECT_EQ(Items(GetDlgItem(tab, kPlatformTypeId)), wanted);
            EXPECT_EQ(SendDlgItemMessage(tab, kPlatformTypeId, COMBO_GET_CUR_INDEX, 0, 0), c.type);
            EXPECT_EQ(Shown(tab, kPlatformLocalPortId), c.fields);
            EXPECT_EQ(SendDlgItemMessage(tab, kPlatformEnableId, BUTTON_GET_CHECK, 0, 0) == 1,
                      c.enabled);
            // Shown and enabled are separate: with SIP alone and off the fields are visible but
            // greyed.
            if (c.fields)
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(tab, kPlatformLocalPortId)) != 0, c.enabled);
        });
    }
}

// With the box on, the fields are checked in order and the first refusal
// names its control; with it off nothing is checked and the platform goes
// off.
TEST_F(PlatformTabTest, TheFieldsAreCheckedInOrder) {
    // A field of 0 leaves the valid form untouched, and a bad of 0 means the form is accepted. The
    // limits are tried from both sides where it matters: a custom rate of 127 is refused and 128
    // taken, 65536 is taken and 65537 refused.
    struct Case {
        const char* name;
        intptr_t field;
        const char* text;
        intptr_t bad;
    } const cases[] = {
        {"all valid", 0, "", 0},
        {"a local port below 1025", kPlatformLocalPortId, "1024", kPlatformLocalPortId},
        {"a server ID of 19 characters", kPlatformServerIdId, "3402000000200000000",
         kPlatformServerIdId},
        {"an empty domain", kPlatformDomainId, "", kPlatformDomainId},
        {"a domain beyond ASCII", kPlatformDomainId, "\xe5\x9f\x9f", kPlatformDomainId},
        {"an address beginning with 0", kPlatformAddressId, "0.1.2.3", kPlatformAddressId},
        {"an empty address", kPlatformAddressId, "", kPlatformAddressId},
        {"a server port of 0", kPlatformServerPortId, "0", kPlatformServerPortId},
        {"a device ID of type 119", kPlatformDeviceIdId, "34020000001190000001",
         kPlatformDeviceIdId},
        {"a device ID of type 118", kPlatformDeviceIdId, "34020000001180000001", 0},
        {"a device ID of 19 digits", kPlatformDeviceIdId, "3402000000111000000",
         kPlatformDeviceIdId},
        {"a validity of 99", kPlatformRegisterId, "99", kPlatformRegisterId},
        {"a heartbeat cycle of 3601", kPlatformHeartbeatId, "3601", kPlatformHeartbeatId},
        {"a heartbeat count of 2", kPlatformTimeoutsId, "2", kPlatformTimeoutsId},
        {"a custom rate of 127", kPlatformCustomRateId, "127", kPlatformCustomRateId},
        {"a custom rate of 65537", kPlatformCustomRateId, "65537", kPlatformCustomRateId},
        {"a custom rate of 128", kPlatformCustomRateId, "128", 0},
        {"a custom rate of 65536", kPlatformCustomRateId, "65536", 0},
    };
    WithTab([&](HWND tab) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Filled again for every case, or the text spoiled by the one before would be refused
            // first and hide the field under test.
            FillValid(tab);
            if (c.field) SetWindowText(GetDlgItem(tab, c.field), c.text);
            platform_view view{kPlatformSip, 1, kPlatformAlarmIds};
            platform_config out{};
            bool changed = false;
            // Starts at neither 0 nor a control's ID, so the check is shown to set it on success
            // too. changed likewise starts false and is expected true even when a field is
            // refused.
            intptr_t bad = -1;
            const int code = netset_platform_check_codes(tab, view, platform_config{},
                                                         platform_config{}, &out, &changed, &bad);
            EXPECT_EQ(code, c.bad ? kPlatformFieldError : 0);
            EXPECT_EQ(bad, c.bad);
            EXPECT_TRUE(changed);
        }
        // Off: nothing is checked, the platform goes off.
        Tick(tab, false);
        // A port of 1 would be refused with the box on, so an answer of 0 shows that the fields
        // were not looked at.
        SetWindowText(GetDlgItem(tab, kPlatformLocalPortId), "1");
        platform_config fresh{};
        // The fresh record has the platform on, so out shows that it is the unticked box that
        // turns it off, and that this counts as a change.
        fresh.enable_a = fresh.enable_b = 1;
        platform_config out{};
        bool changed = false;
        intptr_t bad = -1;
        EXPECT_EQ(netset_platform_check_codes(tab, platform_view{kPlatformSip, 1, 0},
                                              platform_config{}, fresh, &out, &changed, &bad),
                  0);
        EXPECT_EQ(out.enable_a, 0);
        EXPECT_EQ(out.enable_b, 0);
        EXPECT_TRUE(changed);
    });
}

// A preset rate is a multiple whose item value is the rate + 8; any other
// stored rate is a custom one in its own field.
TEST_F(PlatformTabTest, TheRateIsAPresetOrACustomValue) {
    // The item is the stored rate plus 8: -8 gives 0, 1 gives 9 and 4 gives 12. A rate of 3 would
    // give 11, which is no preset, so speed type 1 is chosen, the custom field reads 3 and the
    // preset list stays at 0.
    struct Case {
        int32_t stored;
        int speed_type;
        int item;
        const char* custom;
    } const cases[] = {{-8, 0, 0, ""}, {4, 0, 12, ""}, {1, 0, 9, ""}, {3, 1, 0, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        recorder_.platform = platform_config{};
        recorder_.platform.rate = c.stored;
        WithTab([&](HWND tab) {
            EXPECT_EQ(SendDlgItemMessage(tab, kPlatformSpeedTypeId, COMBO_GET_CUR_INDEX, 0, 0),
                      c.speed_type);
            EXPECT_EQ(SendDlgItemMessage(tab, kPlatformRateId, COMBO_GET_CUR_INDEX, 0, 0), c.item);
            EXPECT_EQ(Shown(tab, kPlatformCustomRateId), c.speed_type == 1);
            if (c.speed_type == 1) {
                char text[16] = {};
                GetDlgItemText(tab, kPlatformCustomRateId, text, sizeof text);
                EXPECT_STREQ(text, c.custom);
            }
        });
    }
    // The preset of item 16 is written as 8.
    WithTab([&](HWND tab) {
        // The last case left a stored rate of 3, so the tab opens on the custom kind, and
        // FillValid types 2048 there. Both lists have to be changed and notified for the preset to
        // replace it: item 16 less 8 is written as 8.
        FillValid(tab);
        SendDlgItemMessage(tab, kPlatformSpeedTypeId, COMBO_SET_CUR_INDEX, 0, 0);
        Command(tab, kPlatformSpeedTypeId, COMBO_NOTE_CHANGED);
        SendDlgItemMessage(tab, kPlatformRateId, COMBO_SET_CUR_INDEX, 16, 0);
        Command(tab, kPlatformRateId, COMBO_NOTE_CHANGED);
        // The double refuses the write unless told otherwise, so Apply ends in a box, and without
        // Esc the call would not return.
        Within([&] { Command(tab, kPageApplyId); }, {Esc});
    });
    // A refused write is recorded as well; exactly one shows that Apply sent the record once.
    ASSERT_EQ(recorder_.platform_written.size(), 1u);
    EXPECT_EQ(recorder_.platform_written[0].rate, 8);
}

// The SIP rows' labels take half their rows; the enable and type rows the
// application's share. The ranged rows say their range.
TEST_F(PlatformTabTest, TheSipRowsTakeHalfTheirRowsAndSayTheirRanges) {
    WithTab([&](HWND tab) {
        const auto width = [tab](intptr_t id) {
            const RECT rc = frames_test::ChildRect(GetDlgItem(tab, id));
            return rc.right - rc.left;
        };
        const int port = width(kPlatformLocalPortId + kLabelIdOffset);
        // The row is measured as label plus field, and the share is taken in whole tenths rounded
        // down: a row of 401 pixels gives a label of 2005 / 10 = 200.
        EXPECT_EQ(port, (port + width(kPlatformLocalPortId)) * 5 / 10);
        const int type = width(kPlatformTypeId + kLabelIdOffset);
        EXPECT_EQ(type, (type + width(kPlatformTypeId)) * load_ctrl_scale() / 10);
        char label[128] = {};
        GetDlgItemText(tab, kPlatformRegisterId + kLabelIdOffset, label, sizeof label);
        EXPECT_EQ(std::string(label), CaptionOf("netset", "reg_valid") + " (100-100000)");
        GetDlgItemText(tab, kPlatformCustomRateId + kLabelIdOffset, label, sizeof label);
        EXPECT_EQ(std::string(label), CaptionOf("netset", "speed_rate") + " (128-65536)");
    });
}

// The lists have a row per alarm input and per channel, no more than the
// record's tables hold; the video rows name the channels.
TEST_F(PlatformTabTest, TheIdListsHoldNoMoreRowsThanTheRecord) {
    // Video rows are the analog channels followed by the IP ones: 4 + 8 gives 12, ending in D8.
    // With 4 + 100 the 104 channels stop at 64, of which 60 are IP, so the last is D60; 40 alarm
    // inputs stop at 16.
    struct Case {
        int analog, ip, alarms;
        int video_rows, alarm_rows;
        const char* last_name;
    } const cases[] = {{4, 8, 2, 12, 2, "D8"}, {4, 100, 40, 64, 16, "D60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        Recorder(SIM_NET_FEATURE_PLATFORM, c.analog, c.ip, static_cast<uint8_t>(c.alarms));
        // Copies the 20 characters without a terminator. Only entry 1 is set, so finding the ID in
        // row 1 shows that rows and entries share their index.
        std::memcpy(recorder_.platform.video_ids[1].id, "34020000001310000002", 20);
        WithTab([&](HWND tab) {
            const HWND video = GetDlgItem(tab, kPlatformVideoListId);
            const HWND alarms = GetDlgItem(tab, kPlatformAlarmListId);
            EXPECT_EQ(SendMessage(video, LISTVIEW_GET_ITEM_COUNT, 0, 0), c.video_rows);
            EXPECT_EQ(SendMessage(alarms, LISTVIEW_GET_ITEM_COUNT, 0, 0), c.alarm_rows);
            EXPECT_EQ(Cell(video, 0, 0), "A1");
            // Row 4 is the first after the four analog channels, where the numbering starts again
            // at 1.
            EXPECT_EQ(Cell(video, 4, 0), "D1");
            EXPECT_EQ(Cell(video, c.video_rows - 1, 0), c.last_name);
            EXPECT_EQ(Cell(video, 1, 1), "34020000001310000002");
            // Alarm inputs are named by number from 1, so row 1 reads 2.
            EXPECT_EQ(Cell(alarms, 1, 0), "2");
        });
    }
}

// The edit key edits the selected row of the list on view, or asks for one
// (here the recorder has no alarm input).
TEST_F(PlatformTabTest, TheEditKeyAsksForARow) {
    Recorder(SIM_NET_FEATURE_PLATFORM, 4, 8, 0);
    WithTab([&](HWND tab) {
        Show(tab);
        Tick(tab, true);
        const std::vector<std::string> boxes = Within(
            [&] {
                // The key acts on the list that has the focus, so the focus is set right before
                // the key is sent.
                SetFocusChild(GetDlgItem(tab, kPlatformAlarmListId));
                SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0);
            },
            {Esc});
        EXPECT_EQ(boxes, std::vector<std::string>{CaptionOf("commons", "itemselect")});
        // With the focus elsewhere the key is left alone.
        SetFocusChild(GetDlgItem(tab, kPlatformEnableId));
        // The Esc step is there only in case a box does open, so that a failure shows as a text
        // and does not leave the test waiting; Within drops it unused.
        EXPECT_TRUE(
            Within([&] { SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0); }, {Esc}).empty());
    });
}

// A refused write is told, keeps Apply and the IDs typed for the next
// Apply; a taken record asks for the reboot and disables Apply.
TEST_F(PlatformTabTest, ApplyTellsARefusalAndRebootsOnATakenRecord) {
    // Kept outside the lambda to be checked once the page is closed. Each flag starts at the
    // opposite of what is expected, so a step that did not run fails the test.
    std::vector<std::string> refused, taken;
    bool applyAfterRefusal = false, applyAfterTaken = true, rebooting = false;
    WithTab([&](HWND tab) {
        Show(tab);
        FillValid(tab);
        // Brings the video list on view, as the edit key works on the list shown; row 1 selected
        // below is the record's video_ids[1].
        Command(tab, kPlatformVideoButtonId);
        SendDlgItemMessage(tab, kPlatformVideoListId, LISTVIEW_SELECT_ITEM, 1, 0);
        Within(
            [&] {
                SetFocusChild(GetDlgItem(tab, kPlatformVideoListId));
                SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0);
            },
            {[](HWND dialog) {
                // OK only hands the ID to the tab. It reaches the recorder with the Apply that
                // follows, which is why the written records are compared at the end.
                SetDlgItemText(dialog, kSipEncIdFieldId, "34020000001320000002");
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0);
            }});
        refused = Within([&] { Command(tab, kPageApplyId); }, {Esc});
        applyAfterRefusal = IsWindowEnabled(GetDlgItem(tab, kPageApplyId)) != 0;
        recorder_.platform_answer = kPlatformTaken;
        // Two windows follow a taken record: Esc closes the reboot message, then the second step
        // finds the shutdown hint and closes it, so that Apply can return.
        taken = Within([&] { Command(tab, kPageApplyId); },
                       {Esc, [&](HWND) {
                            rebooting = IsWindow(shutdownhint_window()) != 0;
                            SendMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
                        }});
        applyAfterTaken = IsWindowEnabled(GetDlgItem(tab, kPageApplyId)) != 0;
        // The flag outlives the page, so it is put back to 0 for the tests that follow.
        SetPowerKeyDownFlag(0);
    });
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], ov_test::SaveFailedText(-1));
    EXPECT_TRUE(applyAfterRefusal);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0], CaptionOf("commons", "param_reboot_nocheck"));
    EXPECT_TRUE(rebooting);
    EXPECT_FALSE(applyAfterTaken);
    // One record from the refused Apply and one from the taken one. The ID was typed once, before
    // the first, so finding it in the second shows that the refusal did not lose it.
    ASSERT_EQ(recorder_.platform_written.size(), 2u);
    for (const platform_config& w : recorder_.platform_written) {
        EXPECT_EQ(std::string(w.video_ids[1].id, 20), "34020000001320000002");
        EXPECT_EQ(std::string(w.device_id, 20), kDeviceId);
    }
}

// The encoding-ID dialog: a video channel takes type digits 131 or 132, an
// alarm input 134; an empty ID clears the row, Cancel changes nothing, and
// the row's neighbour keeps its own bytes.
TEST_F(PlatformTabTest, TheEncodingIdDialogChecksTheIdsKind) {
    // ok says whether the dialog is left by OK or by Cancel, and taken whether the ID is stored.
    // OK with an ID that is not taken is the case that brings up a box and needs two more steps.
    struct Case {
        const char* name;
        int kind;
        const char* typed;
        bool ok;
        bool taken;
        const char* stored;
    } const cases[] = {
        {"a video ID of type 131", kPlatformVideoIds, "34020000001310000009", true, true,
         "34020000001310000009"},
        {"a video ID of type 134", kPlatformVideoIds, "34020000001340000009", true, false,
         "34020000001320000001"},
        {"an alarm ID of type 134", kPlatformAlarmIds, "34020000001340000009", true, true,
         "34020000001340000009"},
        {"an ID of 19 digits", kPlatformVideoIds, "3402000000131000000", true, false,
         "34020000001320000001"},
        {"an empty ID clears the row", kPlatformVideoIds, "", true, true, ""},
        {"Cancel after typing", kPlatformVideoIds, "34020000001310000009", false, false,
         "34020000001320000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_config record{};
        platform_id_entry& row =
            c.kind == kPlatformVideoIds ? record.video_ids[2] : record.alarm_ids[2];
        platform_id_entry& next =
            c.kind == kPlatformVideoIds ? record.video_ids[3] : record.alarm_ids[3];
        std::memcpy(row.id, "34020000001320000001", 20);
        // Marks the entry after the edited one with a pattern, so that a write running past the
        // row shows up in the check at the end.
        std::memset(next.head, 0x5A, sizeof next.head);
        std::string title, field, box;
        int focused = 0;
        Steps().push_back([&] {
            const HWND d = sipencid_set_window();
            title = GetWindowCaption(d);
            char text[32] = {};
            GetDlgItemText(d, kSipEncIdFieldId, text, sizeof text);
            field = text;
            SetDlgItemText(d, kSipEncIdFieldId, c.typed);
            // Posted and not sent, so that this step is over before the dialog closes or opens its
            // box, whose loop has to run the next step.
            PostMessage(d, WMSG_COMMAND, c.ok ? DIALOG_ID_OK : DIALOG_ID_CANCEL, 0);
        });
        if (c.ok && !c.taken) {
            Steps().push_back([&] { dialogs_test::AnswerBoxOver(sipencid_set_window(), 0, &box); });
            // After the refusal the dialog is still open. This step notes that the focus is back
            // on the field and then cancels, without which sipencid_set_create would not return.
            Steps().push_back([&] {
                const HWND d = sipencid_set_window();
                focused = GetDlgCtrlID(GetFocusChild(d));
                PostMessage(d, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
        }
        PostNextStep(live_);
        sipencid_set_create(live_, &record, c.kind, 2);
        ov_test::Settle();
        Steps().clear();
        const char* key = c.kind == kPlatformVideoIds ? "videochan_enid" : "alarmin_enid";
        EXPECT_EQ(title, CaptionOf("sipencid_set", key));
        EXPECT_EQ(field, "34020000001320000001");
        // Bounded by the field's size because a full ID of 20 characters need not be followed by a
        // terminator; a cleared row gives an empty string.
        EXPECT_EQ(std::string(row.id, strnlen(row.id, sizeof row.id)), c.stored);
        if (c.ok && !c.taken) {
            EXPECT_EQ(box, ValidWanted("sipencid_set", key));
            EXPECT_EQ(focused, kSipEncIdFieldId);
        }
        for (uint8_t b : next.head)
            EXPECT_EQ(b, 0x5A);
    }
}

} // namespace
} // namespace network_test
