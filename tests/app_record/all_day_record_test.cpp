// The one-touch all-day recording of every channel: who may start it, the
// question, and the requests each channel gets (by time, or on motion with
// the channel's motion detection switched on where it could be read).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/record/record.h"
#include "manual_double.h"
#include "support/box_reader.h"
#include "support/box_script.h"

namespace record_test {
namespace {

using dialogs_test::LastBox;
using dialogs_test::Seen;
using dialogs_test::Steps;

constexpr int kUserSlot = 1;

class AllDayRecordTest : public dialogs_test::BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
    }
    void TearDown() override {
        sim_set_user_record(kUserSlot, nullptr);
        reset_display_states();
        BoxScriptTest::TearDown();
    }
    void LogInAs(uint32_t rights) {
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = rights;
        ASSERT_EQ(sim_set_user_record(kUserSlot, &user), 0);
        set_display_login(MainDisplayIndex, kUserSlot, 1);
    }
    // The requests of every channel 1..n (two all-day requests each).
    static std::vector<std::string> AllDay(std::vector<int> channels, int kind) {
        std::vector<std::string> calls;
        for (int c : channels)
            for (int i = 0; i < 2; ++i)
                calls.push_back("all-day " + std::to_string(c) + " " + std::to_string(kind));
        return calls;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int c = first; c <= last; ++c)
        v.push_back(c);
    return v;
}

TEST_F(AllDayRecordTest, StopsBeforeAnyRequestUnlessAnsweredYes) {
    struct Case {
        const char* name;
        int rights; // -1: nobody logged in (the login is cancelled)
        int analog;
        int answer; // the letter for the box; 0 Esc
        const char* section;
        const char* key; // the box shown; null: the login dialog
    } const cases[] = {
        {"login cancelled", -1, 4, 0, nullptr, nullptr},
        {"no right", static_cast<int>(kRightLocalRecord), 4, 0, "commons", "permission"},
        {"no channel", static_cast<int>(kRightLocalParameters), 0, 0, "mainmenu", "addipc_hint"},
        {"answered no", static_cast<int>(kRightLocalParameters), 4, 'n', "preview",
         "startrec_timing_hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(c.analog, 8);
        ManualDouble d;
        if (c.rights < 0)
            set_display_login(MainDisplayIndex, 3, -5);
        else
            LogInAs(static_cast<uint32_t>(c.rights));
        Seen* seen = Expect(c.answer);
        start_all_day_timing_record(MainDisplayIndex, host_);
        Drain();
        EXPECT_TRUE(seen->shown);
        if (c.key) EXPECT_EQ(seen->text, Caption(c.section, c.key));
        EXPECT_EQ(d.calls, std::vector<std::string>{});
    }
}

TEST_F(AllDayRecordTest, ByTimeAsksForEveryChannelUpTo16) {
    struct Case {
        int analog, ip;
        std::vector<int> channels;
    } const cases[] = {
        {4, 8, Range(1, 12)},
        {2, 0, Range(1, 2)},
        {4, 20, Range(1, 16)}, // no IP channel above 16 is active
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.analog) + "+" + std::to_string(c.ip));
        UseChannels(c.analog, c.ip);
        ManualDouble d;
        LogInAs(kRightLocalParameters);
        Seen* seen = Expect('y');
        start_all_day_timing_record(MainDisplayIndex, host_);
        Drain();
        EXPECT_EQ(seen->text, Caption("preview", "startrec_timing_hint"));
        EXPECT_EQ(d.calls, AllDay(c.channels, 0));
    }
}

// Detection switched off is switched on; a record that could not be read is
// left alone, never written back zeroed.
TEST_F(AllDayRecordTest, OnMotionSwitchesDetectionOnWhereItWasRead) {
    UseChannels(3, 0);
    ManualDouble d;
    d.motion[1].enable = 0;
    d.motion[1].sensitivity = 4;
    d.motion[2].enable = 1;
    d.unreadable.insert(3);
    LogInAs(kRightLocalParameters);
    Seen* seen = Expect('y');
    start_all_day_motion_record(MainDisplayIndex, host_);
    Drain();
    EXPECT_EQ(seen->text, Caption("preview", "startrec_motion_hint"));
    const std::vector<std::string> expected = {
        "all-day 1 1", "all-day 1 1",   "read motion 1", "write motion 1", "all-day 2 1",
        "all-day 2 1", "read motion 2", "all-day 3 1",   "all-day 3 1",    "read motion 3",
    };
    EXPECT_EQ(d.calls, expected);
    EXPECT_EQ(d.motion[1].enable, 1);
    EXPECT_EQ(d.motion[1].sensitivity, 4);
}

// A motion switch the recorder refuses does not stop the other channels;
// once they are done one box tells of it.
TEST_F(AllDayRecordTest, ARefusedMotionSwitchIsToldOnceTheChannelsAreDone) {
    constexpr int kRefused = 0x200444;
    UseChannels(3, 0);
    ManualDouble d;
    for (int channel : {1, 2, 3})
        d.motion[channel].enable = 0;
    d.motion_refused = {{1, kRefused}, {2, -1}};
    LogInAs(kRightLocalParameters);
    Seen* question = Expect('y');
    Seen told;
    Steps().push_back([this, &told] {
        const HWND box = LastBox(host_);
        if (!IsMainWindow(box)) return;
        told.shown = true;
        told.text = ov_test::BoxText(box);
        ov_test::AnswerBox(box, 0);
    });
    start_all_day_motion_record(MainDisplayIndex, host_);
    Drain();
    EXPECT_EQ(question->text, Caption("preview", "startrec_motion_hint"));
    EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "write motion 3"), 1);
    EXPECT_EQ(d.motion[3].enable, 1);
    ASSERT_TRUE(told.shown);
    char expected[128];
    std::snprintf(expected, sizeof expected, Caption("commons", "savefailed_code"), kRefused);
    EXPECT_EQ(told.text, expected);
}

} // namespace
} // namespace record_test
