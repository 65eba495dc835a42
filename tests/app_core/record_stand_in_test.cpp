// The right-click menu's one-touch all-day recording while the record area
// offers none of its own: the right and the channels are checked and the
// question is asked, so the row never does nothing.
#include <cstring>

#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/record_hooks.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

constexpr int kUserSlot = 1;

class RecordStandInTest : public BoxScriptTest {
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
};

TEST_F(RecordStandInTest, AllDayRecordingAsksOrRefuses) {
    struct Case {
        const char* name;
        bool admin; // else a user with only the playback right
        int analog;
        void (*start)(int, HWND);
        const char* section;
        const char* key;
    } const cases[] = {
        {"timing", true, 4, kRecordStandIn.start_all_day_timing, "preview", "startrec_timing_hint"},
        {"motion", true, 4, kRecordStandIn.start_all_day_motion, "preview", "startrec_motion_hint"},
        {"no right", false, 4, kRecordStandIn.start_all_day_timing, "commons", "permission"},
        {"no channel", true, 0, kRecordStandIn.start_all_day_motion, "mainmenu", "addipc_hint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseChannels(c.analog, 8);
        if (c.admin) {
            set_display_login(MainDisplayIndex, 0, 1);
        } else {
            user_record user{};
            std::strcpy(user.name, "viewer");
            user.rights = kRightLocalPlayback;
            ASSERT_EQ(sim_set_user_record(kUserSlot, &user), 0);
            set_display_login(MainDisplayIndex, kUserSlot, 1);
        }
        Seen* seen = Expect(0); // Esc: no, or the box closed
        c.start(MainDisplayIndex, host_);
        Drain();
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->text, Caption(c.section, c.key));
    }
}

} // namespace
} // namespace dialogs_test
