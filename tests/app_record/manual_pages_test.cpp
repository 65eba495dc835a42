// The manual frame's record and snapshot pages: the three-state channel
// switches and what each click reports (the recorder starts and stops
// nothing from here), the rows a user's rights leave, and how they look.
#include <string>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "app/common/labelled_controls.h"
#include "app/common/rights.h"
#include "app/record/manual_pages.h"
#include "encode_fixture.h"

namespace record_test {
namespace {

constexpr int kRecordEntry = 0;
constexpr int kSnapshotEntry = 1;
constexpr intptr_t kAllAnalog = kCheckGroupAllAnalogId;
constexpr intptr_t kAllIp = kCheckGroupAllIpId;

// Opens the record or snapshot page on a recorder with 4 analog and 8 IP channels, so the group
// has boxes A1 to A4 and D1 to D8 besides the "all" boxes.
class ManualPagesTest : public RecordPageTest {
  protected:
    void SetUp() override {
        RecordPageTest::SetUp();
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = SIM_FEATURE_PICTURES});
        set_ip_channel_set_source(EveryIpChannel);
    }
    // Undoes SetUp in reverse: the channel source goes first, then the base fixture's own state.
    void TearDown() override {
        set_ip_channel_set_source(nullptr);
        RecordPageTest::TearDown();
    }
    // Every IP channel active, so that the IP channels get boxes.
    static int EveryIpChannel(big_bit* out) {
        big_bit_zero(out);
        for (uint32_t k = 0; k < 8; ++k)
            big_bit_set(out, k);
        return 0;
    }
    // The boxes belong to the scrolling group window, not to the page, so the group is asked for
    // the handle by id.
    static HWND Box(HWND page, intptr_t id) {
        return static_cast<HWND>(SendMessage(GetDlgItem(page, kCheckGroupWindowId),
                                             SCROLLWND_GET_CONTROL, static_cast<WPARAM>(id), 0));
    }
    // Runs body on the open page. The ASSERT inside leaves only the lambda, and the check of
    // opened afterwards fails a test whose page was not opened, where the checks in body might
    // otherwise be skipped silently.
    void WithManualPage(int entry, const std::function<void(settings_page&)>& body) {
        bool opened = false;
        ov_test::WithAreaPage(
            kManualArea, entry, live_,
            [&](HWND window) {
                settings_page* s = settings_page_of(window);
                ASSERT_NE(s, nullptr);
                body(*s);
            },
            &opened);
        EXPECT_TRUE(opened);
    }
    static int State(HWND page, intptr_t id) {
        return static_cast<int>(SendMessage(Box(page, id), BUTTON_GET_CHECK, 0, 0));
    }
    // A click on a group box: its state afterwards, then its report.
    static void ClickBox(HWND page, intptr_t id, int after) {
        // Setting a state by message is no click, so the page gets the notification separately.
        // The state must come first, since the page is to find the box as it would be after a real
        // click.
        SendMessage(Box(page, id), BUTTON_SET_CHECK, static_cast<WPARAM>(after), 0);
        SendMessage(page, WMSG_CONTAINER_CMD, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    static std::string Chan(const char* section, const char* list) {
        char text[256] = {};
        // The caption key is built from the section: "manualrecord" looks up
        // "manualrecord_err_chan", whose text takes the channel list, such as "A1 A2 A3 A4".
        std::snprintf(text, sizeof text,
                      find_caption(section, (std::string(section) + "_err_chan").c_str()), list);
        return text;
    }
};

TEST_F(ManualPagesTest, RecordSwitchesReportEveryStartAndStopAsFailed) {
    WithManualPage(kRecordEntry, [&](settings_page& s) {
        const HWND page = s.page;
        // Ids count from zero within their kind, so A2 is the first analog id plus 1 and D3 the
        // first IP id plus 2.
        const intptr_t a2 = kCheckGroupFirstAnalogId + 1, d3 = kCheckGroupFirstIpId + 2;
        struct Case {
            const char* name;
            intptr_t id;
            int after;
            std::string box;
        } const cases[] = {
            {"one channel on", a2, 1, Chan("manualrecord", "A2")},
            {"an IP channel on", d3, 1, Chan("manualrecord", "D3")},
            {"one channel off", a2, 0, Chan("manualrecord", "A2")},
            {"all analog on", kAllAnalog, 1, Chan("manualrecord", "A1 A2 A3 A4")},
            {"all analog off", kAllAnalog, 0, Chan("manualrecord", "A1 A2 A3 A4")},
        };
        // The cases share one open page, so each starts from the box states the one before it
        // left.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(BoxOf([&] { ClickBox(page, c.id, c.after); }), c.box);
            // Nothing records by hand: every switch shows what the recorder does.
            EXPECT_EQ(State(page, a2), 0);
            EXPECT_EQ(State(page, d3), 0);
        }
        // The last case set this box to 0, so the 1 can only come from the page restoring it.
        EXPECT_EQ(State(page, kAllAnalog), 1); // the stop was refused: the all box stays
    });
}

TEST_F(ManualPagesTest, SnapshotSwitchesReportStartsAndStops) {
    WithManualPage(kSnapshotEntry, [&](settings_page& s) {
        const HWND page = s.page;
        const intptr_t a1 = kCheckGroupFirstAnalogId;
        // This caption names no channel; it is the answer to both "off" cases and the second box
        // after "all IP on".
        const std::string failed = find_caption("manualsnapshot", "manualsnapshot_err_snapshot");
        struct Case {
            const char* name;
            intptr_t id;
            int after;
            std::string box;
        } const cases[] = {
            {"one channel on", a1, 1, Chan("manualsnapshot", "A1")},
            {"one channel off", a1, 0, failed},
            {"all IP on", kAllIp, 1, Chan("manualsnapshot", "D1 D2 D3 D4 D5 D6 D7 D8")},
            {"all analog off", kAllAnalog, 0, failed},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The all-IP box shows its channels, then the error box.
            std::string first, second;
            // Both steps are queued and the first one posted before the click, so that they can
            // run while the page still shows its box inside ClickBox.
            Steps().clear();
            Steps().push_back([&] {
                first = CloseBox();
                // Only the all-IP click brings a second box, so only then is the second step
                // started. In the other cases it stays queued and is dropped by the clear after
                // Pump.
                if (c.id == kAllIp) PostNextStep(live_);
            });
            Steps().push_back([&] { second = CloseBox(); });
            PostNextStep(live_);
            ClickBox(page, c.id, c.after);
            // Handles messages still waiting, so that no step of this case runs during the next
            // one.
            Pump();
            Steps().clear();
            EXPECT_EQ(first, c.box);
            if (c.id == kAllIp) EXPECT_EQ(second, failed);
            EXPECT_EQ(State(page, a1), 0);
        }
        // "all IP on" set this box to 1 and the last case does not touch it, so 0 shows that the
        // page took the failed start back.
        EXPECT_EQ(State(page, kAllIp), 0);
    });
}

// A user without the record right sees only Exit and, with the parameter
// right, the one-touch rows at the top.
TEST_F(ManualPagesTest, TheRowsFollowTheUsersRights) {
    // Replaces the rights before the page opens, because the rows are chosen from the rights of
    // the user logged in.
    LogIn(kRightLocalParameters);
    WithManualPage(kRecordEntry, [&](settings_page& s) {
        EXPECT_FALSE(IsWindow(GetDlgItem(s.page, kCheckGroupWindowId)));
        // The rows are found by their labels, whose ids are the control's id plus a fixed offset.
        const HWND timing = GetDlgItem(s.page, kManualTimingId + kLabelIdOffset);
        const HWND motion = GetDlgItem(s.page, kManualMotionId + kLabelIdOffset);
        ASSERT_TRUE(IsWindow(timing));
        ASSERT_TRUE(IsWindow(motion));
        RECT t{}, m{};
        GetWindowRect(timing, &t);
        GetWindowRect(motion, &m);
        EXPECT_EQ(t.top, 10); // in the tab's client area
        // A RECT's bottom lies just outside the window, so equality means the motion row follows
        // the timing row with neither gap nor overlap.
        EXPECT_EQ(m.top, t.bottom);
        EXPECT_TRUE(Visible(s.page, kPageExitId));
    });
}

TEST_F(ManualPagesTest, LookLikeARecordersManualPagesInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        // The old view goes before the restart in another language, and a new host is made after
        // it, so no window keeps captions of the language before.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        // The record page appears twice, with full rights and with the parameter right only, so
        // the names must differ: the second in Chinese is compared as "manualrecord_noright_zh".
        struct Case {
            int entry;
            uint32_t rights;
            const char* name;
        } const cases[] = {{kRecordEntry, frames_test::kAdmin, "manualrecord_"},
                           {kRecordEntry, kRightLocalParameters, "manualrecord_noright_"},
                           {kSnapshotEntry, frames_test::kAdmin, "manualsnapshot_"}};
        for (const Case& c : cases) {
            LogIn(c.rights);
            // Declared outside the lambda so that the picture outlives the page and is compared
            // after it has closed.
            ov_test::RgbImage picture;
            WithManualPage(c.entry, [&](settings_page& s) {
                ov_test::PaintPage(s.window);
                picture = ov_test::PagePicture(s.window);
            });
            ov_test::ExpectMatchesGolden(std::string(c.name) + suffix, picture);
        }
    }
}

} // namespace
} // namespace record_test
