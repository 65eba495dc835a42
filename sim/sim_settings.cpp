#include "sim/device.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ov/etcfile.h"
#include "sim/admin_password.h"
#include "sim/settings_record.h"

namespace {

// Room to tell a too-long password from one that fits.
constexpr size_t kPasswordRoom = 256;

struct Record {
    bool read = false;
    // ETC_OK when the section was read, else why not.
    int status = ETC_FILENOTFOUND;
    std::vector<std::pair<std::string, std::string>> values;
    bool passwordPresent = false;
    std::array<char, kPasswordRoom> password{};
};

std::mutex g_lock;
std::string g_file; // empty: the main configuration
Record g_record;    // under g_lock

void ForgetPasswordText() {
    sim::WipeSecret(g_record.password.data(), g_record.password.size());
    g_record.passwordPresent = false;
}

// Takes the section's values; the password's text goes into the record's
// buffer and is wiped in etc.
// A configuration that could not be loaded leaves the record unread, to be
// tried again at the next use.
void Fill(EtcFile* etc) {
    ForgetPasswordText();
    g_record.values.clear();
    g_record.read = etc != nullptr;
    EtcSection* section = etc ? FindSectionInEtc(etc, SIM_SETTINGS_SECTION, FALSE) : nullptr;
    g_record.status = !etc ? ETC_FILENOTFOUND : section ? ETC_OK : ETC_SECTIONNOTFOUND;
    if (!section) return;
    for (int i = 0; i < section->key_nr; ++i) {
        const char* key = section->keys[i] ? section->keys[i] : "";
        char* value = section->values[i] ? section->values[i] : nullptr;
        if (strcmp(key, sim::kDefaultAdminPasswordKey) != 0) {
            // The first of a key counts, as a look-up would find it.
            const bool known = std::any_of(g_record.values.begin(), g_record.values.end(),
                                           [&](const auto& v) { return v.first == key; });
            if (!known) g_record.values.emplace_back(key, value ? value : "");
            continue;
        }
        if (!value) continue;
        const size_t length = strlen(value);
        if (!g_record.passwordPresent) {
            const size_t n = std::min(length, g_record.password.size() - 1);
            memcpy(g_record.password.data(), value, n);
            g_record.password[n] = '\0';
            g_record.passwordPresent = true;
        }
        sim::WipeSecret(value, length);
    }
}

// The record, read from the configuration when nothing filled it yet. The
// main configuration kept in memory lost the password to the first reading,
// so a reading again takes the file wherever there is one.
void EnsureRead() {
    if (g_record.read) return;
    if (!g_file.empty() || ETCFILEPATH[0] != '\0') {
        EtcFile* etc = LoadEtcFile(g_file.empty() ? ETCFILEPATH : g_file.c_str());
        Fill(etc);
        if (etc) UnloadEtcFile(etc);
    } else if (hOvEtc) {
        Fill(hOvEtc);
    }
}

} // namespace

namespace sim {

void ReadSettingsRecord(EtcFile* etc) {
    std::lock_guard<std::mutex> hold(g_lock);
    // A settings file of the tests' own stays in force.
    if (g_file.empty()) Fill(etc);
}

PasswordSetting TakeAdminPasswordText(char* out, size_t room) {
    std::lock_guard<std::mutex> hold(g_lock);
    EnsureRead();
    if (!g_record.read) return PasswordSetting::Unread;
    if (!g_record.passwordPresent) return PasswordSetting::Missing;
    const size_t n =
        std::min(strnlen(g_record.password.data(), g_record.password.size()), room - 1);
    memcpy(out, g_record.password.data(), n);
    out[n] = '\0';
    ForgetPasswordText();
    return PasswordSetting::Present;
}

} // namespace sim

extern "C" {

int sim_get_setting(const char* key, char* value, int len) {
    if (!key || !value || len <= 0) return ETC_FILENOTFOUND;
    std::lock_guard<std::mutex> hold(g_lock);
    EnsureRead();
    if (g_record.status != ETC_OK) return g_record.status;
    for (const auto& [name, text] : g_record.values) {
        if (name != key) continue;
        const size_t n = std::min(text.size(), static_cast<size_t>(len - 1));
        memcpy(value, text.data(), n);
        value[n] = '\0';
        return ETC_OK;
    }
    return ETC_KEYNOTFOUND;
}

int sim_settings_available(void) {
    std::lock_guard<std::mutex> hold(g_lock);
    return !g_file.empty() || hOvEtc || ETCFILEPATH[0] != '\0';
}

void sim_set_settings_file(const char* path) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_file = path ? path : "";
        ForgetPasswordText();
        g_record = Record{};
    }
    sim::ForgetDefaultAdminPassword();
}

} // extern "C"
