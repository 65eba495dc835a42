// The camera menu's video loss page, opened through the camera frame: on
// the simulated recorder (every read fails), and over a recorder double:
// what the edit cache keeps across channel changes and what Apply writes,
// Copy onto the targets' own records, the linkage dialog's parts, every
// field to the recorder and back, and how it looks.
#include "app/event/videoloss_page.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/common/captions.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "support/event_settings_double.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr int kVideolossEntry = 7;

// What the event area's dialogs do in a case: the channels Copy chooses and
// what the linkage dialog does to the parts it is given.
big_bit g_chosen{};
int g_linkageKind = -1;
std::function<void(const linkage_parts&)> g_linkage;

class VideolossPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        wired_ = &area_event();
        events_ = *wired_;
        events_.copy_to_channels = [](HWND, int, int, big_bit* chosen) { *chosen = g_chosen; };
        events_.open_linkage = [](HWND, int kind, const linkage_parts& parts) {
            g_linkageKind = kind;
            if (g_linkage) g_linkage(parts);
        };
        set_event_hooks(&events_);
        big_bit_zero(&g_chosen);
        g_linkageKind = -1;
        g_linkage = nullptr;
    }
    void TearDown() override {
        set_event_hooks(wired_);
        g_linkage = nullptr;
        FrameTest::TearDown();
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kVideolossEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code = 0) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Tick(settings_page& s) {
        const HWND box = s.item(kVideolossEnableId);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(s, kVideolossEnableId, BUTTON_NOTE_CLICKED);
    }
    static bool Ticked(settings_page& s) {
        return SendMessage(s.item(kVideolossEnableId), BUTTON_GET_CHECK, 0, 0) == 1;
    }

  public:
    // Chooses a channel and lets the page settle on it, as it has before
    // the user's next input.
    void ChooseChannel(settings_page& s, int channel) {
        SendMessage(s.item(kVideolossChannelId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(channel),
                    0);
        Command(s, kVideolossChannelId, COMBO_NOTE_CHANGED);
        Pump();
    }

  protected:
    static bool ApplyEnabled(settings_page& s) { return IsWindowEnabled(s.item(kPageApplyId)); }
    // Runs action and answers the box it opens; its text, empty when none.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return text;
    }
    const event_hooks* wired_ = nullptr;
    event_hooks events_{};
};

// The simulated recorder reads nothing: the page opens on channel 1 without
// a box; another channel cannot be read, so the page stays on channel 1 with
// its edits. Apply's fresh read of channel 1 fails too: nothing is written,
// the page says so and Apply stays. Over a recorder that reads channel 1 but
// not channel 2, Apply writes the edits on channel 1.
TEST_F(VideolossPageTest, OnTheSimulatedRecorderAChannelThatCannotBeReadIsNotTaken) {
    for (const bool firstReadable : {false, true}) {
        SCOPED_TRACE(firstReadable ? "channel 1 readable" : "the simulated recorder");
        std::optional<ov_test::EventSettingsDouble> recorder;
        if (firstReadable) recorder.emplace().unreadable = {2};
        WithPage([&](settings_page& s) {
            EXPECT_EQ(s.channel, 1);
            EXPECT_FALSE(Ticked(s));
            EXPECT_FALSE(ApplyEnabled(s));
            Tick(s);
            EXPECT_TRUE(ApplyEnabled(s));
            EXPECT_EQ(BoxOf([&] { ChooseChannel(s, 2); }),
                      find_caption("commons", "getcamerahint"));
            EXPECT_EQ(s.channel, 1);
            EXPECT_EQ(SendMessage(s.item(kVideolossChannelId), COMBO_GET_CUR_INDEX, 0, 0), 1);
            EXPECT_TRUE(Ticked(s));
            if (recorder) recorder->calls.clear();
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }),
                      firstReadable ? "" : find_caption("commons", "getcamerahint"));
            EXPECT_EQ(ApplyEnabled(s), !firstReadable);
        });
        if (recorder) {
            EXPECT_EQ(recorder->Channels("write videoloss"), std::vector<int>{1});
            EXPECT_EQ(recorder->videoloss(1).enable, 1u);
            EXPECT_EQ(recorder->videoloss(2).enable, 0u);
        }
    }
}

// The channels a visit edits, and the order Apply writes them in.
TEST_F(VideolossPageTest, EditsOfEveryChannelAreKeptAndWrittenByApply) {
    struct Case {
        const char* name;
        std::function<void(VideolossPageTest&, settings_page&)> edit;
        std::vector<int> written;
        std::vector<int> enabled; // the channels whose record is enabled afterwards
    } const cases[] = {
        {"the current channel only",
         [](VideolossPageTest&, settings_page& s) { Tick(s); },
         {1},
         {1}},
        {"two channels, the current first",
         [](VideolossPageTest& t, settings_page& s) {
             Tick(s);
             t.ChooseChannel(s, 3);
             t.ChooseChannel(s, 2);
             Tick(s);
         },
         {2, 1, 3},
         {1, 2}},
        {"back to a channel: its edits come from the cache",
         [](VideolossPageTest& t, settings_page& s) {
             Tick(s);
             t.ChooseChannel(s, 2);
             t.ChooseChannel(s, 1);
             EXPECT_TRUE(Ticked(s));
         },
         {1, 2},
         {1}},
        {"the same channel again",
         [](VideolossPageTest& t, settings_page& s) {
             t.ChooseChannel(s, 1);
             EXPECT_TRUE(ApplyEnabled(s));
         },
         {1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::EventSettingsDouble recorder;
        WithPage([&](settings_page& s) {
            c.edit(*this, s);
            recorder.calls.clear();
            Command(s, kPageApplyId);
            EXPECT_FALSE(ApplyEnabled(s));
        });
        EXPECT_EQ(recorder.Channels("write videoloss"), c.written);
        EXPECT_EQ(recorder.Channels("write videoloss-holiday"), c.written);
        std::vector<int> enabled;
        for (int ch = 1; ch <= 4; ++ch)
            if (recorder.videoloss(ch).enable) enabled.push_back(ch);
        EXPECT_EQ(enabled, c.enabled);
    }
}

// A write the recorder refuses is reported and its edits stay for the next
// Apply, which writes them again.
TEST_F(VideolossPageTest, ARefusedWriteIsReportedAndKeptForTheNextApply) {
    ov_test::EventSettingsDouble recorder;
    recorder.refused = {{2, -1}};
    WithPage([&](settings_page& s) {
        Tick(s);
        ChooseChannel(s, 2);
        Tick(s);
        const std::string failed = ov_test::SaveFailedText(-1);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), failed);
        EXPECT_TRUE(ApplyEnabled(s));
        recorder.refused.clear();
        recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_FALSE(ApplyEnabled(s));
    });
    EXPECT_EQ(recorder.Channels("write videoloss"), std::vector<int>{2});
    EXPECT_EQ(recorder.videoloss(1).enable, 1u);
    EXPECT_EQ(recorder.videoloss(2).enable, 1u);
}

// Leaving the page drops its edits; a page opened again reads the recorder.
TEST_F(VideolossPageTest, LeavingWithoutApplyDropsTheEdits) {
    ov_test::EventSettingsDouble recorder;
    WithPage([&](settings_page& s) {
        Tick(s);
        ChooseChannel(s, 2);
    });
    EXPECT_TRUE(recorder.Channels("write videoloss").empty());
    WithPage([&](settings_page& s) { EXPECT_FALSE(Ticked(s)); });
}

// Copy carries the enable, linkage, schedule and holiday row; each target
// keeps the rest of its own record.
TEST_F(VideolossPageTest, CopyCarriesTheEventSettingsOntoEachTarget) {
    ov_test::EventSettingsDouble recorder;
    recorder.videoloss(1).linkage.actions = LINKAGE_ACTION_AUDIO;
    recorder.videoloss(1).schedule[2][0] = arming_segment{8, 0, 18, 0};
    recorder.videoloss_holiday(1).segments[0] = arming_segment{0, 0, 24, 0};
    recorder.videoloss(1).carried0[5] = 11;
    recorder.videoloss(3).carried0[5] = 33;
    recorder.videoloss(3).carried496[7] = 34;
    big_bit_set(&g_chosen, 2); // channel 3
    WithPage([&](settings_page& s) {
        Tick(s);
        Command(s, kPageCopyId);
        EXPECT_TRUE(ApplyEnabled(s));
        recorder.calls.clear();
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(recorder.Channels("write videoloss"), (std::vector<int>{1, 3}));
    const videoloss_record& target = recorder.videoloss(3);
    EXPECT_EQ(target.enable, 1u);
    EXPECT_EQ(target.linkage.actions, LINKAGE_ACTION_AUDIO);
    EXPECT_EQ(target.schedule[2][0].end_hour, 18);
    EXPECT_EQ(recorder.videoloss_holiday(3).segments[0].end_hour, 24);
    EXPECT_EQ(target.carried0[5], 33);
    EXPECT_EQ(target.carried496[7], 34);
}

// Cancelling the copy chooses nothing: nothing is written but the page still
// has Apply to offer.
TEST_F(VideolossPageTest, ACancelledCopyStillEnablesApply) {
    ov_test::EventSettingsDouble recorder;
    WithPage([&](settings_page& s) {
        Command(s, kPageCopyId);
        EXPECT_TRUE(ApplyEnabled(s));
        recorder.calls.clear();
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(recorder.Channels("write videoloss"), std::vector<int>{1});
}

// The linkage dialog (kind 2) edits the record's linkage, schedule and
// holiday row in place; back from it, even cancelled, Apply is offered.
TEST_F(VideolossPageTest, TheLinkageButtonHandsTheDialogTheRecordsParts) {
    ov_test::EventSettingsDouble recorder;
    recorder.videoloss_holiday(1).segments[1] = arming_segment{1, 0, 2, 0};
    bool holidayLoaded = false;
    g_linkage = [&](const linkage_parts& parts) {
        ASSERT_NE(parts.linkage, nullptr);
        ASSERT_NE(parts.week, nullptr);
        ASSERT_NE(parts.holiday, nullptr);
        EXPECT_EQ(parts.triggers, nullptr);
        holidayLoaded = parts.holiday->segments[1].end_hour == 2;
        parts.linkage->actions = LINKAGE_ACTION_EMAIL;
        parts.linkage->ip_outputs[1] = 3;
        parts.week[6][7] = arming_segment{22, 0, 24, 0};
        parts.holiday->segments[0] = arming_segment{6, 30, 7, 0};
    };
    WithPage([&](settings_page& s) {
        Command(s, kVideolossLinkageId, BUTTON_NOTE_CLICKED);
        EXPECT_TRUE(ApplyEnabled(s));
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(g_linkageKind, kLinkageVideoLoss);
    EXPECT_TRUE(holidayLoaded);
    const videoloss_record& r = recorder.videoloss(1);
    EXPECT_EQ(r.linkage.actions, LINKAGE_ACTION_EMAIL);
    EXPECT_EQ(r.linkage.ip_outputs[1], 3);
    EXPECT_EQ(r.schedule[6][7].start_hour, 22);
    EXPECT_EQ(recorder.videoloss_holiday(1).segments[0].start_minute, 30);
    EXPECT_EQ(recorder.videoloss_holiday(1).segments[1].end_hour, 2);

    // A dialog that changes nothing still leaves Apply enabled.
    g_linkage = nullptr;
    WithPage([&](settings_page& s) {
        Command(s, kVideolossLinkageId, BUTTON_NOTE_CLICKED);
        EXPECT_TRUE(ApplyEnabled(s));
    });
}

TEST_F(VideolossPageTest, TheEnableBoxGoesToTheRecorderAndBack) {
    ov_test::EventSettingsDouble recorder;
    WithPage([&](settings_page& s) {
        Tick(s);
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(recorder.videoloss(1).enable, 1u);
    WithPage([&](settings_page& s) {
        EXPECT_TRUE(Ticked(s));
        Tick(s);
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(recorder.videoloss(1).enable, 0u);
}

TEST_F(VideolossPageTest, LooksLikeARecorderVideoLossPageInBothLanguages) {
    ov_test::ExpectPageGoldens(kCameraArea, kVideolossEntry, "videolossset", [this](int language) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        return live_;
    });
}

} // namespace
} // namespace dialogs_test
