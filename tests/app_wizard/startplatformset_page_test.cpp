// The wizard's platform access page: the label shares of its rows (the
// application's own afterwards), Next by the type shown and by what was
// edited, a field the check refuses, a record left as it was, a write the
// recorder refuses (the encoding IDs typed kept for the next try) and one it
// takes (the reboot), and the video-input rows of the channels.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/platform_fields.h"
#include "app/common/sipencid_set.h"
#include "app/core/shutdown_hint.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"
#include "sim/network.h"
#include "support/wireless_records_double.h"
#include "tests/app_wizard/wizard_page_fixture.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kNext = 4112;
constexpr intptr_t kPrevious = 4113;
constexpr char kVideoId[] = "34020000001310000001";
constexpr char kDeviceId[] = "34020000001110000001";

std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

class StartPlatformTest : public WizardPageTest {
  protected:
    void SetUp() override {
        WizardPageTest::SetUp();
        UseBits(SIM_NET_FEATURE_PLATFORM, saved_->features1, saved_->ip_channels);
    }
    static HWND Page() { return startplatformset_window(); }
    static int Width(intptr_t id) {
        RECT rc{};
        GetWindowRect(GetDlgItem(Page(), id), &rc);
        return rc.right - rc.left;
    }
    static Step Typed(intptr_t id, const char* text) {
        return [id, text] {
            SetWindowText(GetDlgItem(Page(), id), text);
            SendMessage(Page(), WMSG_COMMAND, MAKEWPARAM(id, EDIT_NOTE_TYPED), 0);
        };
    }
    static Step Tick(bool on) {
        return [on] {
            SendDlgItemMessage(Page(), kPlatformEnableId, BUTTON_SET_CHECK, on ? 1 : 0, 0);
            SendMessage(Page(), WMSG_COMMAND, MAKEWPARAM(kPlatformEnableId, 0), 0);
        };
    }
    // Every field filled so that the check passes.
    static std::vector<Step> ValidFields() {
        return {Tick(true),
                Typed(kPlatformLocalPortId, "5060"),
                Typed(kPlatformServerIdId, "34020000002000000001"),
                Typed(kPlatformDomainId, "3402000000"),
                [] { SetWindowText(GetDlgItem(Page(), kPlatformAddressId), "10.1.1.1"); },
                Typed(kPlatformServerPortId, "5060"),
                Typed(kPlatformDeviceIdId, kDeviceId),
                Typed(kPlatformRegisterId, "3600"),
                Typed(kPlatformHeartbeatId, "60"),
                Typed(kPlatformTimeoutsId, "3"),
                Typed(kPlatformCustomRateId, "2048")};
    }
    // Shows the video list, selects its first row and edits it in the
    // dialog with the ID typed.
    static std::vector<Step> EditFirstVideoRow(const char* id) {
        return {Command(Page, kPlatformVideoButtonId),
                [] {
                    SendDlgItemMessage(Page(), kPlatformVideoListId, LISTVIEW_SELECT_ITEM, 0, 0);
                    PostMessage(Page(), WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0);
                    SetFocusChild(GetDlgItem(Page(), kPlatformVideoListId));
                },
                [id] {
                    SetDlgItemText(sipencid_set_window(), kSipEncIdFieldId, id);
                    PostMessage(sipencid_set_window(), WMSG_COMMAND, DIALOG_ID_OK, 0);
                },
                [] {}};
    }

    ov_test::WirelessRecordsDouble recorder_;
};

// The enable box and the type take the application's label share, the SIP
// fields four tenths; the application's own share is the same afterwards.
TEST_F(StartPlatformTest, TheSipFieldsTakeTheirOwnLabelShare) {
    int typeLabel = 0, typeRow = 0, portLabel = 0, portRow = 0;
    Run(startplatformset_create, {[&] {
                                      typeLabel = Width(kPlatformTypeId + kLabelIdOffset);
                                      typeRow = typeLabel + Width(kPlatformTypeId);
                                      portLabel = Width(kPlatformLocalPortId + kLabelIdOffset);
                                      portRow = portLabel + Width(kPlatformLocalPortId);
                                  },
                                  Post(Page, kPrevious)});
    EXPECT_EQ(typeLabel, typeRow * load_ctrl_scale() / 10);
    EXPECT_EQ(portLabel, portRow * 4 / 10);
    const HWND after =
        create_labelled_control(EDIT_CLASS_NAME, "", WSTYLE_CHILD, 0, 77, 0, 0, 600, 30, host_, 0);
    RECT label{};
    GetWindowRect(GetDlgItem(host_, 77 + kLabelIdOffset), &label);
    EXPECT_EQ(label.right - label.left, 600 * load_ctrl_scale() / 10);
    DestroyWindow(after);
}

// Next by the type shown and what was edited: another type saves nothing and
// stays; the SIP platform unedited goes on; a box ticked and unticked again
// leaves the record as it was and goes on without a write.
TEST_F(StartPlatformTest, NextFollowsTheTypeAndTheEdits) {
    struct Case {
        const char* name;
        uint32_t extra;
        std::vector<Step> edits;
        bool goes_on;
    };
    const Case cases[] = {
        {"another type shown", 0x400, {}, false},
        {"the SIP platform unedited", 0, {}, true},
        {"the box ticked and unticked", 0, {Tick(true), Tick(false)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseBits(SIM_NET_FEATURE_PLATFORM | c.extra, saved_->features1, saved_->ip_channels);
        Chain() = chain_run{};
        bool stayed = false;
        std::vector<Step> steps = c.edits;
        steps.push_back(Post(Page, kNext));
        steps.push_back([&] { stayed = IsWindowVisible(Page()) != 0; });
        steps.push_back(Post(Page, kPrevious));
        Run(startplatformset_create, std::move(steps));
        EXPECT_EQ(!Chain().opened.empty(), c.goes_on);
        if (c.goes_on) EXPECT_EQ(Chain().opened, std::vector<P>{P::diskmode});
        EXPECT_EQ(stayed, !c.goes_on);
        EXPECT_TRUE(recorder_.platform_written.empty());
    }
}

// A field the check refuses names it and takes the focus; nothing is written.
TEST_F(StartPlatformTest, ARefusedFieldIsNamedAndFocused) {
    box_seen box;
    int focused = 0;
    Run(startplatformset_create,
        Join({Tick(true), Typed(kPlatformLocalPortId, "80"), Post(Page, kNext),
              Answer(Page, 0, &box)},
             {[&] { focused = GetDlgCtrlID(GetFocusChild(Page())); }, Post(Page, kPrevious)}));
    char wanted[256] = {};
    snprintf(wanted, sizeof wanted, CaptionOf("commons", "validwanted").c_str(),
             CaptionOf("startplatformset", "local_port").c_str());
    EXPECT_EQ(box.text, wanted);
    EXPECT_EQ(focused, kPlatformLocalPortId);
    EXPECT_TRUE(recorder_.platform_written.empty());
}

// A refused write says so and keeps the page and what was typed, the
// encoding ID among it, for the next Next.
TEST_F(StartPlatformTest, ARefusedWriteIsToldAndKeepsTheEncodingIds) {
    UseChannels(4, 8);
    custom_.net_features = SIM_NET_FEATURE_PLATFORM;
    box_seen first, second;
    Run(startplatformset_create,
        Join(Join(ValidFields(), EditFirstVideoRow(kVideoId)),
             {Post(Page, kNext), Answer(Page, 0, &first), Post(Page, kNext),
              Answer(Page, 0, &second), Post(Page, kPrevious)}));
    EXPECT_EQ(first.text, ov_test::SaveFailedText(-1));
    EXPECT_TRUE(second.shown);
    ASSERT_EQ(recorder_.platform_written.size(), 2u);
    for (const platform_config& w : recorder_.platform_written) {
        EXPECT_EQ(std::string(w.video_ids[0].id, SIM_PLATFORM_ID_LEN), kVideoId);
        EXPECT_EQ(std::string(w.device_id, SIM_PLATFORM_ID_LEN), kDeviceId);
        EXPECT_EQ(w.enable_a, 1);
        EXPECT_EQ(w.enable_b, 1);
        EXPECT_EQ(w.local_port, 5060);
        EXPECT_EQ(w.rate, 2048);
    }
    EXPECT_TRUE(Chain().opened.empty());
}

// A record the recorder takes asks for the reboot; the wizard goes on once
// the reboot window is gone.
TEST_F(StartPlatformTest, ATakenRecordAsksForTheReboot) {
    recorder_.platform_answer = kPlatformTaken;
    box_seen hint;
    bool rebooting = false;
    Run(startplatformset_create,
        Join(ValidFields(), {Post(Page, kNext), Answer(Page, 0, &hint), [&] {
                                 rebooting = IsWindow(shutdownhint_window()) != 0;
                                 SendMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
                             }}));
    EXPECT_EQ(hint.text, CaptionOf("commons", "param_reboot_nocheck"));
    EXPECT_TRUE(rebooting);
    EXPECT_EQ(recorder_.platform_written.size(), 1u);
    EXPECT_EQ(Chain().opened, std::vector<P>{P::diskmode});
}

// The video-input rows name the channels: A1-A4, then D1-D8.
TEST_F(StartPlatformTest, TheVideoRowsNameTheChannels) {
    UseChannels(4, 8);
    custom_.net_features = SIM_NET_FEATURE_PLATFORM;
    std::vector<std::string> names;
    Run(startplatformset_create,
        {[&] {
             const HWND list = GetDlgItem(Page(), kPlatformVideoListId);
             const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
             for (int i = 0; i < rows; ++i) {
                 char text[32] = {};
                 ListViewSubItemRecord cell{};
                 cell.column = 0;
                 cell.text = text;
                 cell.textLength = sizeof text;
                 const auto row = SendMessage(list, LISTVIEW_FIND_ITEM, i, 0);
                 SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&cell));
                 names.emplace_back(text);
             }
         },
         Post(Page, kPrevious)});
    const std::vector<std::string> wanted = {"A1", "A2", "A3", "A4", "D1", "D2",
                                             "D3", "D4", "D5", "D6", "D7", "D8"};
    EXPECT_EQ(names, wanted);
}

} // namespace
} // namespace dialogs_test
