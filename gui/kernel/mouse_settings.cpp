// The live mouse-acceleration pair, read from the configuration at start-up and
// changed by the display settings pages.
#include "gui/kernel/mouse_settings.h"

#include <atomic>
#include <cstdint>

#include "base/config.h"
#include "ov/types.h"

namespace {

struct SpeedPair {
    int scale;
    int threshold;
};

constexpr SpeedPair kValidPairs[] = {{1, 0}, {3, 5}, {4, 7}, {6, 10}};
constexpr SpeedPair kFallback = {2, 3};

// Both values in one word, so a reader never sees half of a change.
constexpr uint32_t Pack(SpeedPair p) {
    return MAKELONG(p.threshold, p.scale);
}

std::atomic<uint32_t> g_pair{Pack(kFallback)};
std::atomic<bool> g_changed{false};

} // namespace

extern "C" int IsValidMouseSpeed(int scale, int threshold) {
    for (const SpeedPair& p : kValidPairs)
        if (p.scale == scale && p.threshold == threshold) return 1;
    return 0;
}

extern "C" int SetMouseSpeed(int scale, int threshold) {
    if (!IsValidMouseSpeed(scale, threshold)) return 0;
    g_pair.store(Pack({scale, threshold}));
    g_changed.store(true);
    return 1;
}

void LoadMouseSettings() {
    SpeedPair p{};
    const bool read = GetOvEtcIntValue("mouse", "mou_scale", &p.scale) == ETC_OK &&
                      GetOvEtcIntValue("mouse", "mou_thresh", &p.threshold) == ETC_OK;
    if (!read || !IsValidMouseSpeed(p.scale, p.threshold)) p = kFallback;
    g_pair.store(Pack(p));
    g_changed.store(false);
}

void GetMouseSpeed(int* scale, int* threshold) {
    const uint32_t packed = g_pair.load();
    if (scale) *scale = HIWORD(packed);
    if (threshold) *threshold = LOWORD(packed);
}

bool IsMouseSpeedChanged() {
    return g_changed.load();
}

void ClearMouseSpeedChanged() {
    g_changed.store(false);
}
