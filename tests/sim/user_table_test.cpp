// The user table and the administrator's default password setting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ov/etcfile.h"
#include "sim/device.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A settings file of the test's own, used while the object lives.
class SettingsFile {
  public:
    explicit SettingsFile(const std::string& text) {
        const char* base = getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/sim_settings_XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd >= 0) {
            if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                ADD_FAILURE() << "cannot write " << path_;
            close(fd);
        }
        sim_set_settings_file(path_.c_str());
    }
    ~SettingsFile() {
        sim_set_settings_file(nullptr);
        unlink(path_.c_str());
    }

  private:
    std::string path_;
};

// Reads the settings from a given file while the object lives.
struct UseSettings {
    explicit UseSettings(const char* path) { sim_set_settings_file(path); }
    ~UseSettings() { sim_set_settings_file(nullptr); }
};

struct Table {
    user_record users[SIM_USER_COUNT];
};

Table Read() {
    Table t;
    memset(&t, 0xAB, sizeof t);
    EXPECT_EQ(sim_get_user_table(0, t.users), -1); // filled, and -1 all the same
    return t;
}

TEST(UserTable, AdministratorAndEmptySlots) {
    SettingsFile settings("[simulator]\ndefault_admin_password=Qw7z!\n");
    const Table t = Read();
    const user_record& admin = t.users[0];
    EXPECT_STREQ(admin.name, "admin");
    EXPECT_STREQ(admin.password, "Qw7z!");
    EXPECT_EQ(admin.rights, 0xffffffffu);
    EXPECT_EQ(admin.level, 2);
    for (const big_bit& set : admin.channel_rights) {
        for (uint32_t ch = 1; ch <= 64; ++ch)
            EXPECT_EQ(big_bit_check(&set, ch - 1), 1) << ch;
        EXPECT_EQ(big_bit_check(&set, 64), 0);
        EXPECT_EQ(big_bit_check(&set, 255), 0);
    }
    for (uint8_t b : admin.mac)
        EXPECT_EQ(b, 0);
    const user_record empty{};
    for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
        EXPECT_EQ(memcmp(&t.users[slot], &empty, sizeof empty), 0) << slot;
    EXPECT_EQ(sim_get_user_table(0, nullptr), -1);
}

TEST(UserTable, DeliveredSettingIsRead) {
    // The assembled main configuration of the build's resource tree.
    const std::string cfg = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
    char configured[64] = {};
    ASSERT_EQ(GetValueFromEtcFile(cfg.c_str(), "simulator", "default_admin_password", configured,
                                  sizeof configured),
              ETC_OK);
    UseSettings use(cfg.c_str());
    const Table t = Read();
    EXPECT_EQ(strlen(configured), 5u);
    EXPECT_EQ(sim_check_user_password(&t.users[0], configured), 1);
}

TEST(UserTable, UnusableSettingLocksTheAdministratorOut) {
    const char* settings[] = {
        "[simulator]\n",                                          // missing
        "[simulator]\ndefault_admin_password=\n",                 // empty
        "[simulator]\ndefault_admin_password=0123456789abcdef\n", // 16 characters
    };
    for (const char* text : settings) {
        SCOPED_TRACE(text);
        SettingsFile file(text);
        CaptureStdout();
        CaptureStderr();
        Table t = Read();
        Read(); // reported once only
        const std::string out = GetCapturedStdout();
        const std::string err = GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("default_admin_password"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(err.find("0123456789"), std::string::npos) << "the value is never printed";
        EXPECT_STREQ(t.users[0].password, "");
        EXPECT_EQ(sim_check_user_password(&t.users[0], ""), 0);
        EXPECT_STREQ(t.users[0].name, "admin");
    }
}

TEST(UserTable, NothingIsPrintedWhenTheSettingIsGood) {
    SettingsFile settings("[simulator]\ndefault_admin_password=Zk4#x\n");
    CaptureStdout();
    CaptureStderr();
    Read();
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(UserPassword, OnePlaceComparesPasswords) {
    user_record user{};
    strcpy(user.password, "abc12");
    user_record full{};
    memcpy(full.password, "0123456789abcdef", SIM_USER_PASSWORD_SIZE); // no terminator
    const user_record none{};
    struct Case {
        const user_record* user;
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {&user, "abc12", 1},
        {&user, "abc1", 0},
        {&user, "abc123", 0},
        {&user, "ABC12", 0},
        {&user, "", 0},
        {&user, nullptr, 0},
        {nullptr, "abc12", 0},
        {&full, "0123456789abcdef", 1},
        {&full, "0123456789abcdefg", 0},
        {&full, "0123456789abcde", 0},
        {&none, "", 0}, // an empty password never matches
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim_check_user_password(c.user, c.typed), c.expected)
            << (c.typed ? c.typed : "(null)");
}

} // namespace
