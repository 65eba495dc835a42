#include "sim/device.h"

#include <mutex>
#include <string>

#include "ov/etcfile.h"
#include "sim/admin_password.h"

namespace {

std::mutex g_lock;
std::string g_file; // empty: the main configuration

} // namespace

extern "C" {

int sim_get_setting(const char* key, char* value, int len) {
    if (!key || !value || len <= 0) return ETC_FILENOTFOUND;
    std::string file;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        file = g_file;
    }
    if (!file.empty())
        return GetValueFromEtcFile(file.c_str(), SIM_SETTINGS_SECTION, key, value, len);
    if (hOvEtc) return GetValueFromEtc(hOvEtc, SIM_SETTINGS_SECTION, key, value, len);
    if (ETCFILEPATH[0] != '\0')
        return GetValueFromEtcFile(ETCFILEPATH, SIM_SETTINGS_SECTION, key, value, len);
    return ETC_FILENOTFOUND;
}

int sim_settings_available(void) {
    std::lock_guard<std::mutex> hold(g_lock);
    return !g_file.empty() || hOvEtc || ETCFILEPATH[0] != '\0';
}

void sim_set_settings_file(const char* path) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_file = path ? path : "";
    }
    sim::ForgetDefaultAdminPassword();
}

} // extern "C"
