/*
 * Keeps one copy of the device information, replaced as a whole by each reload through an
 * exchangeable source; references from app_device_info stay valid and show the new contents.
 */
#include "app/common/device_info.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

device_info g_info{};
std::atomic<device_info_source> g_source{sim_get_device_info};

} // namespace

const device_info& app_device_info() {
    return g_info;
}

int reload_device_info(int32_t login) {
    device_info_answer answer{};
    const int code = g_source.load(std::memory_order_acquire)(login, &answer);
    g_info = code == 0 ? answer.info : device_info{};
    return code;
}

void set_device_info_source(device_info_source source) {
    g_source.store(source ? source : sim_get_device_info, std::memory_order_release);
}

// The version's high part is the major number: version 0x0203, build 7, dated 24, 3, 5 gives
// "V2.3.7, Build 240305".
void format_device_version(const device_info& info, char* text, int size) {
    if (!text || size < 1) return;
    snprintf(text, static_cast<size_t>(size), "V%d.%d.%d, Build %02d%02d%02d", info.version >> 8,
             info.version & 0xFF, info.version_build, info.build_year & 0xFF, info.build_month,
             info.build_day);
}
