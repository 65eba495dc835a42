/*
 * Holds the configuration directory in one buffer; the mutex keeps a reader from copying a path
 * that is half replaced.
 */
#include <cstdio>
#include <cstring>
#include <mutex>

#include "sim/device.h"
#include "sim/stub_counting.h"

namespace {

std::mutex g_lock;
// Tests point it at a folder of their own.
char g_dirPath[SIM_DIR_PATH_MAX] = SIM_DEFAULT_DIR_PATH;

} // namespace

extern "C" {

int zaduv_get_dir_path(char* buffer) {
    sim::CountedCall counted(sim::Counted::DirPath);
    if (!buffer) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    memcpy(buffer, g_dirPath, strlen(g_dirPath) + 1);
    return 0;
}

int sim_set_dir_path(const char* dir) {
    const char* path = dir ? dir : SIM_DEFAULT_DIR_PATH;
    // At most 127 characters fit beside the NUL; a longer path is refused because snprintf below
    // would cut it.
    if (strlen(path) >= SIM_DIR_PATH_MAX) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    snprintf(g_dirPath, sizeof g_dirPath, "%s", path);
    return 0;
}

} // extern "C"
