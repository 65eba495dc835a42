// The keeping recorder: seeded records, kept writes, failing reads and
// writes, and the stubs answering as before once it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "sim/kept_records.h"

namespace {

// Checks the recorder while it keeps records: sim_keep_records(1) seeds them, set calls replace
// their bytes and get calls answer them, until sim_keep_records(0) brings back the plain stubs.
// The fixture switches keeping on and off around each test. Tables of function pointers let one
// loop drive calls with different signatures, and the outcome is compared with the seed or with
// the kept bytes themselves. The tests outside the fixture check port mapping and what the stubs
// answer once keeping is off. A new kind of record needs a row in kRoundTrips, or the coverage
// check fails.
class KeptRecordsTest : public ::testing::Test {
  protected:
    // Switching on also restores the seeds, zeroes the counts and ends simulated failures, so a
    // test inherits nothing from the one before it.
    void SetUp() override { sim_keep_records(1); }
    // TearDown runs even after a failed ASSERT, so the tests that need plain stubs are not left
    // with a keeping recorder.
    void TearDown() override { sim_keep_records(0); }
};

// Computes the seed afresh without touching what is kept. The kind must be valid, because the info
// pointer is used unchecked.
std::vector<uint8_t> Seed(int kind, int instance) {
    std::vector<uint8_t> seed(sim_kept_info(kind)->size);
    sim_kept_seed(kind, instance, seed.data());
    return seed;
}

// Looks at the kept bytes directly and not through a get call, so a faulty set call and a faulty
// get call cannot cancel out. No record at that place gives false. The length compared is that of
// bytes, which must not exceed the record's size.
bool Holds(int kind, int instance, const std::vector<uint8_t>& bytes) {
    const uint8_t* kept = sim_kept_record(kind, instance);
    return kept && std::memcmp(kept, bytes.data(), bytes.size()) == 0;
}

// A kept record reached through its calls: the set call given the record,
// the get call's answer (reply bytes, 0 for the record's size, the record at
// byte at; no get: null). Each names its instance: a channel, port, server,
// output or slot.
struct RoundTrip {
    // Shown in the failure trace to tell which row of the table failed.
    const char* calls;
    sim_kept_kind kind;
    // Counted from 0, even where the call counts from 1: the image settings of channel 3 are
    // instance 2.
    int instance;
    // Receives a full record of this kind and must return 0 when the write was accepted.
    int (*write)(const void* record);
    // Must fill the whole reply. When it is null, the row is checked by the kept bytes alone.
    int (*read)(void* reply);
    size_t reply;
    // For a record wrapped in a larger answer, such as motion_record_reply, this is its offset
    // there. The bytes before and after it must read zero.
    size_t at;
};

// Two overloads preserve constness: a write lambda gets a read-only record, while a read lambda
// may fill its buffer.
template <class T> const T* As(const void* record) {
    return static_cast<const T*>(record);
}
template <class T> T* As(void* record) {
    return static_cast<T*>(record);
}

// Channel 9's smart detection of a kind.
template <int Kind> int WriteVca(const void* record) {
    // The kind is a template argument so that each one yields a plain function pointer. A lambda
    // capturing the kind would not convert to the pointer type RoundTrip holds.
    return sim_set_vca_config(9, Kind, record);
}
template <int Kind> int ReadVca(void* record) {
    return sim_get_vca_config(9, Kind, record);
}
// Smart detection of channel 9, kind by kind.
template <int Kind> RoundTrip VcaRow(const char* kind) {
    // Kind 1 gives SIM_KEPT_VCA_FACE itself and kind 16 the value 15 further on, so the enum must
    // list the sixteen detection kinds consecutively and in the order of the recorder's numbers.
    // Channel 9 is instance 8.
    return {kind,
            static_cast<sim_kept_kind>(SIM_KEPT_VCA_FACE + Kind - 1),
            8,
            WriteVca<Kind>,
            ReadVca<Kind>,
            0,
            0};
}

// Port 3 of the camera at IP channel position 1, port 7 of the one at 63.
constexpr int kCameraPort = 2 * 256 + 3;
// A camera's port code is (position + 1) * 256 + port. Position 63 with port 7 gives 16391, the
// highest code that still has an instance, while position 1 with port 3 gives 515.
constexpr int kLastCameraPort = 64 * 256 + 7;

// Lambdas without captures adapt the calls to RoundTrip's two pointer types. Several rows may
// share a kind when different calls reach the same record, as the image, OSD, tamper and privacy
// calls do with channel_config. When adding a row, check whether its call counts from 1 or from 0:
// the channel calls take instance + 1, while the FTP, custom-protocol, disk-attribute and user
// calls take the instance itself.
const RoundTrip kRoundTrips[] = {
    // The camera pages.
    {"image settings", SIM_KEPT_CHANNEL_CONFIG, 2,
     [](const void* r) { return sim_set_image_settings(3, 0, As<channel_config>(r)); },
     [](void* r) { return sim_get_channel_config(3, As<channel_config>(r)); },
     sizeof(channel_config), 0},
    {"OSD settings", SIM_KEPT_CHANNEL_CONFIG, 3,
     [](const void* r) {
         // Naming one part does not narrow what is kept: the test expects the whole channel_config
         // to be replaced.
         return sim_set_osd_settings(4, SIM_OSD_PART_NAME, As<channel_config>(r));
     },
     [](void* r) { return sim_get_channel_config(4, As<channel_config>(r)); },
     sizeof(channel_config), 0},
    {"tamper settings", SIM_KEPT_CHANNEL_CONFIG, 0,
     [](const void* r) { return sim_set_tamper_settings(1, r); },
     [](void* r) { return sim_get_channel_config(1, As<channel_config>(r)); },
     sizeof(channel_config), 0},
    {"privacy settings", SIM_KEPT_CHANNEL_CONFIG, SIM_KEPT_CHANNELS - 1,
     [](const void* r) { return sim_set_privacy_settings(SIM_KEPT_CHANNELS, r); },
     [](void* r) { return sim_get_channel_config(SIM_KEPT_CHANNELS, As<channel_config>(r)); },
     sizeof(channel_config), 0},
    {"tamper holiday row", SIM_KEPT_TAMPER_HOLIDAY, 4,
     [](const void* r) { return sim_set_tamper_holiday(5, As<holiday_arming_day>(r)); },
     [](void* r) { return sim_get_tamper_schedule_row(5, r); }, sizeof(holiday_arming_day), 0},
    {"video diagnosis", SIM_KEPT_VIDEO_DIAGNOSIS, 1,
     [](const void* r) { return sim_set_video_diagnosis(2, As<video_diagnosis_record>(r)); },
     [](void* r) { return sim_get_video_diagnosis(2, As<video_diagnosis_record>(r)); },
     sizeof(video_diagnosis_record), 0},
    {"PTZ serial line", SIM_KEPT_PTZ_SERIAL, 6,
     [](const void* r) { return sim_set_ptz_serial_config(7, As<ptz_serial_config>(r)); },
     [](void* r) { return sim_get_ptz_serial_config(7, As<ptz_serial_config>(r)); },
     sizeof(ptz_serial_config), 0},
    {"analog channel switch", SIM_KEPT_ANALOG_ENABLE, 1,
     [](const void* r) { return sim_set_analog_enable(2, *As<int32_t>(r)); }, nullptr, 0, 0},
    {"IP camera", SIM_KEPT_IPC_CONFIG, 7, [](const void* r) { return sim_set_ipc_config(8, r); },
     [](void* r) { return sim_get_ipc_channel_config(8, r, nullptr); }, SIM_IPC_CONFIG_SIZE, 0},
    // The event pages.
    {"video loss", SIM_KEPT_VIDEOLOSS, 2,
     [](const void* r) {
         // The call's own answer is not used here; the row reports 0 and leaves it to the
         // comparison of kept bytes to notice a write that did not arrive.
         sim_set_videoloss_config(3, As<videoloss_record>(r));
         return 0;
     },
     [](void* r) { return sim_get_videoloss_config(3, As<videoloss_record>(r)); }, 0, 0},
    {"video loss holiday row", SIM_KEPT_VIDEOLOSS_HOLIDAY, 3,
     [](const void* r) {
         sim_set_videoloss_holiday(4, As<holiday_arming_day>(r));
         return 0;
     },
     [](void* r) { return sim_get_videoloss_holiday(4, As<holiday_arming_day>(r)); }, 0, 0},
    {"motion", SIM_KEPT_MOTION, 4,
     [](const void* r) {
         sim_set_motion_config(5, As<motion_record>(r));
         return 0;
     },
     [](void* r) { return sim_get_motion_config(5, As<motion_record_reply>(r)); },
     sizeof(motion_record_reply), offsetof(motion_record_reply, record)},
    {"motion capture part", SIM_KEPT_MOTION, 5,
     [](const void* r) {
         // The capture call is handed a full motion_record and must keep all of it, just like
         // sim_set_motion_config.
         sim_set_motion_capture(6, As<motion_record>(r));
         return 0;
     },
     [](void* r) { return sim_get_motion_config(6, As<motion_record_reply>(r)); },
     sizeof(motion_record_reply), offsetof(motion_record_reply, record)},
    {"motion holiday row", SIM_KEPT_MOTION_HOLIDAY, 0,
     [](const void* r) {
         sim_set_motion_holiday(1, As<holiday_arming_day>(r));
         return 0;
     },
     [](void* r) { return sim_get_motion_holiday(1, As<holiday_arming_day>(r)); }, 0, 0},
    VcaRow<1>("face"),
    VcaRow<2>("plate recognition"),
    VcaRow<3>("line crossing"),
    VcaRow<4>("intrusion"),
    VcaRow<5>("region entering"),
    VcaRow<6>("region exiting"),
    VcaRow<7>("loitering"),
    VcaRow<8>("gathering"),
    VcaRow<9>("fast moving"),
    VcaRow<10>("parking"),
    VcaRow<11>("object left"),
    VcaRow<12>("object taken"),
    VcaRow<13>("audio exception"),
    VcaRow<14>("defocus"),
    VcaRow<15>("scene change"),
    VcaRow<16>("passive infrared"),
    {"face recognition", SIM_KEPT_FACE_RECOGNITION, 10,
     [](const void* r) { return sim_set_face_recognition(11, *As<int32_t>(r)); }, nullptr, 0, 0},
    {"exceptions", SIM_KEPT_EXCEPTION, 0, sim_set_exception_config, sim_get_exception_config, 0, 0},
    {"event hint", SIM_KEPT_EVENT_HINT, 0, sim_set_event_hint, sim_get_event_hint, 0, 0},
    {"alarm input", SIM_KEPT_ALARM_IN, 2,
     [](const void* r) { return sim_set_alarm_in_config(2, r); },
     [](void* r) { return sim_get_alarm_in_config(2, r); }, 0, 0},
    {"alarm input holiday row", SIM_KEPT_ALARM_IN_HOLIDAY, sim_kept_alarm_port(kCameraPort),
     [](const void* r) { return sim_set_alarm_in_holiday(kCameraPort, r); },
     [](void* r) { return sim_get_alarm_in_holiday(kCameraPort, r); }, 0, 0},
    {"alarm output", SIM_KEPT_ALARM_OUT, SIM_KEPT_ALARM_PORTS - 1,
     [](const void* r) { return sim_set_alarm_out_config(kLastCameraPort, r); },
     [](void* r) { return sim_get_alarm_out_config(kLastCameraPort, r); }, 0, 0},
    // The record pages.
    {"compression set", SIM_KEPT_COMPRESSION, 2,
     [](const void* r) {
         // The call writes two records at once. The parameters passed along are their own seed, so
         // only the compression set differs afterwards.
         const std::vector<uint8_t> params = Seed(SIM_KEPT_RECORD_PARAMS, 2);
         return sim_set_compression(3, r, params.data());
     },
     [](void* r) { return sim_get_compression(3, r); }, 0, 0},
    {"sub-stream compression set", SIM_KEPT_COMPRESSION, 3,
     [](const void* r) {
         const std::vector<uint8_t> params = Seed(SIM_KEPT_RECORD_PARAMS, 3);
         return sim_set_compression(4, r, params.data());
     },
     [](void* r) { return sim_get_sub_compression(4, r); }, SIM_SUB_COMPRESSION_SIZE,
     SIM_SUB_COMPRESSION_AT},
    {"record parameters", SIM_KEPT_RECORD_PARAMS, 4,
     [](const void* r) {
         // The reverse of the rows above: the compression set is passed as its seed and the
         // parameters carry the change.
         const std::vector<uint8_t> set = Seed(SIM_KEPT_COMPRESSION, 4);
         return sim_set_compression(5, set.data(), r);
     },
     [](void* r) { return sim_get_record_params(5, r); }, SIM_RECORD_PARAMS_SIZE,
     SIM_RECORD_PARAMS_AT},
    {"snapshot settings", SIM_KEPT_SNAPSHOT, 5,
     [](const void* r) { return sim_set_snapshot_params(6, r); },
     [](void* r) { return sim_get_snapshot_params(6, r); }, SIM_SNAPSHOT_PARAMS_SIZE,
     SIM_SNAPSHOT_SETTINGS_AT},
    {"overwrite", SIM_KEPT_OVERWRITE, 0, sim_set_overwrite_config, sim_get_overwrite_config, 0, 0},
    {"audio record", SIM_KEPT_AUDIO_RECORD, 0, sim_set_audio_record, sim_get_audio_record, 0, 0},
    {"stream encryption", SIM_KEPT_STREAM_ENCRYPTION, 0, sim_set_stream_encryption,
     sim_get_stream_encryption, SIM_STREAM_ENCRYPTION_SIZE, SIM_STREAM_ENCRYPTION_AT},
    {"week schedule", SIM_KEPT_WEEK_SCHEDULE, 6,
     [](const void* r) {
         // The schedule calls take a writable buffer. They get a copy because the original is
         // compared with the kept bytes and the reply afterwards.
         std::vector<uint8_t> copy(As<uint8_t>(r), As<uint8_t>(r) + SIM_WEEK_SCHEDULE_SIZE);
         return sim_set_week_schedule(7, copy.data());
     },
     [](void* r) { return sim_get_week_schedule(7, r); }, 0, 0},
    {"holiday schedule", SIM_KEPT_HOLIDAY_SCHEDULE, 7,
     [](const void* r) {
         std::vector<uint8_t> copy(As<uint8_t>(r), As<uint8_t>(r) + SIM_SCHEDULE_PARAM_SIZE);
         return sim_set_holiday_schedule(8, copy.data());
     },
     [](void* r) { return sim_get_holiday_schedule(8, r); }, 0, 0},
    {"capture schedule", SIM_KEPT_CAPTURE_SCHEDULE, 8,
     [](const void* r) {
         std::vector<uint8_t> copy(As<uint8_t>(r), As<uint8_t>(r) + SIM_CAPTURE_SCHEDULE_SIZE);
         return sim_set_capture_schedule(9, copy.data());
     },
     [](void* r) { return sim_get_capture_schedule(9, r); }, 0, 0},
    {"holiday list", SIM_KEPT_HOLIDAYS, 0,
     [](const void* r) { return sim_set_holidays(As<holiday_entry>(r)); },
     [](void* r) { return sim_get_default_holidays(0, As<holiday_entry>(r)); }, 0, 0},
    // The storage pages.
    {"storage mode", SIM_KEPT_STORAGE_MODE, 0,
     [](const void* r) { return sim_set_storage_mode(As<sim_kept_storage_mode>(r)->mode); },
     [](void* r) { return sim_get_storage_mode(As<storage_mode_record>(r)); },
     sizeof(storage_mode_record), offsetof(storage_mode_record, mode)},
    {"channel quota", SIM_KEPT_CHANNEL_QUOTA, 2 * SIM_KEPT_QUOTA_KINDS + SIM_QUOTA_KIND_PICTURE,
     [](const void* r) {
         // A channel's quota kinds lie next to each other, so channel 3 starts at instance 2 *
         // SIM_KEPT_QUOTA_KINDS and the kind is added to that.
         return sim_set_channel_quota(3, SIM_QUOTA_KIND_PICTURE, As<channel_quota_entry>(r));
     },
     [](void* r) {
         return sim_get_channel_quota(3, SIM_QUOTA_KIND_PICTURE, As<channel_quota_record>(r));
     },
     sizeof(channel_quota_record), offsetof(channel_quota_record, entry)},
    {"disk group", SIM_KEPT_DISK_GROUP_SET, SIM_KEPT_DISK_GROUPS - 1,
     [](const void* r) { return sim_set_disk_group_set(SIM_KEPT_DISK_GROUPS, As<big_bit>(r)); },
     [](void* r) { return sim_get_disk_group_set(SIM_KEPT_DISK_GROUPS, As<big_bit>(r)); }, 0, 0},
    {"draw-frame shares", SIM_KEPT_DRAWFRAME_RATIO, 0,
     [](const void* r) {
         // The set call takes two numbers and no record, so the changed bytes are unpacked into
         // them.
         const auto* ratio = As<sim_kept_drawframe_ratio>(r);
         return sim_set_drawframe_ratio(ratio->record_ratio, ratio->picture_ratio);
     },
     [](void* r) {
         // The answer struct is not laid out as the kept one, so the two shares are repacked to
         // allow a byte comparison. The copy is made whatever the code, because the failing-read
         // test looks at the buffer too.
         drawframe_ratio_record answer{};
         const int code = sim_get_drawframe_ratio(&answer);
         *As<sim_kept_drawframe_ratio>(r) = {answer.record_ratio, answer.picture_ratio};
         return code;
     },
     0, 0},
    {"disk attributes", SIM_KEPT_DISK_ATTR, 7,
     [](const void* r) {
         // There is no get call in this row, so the unpacked values are proven only by the record
         // that is kept.
         const auto* a = As<sim_kept_disk_attr>(r);
         return sim_set_disk_attr(7, a->read_only, a->redundancy, a->group);
     },
     nullptr, 0, 0},
    {"eSATA usage", SIM_KEPT_ESATA_USAGE, 0,
     [](const void* r) { return sim_set_esata_usage(As<esata_usage_record>(r)); },
     [](void* r) { return sim_get_esata_usage(As<esata_usage_record>(r)); }, 0, 0},
    {"RAID adapter", SIM_KEPT_RAID_ADAPTER, 0,
     [](const void* r) {
         // Two calls each fill one part of the same record. The first error is returned at once;
         // otherwise the second call's code decides, and the record matches only if both parts
         // arrived.
         const auto* a = As<sim_kept_raid_adapter>(r);
         const int code = sim_raid_set_auto_rebuild(a->auto_rebuild);
         return code != 0 ? code : sim_raid_set_task_speed(0, a->speed);
     },
     [](void* r) { return sim_get_raid_adapter_info(As<raid_adapter_info>(r)); },
     sizeof(raid_adapter_info), offsetof(raid_adapter_info, auto_rebuild)},
    // The network services.
    {"e-mail", SIM_KEPT_EMAIL, 0,
     [](const void* r) { return sim_set_email_config(As<email_config>(r)); },
     [](void* r) { return sim_get_email_config(As<email_config>(r)); }, sizeof(email_config), 0},
    {"FTP", SIM_KEPT_FTP, 1, [](const void* r) { return sim_set_ftp_config(1, As<ftp_config>(r)); },
     [](void* r) { return sim_get_ftp_config(1, As<ftp_config>(r)); }, sizeof(ftp_config), 0},
    {"SNMP", SIM_KEPT_SNMP, 0,
     [](const void* r) { return sim_set_snmp_config(As<snmp_config>(r)); },
     [](void* r) { return sim_get_snmp_config(As<snmp_config>(r)); }, sizeof(snmp_config), 0},
    {"SIP", SIM_KEPT_SIP, 0, [](const void* r) { return sim_set_sip_config(As<sip_config>(r)); },
     [](void* r) { return sim_get_sip_config(As<sip_config>(r)); }, sizeof(sip_config), 0},
    {"custom protocol", SIM_KEPT_CUSTOM_PROTOCOL, SIM_CUSTOM_PROTOCOLS - 1,
     [](const void* r) {
         return sim_set_custom_protocol(SIM_CUSTOM_PROTOCOLS - 1, As<custom_protocol_entry>(r));
     },
     [](void* r) {
         return sim_get_custom_protocol(SIM_CUSTOM_PROTOCOLS - 1, As<custom_protocol_entry>(r));
     },
     0, 0},
    {"custom protocol table", SIM_KEPT_CUSTOM_PROTOCOL, 3,
     [](const void* r) {
         // The call replaces the complete table. The other entries are sent as their seeds, so
         // entry 2, the neighbour the test looks at, must still hold its seed.
         std::vector<uint8_t> table;
         for (int i = 0; i < SIM_CUSTOM_PROTOCOLS; ++i) {
             const std::vector<uint8_t> seed = Seed(SIM_KEPT_CUSTOM_PROTOCOL, i);
             table.insert(table.end(), seed.begin(), seed.end());
         }
         std::memcpy(&table[3 * sizeof(custom_protocol_entry)], r, sizeof(custom_protocol_entry));
         return sim_set_custom_protocols(table.data());
     },
     [](void* r) { return sim_get_custom_protocol(3, As<custom_protocol_entry>(r)); }, 0, 0},
    {"hot spare", SIM_KEPT_HOT_SPARE, 0,
     [](const void* r) { return sim_set_hot_spare(As<hot_spare_record>(r)); },
     sim_get_hot_spare_mode, 0, 0},
    {"work mode", SIM_KEPT_WORK_MODE, 0,
     [](const void* r) { return sim_set_work_mode(As<sim_kept_work_mode>(r)->mode); }, nullptr, 0,
     0},
    // The live view and the system pages.
    {"live view", SIM_KEPT_PREVIEW, SIM_OUTPUT_HDMI - 1,
     [](const void* r) {
         // The set call takes the configuration inside the same wrapper the get call answers with,
         // so the record is first placed in a zeroed one.
         preview_config_answer answer{};
         answer.config = *As<preview_output_config>(r);
         return sim_set_preview_config(0, SIM_OUTPUT_HDMI, &answer);
     },
     [](void* r) {
         return sim_get_preview_config(0, SIM_OUTPUT_HDMI, As<preview_config_answer>(r));
     },
     sizeof(preview_config_answer), offsetof(preview_config_answer, config)},
    {"event output", SIM_KEPT_EVENT_OUTPUT, 0,
     [](const void* r) { return sim_set_event_output(0, As<event_output_config>(r)); },
     [](void* r) { return sim_get_event_output(0, As<event_output_config>(r)); }, 0, 0},
    {"merged outputs", SIM_KEPT_MERGE, 0,
     [](const void* r) { return sim_set_merge_config(0, As<merge_config>(r)); },
     [](void* r) { return sim_get_merge_config(0, As<merge_config>(r)); }, 0, 0},
    {"display settings", SIM_KEPT_OUTPUT_CONFIG, 0,
     [](const void* r) { return sim_set_output_config(0, As<output_config>(r)); },
     [](void* r) { return sim_get_output_config(0, As<output_config>(r)); }, 0, 0},
    {"user", SIM_KEPT_USER, 5,
     [](const void* r) { return sim_set_user_record(5, As<user_record>(r)); },
     [](void* r) {
         // Users can only be read as a table in this row, so entry 5 is copied out to stand as the
         // reply. That happens on failure as well, to let the caller check that it was zeroed.
         user_record table[SIM_USER_COUNT];
         const int code = sim_get_user_table(0, table);
         *As<user_record>(r) = table[5];
         return code;
     },
     0, 0},
    {"device time", SIM_KEPT_DEVICE_TIME, 0, sim_set_device_time, sim_get_device_time, 0, 0},
    {"homologous outputs", SIM_KEPT_HOMOLOGOUS_OUTPUT, 0,
     [](const void* r) { return sim_set_homologous_output(*As<int32_t>(r)); },
     [](void* r) { return sim_get_homologous_output(As<int32_t>(r)); }, 0, 0},
    // The network pages.
    {"network", SIM_KEPT_NET_CONFIG, 0,
     [](const void* r) { return sim_set_net_config(As<net_config_record>(r)); },
     [](void* r) { return sim_get_net_config(As<net_config_record>(r)); }, 0, 0},
    {"NTP and DDNS", SIM_KEPT_NET_SERVICE, 0,
     [](const void* r) { return sim_set_net_service_config(As<net_service_record>(r)); },
     [](void* r) { return sim_get_net_service_config(As<net_service_record>(r)); }, 0, 0},
    {"UPnP", SIM_KEPT_UPNP, 0,
     [](const void* r) { return sim_set_upnp_config(As<upnp_config>(r)); }, sim_get_upnp_config,
     SIM_UPNP_RECORD_SIZE, SIM_UPNP_RECORD_SKIP},
    {"platform", SIM_KEPT_PLATFORM, 0,
     [](const void* r) { return sim_set_platform_config(As<platform_config>(r)); },
     [](void* r) { return sim_get_platform_config(As<platform_config>(r)); }, 0, 0},
    {"RS-232", SIM_KEPT_RS232, 0,
     [](const void* r) { return sim_set_rs232_config(As<rs232_config>(r)); },
     [](void* r) { return sim_get_rs232_config(As<rs232_config>(r)); }, 0, 0},
    {"WAN", SIM_KEPT_WAN, 0, [](const void* r) { return sim_set_wan_config(As<wan_config>(r)); },
     [](void* r) { return sim_get_wan_config(As<wan_config>(r)); }, 0, 0},
    {"Wi-Fi", SIM_KEPT_WIFI, 0,
     [](const void* r) { return sim_set_wifi_config(As<wifi_config>(r)); },
     [](void* r) { return sim_get_wifi_config(As<wifi_config>(r)); }, 0, 0},
};

// A record unlike the seed in every byte.
std::vector<uint8_t> Changed(int kind, int instance) {
    // No byte equals its own complement (0x01 becomes 0xfe), so losing a single byte in a set call
    // leaves a visible difference. The result makes no sense as settings; the calls in the table
    // must keep it unjudged.
    std::vector<uint8_t> record = Seed(kind, instance);
    for (uint8_t& b : record)
        b = static_cast<uint8_t>(~b);
    return record;
}

// An empty range counts as zero, which covers records that begin at byte 0 of the reply or end
// where it ends.
bool AllZero(const uint8_t* bytes, size_t size) {
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

TEST_F(KeptRecordsTest, EveryRecordReadsBackWhatItsWriteLeft) {
    std::set<int> covered;
    for (const RoundTrip& t : kRoundTrips) {
        SCOPED_TRACE(t.calls);
        // Restores the seeds before each row. Without it, rows that share a kind would find each
        // other's changes, and the neighbour check could fail.
        sim_keep_records(1);
        covered.insert(t.kind);
        const std::vector<uint8_t> changed = Changed(t.kind, t.instance);
        ASSERT_EQ(t.write(changed.data()), 0);
        // Checked before the read, so a failure here points to the set call and a later one to the
        // get call.
        EXPECT_TRUE(Holds(t.kind, t.instance, changed));
        // The neighbour keeps its seed: the call reached its own instance.
        const int other = t.instance > 0 ? t.instance - 1 : t.instance + 1;
        // The neighbour is the instance below, or 1 for instance 0. A kind with a single instance
        // has none: 1 is not below its count of 1, and the check is skipped.
        if (static_cast<uint32_t>(other) < sim_kept_info(t.kind)->instances) {
            EXPECT_TRUE(Holds(t.kind, other, Seed(t.kind, other)));
        }
        if (!t.read) continue;
        // A reply size of 0 stands for the size of the record. The 0xAB fill exposes bytes the get
        // call never wrote, since they would be neither the record nor zero.
        std::vector<uint8_t> reply(t.reply ? t.reply : changed.size(), 0xAB);
        ASSERT_EQ(t.read(reply.data()), 0);
        EXPECT_EQ(std::memcmp(reply.data() + t.at, changed.data(), changed.size()), 0);
        EXPECT_TRUE(AllZero(reply.data(), t.at));
        const size_t after = t.at + changed.size();
        // What remains is the reply size less at and the record size; when the record fills the
        // reply, nothing is left to check.
        EXPECT_TRUE(AllZero(reply.data() + after, reply.size() - after));
    }
    // Fails for a kind without a row in kRoundTrips, so a kind added to the enum cannot go
    // untested.
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind)
        EXPECT_TRUE(covered.count(kind)) << sim_kept_info(kind)->name << " has no calls here";
}

TEST(KeptAlarmPortsTest, PortCodesMapToTheirInstances) {
    const struct {
        int code;
        int instance;
    } kCases[] = {
        {0, 0},
        {SIM_KEPT_LOCAL_ALARM_PORTS - 1, SIM_KEPT_LOCAL_ALARM_PORTS - 1},
        {SIM_KEPT_LOCAL_ALARM_PORTS, -1},
        {256, SIM_KEPT_LOCAL_ALARM_PORTS},
        {kCameraPort, SIM_KEPT_LOCAL_ALARM_PORTS + SIM_KEPT_CAMERA_ALARM_PORTS + 3},
        {256 + SIM_KEPT_CAMERA_ALARM_PORTS, -1},
        {kLastCameraPort, SIM_KEPT_ALARM_PORTS - 1},
        {(SIM_KEPT_CHANNELS + 1) * 256, -1},
        {-1, -1},
    };
    // Local ports come first and map to themselves. A camera's port maps to
    // SIM_KEPT_LOCAL_ALARM_PORTS + (code / 256 - 1) * SIM_KEPT_CAMERA_ALARM_PORTS + code % 256, so
    // 256 is the first instance after the local ones. A port number too high for its camera gives
    // -1 and must not run on into the next camera's instances.
    for (const auto& c : kCases)
        EXPECT_EQ(sim_kept_alarm_port(c.code), c.instance) << c.code;
}

// A call that reaches part of a kept record, bytes [offset, offset + size):
// a write of them (given their new bytes), or a read (into part).
struct PartCall {
    const char* call;
    sim_kept_kind kind;
    int instance;
    // Counted in bytes from the start of the kept record, not of the part handed to the call.
    size_t offset;
    size_t size;
    // When this is null, the test takes the read branch and calls read instead, so a row has to
    // set one of the two.
    int (*write)(const uint8_t* part);
    int (*read)(uint8_t* part);
};

const PartCall kPartCalls[] = {
    {"motion trigger set", SIM_KEPT_MOTION, 6, offsetof(motion_record, triggers), sizeof(big_bit),
     nullptr,
     [](uint8_t* part) {
         // Channel 7 is instance 6. The answer is the trigger set alone, without the record around
         // it.
         return sim_get_motion_trigger_channels(7, reinterpret_cast<big_bit*>(part));
     }},
    {"UPnP external port", SIM_KEPT_UPNP, 0, offsetof(upnp_config, ports) + sizeof(uint32_t) + 2,
     sizeof(uint16_t),
     [](const uint8_t* part) {
         // The row's offset skips one four-byte entry and two bytes more: port type 2 is the
         // second entry, and its external port is the later half. The value is copied out because
         // part is a byte pointer with no promised alignment.
         uint16_t port = 0;
         std::memcpy(&port, part, sizeof port);
         return sim_set_upnp_port(2, port);
     },
     nullptr},
    {"administrator's MAC", SIM_KEPT_USER, 0, offsetof(user_record, mac), sizeof(user_record::mac),
     sim_set_admin_mac, nullptr},
};

TEST_F(KeptRecordsTest, CallsOnPartOfARecordReachOnlyThatPart) {
    for (const PartCall& c : kPartCalls) {
        SCOPED_TRACE(c.call);
        sim_keep_records(1);
        std::vector<uint8_t> record = Seed(c.kind, c.instance);
        if (c.write) {
            // Only the bytes of the part are inverted. The comparison then covers the whole
            // record, so a call that also changes a byte outside its part fails.
            for (size_t i = c.offset; i < c.offset + c.size; ++i)
                record[i] = static_cast<uint8_t>(~record[i]);
            ASSERT_EQ(c.write(record.data() + c.offset), 0);
            EXPECT_TRUE(Holds(c.kind, c.instance, record));
        } else {
            std::vector<uint8_t> part(c.size, 0xAB);
            ASSERT_EQ(c.read(part.data()), 0);
            // Nothing was written since the seeding, so the part must equal the seed's bytes at
            // that offset.
            EXPECT_EQ(std::memcmp(part.data(), record.data() + c.offset, c.size), 0);
        }
    }
}

TEST_F(KeptRecordsTest, RemovalsLeaveZeroedRecords) {
    const struct {
        const char* call;
        sim_kept_kind kind;
        int instance;
        int (*remove)();
    } kCases[] = {
        {"spare removed", SIM_KEPT_HOT_SPARE, 0, sim_remove_hot_spare},
        {"user removed", SIM_KEPT_USER, 9, [] { return sim_set_user_record(9, nullptr); }},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.remove(), 0) << c.call;
        // A removed record still exists for its instance and reads as zeros. A null pointer from
        // sim_kept_record would make Holds fail.
        const std::vector<uint8_t> zero(sim_kept_info(c.kind)->size, 0);
        EXPECT_TRUE(Holds(c.kind, c.instance, zero)) << c.call;
    }
}

// Numbers too large for their field must be refused and not cut down: 256 cut to 8 bits and 65536
// cut to 16 bits would both turn into 0, and 300 would become 44. Port type 5 and a negative share
// are refused as well.
TEST_F(KeptRecordsTest, AScalarNoFieldHoldsIsRefused) {
    const struct {
        const char* call;
        sim_kept_kind kind;
        int instance;
        int (*write)();
    } kCases[] = {
        {"storage mode", SIM_KEPT_STORAGE_MODE, 0, [] { return sim_set_storage_mode(256); }},
        {"draw-frame shares", SIM_KEPT_DRAWFRAME_RATIO, 0,
         [] { return sim_set_drawframe_ratio(50, -1); }},
        {"disk attributes", SIM_KEPT_DISK_ATTR, 2,
         [] { return sim_set_disk_attr(2, 0, 0, 65536); }},
        {"RAID task speed", SIM_KEPT_RAID_ADAPTER, 0,
         [] { return sim_raid_set_task_speed(0, 300); }},
        {"UPnP port", SIM_KEPT_UPNP, 0, [] { return sim_set_upnp_port(1, 65536); }},
        {"UPnP port type", SIM_KEPT_UPNP, 0, [] { return sim_set_upnp_port(5, 80); }},
        {"administrator's record", SIM_KEPT_USER, 0,
         [] {
             // An empty record, so the refusal comes from index 0 and not from the contents. The
             // administrator's MAC still has a call of its own, sim_set_admin_mac.
             const user_record record{};
             return sim_set_user_record(0, &record);
         }},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.write(), -1) << c.call;
        // The refusal must come before anything is stored, so the record still equals its seed.
        EXPECT_TRUE(Holds(c.kind, c.instance, Seed(c.kind, c.instance))) << c.call;
    }
}

TEST_F(KeptRecordsTest, EveryReadFailsZeroedWhileReadsFail) {
    sim_kept_fail_reads(1);
    for (const RoundTrip& t : kRoundTrips) {
        if (!t.read) continue;
        SCOPED_TRACE(t.calls);
        std::vector<uint8_t> reply(t.reply ? t.reply : sim_kept_info(t.kind)->size, 0xAB);
        EXPECT_EQ(t.read(reply.data()), -1);
        // The complete reply is checked, including the bytes around the record, so a failing read
        // may leave neither seed data nor the caller's 0xAB.
        EXPECT_TRUE(AllZero(reply.data(), reply.size()));
    }
    // Failed reads must not be counted as writes.
    EXPECT_EQ(sim_kept_write_count(), 0u);
}

TEST_F(KeptRecordsTest, SeedsAreNonZeroAndDifferPerKindAndInstance) {
    std::set<std::vector<uint8_t>> seen;
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind) {
        const sim_kept_record_info* info = sim_kept_info(kind);
        ASSERT_NE(info, nullptr);
        ASSERT_GT(info->size, 0u);
        // The first and the last instance. For a kind with one instance both are 0, and the set
        // holds it once.
        std::set<int> instances{0, static_cast<int>(info->instances) - 1};
        for (int instance : instances) {
            const uint8_t* kept = sim_kept_record(kind, instance);
            ASSERT_NE(kept, nullptr) << info->name;
            std::vector<uint8_t> seed(info->size);
            sim_kept_seed(kind, instance, seed.data());
            EXPECT_EQ(std::memcmp(kept, seed.data(), seed.size()), 0) << info->name;
            for (size_t i = 0; i < seed.size(); ++i) {
                // Because no seed byte is 0, a zeroed reply can never pass for a seeded record.
                ASSERT_NE(seed[i], 0) << info->name;
                ASSERT_EQ(seed[i], sim_kept_seed_byte(kind, instance, i)) << info->name;
            }
            // The first bytes tell kinds and instances apart.
            std::vector<uint8_t> head(seed.begin(),
                                      seed.begin() + std::min<size_t>(8, seed.size()));
            head.push_back(static_cast<uint8_t>(kind));
            EXPECT_TRUE(seen.insert(head).second);
        }
    }
    // Past the last kind, or past the last instance of a kind, the answer is null and not a
    // neighbouring record.
    EXPECT_EQ(sim_kept_record(SIM_KEPT_KIND_COUNT, 0), nullptr);
    EXPECT_EQ(sim_kept_record(SIM_KEPT_EMAIL, 1), nullptr);
}

TEST_F(KeptRecordsTest, ReadsAnswerWhatWritesLeft) {
    email_config read{};
    ASSERT_EQ(sim_get_email_config(&read), 0);
    std::vector<uint8_t> seed(sizeof read);
    sim_kept_seed(SIM_KEPT_EMAIL, 0, seed.data());
    EXPECT_EQ(std::memcmp(&read, seed.data(), sizeof read), 0);

    std::strcpy(read.server, "mail.example");
    ASSERT_EQ(sim_set_email_config(&read), 0);
    email_config again{};
    ASSERT_EQ(sim_get_email_config(&again), 0);
    EXPECT_STREQ(again.server, "mail.example");
    // Counts are kept per kind and instance. The reads are the one that fetched the seed and the
    // one after the write.
    EXPECT_EQ(sim_kept_writes(SIM_KEPT_EMAIL, 0), 1u);
    EXPECT_EQ(sim_kept_reads(SIM_KEPT_EMAIL, 0), 2u);

    // Per instance: the second FTP server keeps its own.
    ftp_config second{};
    ASSERT_EQ(sim_get_ftp_config(1, &second), 0);
    second.port = 2121;
    ASSERT_EQ(sim_set_ftp_config(1, &second), 0);
    ftp_config first{};
    ASSERT_EQ(sim_get_ftp_config(0, &first), 0);
    // Server 0 still answers with its seed, because the port was written to server 1 alone.
    EXPECT_NE(first.port, 2121);
}

TEST_F(KeptRecordsTest, FailingReadsAndWritesKeepNothing) {
    sim_kept_fail_reads(1);
    snmp_config read;
    std::memset(&read, 0xAB, sizeof read);
    EXPECT_EQ(sim_get_snmp_config(&read), -1);
    // The buffer was filled with 0xAB, so a 0 here shows that the failing call cleared it.
    EXPECT_EQ(read.read_community[0], 0);
    sim_kept_fail_reads(0);

    sim_kept_fail_writes(1);
    snmp_config written{};
    EXPECT_EQ(sim_set_snmp_config(&written), -1);
    std::vector<uint8_t> seed(sizeof written);
    sim_kept_seed(SIM_KEPT_SNMP, 0, seed.data());
    // The refused write carried zeros, and the record must still equal its seed.
    EXPECT_EQ(std::memcmp(sim_kept_record(SIM_KEPT_SNMP, 0), seed.data(), seed.size()), 0);
    // A refused write still counts: the counter tells how many set calls were made, not how many
    // were kept.
    EXPECT_EQ(sim_kept_write_count(), 1u);
}

TEST_F(KeptRecordsTest, KeepingAnewStartsOver) {
    snmp_config written{};
    ASSERT_EQ(sim_set_snmp_config(&written), 0);
    // Both failure switches are turned on so that the restart has something to clear. The two
    // calls at the end return 0 only if it did.
    sim_kept_fail_reads(1);
    sim_kept_fail_writes(1);
    sim_keep_records(1);
    EXPECT_TRUE(Holds(SIM_KEPT_SNMP, 0, Seed(SIM_KEPT_SNMP, 0)));
    EXPECT_EQ(sim_kept_write_count(), 0u);
    EXPECT_EQ(sim_kept_writes(SIM_KEPT_SNMP, 0), 0u);
    snmp_config read{};
    EXPECT_EQ(sim_get_snmp_config(&read), 0);
    EXPECT_EQ(sim_set_snmp_config(&read), 0);
}

TEST(KeptRecordsOffTest, WhatWasKeptLeavesTheRecordersOwnStateAlone) {
    // Taken before keeping starts, because the 0x5A record written below covers the language id
    // too.
    const int32_t language = sim_get_language_id();
    output_config before{};
    sim_get_output_config(0, &before);
    sim_keep_records(1);
    user_record user{};
    std::strcpy(user.name, "kept");
    ASSERT_EQ(sim_set_user_record(4, &user), 0);
    output_config config{};
    std::memset(&config, 0x5A, sizeof config);
    ASSERT_EQ(sim_set_output_config(0, &config), 0);
    sim_keep_records(0);

    user_record table[SIM_USER_COUNT];
    sim_get_user_table(0, table);
    // User 4 was named only in the kept record; the recorder's own table shows an empty name once
    // keeping stops.
    EXPECT_EQ(table[4].name[0], 0);
    EXPECT_EQ(sim_get_language_id(), language);
    output_config now{};
    sim_get_output_config(0, &now);
    // Kept writes must live apart from the recorder's own settings. If sim_set_output_config also
    // changed those while keeping, 0x5A bytes would show up here.
    EXPECT_EQ(std::memcmp(&now, &before, sizeof now), 0);
}

// The requests that name a channel answer as those that did not, with
// their record's bytes.
TEST(KeptRecordsOffTest, ChannelRequestsAnswerAsTheRequestsTheyReplace) {
    const struct {
        const char* call;
        size_t size;
        int (*by_channel)(void* record);
        int (*without)(void* record);
    } kCases[] = {
        {"compression set", SIM_COMPRESSION_SET_SIZE,
         [](void* r) { return sim_get_compression(3, r); }, sim_get_record_status},
        {"holiday schedule", SIM_SCHEDULE_PARAM_SIZE,
         [](void* r) { return sim_set_holiday_schedule(3, r); }, sim_get_schedule_param},
        {"IP camera", SIM_IPC_CONFIG_SIZE,
         [](void* r) {
             // Preset to a value other than 0, so a call that never writes its code is caught. The
             // -2 then differs from the answer of a call that did write it.
             int32_t code = 7;
             const int answer = sim_get_ipc_channel_config(3, r, &code);
             return code == 0 ? answer : -2;
         },
         [](void* r) {
             int32_t code = 7;
             const int answer = sim_get_ipc_config(r, &code);
             return code == 0 ? answer : -2;
         }},
        {"smart detection face kind", SIM_EVENT_CFG_KIND1_SIZE,
         [](void* r) { return sim_get_vca_config(3, 1, r); }, sim_get_event_cfg_kind1},
        {"tamper holiday row", sizeof(holiday_arming_day),
         [](void* r) { return sim_set_tamper_holiday(3, As<holiday_arming_day>(r)); },
         [](void* r) { return sim_set_tamper_settings(3, r); }},
    };
    for (const auto& c : kCases) {
        // Both buffers start out alike, so a byte neither call writes compares equal, and one that
        // only a single call writes gives a difference.
        std::vector<uint8_t> mine(c.size, 0xAB), theirs(c.size, 0xAB);
        EXPECT_EQ(c.by_channel(mine.data()), c.without(theirs.data())) << c.call;
        EXPECT_EQ(mine, theirs) << c.call;
        // Null is passed to both as well, so the two requests have to agree on their answer to a
        // missing buffer.
        EXPECT_EQ(c.by_channel(nullptr), c.without(nullptr)) << c.call;
    }
}

TEST(KeptRecordsOffTest, StubsAnswerAsTheSimulatedRecorder) {
    ASSERT_EQ(sim_keeping_records(), 0);
    email_config read{};
    EXPECT_EQ(sim_get_email_config(&read), 0);
    EXPECT_EQ(read.server[0], 0);
    // With keeping off, the get call succeeds with an empty record and the set call is refused,
    // the opposite of a kept write.
    EXPECT_EQ(sim_set_email_config(&read), -1);
    size_t size = 1;
    EXPECT_EQ(sim_kept_store(&size), nullptr);
    // The size is reset along with the null answer, so a caller that looks only at the size finds
    // nothing to read.
    EXPECT_EQ(size, 0u);
}

} // namespace
