// The one-touch all-day recording of every channel, by time or on motion,
// which the live view's menu, the manual record page and the start-up wizard
// offer: the login, the right, a channel to record and the user's yes, then
// the recorder's all-day requests channel by channel.
#include "app/common/channel_names.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/record/manual_device.h"
#include "app/record/record.h"
#include "sim/device.h"

namespace {

constexpr int kAllDayByTime = 0;
constexpr int kAllDayOnMotion = 1;
constexpr int kAnswerYes = 6;
// Channels up to this one are always taken; above it an IP channel only
// while it is active.
constexpr int kAlwaysTakenChannels = 16;

bool Taken(int channel, int analog, const big_bit& active) {
    if (channel <= kAlwaysTakenChannels) return true;
    const int position = channel - 1 - analog;
    return position >= 0 && big_bit_check(&active, static_cast<uint32_t>(position));
}

// The motion one-touch records on motion: detection must be on. A record
// that could not be read is never written back (it would wipe the
// channel's motion settings). 0, or the recorder's refusal of the write.
int SwitchMotionOn(int display, int channel) {
    const manual_device& device = manual_recorder();
    motion_record_reply reply{};
    get_display_context(display);
    if (device.read_motion(channel, &reply) != 0) return 0;
    if (reply.record.enable != 0) return 0;
    reply.record.enable = 1;
    get_display_context(display);
    return device.write_motion(channel, &reply.record);
}

void StartAllDay(int display, HWND owner, int kind, const char* question) {
    if (!ensure_login(owner)) return;
    if (!check_user_right(static_cast<int>(kRightLocalParameters), -1)) {
        show_no_permission_box(owner);
        return;
    }
    if (!has_available_channel(kChannelAny)) {
        show_no_channel_box(owner);
        return;
    }
    if (ask_yes_no(owner, "preview", question) != kAnswerYes) return;
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    const big_bit active = active_ip_channels();
    const manual_device& device = manual_recorder();
    // Every channel is asked; the first refusal is told once they are done.
    int refused = 0;
    for (int channel = 1; channel <= analog + ip; ++channel) {
        if (!Taken(channel, analog, active)) continue;
        // The recorder takes all-day recording as two requests per channel.
        for (int request = 0; request < 2; ++request) {
            get_display_context(display);
            device.all_day_record(channel, kind);
        }
        if (kind != kAllDayOnMotion) continue;
        if (const int code = SwitchMotionOn(display, channel); code != 0 && refused == 0)
            refused = code;
    }
    if (refused != 0) show_code_msg_box(owner, "commons", "savefailed_code", refused);
}

} // namespace

extern "C" {

void start_all_day_timing_record(int display, HWND owner) {
    StartAllDay(display, owner, kAllDayByTime, "startrec_timing_hint");
}

void start_all_day_motion_record(int display, HWND owner) {
    StartAllDay(display, owner, kAllDayOnMotion, "startrec_motion_hint");
}

} // extern "C"
