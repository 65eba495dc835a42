/*
 * Fills the settings record from the text, unloads the text and only then queries the record, so
 * no answer can depend on the configuration still being loaded. Conditions that must hold for any
 * input call abort, which the fuzzer reports as a crash.
 */
#include "fuzz/read_settings.h"

#include <cstdlib>
#include <cstring>

#include "fuzz/read_config.h"
#include "sim/admin_password.h"
#include "sim/device.h"
#include "sim/password_hash.h"
#include "sim/settings_record.h"

namespace {

constexpr const char* kKeys[] = {
    sim::kHashOpsLimitKey, sim::kHashMemLimitKey,         "start_guide",
    "strcheck_shot_dir",   sim::kDefaultAdminPasswordKey, "",
    "no_such_setting",
};

} // namespace

int ReadSettingsForFuzz(const uint8_t* data, size_t size) {
    EtcFile* etc = LoadEtcFromBytesForFuzz(data, size);
    if (!etc) return -1;
    sim::ReadSettingsRecord(etc);
    UnloadEtcFile(etc);
    int found = 0;
    char small[2];
    char value[300];
    for (const char* key : kKeys) {
        // Two bytes hold one character and the terminator, so longer values do not fit; this
        // result is not counted.
        sim_get_setting(key, small, sizeof small);
        found += sim_get_setting(key, value, sizeof value) == ETC_OK && value[0] != '\0';
    }
    const sim::PasswordHashLimits limits = sim::CurrentPasswordHashLimits();
    // Whatever the text sets, both limits have to come out above zero.
    if (limits.operations == 0 || limits.memory == 0) abort();
    char password[256];
    if (sim::TakeAdminPasswordText(password, sizeof password) == sim::PasswordSetting::Present &&
        password[0] != '\0')
        ++found;
    sim::WipeSecret(password, sizeof password);
    // Taken once: the record no longer holds it.
    if (sim::TakeAdminPasswordText(password, sizeof password) == sim::PasswordSetting::Present)
        abort();
    return found;
}
