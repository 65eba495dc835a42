/*
 * Answers the event pages' calls from the maps of one installed object, reached through g_double.
 * Most entries are thin wrappers that name a map and a label and leave the work to the templates
 * Read and Write, which record the call, apply the failures a test has set and copy the record.
 * The motion triggers have no store of their own but come out of the motion record, so a motion
 * write changes both. Channels then picks the recorded calls of one kind.
 */
#include "support/event_settings_double.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/event/event_sources.h"

namespace ov_test {

namespace {

// Set while a double lives. The entries use it without a check, so the table must not be called
// after the destructor has cleared it.
EventSettingsDouble* g_double = nullptr;

std::string Call(const char* what, int channel) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", what, channel);
    return text;
}

} // namespace

// The table's entries reach the installed double.
struct EventSettingsCalls {
    template <typename T>
    static int Read(const char* what, int channel, std::map<int, T>& from, T* out) {
        EventSettingsDouble& d = *g_double;
        if (what) d.calls.push_back(Call(what, channel));
        if (!out) return -1;
        if (what && d.unreadable.count(channel)) {
            *out = T{};
            return -1;
        }
        *out = from[channel];
        return 0;
    }
    // A refused write keeps nothing.
    template <typename T>
    static int Write(const char* what, int channel, std::map<int, T>& to, const T* in) {
        g_double->calls.push_back(Call(what, channel));
        // find rather than [] keeps the lookup from adding the channel to refused, which would
        // turn its later writes into refusals with code 0.
        const auto refused = g_double->refused.find(channel);
        if (refused != g_double->refused.end()) return refused->second;
        if (in) to[channel] = *in;
        return 0;
    }

    static int ReadVideoloss(int c, videoloss_record* out) {
        return Read("read videoloss", c, g_double->videoloss_, out);
    }
    static int ReadVideolossHoliday(int c, holiday_arming_day* out) {
        return Read(nullptr, c, g_double->videoloss_holiday_, out);
    }
    static int WriteVideoloss(int c, const videoloss_record* in) {
        return Write("write videoloss", c, g_double->videoloss_, in);
    }
    static int WriteVideolossHoliday(int c, const holiday_arming_day* in) {
        return Write("write videoloss-holiday", c, g_double->videoloss_holiday_, in);
    }
    static int ReadMotion(int c, motion_record_reply* out) {
        // Checked before Read because the address of a member of out is taken below; a null out
        // therefore leaves no line in calls, unlike in ReadVideoloss.
        if (!out) return -1;
        *out = motion_record_reply{};
        return Read("read motion", c, g_double->motion_, &out->record);
    }
    static int ReadAbility(int c, motion_ability* out) {
        return Read(nullptr, c, g_double->ability_, out);
    }
    static int ReadMotionHoliday(int c, holiday_arming_day* out) {
        return Read(nullptr, c, g_double->motion_holiday_, out);
    }
    // Ignores unreadable, so a channel whose motion record fails to read still gives its triggers.
    static int ReadTriggers(int c, big_bit* out) {
        g_double->calls.push_back(Call("read triggers", c));
        if (!out) return -1;
        *out = g_double->motion_[c].triggers;
        return 0;
    }
    static int WriteMotion(int c, const motion_record* in) {
        return Write("write motion", c, g_double->motion_, in);
    }
    static int WriteMotionHoliday(int c, const holiday_arming_day* in) {
        return Write("write motion-holiday", c, g_double->motion_holiday_, in);
    }
    // Keeps nothing of the record it is given; a test sees just the call and the code from
    // refused.
    static int WriteMotionCapture(int c, const motion_record*) {
        g_double->calls.push_back(Call("write motion-capture", c));
        const auto refused = g_double->refused.find(c);
        return refused != g_double->refused.end() ? refused->second : 0;
    }
    // Leaves the rectangle as it is. The number recorded is x1, not a channel, so
    // Channels("align") gives the x1 values, with -1 for a null pointer.
    static void Align(uint16_t* x1, uint16_t*, uint16_t*, uint16_t*) {
        g_double->calls.push_back(Call("align", x1 ? *x1 : -1));
    }
    static int ReadOutput(int port, void* record) {
        if (!record) return -1;
        // record must have room for SIM_ALARM_OUT_CONFIG_SIZE bytes. A port without a name keeps
        // this zeroed record and still answers 0; a longer name is cut to 31 characters and the
        // null byte.
        std::memset(record, 0, SIM_ALARM_OUT_CONFIG_SIZE);
        const auto it = g_double->output_names.find(port);
        if (it != g_double->output_names.end())
            std::snprintf(static_cast<char*>(record) + SIM_ALARM_OUT_NAME_OFFSET, 32, "%s",
                          it->second.c_str());
        return 0;
    }
};

namespace {

event_settings_source Table() {
    // Value-initialised, so an entry that is not assigned below is null rather than indeterminate.
    event_settings_source t{};
    t.read_videoloss = EventSettingsCalls::ReadVideoloss;
    t.read_videoloss_holiday = EventSettingsCalls::ReadVideolossHoliday;
    t.write_videoloss = EventSettingsCalls::WriteVideoloss;
    t.write_videoloss_holiday = EventSettingsCalls::WriteVideolossHoliday;
    t.read_motion = EventSettingsCalls::ReadMotion;
    t.read_motion_ability = EventSettingsCalls::ReadAbility;
    t.read_motion_holiday = EventSettingsCalls::ReadMotionHoliday;
    t.read_motion_triggers = EventSettingsCalls::ReadTriggers;
    t.write_motion = EventSettingsCalls::WriteMotion;
    t.write_motion_holiday = EventSettingsCalls::WriteMotionHoliday;
    t.write_motion_capture = EventSettingsCalls::WriteMotionCapture;
    t.align_rect = EventSettingsCalls::Align;
    t.read_alarm_out = EventSettingsCalls::ReadOutput;
    return t;
}

} // namespace

EventSettingsDouble::EventSettingsDouble() {
    g_double = this;
    const event_settings_source table = Table();
    set_event_settings_source(&table);
}

EventSettingsDouble::~EventSettingsDouble() {
    // The table is withdrawn before the pointer its entries depend on is cleared.
    set_event_settings_source(nullptr);
    g_double = nullptr;
}

std::vector<int> EventSettingsDouble::Channels(const std::string& kind) const {
    std::vector<int> channels;
    for (const std::string& c : calls) {
        const size_t space = c.rfind(' ');
        // Kinds contain spaces themselves, so the split is at the last one: "write videoloss 2"
        // splits at 15. The part before it must match whole, which keeps "write videoloss-holiday
        // 2" out of "write videoloss".
        if (space != std::string::npos && c.compare(0, space, kind) == 0)
            channels.push_back(std::atoi(c.c_str() + space + 1));
    }
    return channels;
}

} // namespace ov_test
