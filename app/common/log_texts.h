// One log entry as the recorder answers it, and the texts the log windows,
// the live view's alarm list and the record routines build from it: the
// camera, the user, the object row of the detail and an alarm port's name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/formatting.h"
#include "sim/device.h"

constexpr int kLogUserNameSize = 16;
constexpr int kLogDescriptionSize = 4392;

// The entry a log read fills. A user name that fills its 16 characters has
// no terminator.
struct log_record {
    uint32_t time; // seconds since 1970
    int32_t major;
    int32_t minor;
    char local_user[kLogUserNameSize];
    char remote_user[kLogUserNameSize];
    int32_t remote; // 0 a local operation
    int32_t param_type;
    int32_t channel; // 1-based, 0 none; the transfer type or voice channel for some minors
    int32_t disk;
    int32_t alarm_in;  // alarm-port code
    int32_t alarm_out; // alarm-port code
    int32_t has_description;
    int32_t info_kind;
    char description[kLogDescriptionSize];
};
static_assert(sizeof(log_record) == SIM_LOG_RECORD_SIZE);
static_assert(offsetof(log_record, local_user) == 12);
static_assert(offsetof(log_record, remote) == 44);
static_assert(offsetof(log_record, param_type) == 48);
static_assert(offsetof(log_record, channel) == 52);
static_assert(offsetof(log_record, info_kind) == 72);
static_assert(offsetof(log_record, description) == 76);

// The input of a log read: nothing writes it, it stays zero.
struct log_query_record {
    uint8_t bytes[SIM_LOG_QUERY_SIZE];
};
static_assert(sizeof(log_query_record) == SIM_LOG_QUERY_SIZE);

// Text sizes of the log routines, in bytes.
constexpr int kLogLabelSize = 128;
constexpr int kLogValueSize = 256;
constexpr int kAlarmPortNameSize = 256;

// Log codes the texts choose by.
constexpr int kLogInfoDiskInformation = 19;
constexpr int kLogInfoSmartInformation = 50;

// The address and management port of IP device n (1-based); 0, or -1 with a
// zero host. The camera area gives one at start-up; until then every device
// answers a zero host.
using alarm_device_host_source = int (*)(int device, log_remote_host* host);
void set_alarm_device_host_source(alarm_device_host_source source);

extern "C" {
// The name of an alarm port into text (kAlarmPortNameSize bytes): the low 8
// bits of code are the port, the rest the device (0 the recorder itself);
// direction 0 input, 1 output, any other no arrow. Answers 0.
int format_alarm_port_name(char* text, int code, int direction);
// The camera text of channel into kLogValueSize bytes: "A1" / "D1", or "N/A".
void logdetail_channel_text(char* text, int channel);
// The user of a log into text (at least kLogUserNameSize + 1 bytes): the
// local user ("N/A" when empty) or the remote user (maybe empty).
void logdetail_user_text(char* text, log_record record);
// The object row of the detail: label (kLogLabelSize) and value (kLogValueSize).
void logdetail_object_text(char* label, char* value, log_record record);
}
