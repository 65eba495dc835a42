// The password rules, the checked change of a user's password and the
// device's activation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/activation.h"
#include "sim/admin_password.h"
#include "sim/camera_passwords.h"
#include "sim/user_table.h"

namespace {

// Quick hashing and a known administrator password while the object lives.
class QuickSettings {
  public:
    // The file goes into TMPDIR when that is set and not empty, otherwise into /tmp. It is written
    // and closed before its path is handed over, so the settings are complete by then.
    QuickSettings() {
        const char* base = getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/sim_activation_XXXXXX";
        // mkstemp replaces the six X characters inside path_ itself, so from here on path_ is the
        // real name that the settings call and the later unlink need.
        const int fd = mkstemp(path_.data());
        const std::string text = "[simulator]\ndefault_admin_password=Adm1n\n"
                                 "password_hash_opslimit=1\npassword_hash_memlimit=8192\n";
        // A short write counts as a failure too. ADD_FAILURE records it and carries on, which
        // works in a constructor, where the ASSERT macros cannot be used.
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ADD_FAILURE() << "cannot write " << path_;
        if (fd >= 0) close(fd);
        sim_set_settings_file(path_.c_str());
    }
    // The settings path is dropped first and the file removed after it, so the path in use never
    // names a deleted file.
    ~QuickSettings() {
        // Also forgets a password set meanwhile.
        sim_set_settings_file(nullptr);
        unlink(path_.c_str());
    }
    // A copy would reset the settings and unlink the same file a second time when it is destroyed.
    QuickSettings(const QuickSettings&) = delete;
    QuickSettings& operator=(const QuickSettings&) = delete;

  private:
    std::string path_;
};

// GoogleTest builds a new fixture for each test and destroys it after TearDown, so the slots and
// the activation are cleared while the settings from settings_ still apply.
class Activation : public ::testing::Test {
  protected:
    void TearDown() override {
        // Starts at 1 because slot 0 is the administrator, whose changed password goes when
        // settings_ is destroyed.
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
            sim_set_user_record(slot, nullptr);
        sim::ForgetActivation();
    }
    QuickSettings settings_;
};

TEST_F(Activation, PasswordLevels) {
    // The rows count kinds of characters among lower case, upper case, digits and others. Under
    // eight characters or with one kind the level is 0, with two kinds 1, with three or more 2:
    // "abcd1234" has two and gives 1, "ab12-_cd" has three and gives 2.
    struct Case {
        const char* password;
        int level;
    } const cases[] = {
        {"", 0},         {"Ab1", 0},          {"abcdefgh", 0}, {"12345678", 0},
        {"abcd1234", 1}, {"ABCDabcd", 1},     {"abcd-efg", 1}, {"Abcd1234", 2},
        {"ab12-_cd", 2}, {"Ab1!Ab1!Ab1!", 2}, {"abc1234", 0}, // seven characters
    };
    for (const Case& c : cases) {
        // -5 is no level, so a call that returns 0 without writing its result is noticed.
        int32_t level = -5;
        EXPECT_EQ(sim_get_password_level("admin", c.password, &level), 0) << c.password;
        EXPECT_EQ(level, c.level) << c.password;
    }
    int32_t level = -5;
    EXPECT_EQ(sim_get_password_level("admin", nullptr, &level), -1);
    EXPECT_EQ(sim_get_password_level(nullptr, "Abcd1234", &level), -1);
    EXPECT_EQ(sim_get_password_level("admin", "Abcd1234", nullptr), -1);
    // The refused calls above must leave the caller's value as it was.
    EXPECT_EQ(level, -5);
}

// The administrator's new password replaces the configured one as a hash;
// other slots change only when they hold a user, and nothing is stored in a
// record's password field.
TEST_F(Activation, SetUserPasswordIsCheckedAndHashed) {
    user_record guest{};
    strcpy(guest.name, "guest");
    ASSERT_EQ(sim_set_user_record(1, &guest), 0);
    // The rows run in order on the same slots. Slot 1 ends with the sixteen-character password,
    // and the refused rows after it must not disturb that.
    struct Case {
        int slot;
        const char* password;
        int result;
    } const cases[] = {
        {0, "Newer123", 0},
        {1, "Guest123", 0},
        {1, "0123456789abcdef", 0},   // a full field
        {1, "0123456789abcdefg", -1}, // longer than a field
        {1, "", -1},
        {1, nullptr, -1},
        {2, "Guest123", -1}, // no user in the slot
        {-1, "Guest123", -1},
        {SIM_USER_COUNT, "Guest123", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim_set_user_password(c.slot, c.password), c.result)
            << c.slot << " " << (c.password ? c.password : "(null)");
    // The check gives 1 for a match and 0 otherwise, also for slot 2, which holds no user.
    EXPECT_EQ(sim_check_user_password(0, "Adm1n"), 0);
    EXPECT_EQ(sim_check_user_password(0, "Newer123"), 1);
    EXPECT_EQ(sim_check_user_password(1, "0123456789abcdef"), 1);
    EXPECT_EQ(sim_check_user_password(1, "Guest123"), 0);
    EXPECT_EQ(sim_check_user_password(2, "Guest123"), 0);
    const std::string hash = sim::UserPasswordHash(0).data();
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(hash.find("Newer123"), std::string::npos);
    user_record table[SIM_USER_COUNT];
    sim_get_user_table(0, table);
    for (const user_record& u : {table[0], table[1]})
        for (char b : u.password)
            EXPECT_EQ(b, 0);
}

TEST_F(Activation, ActivatingSetsTheAdministratorsPassword) {
    // The sevens make sure that the zeros expected below were really written by the call.
    int32_t state[3] = {7, 7, 7};
    ASSERT_EQ(sim_get_activation_state(state), 0);
    EXPECT_EQ(state[1], 0);
    EXPECT_EQ(sim_activate_device("guest", "Abcd1234"), -1) << "only the administrator";
    EXPECT_EQ(sim_activate_device(nullptr, "Abcd1234"), -1);
    EXPECT_EQ(sim_activate_device("admin", ""), -1);
    ASSERT_EQ(sim_get_activation_state(state), 0);
    EXPECT_EQ(state[1], 0) << "refusals activate nothing";
    // The configured password still matching shows that the refused calls did not change it
    // either.
    EXPECT_EQ(sim_check_user_password(0, "Adm1n"), 1);
    EXPECT_EQ(sim_activate_device("admin", "Abcd1234"), 0);
    ASSERT_EQ(sim_get_activation_state(state), 0);
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(state[1], 1);
    EXPECT_EQ(state[2], 0);
    EXPECT_EQ(sim_check_user_password(0, "Abcd1234"), 1);
    EXPECT_EQ(sim_get_activation_state(nullptr), -1);
    big_bit channels{};
    EXPECT_EQ(sim_activate_ip_cameras(&channels, "Abcd1234"), -1) << "no IP camera";
}

// The cameras still on a default password, and a request that gives them
// the new one: the recorder keeps its hash, not the text, and those cameras
// leave the set.
TEST(CameraPasswords, ASyncKeepsTheHashAndTakesTheCamerasOffTheDefault) {
    // This test has no fixture, so it holds the quick settings itself until it ends.
    QuickSettings settings;
    default_password_cameras record{};
    ASSERT_EQ(sim_get_default_password_cameras(&record), 0);
    EXPECT_TRUE(big_bit_empty(&record.channels));
    EXPECT_EQ(record.count, 0);
    EXPECT_FALSE(sim::LastCameraPasswordSync(nullptr));

    big_bit cameras{};
    big_bit_set(&cameras, 0);
    big_bit_set(&cameras, 4);
    sim::SetDefaultPasswordCameras(cameras, 2);
    ASSERT_EQ(sim_get_default_password_cameras(&record), 0);
    EXPECT_EQ(big_bit_cmp(&record.channels, &cameras), 0);
    EXPECT_EQ(record.count, 2);

    camera_password_sync request{};
    request.login = 3;
    big_bit_set(&request.channels, 4);
    // Copies the eight characters without a terminator; the rest of the field is already zero from
    // the braces.
    memcpy(request.password, "Secret12", 8);
    EXPECT_EQ(sim_sync_camera_password(&request), 0);
    sim::CameraPasswordSync kept{};
    ASSERT_TRUE(sim::LastCameraPasswordSync(&kept));
    EXPECT_EQ(kept.request.login, 3);
    EXPECT_EQ(big_bit_cmp(&kept.request.channels, &request.channels), 0);
    const char zero[SIM_USER_PASSWORD_SIZE] = {};
    // Compares the whole field, so no part of the text may remain in the kept request.
    EXPECT_EQ(memcmp(kept.request.password, zero, sizeof zero), 0);
    EXPECT_TRUE(sim::VerifyPassword(kept.hash, "Secret12", 8));
    EXPECT_FALSE(sim::VerifyPassword(kept.hash, "Secret13", 8));
    ASSERT_EQ(sim_get_default_password_cameras(&record), 0);
    EXPECT_TRUE(big_bit_check(&record.channels, 0));
    EXPECT_FALSE(big_bit_check(&record.channels, 4));
    // Channel 4 left the set, so the count falls from 2 to 1 and channel 0 stays.
    EXPECT_EQ(record.count, 1);

    // Refused: no request, no camera, no password.
    EXPECT_EQ(sim_sync_camera_password(nullptr), -1);
    // Each refused request lacks one thing: this one has a password but no channel, the next has
    // channel 0 but no password.
    camera_password_sync none{};
    memcpy(none.password, "Secret12", 8);
    EXPECT_EQ(sim_sync_camera_password(&none), -1);
    camera_password_sync empty{};
    big_bit_set(&empty.channels, 0);
    EXPECT_EQ(sim_sync_camera_password(&empty), -1);
    EXPECT_EQ(sim_get_default_password_cameras(nullptr), -1);
    // No TearDown clears this state, and the checks at the top of the test expect to find no
    // earlier request.
    sim::ForgetCameraPasswords();
    EXPECT_FALSE(sim::LastCameraPasswordSync(nullptr));
}

} // namespace
