/*
 * Builds the short texts shown for one log entry. logdetail_object_text drives the detail's object
 * row: ChooseRow turns the entry's codes into a caption key and a kind of value, the caption table
 * gives the label, and the kind decides which field of the record is formatted and by which
 * helper. An alarm port on another device needs that device's address, which comes from a
 * replaceable callback held in g_host_source, the one piece of changeable state kept here.
 */
#include "app/common/log_texts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/common/captions.h"
#include "app/common/channel_names.h"

namespace {

constexpr char kDetailSection[] = "logdetail";
constexpr char kNotAvailable[] = "N/A";

// An alarm-port code: the port in the low byte, the device above it.
constexpr uint32_t kPortMask = 0xFF;
constexpr uint32_t kDeviceShift = 8;

// Log major types the object row tells apart.
constexpr int32_t kMajorAlarm = 1;
constexpr int32_t kMajorException = 2;
constexpr int32_t kMajorOperation = 3;
constexpr int32_t kMajorInformation = 4;
constexpr int32_t kMinorAlarmIn = 1;
constexpr int32_t kMinorAlarmOut = 2;
// The transfer type that names the second kind of transfer channel.
constexpr int32_t kTransferType2 = 2;

// Information kinds of the newer logs: a family in the top byte, the kind below.
constexpr int32_t InfoKind(uint32_t family, uint32_t kind) {
    // The shift binds tighter than the or, so family 0x20 and kind 0x25 give 0x20000025.
    return static_cast<int32_t>(family << 24 | kind);
}
constexpr uint32_t kAlarmFamily = 0x20;

int ZeroHost(int, log_remote_host* host) {
    if (host) *host = log_remote_host{};
    return -1;
}

// Holds no null: the setter swaps null for ZeroHost, so a reader may call what it loads without a
// test. Atomic, so a source can be installed while another thread formats a name.
std::atomic<alarm_device_host_source> g_host_source{ZeroHost};

bool AnyOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

enum class Value { alarm_in, alarm_out, disk, transfer, voice, camera };

struct Choice {
    const char* key;
    Value value;
};

// Decides by major, then minor. info_kind counts only for an operation whose minor matched
// nothing, so minor 92 with info_kind 100 is still a disk row. Whatever matches no list ends as
// the camera row.
Choice ChooseRow(const log_record& r) {
    const int32_t minor = r.minor;
    switch (r.major) {
        case kMajorAlarm:
            if (minor == kMinorAlarmIn) return {"alarminno", Value::alarm_in};
            if (minor == kMinorAlarmOut) return {"alarmoutno", Value::alarm_out};
            break;
        case kMajorException:
            if (AnyOf(minor, {35, 36})) return {"harddiskno", Value::disk};
            break;
        case kMajorOperation:
            if (AnyOf(minor, {92, 106, 107, 108, 130, 142, 143, 144, 153, 154, 155, 156, 768, 769}))
                return {"harddiskno", Value::disk};
            if (AnyOf(minor, {116, 117})) return {"transchan", Value::transfer};
            if (AnyOf(minor, {124, 125})) return {"voicechan", Value::voice};
            if (AnyOf(minor, {98, 137})) return {"alarmoutno", Value::alarm_out};
            if (AnyOf(r.info_kind,
                      {100, 151, InfoKind(kAlarmFamily, 0x25), InfoKind(kAlarmFamily, 0x26)}))
                return {"alarminno", Value::alarm_in};
            if (AnyOf(r.info_kind,
                      {101, InfoKind(kAlarmFamily, 0x27), InfoKind(kAlarmFamily, 0x28)}))
                return {"alarmoutno", Value::alarm_out};
            break;
        case kMajorInformation:
            if (AnyOf(minor, {161, 162, 168, 182})) return {"harddiskno", Value::disk};
            break;
        default:
            break;
    }
    return {"camno", Value::camera};
}

// Turns a missing caption into an empty text, because the result goes straight into a %s, which
// must not get null.
const char* DetailCaption(const char* key) {
    const char* caption = find_caption(kDetailSection, key);
    return caption ? caption : "";
}

// Voice channels are numbered in one run, the first kind up to voice_channels and the second kind
// after it. With voice_channels 2, channel 2 stays number 2 of the first kind and channel 3
// becomes number 1 of the second. Without a label, value keeps the empty text the caller put
// there.
void VoiceText(char* value, const log_record& r) {
    const char* label = find_caption(kDetailSection, "voicechan");
    if (!label) return;
    const uint32_t voices = g_dev_ability ? g_dev_ability->voice_channels : 0;
    const uint32_t channel = static_cast<uint32_t>(r.channel);
    const bool second = channel > voices;
    const char* kind = DetailCaption(second ? "voicechan_type1" : "voicechan_type0");
    snprintf(value, kLogValueSize, "%s %d", kind,
             second ? static_cast<int>(channel - voices) : r.channel);
}

} // namespace

void set_alarm_device_host_source(alarm_device_host_source source) {
    g_host_source.store(source ? source : ZeroHost);
}

extern "C" {

int format_alarm_port_name(char* text, int code, int direction) {
    if (!text) return 0;
    // Unsigned, so a negative code shifts in zeros. Code 515 (0x203) is port 3 of device 2.
    const uint32_t bits = static_cast<uint32_t>(code);
    const int port = static_cast<int>(bits & kPortMask);
    const int device = static_cast<int>(bits >> kDeviceShift);
    if (device == 0) {
        format_log_local_host(direction, port, text, kAlarmPortNameSize);
        return 0;
    }
    log_remote_host host{};
    // A source that fails may have filled part of host, so it is zeroed again before the name is
    // built.
    if (g_host_source.load()(device, &host) != 0) host = log_remote_host{};
    format_log_remote_host(direction, port, host, text, kAlarmPortNameSize);
    return 0;
}

void logdetail_channel_text(char* text, int channel) {
    if (!text) return;
    memset(text, 0, kLogValueSize);
    char name[kChannelShortNameSize] = "";
    if (format_channel_short_name(channel, name) != 0)
        snprintf(text, kLogValueSize, "%s", kNotAvailable);
    else
        snprintf(text, kLogValueSize, "%s", name);
}

void logdetail_user_text(char* text, log_record record) {
    if (!text) return;
    const char* name = record.remote != 0 ? record.remote_user : record.local_user;
    // The bound keeps the read inside a name that fills its array; length is then 16 and the
    // terminator goes to text[16].
    const size_t length = strnlen(name, kLogUserNameSize);
    if (record.remote == 0 && length == 0) {
        snprintf(text, kLogUserNameSize + 1, "%s", kNotAvailable);
        return;
    }
    memcpy(text, name, length);
    text[length] = '\0';
}

void logdetail_object_text(char* label, char* value, log_record record) {
    if (!label || !value) return;
    memset(label, 0, kLogLabelSize);
    memset(value, 0, kLogValueSize);
    const Choice row = ChooseRow(record);
    snprintf(label, kLogLabelSize, "%s", DetailCaption(row.key));
    switch (row.value) {
        case Value::alarm_in:
            // format_alarm_port_name may write kAlarmPortNameSize bytes into a buffer of
            // kLogValueSize. Both are 256; the value size must not become the smaller one.
            format_alarm_port_name(value, record.alarm_in, 0);
            break;
        case Value::alarm_out:
            format_alarm_port_name(value, record.alarm_out, 1);
            break;
        case Value::disk:
            snprintf(value, kLogValueSize, "%d", record.disk);
            break;
        case Value::transfer:
            snprintf(
                value, kLogValueSize, "%s",
                DetailCaption(record.channel == kTransferType2 ? "trans_type2" : "trans_type1"));
            break;
        case Value::voice:
            VoiceText(value, record);
            break;
        case Value::camera:
            logdetail_channel_text(value, record.channel);
            break;
    }
}

} // extern "C"
