// The user table and the administrator's default password setting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <condition_variable>
#include <string>
#include <thread>

#include "ov/etcfile.h"
#include "sim/admin_password.h"
#include "sim/password_hash.h"
#include "sim/user_table.h"
#include "support/wait.h"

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

// Hashing at the lowest limits keeps the suite quick; the delivered limits
// are read in DeliveredSettingIsRead.
std::string QuickSettings(const char* password) {
    return std::string("[simulator]\ndefault_admin_password=") + password +
           "\npassword_hash_opslimit=1\npassword_hash_memlimit=8192\n";
}

bool AllZero(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// A user in slot with this password typed into the record's field.
void AddUser(int slot, const char* name, const char* password) {
    user_record user{};
    snprintf(user.name, sizeof user.name, "%s", name);
    memcpy(user.password, password, strnlen(password, sizeof user.password));
    ASSERT_EQ(sim_set_user_record(slot, &user), 0);
}

class UserTable : public ::testing::Test {
  protected:
    void TearDown() override {
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
            sim_set_user_record(slot, nullptr);
    }
};

TEST_F(UserTable, AdministratorAndEmptySlots) {
    SettingsFile settings(QuickSettings("Qw7z!"));
    const Table t = Read();
    const user_record& admin = t.users[0];
    EXPECT_STREQ(admin.name, "admin");
    EXPECT_TRUE(AllZero(admin.password, sizeof admin.password)) << "handed out without password";
    EXPECT_EQ(sim_check_user_password(0, "Qw7z!"), 1);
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

TEST_F(UserTable, DeliveredSettingIsRead) {
    // The assembled main configuration of the build's resource tree, with its
    // interactive hashing limits.
    const std::string cfg = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
    char configured[64] = {};
    ASSERT_EQ(GetValueFromEtcFile(cfg.c_str(), "simulator", "default_admin_password", configured,
                                  sizeof configured),
              ETC_OK);
    UseSettings use(cfg.c_str());
    EXPECT_EQ(strlen(configured), 5u);
    EXPECT_EQ(sim_check_user_password(0, configured), 1);
    const sim::PasswordHash hash = sim::UserPasswordHash(0);
    EXPECT_EQ(std::string(hash.data()).rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << hash.data();
}

TEST_F(UserTable, UnusableSettingLocksTheAdministratorOut) {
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
        sim_user_table_start();
        const Table t = Read();
        const int empty = sim_check_user_password(0, "");
        const int longest = sim_check_user_password(0, "0123456789abcdef");
        sim_user_table_start(); // reported once only
        const std::string out = GetCapturedStdout();
        const std::string err = GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("default_admin_password"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(err.find("0123456789"), std::string::npos) << "the value is never printed";
        EXPECT_EQ(empty, 0);
        EXPECT_EQ(longest, 0);
        EXPECT_EQ(sim::UserPasswordHash(0)[0], '\0');
        EXPECT_STREQ(t.users[0].name, "admin");
    }
}

TEST_F(UserTable, NothingIsPrintedWhenTheSettingIsGood) {
    SettingsFile settings(QuickSettings("Zk4#x"));
    CaptureStdout();
    CaptureStderr();
    sim_user_table_start();
    Read();
    sim_check_user_password(0, "wrong");
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(GetCapturedStderr(), "");
}

// Passwords become salted Argon2id hashes at the configured limits; the
// records keep no byte of them and the check goes through the hash.
TEST_F(UserTable, PasswordsAreKeptOnlyAsSaltedHashes) {
    SettingsFile settings(QuickSettings("abc12"));
    AddUser(1, "guest", "abc12");
    AddUser(2, "other", "abc12");
    AddUser(3, "full", "0123456789abcdef"); // a full field, without a terminator
    const Table t = Read();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(AllZero(t.users[slot].password, SIM_USER_PASSWORD_SIZE)) << slot;
    const sim::PasswordHash admin = sim::UserPasswordHash(0);
    const sim::PasswordHash one = sim::UserPasswordHash(1);
    const sim::PasswordHash two = sim::UserPasswordHash(2);
    for (const sim::PasswordHash* h : {&admin, &one, &two}) {
        const std::string text = h->data();
        EXPECT_EQ(text.rfind("$argon2id$v=19$m=8,t=1,", 0), 0u) << text;
        EXPECT_EQ(text.find("abc12"), std::string::npos) << text;
    }
    EXPECT_STRNE(one.data(), two.data()) << "the same password, two salts";
    EXPECT_STRNE(admin.data(), one.data());
    // The hash is no password, and a user's own hash does not open another's slot.
    EXPECT_EQ(sim_check_user_password(1, one.data()), 0);
    EXPECT_EQ(sim_check_user_password(3, "0123456789abcdef"), 1);
}

TEST_F(UserTable, ChecksGoThroughTheHash) {
    SettingsFile settings(QuickSettings("Adm1n"));
    AddUser(1, "guest", "abc12");
    AddUser(2, "nopass", "");
    struct Case {
        int slot;
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {1, "abc12", 1},    {1, "abc1", 0},
        {1, "abc123", 0},   {1, "ABC12", 0},
        {1, "", 0},         {1, nullptr, 0},
        {0, "Adm1n", 1},    {0, "abc12", 0}, // another user's password
        {2, "", 0},                          // a slot without a password never matches
        {2, "anything", 0},                  //
        {5, "abc12", 0},                     // an empty slot
        {-1, "abc12", 0},   {SIM_USER_COUNT, "abc12", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim_check_user_password(c.slot, c.typed), c.expected)
            << c.slot << " " << (c.typed ? c.typed : "(null)");
}

TEST_F(UserTable, AWrittenBackRecordKeepsItsPasswordAndNullEmptiesTheSlot) {
    SettingsFile settings(QuickSettings("Adm1n"));
    AddUser(1, "guest", "abc12");
    Table t = Read();
    t.users[1].rights = 0x4;
    ASSERT_EQ(sim_set_user_record(1, &t.users[1]), 0); // as a user page writes it back
    EXPECT_EQ(sim_check_user_password(1, "abc12"), 1);
    EXPECT_EQ(Read().users[1].rights, 0x4u);
    AddUser(1, "guest", "new99");
    EXPECT_EQ(sim_check_user_password(1, "abc12"), 0);
    EXPECT_EQ(sim_check_user_password(1, "new99"), 1);
    ASSERT_EQ(sim_set_user_record(1, nullptr), 0);
    EXPECT_EQ(sim_check_user_password(1, "new99"), 0);
    EXPECT_EQ(sim_set_user_record(0, &t.users[1]), -1) << "the administrator stays";
}

// Limits outside libsodium's range fall back to the interactive ones, said
// once per reading.
TEST_F(UserTable, HashLimitsOutsideTheirRangeGiveTheInteractiveOnes) {
    SettingsFile settings("[simulator]\npassword_hash_opslimit=0\npassword_hash_memlimit=12x\n");
    CaptureStderr();
    const sim::PasswordHashLimits limits = sim::CurrentPasswordHashLimits();
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(limits.operations, 2u);
    EXPECT_EQ(limits.memory, 64u << 20);
    EXPECT_NE(err.find("password_hash_opslimit"), std::string::npos) << err;
    EXPECT_NE(err.find("password_hash_memlimit"), std::string::npos) << err;
    SettingsFile none("[simulator]\n");
    EXPECT_EQ(sim::CurrentPasswordHashLimits().operations, 2u);
}

// A hash cannot be rated: each password is rated when it is set, the
// configured one when it is first read, and the list reads that rating.
TEST_F(UserTable, PasswordLevelsAreKeptFromWhenThePasswordWasSet) {
    SettingsFile settings(QuickSettings("Adm1n"));
    AddUser(1, "weak", "abcdefgh");
    AddUser(2, "fair", "abcd1234");
    AddUser(3, "strong", "Abcd12#4");
    AddUser(4, "nopass", "");
    struct Case {
        int slot;
        int result;
        int32_t level;
    };
    const Case before[] = {{0, 0, 0}, // 5 characters
                           {1, 0, 0},
                           {2, 0, 1},
                           {3, 0, 2},
                           {4, 0, 0},
                           {9, 0, 0},
                           {-1, -1, 0},
                           {SIM_USER_COUNT, -1, 0}};
    for (const Case& c : before) {
        int32_t level = -7;
        EXPECT_EQ(sim_get_user_password_level(c.slot, &level), c.result) << c.slot;
        if (c.result == 0) EXPECT_EQ(level, c.level) << c.slot;
    }
    ASSERT_EQ(sim_set_user_password(0, "Admin#2024"), 0);
    ASSERT_EQ(sim_set_user_password(1, "abcd1234"), 0);
    Table t = Read();
    ASSERT_EQ(sim_set_user_record(3, &t.users[3]), 0); // written back without a password
    const Case after[] = {{0, 0, 2}, {1, 0, 1}, {3, 0, 2}};
    for (const Case& c : after) {
        int32_t level = -7;
        EXPECT_EQ(sim_get_user_password_level(c.slot, &level), 0) << c.slot;
        EXPECT_EQ(level, c.level) << c.slot;
    }
    EXPECT_EQ(sim_get_user_password_level(0, nullptr), -1);
}

TEST_F(UserTable, TheAdministratorKeepsOnlyItsMacAddress) {
    SettingsFile settings(QuickSettings("Adm1n"));
    const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    ASSERT_EQ(sim_set_admin_mac(mac), 0);
    const Table t = Read();
    EXPECT_EQ(memcmp(t.users[0].mac, mac, sizeof mac), 0);
    EXPECT_STREQ(t.users[0].name, "admin");
    EXPECT_EQ(t.users[0].rights, 0xffffffffu);
    EXPECT_EQ(sim_set_admin_mac(nullptr), -1);
    const uint8_t zero[6] = {};
    ASSERT_EQ(sim_set_admin_mac(zero), 0);
}

TEST_F(UserTable, DefaultRightsAreZero) {
    default_user_rights rights;
    memset(&rights, 0x5A, sizeof rights);
    ASSERT_EQ(sim_get_default_user_rights(&rights), 0);
    EXPECT_TRUE(AllZero(reinterpret_cast<const char*>(&rights), sizeof rights));
    EXPECT_EQ(sim_get_default_user_rights(nullptr), -1);
}

} // namespace

namespace {

// The start-up's hashing held where the hook stops it, until released.
struct HeldHashing {
    std::mutex lock;
    std::condition_variable changed;
    std::thread::id held;
    bool holding = false, released = false;

    static HeldHashing& Of() {
        static HeldHashing h;
        return h;
    }
    static void Hook() {
        HeldHashing& h = Of();
        std::unique_lock lk(h.lock);
        if (std::this_thread::get_id() != h.held) return;
        h.holding = true;
        h.changed.notify_all();
        h.changed.wait(lk, [&] { return h.released; });
    }
};

} // namespace

// The start-up hashes the setting on a thread of the lowest priority, which
// a busy machine may leave waiting for long: a login meanwhile hashes the
// setting itself instead of waiting for that thread.
TEST_F(UserTable, ALoginDoesNotWaitForTheStartUpsHashing) {
    SettingsFile cfg(QuickSettings("abc12345"));
    sim::ForgetDefaultAdminPassword();
    HeldHashing& h = HeldHashing::Of();
    sim::SetAdminHashingHook(HeldHashing::Hook);
    std::thread startUp([&] {
        {
            std::lock_guard lk(h.lock);
            h.held = std::this_thread::get_id();
        }
        sim_user_table_start();
    });
    {
        std::unique_lock lk(h.lock);
        ASSERT_TRUE(h.changed.wait_for(lk, ov_test::kWaitBound, [&] { return h.holding; }));
    }
    auto login =
        std::async(std::launch::async, [] { return sim_check_user_password(0, "abc12345"); });
    const bool answered = login.wait_for(ov_test::kWaitBound) == std::future_status::ready;
    {
        std::lock_guard lk(h.lock);
        h.released = true;
    }
    h.changed.notify_all();
    startUp.join();
    sim::SetAdminHashingHook(nullptr);
    ASSERT_TRUE(answered) << "the login waited for the start-up's hashing";
    EXPECT_EQ(login.get(), 1);
    // The start-up's later hash does not replace the one kept.
    EXPECT_EQ(sim_check_user_password(0, "abc12345"), 1);
    EXPECT_EQ(sim_check_user_password(0, "abc1234"), 0);
}
