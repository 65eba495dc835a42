// The login gate and the rights checks of the current display's user, over the
// simulated recorder (4 analog, 8 IP channels, only the administrator in the
// user table, no connected IP channel).
#include <gtest/gtest.h>

#include "app/common/rights.h"
#include "ov/preview.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/seams.h"
#include "base/seam.h"
#include "gui/kernel/display_state.h"
#include "sim/device.h"

namespace {

class LoginRightsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CurrentDisplayIndex = MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        reset_display_states();
        ResetSeamCalls();
    }
    void TearDown() override {
        g_dev_ability = saved_;
        reset_display_states();
    }
    // The model with other channel counts.
    void UseChannels(int analog, int ip) {
        custom_ = *saved_;
        custom_.analog_channels = static_cast<uint8_t>(analog);
        custom_.ip_channels = static_cast<uint16_t>(ip);
        g_dev_ability = &custom_;
    }

    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
};

TEST_F(LoginRightsTest, RightsDependOnWhoIsLoggedIn) {
    struct Case {
        int slot;
        int right, channel;
        int expected;
    } const cases[] = {
        // The administrator holds every right, even for channel 0 or out of range.
        {0, 0x1, 1, 1},
        {0, 0x2, 0, 1},
        {0, 0x200, -1, 1},
        {0, 0x4, 999, 1},
        // Nobody logged in holds none.
        {kNoUser, 0x1, 1, 0},
        {kNoUser, 0x10, -1, 0},
        // An empty user slot holds none either.
        {1, 0x10, 5, 0},
        {1, 0x2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.right << " " << c.channel);
        set_display_login(2, c.slot, c.slot < 0 ? kNoUser : 1);
        EXPECT_EQ(check_user_right(c.right, c.channel), c.expected);
    }
}

TEST_F(LoginRightsTest, ChannelRightSetsOfTheUserTable) {
    const uint32_t kinds[] = {kRightLocalPtz,       kRightLocalRecord,  kRightLocalPlayback,
                              kRightLocalBackup,    kRightRemotePtz,    kRightRemoteRecord,
                              kRightRemotePlayback, kRightRemotePreview};
    for (uint32_t right : kinds)
        EXPECT_EQ(is_channel_right_kind(static_cast<int>(right)), 1) << right;
    for (int right : {int{kRightLocalParameters}, int{kRightLocalLog}, int{kRightShutdown},
                      int{kRightLocalPtz | kRightLocalRecord}, -1})
        EXPECT_EQ(is_channel_right_kind(right), 0) << right;

    big_bit set;
    get_user_channel_rights(0, kRightLocalPlayback, &set); // the administrator: channels 1..64
    EXPECT_EQ(big_bit_check(&set, 0), 1);
    EXPECT_EQ(big_bit_check(&set, 63), 1);
    EXPECT_EQ(big_bit_check(&set, 64), 0);
    get_user_channel_rights(0, -1, &set); // every channel
    EXPECT_EQ(big_bit_check(&set, 255), 1);
    get_user_channel_rights(0, kRightLocalLog, &set); // no channel set
    EXPECT_EQ(big_bit_empty(&set), 1);
    get_user_channel_rights(32, -1, &set); // no such slot
    EXPECT_EQ(big_bit_empty(&set), 1);
}

TEST_F(LoginRightsTest, AvailableChannelsByKind) {
    struct Case {
        int analog, ip, kind, expected;
    } const cases[] = {
        {4, 8, 7, 1},  // analog channels: any kind
        {0, 8, 7, 0},  // IP only: none of them is connected
        {0, 8, 11, 1}, // kind 11 ignores the connected set
        {0, 0, 11, 0}, // no channel at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.analog << " " << c.ip << " " << c.kind);
        UseChannels(c.analog, c.ip);
        EXPECT_EQ(has_available_channel(c.kind), c.expected);
    }
}

TEST_F(LoginRightsTest, ViewableChannels) {
    struct Case {
        int slot, mode, channel, expected;
    } const cases[] = {
        {1, 0, 0, 0},  {1, 0, 1, 1}, {1, 0, 4, 1}, {1, 0, 5, 0}, // IP channel not connected
        {1, 0, 73, 0},                                           // beyond 8 + 64
        {0, 9, 5, 1},  {0, 0, 5, 0},                             // administrator in playback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.mode << " " << c.channel);
        set_display_login(2, c.slot, 1);
        set_preview_mode(2, c.mode);
        EXPECT_EQ(is_channel_viewable(c.channel), c.expected);
    }
    set_display_login(2, 1, 1);
    EXPECT_EQ(has_record_right_on_any_channel(), 0);
    set_display_login(2, 0, 1);
    EXPECT_EQ(has_record_right_on_any_channel(), 1);
}

TEST_F(LoginRightsTest, EnsureLoginAsksOnlyWhenNobodyIsLoggedIn) {
    set_display_login(2, 0, 1);
    set_preview_mode(2, PREVIEW_MODE_PLAYBACK);
    EXPECT_EQ(ensure_login(0), 1);
    EXPECT_EQ(get_preview_mode(2), 0);

    // Logged out: only the login dialog lets anybody through. Without a
    // toolkit it cannot open, and the flag an earlier login left up does not
    // count.
    set_display_login(2, 3, -5);
    display_state_of(2).login_succeeded = 1;
    set_preview_mode(2, PREVIEW_MODE_PLAYBACK);
    EXPECT_EQ(ensure_login(0), 0);
    EXPECT_EQ(display_state_of(2).login_succeeded, 0);
    EXPECT_EQ(display_state_of(2).user_slot, kNoUser);
    EXPECT_EQ(display_state_of(2).user_handle, kNoUser);
    EXPECT_EQ(get_preview_mode(2), 9);
}

TEST_F(LoginRightsTest, RevalidationLogsOutOrAsksTheDevice) {
    display_state& s = display_state_of(2);
    set_display_login(2, 0, 1);
    EXPECT_EQ(revalidate_display_login(2, 1), -1); // no recheck asked: unchanged
    EXPECT_EQ(s.user_slot, 0);
    s.login_recheck = 1;
    EXPECT_EQ(revalidate_display_login(2, 1), 0); // the device confirms
    EXPECT_EQ(s.user_handle, 1);
    EXPECT_EQ(revalidate_display_login(2, -2), -1); // a negative handle logs out
    EXPECT_EQ(s.user_slot, kNoUser);
    EXPECT_EQ(s.user_handle, kNoUser);
    EXPECT_EQ(is_logged_out(), 1);
}

} // namespace
