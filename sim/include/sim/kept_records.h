/* A recorder that keeps what it is written: the simulated recorder in its
 * keeping mode, for tests that prove what the pages write. Off (the default),
 * every stub answers as the sections of the other headers say. On, the reads
 * and writes of every settings record below reach one store instead: each
 * record starts as its seed, a distinct non-zero pattern per record and
 * instance (channel, port, server, output...), reads answer 0 with what the
 * store holds and writes replace it whole (a write of one field, where its
 * line says so, that field), so a page that writes what it did not read, or
 * writes zeros over what it never showed, leaves a difference behind. Reads,
 * or writes, may be made to fail (-1, nothing kept).
 *
 * The table: one line per record the pages read and write, or only write,
 * beside the records it seeds: its name, its size and how many instances
 * the recorder has of it. A record's stubs name its line; a new record gets
 * a line here and its stubs the two calls of sim/kept_store.h. */
#ifndef SIM_KEPT_RECORDS_H
#define SIM_KEPT_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "sim/device.h"
#include "sim/maintenance.h"
#include "sim/netservices.h"
#include "sim/network.h"
#include "sim/platform.h"
#include "sim/preview.h"
#include "sim/raid.h"
#include "sim/wireless.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Instances of a per-channel record: channels 1..SIM_KEPT_CHANNELS
 * (instance channel - 1); of an IP camera's, IP channels 1..64 the same way. */
#define SIM_KEPT_CHANNELS 64

/* Alarm ports by port code: the recorder's own ports 0..15, then ports
 * 0..7 of the cameras at IP channel positions 0..63 (sim_kept_alarm_port). */
#define SIM_KEPT_LOCAL_ALARM_PORTS 16
#define SIM_KEPT_CAMERA_ALARM_PORTS 8
#define SIM_KEPT_ALARM_PORTS                                                                       \
    (SIM_KEPT_LOCAL_ALARM_PORTS + SIM_KEPT_CHANNELS * SIM_KEPT_CAMERA_ALARM_PORTS)

/* A channel's quota of each kind (SIM_QUOTA_KIND_...): instance
 * (channel - 1) * SIM_KEPT_QUOTA_KINDS + kind. Disk groups 1..16: group - 1;
 * disks by id (the disk list's first x 2 + second). */
#define SIM_KEPT_QUOTA_KINDS 2
#define SIM_KEPT_QUOTAS (SIM_KEPT_CHANNELS * SIM_KEPT_QUOTA_KINDS)
#define SIM_KEPT_DISK_GROUPS 16

/* The live view of output values 1..SIM_KEPT_OUTPUTS (SIM_OUTPUT_...):
 * instance output - 1. */
#define SIM_KEPT_OUTPUTS 16

/* What the writes that take scalars keep, in the widths their reads answer
 * them (a value wider than its field is refused). */
typedef struct sim_kept_storage_mode {
    uint8_t mode; /* storage_mode_record's */
} sim_kept_storage_mode;
typedef struct sim_kept_drawframe_ratio {
    uint8_t record_ratio; /* drawframe_ratio_record's */
    uint8_t picture_ratio;
} sim_kept_drawframe_ratio;
/* A disk's flags and group as the disk list's record holds them; no read
 * answers them (the simulated recorder lists no disk). */
typedef struct sim_kept_disk_attr {
    uint16_t read_only;
    uint16_t redundancy;
    uint16_t group;
} sim_kept_disk_attr;
typedef struct sim_kept_raid_adapter {
    uint8_t auto_rebuild; /* raid_adapter_info's */
    uint8_t speed;
} sim_kept_raid_adapter;
/* The working mode a recorder was switched to; no read answers it. */
typedef struct sim_kept_work_mode {
    int32_t mode;
} sim_kept_work_mode;

/* X(name, size, instances), each line after the calls that reach it (a
 * record read with a head keeps the record alone, the head reads zero). */
#define SIM_KEPT_RECORD_TABLE(X)                                                                   \
    /* sim_get_channel_config; sim_set_image_settings, sim_set_osd_settings,                       \
     * sim_set_tamper_settings and sim_set_privacy_settings (whole records) */                     \
    X(CHANNEL_CONFIG, sizeof(channel_config), SIM_KEPT_CHANNELS)                                   \
    /* sim_get_tamper_schedule_row, sim_set_tamper_holiday */                                      \
    X(TAMPER_HOLIDAY, sizeof(holiday_arming_day), SIM_KEPT_CHANNELS)                               \
    /* sim_get_video_diagnosis, sim_set_video_diagnosis */                                         \
    X(VIDEO_DIAGNOSIS, sizeof(video_diagnosis_record), SIM_KEPT_CHANNELS)                          \
    /* sim_get_ptz_serial_config, sim_set_ptz_serial_config */                                     \
    X(PTZ_SERIAL, sizeof(ptz_serial_config), SIM_KEPT_CHANNELS)                                    \
    /* sim_get_ipc_channel_config (status code 0), sim_set_ipc_config */                           \
    X(IPC_CONFIG, SIM_IPC_CONFIG_SIZE, SIM_KEPT_CHANNELS)                                          \
    /* sim_set_analog_enable: an analog channel's switch as written, no read answers it */         \
    X(ANALOG_ENABLE, sizeof(int32_t), SIM_KEPT_CHANNELS)                                           \
    /* sim_get_videoloss_config, sim_set_videoloss_config */                                       \
    X(VIDEOLOSS, sizeof(videoloss_record), SIM_KEPT_CHANNELS)                                      \
    /* sim_get_videoloss_holiday, sim_set_videoloss_holiday */                                     \
    X(VIDEOLOSS_HOLIDAY, sizeof(holiday_arming_day), SIM_KEPT_CHANNELS)                            \
    /* sim_get_motion_config (the record at 16 of its reply), its trigger set                      \
     * sim_get_motion_trigger_channels; sim_set_motion_config, sim_set_motion_capture */           \
    X(MOTION, sizeof(motion_record), SIM_KEPT_CHANNELS)                                            \
    /* sim_get_motion_holiday, sim_set_motion_holiday */                                           \
    X(MOTION_HOLIDAY, sizeof(holiday_arming_day), SIM_KEPT_CHANNELS)                               \
    /* sim_get_vca_config, sim_set_vca_config: a line per kind 1..16, in order */                  \
    X(VCA_FACE, SIM_VCA_FACE_RECORD_SIZE, SIM_KEPT_CHANNELS)                                       \
    X(VCA_PLATE, SIM_VCA_PLATE_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_LINE, SIM_VCA_LINE_RECORD_SIZE, SIM_KEPT_CHANNELS)                                       \
    X(VCA_INTRUSION, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                \
    X(VCA_ENTER, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                    \
    X(VCA_EXIT, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_LOITER, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                   \
    X(VCA_ASSEMBLE, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                 \
    X(VCA_MOVE, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_PARK, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_LEFT, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_TAKE, SIM_VCA_REGION_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_AUDIO, SIM_VCA_AUDIO_RECORD_SIZE, SIM_KEPT_CHANNELS)                                     \
    X(VCA_DEFOCUS, SIM_VCA_FACE_RECORD_SIZE, SIM_KEPT_CHANNELS)                                    \
    X(VCA_SCENE_CHANGE, SIM_VCA_FACE_RECORD_SIZE, SIM_KEPT_CHANNELS)                               \
    X(VCA_PIR, SIM_VCA_PIR_RECORD_SIZE, SIM_KEPT_CHANNELS)                                         \
    /* sim_set_face_recognition: the switch as written, no read answers it */                      \
    X(FACE_RECOGNITION, sizeof(int32_t), SIM_KEPT_CHANNELS)                                        \
    /* sim_get_exception_config, sim_set_exception_config */                                       \
    X(EXCEPTION, SIM_EXCEPTION_CONFIG_SIZE, 1)                                                     \
    /* sim_get_event_hint, sim_set_event_hint */                                                   \
    X(EVENT_HINT, SIM_EVENT_HINT_SIZE, 1)                                                          \
    /* sim_get_alarm_in_config, sim_set_alarm_in_config: per port */                               \
    X(ALARM_IN, SIM_ALARM_IN_CONFIG_SIZE, SIM_KEPT_ALARM_PORTS)                                    \
    /* sim_get_alarm_in_holiday, sim_set_alarm_in_holiday */                                       \
    X(ALARM_IN_HOLIDAY, SIM_ALARM_HOLIDAY_SIZE, SIM_KEPT_ALARM_PORTS)                              \
    /* sim_get_alarm_out_config, sim_set_alarm_out_config */                                       \
    X(ALARM_OUT, SIM_ALARM_OUT_CONFIG_SIZE, SIM_KEPT_ALARM_PORTS)                                  \
    /* sim_get_compression, the sub-stream's sim_get_sub_compression; sim_set_compression */       \
    X(COMPRESSION, SIM_COMPRESSION_SET_SIZE, SIM_KEPT_CHANNELS)                                    \
    /* sim_get_record_params; sim_set_compression, with the compression set */                     \
    X(RECORD_PARAMS, SIM_RECORD_PARAMS_SIZE - SIM_RECORD_PARAMS_AT, SIM_KEPT_CHANNELS)             \
    /* sim_get_snapshot_params, sim_set_snapshot_params */                                         \
    X(SNAPSHOT, SIM_SNAPSHOT_SETTINGS_SIZE, SIM_KEPT_CHANNELS)                                     \
    /* sim_get_overwrite_config, sim_set_overwrite_config */                                       \
    X(OVERWRITE, SIM_OVERWRITE_CONFIG_SIZE, 1)                                                     \
    /* sim_get_audio_record, sim_set_audio_record */                                               \
    X(AUDIO_RECORD, SIM_AUDIO_RECORD_SIZE, 1)                                                      \
    /* sim_get_stream_encryption, sim_set_stream_encryption */                                     \
    X(STREAM_ENCRYPTION, SIM_STREAM_ENCRYPTION_RECORD_SIZE, 1)                                     \
    /* sim_get_week_schedule, sim_set_week_schedule */                                             \
    X(WEEK_SCHEDULE, SIM_WEEK_SCHEDULE_SIZE, SIM_KEPT_CHANNELS)                                    \
    /* sim_get_holiday_schedule, sim_set_holiday_schedule */                                       \
    X(HOLIDAY_SCHEDULE, SIM_SCHEDULE_PARAM_SIZE, SIM_KEPT_CHANNELS)                                \
    /* sim_get_capture_schedule, sim_set_capture_schedule */                                       \
    X(CAPTURE_SCHEDULE, SIM_CAPTURE_SCHEDULE_SIZE, SIM_KEPT_CHANNELS)                              \
    /* sim_get_default_holidays, sim_set_holidays: the list's SIM_HOLIDAY_COUNT rows */            \
    X(HOLIDAYS, sizeof(holiday_entry) * SIM_HOLIDAY_COUNT, 1)                                      \
    /* sim_get_storage_mode (its mode), sim_set_storage_mode */                                    \
    X(STORAGE_MODE, sizeof(sim_kept_storage_mode), 1)                                              \
    /* sim_get_channel_quota (the entry, then zeros), sim_set_channel_quota */                     \
    X(CHANNEL_QUOTA, sizeof(channel_quota_entry), SIM_KEPT_QUOTAS)                                 \
    /* sim_get_disk_group_set, sim_set_disk_group_set */                                           \
    X(DISK_GROUP_SET, sizeof(big_bit), SIM_KEPT_DISK_GROUPS)                                       \
    /* sim_get_drawframe_ratio (its two shares), sim_set_drawframe_ratio */                        \
    X(DRAWFRAME_RATIO, sizeof(sim_kept_drawframe_ratio), 1)                                        \
    /* sim_set_disk_attr: per disk id */                                                           \
    X(DISK_ATTR, sizeof(sim_kept_disk_attr), SIM_DISK_MAX)                                         \
    /* sim_get_esata_usage, sim_set_esata_usage */                                                 \
    X(ESATA_USAGE, sizeof(esata_usage_record), 1)                                                  \
    /* sim_get_raid_adapter_info (its two settings, the rest zero);                                \
     * sim_raid_set_auto_rebuild and sim_raid_set_task_speed, a field each */                      \
    X(RAID_ADAPTER, sizeof(sim_kept_raid_adapter), 1)                                              \
    /* sim_get_net_config, sim_set_net_config: the interfaces, ports and PPPoE */                  \
    X(NET_CONFIG, sizeof(net_config_record), 1)                                                    \
    /* sim_get_net_service_config, sim_set_net_service_config: NTP and DDNS */                     \
    X(NET_SERVICE, sizeof(net_service_record), 1)                                                  \
    /* sim_get_upnp_config (the record at SIM_UPNP_RECORD_SKIP), sim_set_upnp_config;              \
     * sim_set_upnp_port writes its type's external port (its word's upper half) */                \
    X(UPNP, sizeof(upnp_config), 1)                                                                \
    /* sim_get_platform_config, sim_set_platform_config */                                         \
    X(PLATFORM, sizeof(platform_config), 1)                                                        \
    /* sim_get_rs232_config, sim_set_rs232_config */                                               \
    X(RS232, sizeof(rs232_config), 1)                                                              \
    /* sim_get_wan_config, sim_set_wan_config */                                                   \
    X(WAN, sizeof(wan_config), 1)                                                                  \
    /* sim_get_wifi_config, sim_set_wifi_config */                                                 \
    X(WIFI, sizeof(wifi_config), 1)                                                                \
    /* sim_get_email_config, sim_set_email_config */                                               \
    X(EMAIL, sizeof(email_config), 1)                                                              \
    /* sim_get_ftp_config, sim_set_ftp_config: per server */                                       \
    X(FTP, sizeof(ftp_config), SIM_FTP_SERVERS)                                                    \
    /* sim_get_snmp_config, sim_set_snmp_config */                                                 \
    X(SNMP, sizeof(snmp_config), 1)                                                                \
    /* sim_get_sip_config, sim_set_sip_config */                                                   \
    X(SIP, sizeof(sip_config), 1)                                                                  \
    /* sim_get_custom_protocol, sim_set_custom_protocol: per entry; sim_set_custom_protocols       \
     * writes every entry */                                                                       \
    X(CUSTOM_PROTOCOL, sizeof(custom_protocol_entry), SIM_CUSTOM_PROTOCOLS)                        \
    /* sim_get_hot_spare_mode, sim_set_hot_spare; sim_remove_hot_spare writes it all zero */       \
    X(HOT_SPARE, sizeof(hot_spare_record), 1)                                                      \
    /* sim_set_work_mode */                                                                        \
    X(WORK_MODE, sizeof(sim_kept_work_mode), 1)                                                    \
    /* sim_get_preview_config (the record at 8 of its answer), sim_set_preview_config */           \
    X(PREVIEW, sizeof(preview_output_config), SIM_KEPT_OUTPUTS)                                    \
    /* sim_get_event_output, sim_set_event_output */                                               \
    X(EVENT_OUTPUT, sizeof(event_output_config), 1)                                                \
    /* sim_get_merge_config, sim_set_merge_config */                                               \
    X(MERGE, sizeof(merge_config), 1)                                                              \
    /* sim_get_output_config, sim_set_output_config: the whole record (the language id             \
     * of sim_get_language_id is not the store's) */                                               \
    X(OUTPUT_CONFIG, sizeof(output_config), 1)                                                     \
    /* sim_get_user_table (every slot), sim_set_user_record (slots 1..31, null: all zero);         \
     * sim_set_admin_mac writes slot 0's MAC; sim_check_user_password checks the hashes */         \
    X(USER, sizeof(user_record), SIM_USER_COUNT)                                                   \
    /* sim_get_device_time, sim_set_device_time */                                                 \
    X(DEVICE_TIME, SIM_DEVICE_TIME_SIZE, 1)                                                        \
    /* sim_get_homologous_output, sim_set_homologous_output */                                     \
    X(HOMOLOGOUS_OUTPUT, sizeof(int32_t), 1)

/* The secrets each kind's records hold (passwords, keys, community
 * strings), in every instance: X(name, offset, size). */
#define SIM_KEPT_FIELD_SIZE(type, field) sizeof(((type*)0)->field)
#define SIM_KEPT_DDNS_PASSWORD(type)                                                               \
    (offsetof(net_service_record, ddns) + (type) * sizeof(ddns_settings) +                         \
     offsetof(ddns_settings, password))
#define SIM_KEPT_SECRET_TABLE(X)                                                                   \
    X(IPC_CONFIG, SIM_IPC_PASSWORD_OFFSET, SIM_IPC_PASSWORD_SIZE)                                  \
    X(STREAM_ENCRYPTION, SIM_STREAM_ENCRYPTION_KEY_OFFSET, SIM_STREAM_ENCRYPTION_KEY_SIZE)         \
    X(NET_CONFIG, offsetof(net_config_record, pppoe_password),                                     \
      SIM_KEPT_FIELD_SIZE(net_config_record, pppoe_password))                                      \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(0), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(1), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(2), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(3), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(4), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(5), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(6), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(7), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(8), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(NET_SERVICE, SIM_KEPT_DDNS_PASSWORD(9), SIM_KEPT_FIELD_SIZE(ddns_settings, password))        \
    X(PLATFORM, offsetof(platform_config, password),                                               \
      SIM_KEPT_FIELD_SIZE(platform_config, password))                                              \
    X(WAN, offsetof(wan_config, password), SIM_KEPT_FIELD_SIZE(wan_config, password))              \
    X(WIFI, offsetof(wifi_config, key), SIM_KEPT_FIELD_SIZE(wifi_config, key))                     \
    X(EMAIL, offsetof(email_config, password), SIM_KEPT_FIELD_SIZE(email_config, password))        \
    X(FTP, offsetof(ftp_config, password), SIM_KEPT_FIELD_SIZE(ftp_config, password))              \
    X(SNMP, offsetof(snmp_config, read_community),                                                 \
      SIM_KEPT_FIELD_SIZE(snmp_config, read_community))                                            \
    X(SNMP, offsetof(snmp_config, write_community),                                                \
      SIM_KEPT_FIELD_SIZE(snmp_config, write_community))                                           \
    X(SIP, offsetof(sip_config, password), SIM_KEPT_FIELD_SIZE(sip_config, password))              \
    X(HOT_SPARE, offsetof(hot_spare_record, password),                                             \
      SIM_KEPT_FIELD_SIZE(hot_spare_record, password))                                             \
    X(USER, offsetof(user_record, password), SIM_KEPT_FIELD_SIZE(user_record, password))

typedef enum sim_kept_kind {
#define SIM_KEPT_ENUM(name, size, instances) SIM_KEPT_##name,
    SIM_KEPT_RECORD_TABLE(SIM_KEPT_ENUM)
#undef SIM_KEPT_ENUM
        SIM_KEPT_KIND_COUNT
} sim_kept_kind;

typedef struct sim_kept_record_info {
    const char* name; /* "CHANNEL_CONFIG" */
    uint32_t size;
    uint32_t instances;
} sim_kept_record_info;

/* The table's line of kind; null for another kind. */
const sim_kept_record_info* sim_kept_info(int kind);
/* The instance of an alarm port's records; -1 for a code outside them. */
int sim_kept_alarm_port(int port_code);

/* On: every record of the table is seeded and kept from now on (on again:
 * seeded anew, counts and failures cleared); off: the store is wiped and
 * freed, and the stubs answer as before. */
void sim_keep_records(int on);
int sim_keeping_records(void);
/* While set, every kept read answers -1 with a zeroed record (every kept
 * write -1, nothing kept). */
void sim_kept_fail_reads(int fail);
void sim_kept_fail_writes(int fail);

/* Byte i of the seed of instance (0-based) of kind. Never 0. */
uint8_t sim_kept_seed_byte(int kind, int instance, size_t i);
/* The seed of instance of kind into out (its size bytes). */
void sim_kept_seed(int kind, int instance, void* out);
/* The kept bytes of instance of kind; null when not keeping or out of
 * range. A test may change them (a record the recorder holds). */
uint8_t* sim_kept_record(int kind, int instance);
/* Writes and reads that reached instance of kind (failed ones too), since
 * keeping began. */
uint32_t sim_kept_writes(int kind, int instance);
uint32_t sim_kept_reads(int kind, int instance);
/* Every write that reached the store since keeping began, all kinds. */
uint32_t sim_kept_write_count(void);
/* The store's block (memory scans of a test leave it out); null when not
 * keeping. */
const void* sim_kept_store(size_t* size);

#ifdef __cplusplus
}
#endif

#endif
