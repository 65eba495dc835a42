// RAID error messages.
#include "app/common/raid_errors.h"

#include <cstring>

#include "app/common/captions.h"
#include "app/common/formatting.h"
#include "app/common/message_box.h"
#include "base/format_check.h"
#include "ov/msgbox.h"
#include "sim/device.h"

namespace {

// The caption section that the keys in both message rows below are looked up in.
constexpr char kSection[] = "raid_errhandle";
// Codes whose texts take an argument.
constexpr int kCodeDiskTooSmall = 109;
constexpr int kCodeCapacityOver16T = 124;

struct RaidMessage {
    int code;
    const char* key;
    int style;
};

// Searched front to back, so the first row of a code wins. A code without a row, such as 105, gets
// kOtherFailure. For the two codes with an argument the style here is not read: their box is shown
// with kMsgBoxInfo.
constexpr RaidMessage kMessages[] = {
    {1, "raid_err_fail", kMsgBoxError},
    {101, "raid_ERR_NAME_NOT_ONLY", kMsgBoxInfo},
    {102, "raid_ERR_NAME_EMPTY", kMsgBoxInfo},
    {103, "raid_ERR_INPUT_PARAM", kMsgBoxInfo},
    {104, "raid_ERR_ARRAY_FUNCTIONAL", kMsgBoxInfo},
    {106, "raid_ERR_PD_NOT_AVAILABLE", kMsgBoxInfo},
    {107, "raid_ERR_ARRAY_NOT_AVAILABLE", kMsgBoxInfo},
    {108, "raid_ERR_PD_COUNT", kMsgBoxInfo},
    {kCodeDiskTooSmall, "raid_ERR_VD_SMALL", kMsgBoxInfo},
    {110, "raid_ERR_NO_EXIST", kMsgBoxInfo},
    {111, "raid_ERR_NOT_SUPPORT", kMsgBoxInfo},
    {112, "raid_ERR_NOT_FUNCTIONAL", kMsgBoxInfo},
    {113, "raid_ERR_DEV_NODE_NOT_FOUND", kMsgBoxInfo},
    {114, "raid_ERR_ERR_SLOT_EXCEED", kMsgBoxInfo},
    {115, "raid_ERR_EXIST_VD", kMsgBoxInfo},
    {116, "raid_ERR_NO_VD_IN_ARRAY", kMsgBoxInfo},
    {117, "raid_ERR_VD_SLOT_INVALID", kMsgBoxInfo},
    {118, "raid_ERR_PD_NOT_FREE", kMsgBoxInfo},
    {119, "raid_ERR_PD_NO_ENOUGH_SPACE", kMsgBoxInfo},
    {120, "raid_ERR_EXIST_BGA", kMsgBoxInfo},
    {121, "raid_ERR_ARRAY_NONFUNCTION", kMsgBoxInfo},
    {122, "raid_ERR_ARRAY_NO_ENOUGH_SPACE", kMsgBoxInfo},
    {123, "raid_ERR_STOPPING_SCANNING_ARRAY", kMsgBoxInfo},
    {kCodeCapacityOver16T, "raid_ERR_NOT_SUPPORT_16T", kMsgBoxInfo},
    {125, "raid_ERR_ARRAY_SLOT_EXCEED", kMsgBoxInfo},
    {126, "raid_ERR_VD_SLOT_EXCEED", kMsgBoxInfo},
    {127, "raid_ERR_HAS_MIGRATION", kMsgBoxInfo},
    {128, "raid_ERR_ARRAY_FORMATING", kMsgBoxInfo},
    {129, "raid_ERR_QUICK_SETUP_PD_COUNT", kMsgBoxInfo},
};
// Returned without its code being compared. Code 0 has no row in the table, so it would also end
// here as an error box; callers must report failures only.
constexpr RaidMessage kOtherFailure = {0, "raid_ERR_fail", kMsgBoxError};

const RaidMessage& MessageOf(int code) {
    for (const RaidMessage& m : kMessages)
        if (m.code == code) return m;
    return kOtherFailure;
}

// The block is zeroed first, so a word the call leaves unfilled reads as 0. memcpy is used because
// a byte array need not be aligned for a uint32_t. The division rounds down: 10240 MB gives 10,
// 2047 MB gives 1.
uint32_t SmallestDiskGb() {
    uint8_t block[SIM_RAID_ABILITY_SIZE] = {};
    sim_get_raid_ability(block);
    uint32_t mb = 0;
    memcpy(&mb, block + kRaidSmallestDiskOffset, sizeof mb);
    return mb / 1024;
}

} // namespace

extern "C" {

int show_raid_error_box(HWND owner, int code) {
    const RaidMessage& m = MessageOf(code);
    // Texts without an argument go out by key; the other two must be formatted here first and
    // shown as finished text.
    if (code != kCodeDiskTooSmall && code != kCodeCapacityOver16T)
        return show_msg_box(owner, kSection, m.key, m.style);
    char text[kRaidTextMax + 1] = {};
    const char* format = find_caption(kSection, m.key);
    if (code == kCodeDiskTooSmall) {
        // The "d" names the argument type the format must take, an int. The cast cannot overflow,
        // as a 32-bit MB count divided by 1024 is at most 4194303.
        FormatChecked(text, sizeof text, format, "d", static_cast<int>(SmallestDiskGb()));
    } else {
        char capacity[kCapacityTextSize] = {};
        format_capacity_tb(capacity);
        FormatChecked(text, sizeof text, format, "s", capacity);
    }
    return show_msg_box_text(owner, text, kMsgBoxInfo);
}

} // extern "C"
