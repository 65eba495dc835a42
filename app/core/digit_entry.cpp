// The digit entry: a channel number typed with digit keys, one or two (or
// three) presses, ended by the last expected press or by a one-second pause
// (the owner window's kDigitEntryTimer, which the owner handles).
#include <algorithm>

#include "app/core/live_view.h"
#include "ov/keyboard.h"
#include "ov/timer.h"
#include "sim/device.h"

namespace {

digit_entry_state g_entry;

// No channel number comes near this; the value stops growing here rather
// than overflow when keys keep coming after a number is complete.
constexpr int32_t kValueCeiling = 99999;

bool PanelKey(int key) {
    return key >= SCANCODE_NVR_DIGIT_FIRST && key <= SCANCODE_NVR_DIGIT_LAST;
}

bool RemoteKey(int key) {
    return key >= SCANCODE_NVR_PAD_DIGIT_FIRST && key <= SCANCODE_NVR_PAD_DIGIT_LAST;
}

bool TenIsTen() {
    return g_dev_ability && (g_dev_ability->preview_key_flags & kPreviewKeyTenIsTen);
}

void StartTimer(HWND window) {
    SetTimer(window, kDigitEntryTimer, kDigitEntryInterval);
}

void Complete(HWND window) {
    KillTimer(window, kDigitEntryTimer);
    g_entry.done = 1;
}

// A key after the first: the second one waits another second unless it is
// the last expected; the third always completes the number.
void NextKey(HWND window, int digits) {
    if (g_entry.key_count == 2) {
        ResetTimer(window, kDigitEntryTimer, kDigitEntryInterval);
        if (digits == 2) Complete(window);
    } else {
        Complete(window);
    }
}

int32_t Append(int32_t value, int digit) {
    return std::min(value, kValueCeiling) * 10 + digit;
}

// The value after a front-panel key d (1..16) as the key-th press.
int32_t PanelValue(HWND window, int32_t value, int d, int digits) {
    if (g_entry.key_count == 1) {
        if (d <= 9) {
            StartTimer(window);
            return d;
        }
        if (d == 10 && !TenIsTen()) {
            StartTimer(window);
            return 0;
        }
        g_entry.done = 1;
        return d;
    }
    NextKey(window, digits);
    if (d <= 9) return Append(value, d);
    if (d == 10) return Append(value, 0);
    g_entry.done = 1;
    KillTimer(window, kDigitEntryTimer);
    return d;
}

// The value after a remote key d (0..9) as the key-th press.
int32_t RemoteValue(HWND window, int32_t value, int d, int digits) {
    if (g_entry.key_count == 1) {
        StartTimer(window);
        return d;
    }
    NextKey(window, digits);
    return Append(value, d);
}

} // namespace

digit_entry_state& digit_entry_values() {
    return g_entry;
}

bool is_digit_key(int key) {
    return PanelKey(key) || RemoteKey(key);
}

extern "C" {

void digit_entry_reset(HWND window) {
    const int32_t outputSelect = g_entry.output_select_entry;
    g_entry = digit_entry_state{};
    g_entry.output_select_entry = outputSelect;
    if (IsTimerInstalled(window, kDigitEntryTimer)) KillTimer(window, kDigitEntryTimer);
}

int digit_entry_on_key(HWND window, int key, int digits) {
    int32_t* const panel = &g_entry.keys[kDigitFamilyPanel];
    int32_t* const remote = &g_entry.keys[kDigitFamilyRemote];
    if ((RemoteKey(key) && *panel != kDigitEntryIdle) ||
        (PanelKey(key) && *remote != kDigitEntryIdle))
        digit_entry_reset(window);
    return digit_entry_collect(window, key, digits);
}

int digit_entry_collect(HWND window, int key, int digits) {
    if (!is_digit_key(key) || (digits != 2 && digits != 3)) return kDigitEntryIdle;
    ++g_entry.key_count;
    int32_t& slot = g_entry.keys[PanelKey(key) ? kDigitFamilyPanel : kDigitFamilyRemote];
    const int32_t value = slot == kDigitEntryIdle ? 0 : slot;
    if (PanelKey(key)) {
        slot = PanelValue(window, value, key - (SCANCODE_NVR_DIGIT_FIRST - 1), digits);
    } else {
        const int d = key - (SCANCODE_NVR_PAD_DIGIT_FIRST - 1);
        slot = RemoteValue(window, value, d == 10 ? 0 : d, digits);
    }
    g_entry.value = slot;
    return g_entry.done ? slot : kDigitEntryIdle;
}

} // extern "C"
