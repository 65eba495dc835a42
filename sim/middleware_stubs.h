/* Stubs of the recorder's device middleware. They keep its calling convention
 * (a request, an answer record owned by the caller, an integer result) but hold
 * no device: most build an empty answer, copy it into the caller's record and
 * report failure, so that pages take their failure paths; a few answer zeroed
 * data with success. Unless a line says otherwise, a null answer pointer
 * returns -1 at once and nothing is written. Nothing given to a stub survives
 * the call. */
#ifndef SIM_MIDDLEWARE_STUBS_H
#define SIM_MIDDLEWARE_STUBS_H

#include "base/big_bit.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Sizes of the answers, as the pages read them. */
#define SIM_EVENT_RESULT_INFO_SIZE 96
#define SIM_FILE_LOCK_INFO_SIZE 96
#define SIM_IPC_CONFIG_SIZE 568
#define SIM_STREAM_INFO_SIZE 96
#define SIM_IPC_MANAGE_PORT_SIZE 72
#define SIM_EVENT_CFG_KIND1_SIZE 1232
#define SIM_EVENT_CFG_KIND16_SIZE 32
#define SIM_RESULT_ITEM_SIZE 176
#define SIM_DISK_DETECT_RESULT_SIZE 16024
#define SIM_VD_SELECT_INFO_SIZE 52
#define SIM_SUB_PICTURE_SIZE 52
#define SIM_LOG_RECORD_SIZE 4468
#define SIM_LOG_QUERY_SIZE 1192
#define SIM_QRCODE_MAP_SIZE 8192
#define SIM_PLATE_TYPE_LIST_SIZE 20480
#define SIM_SCHEDULE_PARAM_SIZE 68
#define SIM_PREVIEW_PANE_INFO_SIZE 518 /* 516 bytes of pane state and a 16-bit value */
#define SIM_HOT_SPARE_MODE_SIZE 84
#define SIM_CHANNEL_STATUS_SIZE 36
#define SIM_IPC_DEVICE_INFO_SIZE 88
#define SIM_PLAYBACK_PICTURE_SIZE 168960
#define SIM_PFS_ANSWER_MAX 496
#define SIM_PLATE_LIST_SIZE 6144
#define SIM_CUSTOM_PROTOCOL_SIZE 680
#define SIM_CUSTOM_PROTOCOL_COUNT 16
#define SIM_PLAY_TIME_INFO_SIZE 96
#define SIM_RECORD_STATUS_SIZE 64
#define SIM_CHANNEL_RECORD_TIME_SIZE 28
#define SIM_BSP_ABILITY_SIZE 60
#define SIM_MANUAL_STATUS_SIZE 16
#define SIM_DIR_PATH_MAX 128

/* ---- Zeroed answer, result -1. */
int sim_get_event_result_info(void* record, int result_number);
int sim_get_file_lock_info(void* record);
/* The record and the status code (0) are zeroed; a null code is skipped. */
int sim_get_ipc_config(void* record, int32_t* status_code);
int sim_get_stream_info(void* record);
int sim_get_ipc_state(int32_t* state);
int sim_get_ipc_manage_port(void* record);
int sim_get_event_cfg_kind1(void* record);
int sim_get_event_cfg_kind16(void* row);
/* The block is only tested for null, never written; *more_follows = 0 when given. */
int sim_play_get_segments(const void* block, int32_t* more_follows);
int sim_get_result_item(void* record);
/* The shielded-area result of disk (group, position): range count 0. */
int sim_get_disk_detect_result(int group, int position, void* result);
int sim_get_vd_select_info(void* record);
int sim_get_sub_picture(void* record);
/* answer: the 4,468-byte log record; query: the 1,192-byte log query. */
int sim_get_log_record_file(void* answer, const void* query);
/* The 8192-byte module map is zeroed and *size = 0; -1 also for a null size. */
int sim_get_qrcode(int32_t login, uint8_t* map, int32_t* size);
/* The 20,480-byte list is zeroed and *count = 0; -1 for any null pointer. */
int sim_get_plate_type_list(const void* login, void* list, int32_t* count);
int sim_get_record_flag(uint8_t* flag);
int sim_get_schedule_param(void* record);
int sim_get_preview_pane_info(void* record);
/* *count = 0 and *added = 0 (each when given). */
int sim_get_ipc_channel_count(const char* address, int32_t* count, uint64_t* added, int reserved1,
                              int reserved2);
int sim_get_hot_spare_mode(void* record);
int sim_get_channel_status(void* record);
int sim_get_ipc_device_info(void* record);

/* The middleware's picture fetch: each result pointer that is set receives 0;
 * the picture buffer, when the caller has allocated it, is zeroed. */
typedef struct playback_request {
    int32_t* answer_kind;
    int32_t* answer_status;
    int32_t* answer_size;
    uint8_t* picture; /* SIM_PLAYBACK_PICTURE_SIZE bytes, or null */
    int32_t user_handle;
    uint8_t type; /* 255 */
    int32_t channel;
    int32_t record_mode;
    int64_t start;
    int64_t end;
    int32_t extra;
} playback_request;
int sim_playback_request(int32_t reserved, playback_request* request);

/* ---- Requests refused, result -1. */
/* People counting: with every argument, min(length, 496) zero bytes are copied
 * into buffer and *bytes = 0; a null argument prints "exist null pointer!". */
int stor_read_pfs_info(const void* criteria, void* buffer, int32_t length, int32_t* bytes);
/* Heat map: *out_length = 0; a null argument prints "exist null pointer!". */
int stor_read_has_info(const void* criteria, void* buffer, int32_t length, int32_t* out_length);
int sim_import_plate_list(const void* context, const char* file_name, void* list);
int sim_export_plate_list(const void* context, const void* list);
/* The 16 x 680-byte custom-protocol table. */
int sim_set_custom_protocols(const void* table);
int sim_check_user_name(const char* name);

/* ---- Zeroed answer, result 0. */
/* The set of connected IP channels: empty. */
int sim_get_ip_channel_set(big_bit* out);
/* A 96-byte record, zero but for its ninth 32-bit word, -1 (no channel). */
int sim_get_play_time_info(void* record);
int sim_get_record_status(void* record);
int sim_get_bitrate_limits(int32_t* lower, int32_t* upper);
int sim_get_channel_record_time(void* record);
/* The channels under manual record (kind 1) or manual snapshot (kind 0), bit
 * channel-1: empty. */
int sim_get_manual_channel_set(int kind, big_bit* out);
/* The SIM_MANUAL_STATUS_SIZE-byte manual record (kind 1) or snapshot (kind 0)
 * status of a channel (1-based), zero: byte SIM_MANUAL_STATUS_TYPE_BYTE holds
 * the record type, SIM_RECORD_TYPE_MANUAL while the channel records manually. */
int sim_get_manual_status(int kind, int channel, void* record);
#define SIM_MANUAL_STATUS_TYPE_BYTE 3
#define SIM_RECORD_TYPE_MANUAL 6
/* The 60-byte board capability record, zero, when record is given; answers
 * 0, which is also the record's word at byte 52. Counted. */
int zaduv_get_bsp_ability(void* record);
/* 1: the device record's word 1 differs from 2, so regions can be chosen. */
int sim_get_ddns_field_flag(void);

/* ---- Fixed data. */
/* Every password rates level 1; returns 1. -1 for a null argument. */
int sim_get_password_level(const void* user, const char* password, int32_t* level);
/* The alarm inputs and outputs of the IP camera at an IP channel position:
 * the low byte of the IP channel count for both. 0; -1 for a null output. */
int sim_get_ipc_alarm_port_count(int position, uint8_t* inputs, uint8_t* outputs);
/* Writes every given value back unchanged. */
void sim_align_rect(uint16_t* x, uint16_t* y, uint16_t* width, uint16_t* height);

/* Picture search start over a 312-byte criteria record, display 1..4: -1 for
 * missing criteria or another display; otherwise clears searching_found_count
 * and answers 102 (no channel): the simulated device has none to search. */
int sim_search_pictures(const void* criteria, int reserved, int display);
/* The searching window's found count (owned by the search windows). */
extern int searching_found_count;

/* 1 when the network configuration has the bonded interface on (seams.cpp). */
int sim_net_bonding_on(void);

/* Stands for every middleware call whose effect the simulation drops. */
void sim_noop(void);

/* Where the recorder keeps its configuration. */
#define SIM_DEFAULT_DIR_PATH "/home/app/conf/"

/* The device's configuration directory, SIM_DEFAULT_DIR_PATH unless changed;
 * buffer holds SIM_DIR_PATH_MAX bytes. 0, or -1 for a null buffer. Counted. */
int zaduv_get_dir_path(char* buffer);
/* Points zaduv_get_dir_path elsewhere (tests); null restores the default.
 * 0, or -1 when dir does not fit. */
int sim_set_dir_path(const char* dir);

OV_END_DECLS

#endif
