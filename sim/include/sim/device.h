/* The simulated recorder as the application sees it: the one header of sim
 * that app/ may include. It holds the capability record and the hardware
 * description, the display settings record, the user table, the simulator's
 * own settings and the stubs of the device middleware. The rest of sim/ is
 * its own business. */
#ifndef SIM_DEVICE_H
#define SIM_DEVICE_H

#include "base/big_bit.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* ==== The capability record ====
 * The capability record of the simulated recorder model, its hardware
 * description and the capability tests the pages ask.
 *
 * The record is filled once by zaduv_get_dev_ability before the toolkit starts
 * and only read afterwards, through g_dev_ability. Byte offsets are those of
 * the recorder's middleware and are pinned where the record is defined; every
 * byte without a name is zero in the model. */

/* Device type of the simulated model. */
#define SIM_DEVICE_TYPE 0x4607

#pragma pack(push, 1)

typedef struct dev_ability {
    uint8_t valid; /* 0: written last, once every other field holds its value */
    uint16_t format_word;
    uint8_t format_flag;
    uint8_t reserved4[10];
    uint8_t hdmi_out;         /* 14 */
    uint8_t vga_out;          /* 15 */
    uint8_t cvbs_out;         /* 16: number of CVBS outputs */
    uint8_t aux_out_count;    /* 17 */
    uint8_t aux_vga_hdmi_out; /* 18 */
    uint8_t out_extra;        /* 19 */
    uint8_t ui_variant;       /* 20 */
    uint8_t reserved21[7];
    uint32_t setup28[2];
    uint32_t vga_modes;        /* 36: display-mode bits of output type 2 */
    uint32_t hdmi_modes;       /* 40: output type 1 */
    uint32_t vga2_modes;       /* 44: output type 5 */
    uint32_t hdmi2_modes;      /* 48: output type 4 */
    uint32_t display_features; /* 52 */
    uint8_t disk_slots;        /* 56 */
    uint8_t esata_ports;       /* 57 */
    uint16_t disk_word;        /* 58 */
    uint32_t setup60;
    uint32_t max_capacity_gb; /* 64 */
    uint32_t setup68;
    uint32_t setup72;
    uint32_t record_types; /* 76: bit n, record type n */
    uint32_t record_types_copy;
    uint32_t event_types; /* 84: bit n, event type 0x1001 + n */
    uint32_t reserved88;
    uint32_t schedule_types; /* 92 */
    uint8_t raid[72];        /* 96..167 */
    uint32_t features1;      /* 168 */
    uint32_t features1_ext;  /* 172 */
    uint8_t analog_channels; /* 176 */
    uint8_t voice_channels;  /* 177 */
    uint8_t reserved178;
    uint8_t flag179;
    uint8_t record_port_kind; /* 180 */
    uint8_t pad181[3];
    uint32_t setup184;
    uint32_t setup188;
    uint8_t reserved192[8];
    uint8_t nic_count; /* 200 */
    uint8_t reserved201;
    uint8_t nic_count2;
    uint8_t pad203;
    uint32_t setup204;
    uint16_t setup208;
    uint8_t wifi_flag; /* 210 */
    uint8_t reserved211[3];
    uint8_t band_mode_support; /* 214 */
    uint8_t reserved215;
    uint16_t band_modes[5][2];   /* 216..235 */
    uint32_t nic_speed_class[2]; /* 236, 240 */
    uint16_t ethernet_flags;     /* 244 */
    uint8_t pad246[2];
    uint32_t net_features;  /* 248 */
    uint32_t mtu_min;       /* 252 */
    uint32_t mtu_max;       /* 256 */
    uint8_t nic_work_modes; /* 260 */
    uint8_t pad261[3];
    uint32_t audio_channel_mask; /* 264: bit channel - 1 */
    uint16_t ptz_word;           /* 268 */
    uint8_t pad270[2];
    uint32_t wd1_flags; /* 272: bit 8 WD1 */
    uint32_t channel_table1[32];
    uint32_t channel_table2[32];
    uint32_t setup532;
    uint32_t channel_table3[32];
    uint32_t channel_table4[32];
    uint8_t setup792;
    uint8_t pad793;
    uint32_t setup794; /* unaligned in the middleware's record */
    uint8_t pad798[2];
    uint32_t setup800;
    uint32_t smart_rule_channels; /* 804 */
    uint32_t preview_splits;      /* 808: pane-count bits */
    uint32_t features3;           /* 812 */
    uint8_t reserved816[8];
    uint8_t gui_on; /* 824: number of GUI outputs */
    uint8_t pad825[3];
    uint32_t resolution_flags;      /* 828 */
    uint16_t playback_max_channels; /* 832 */
    uint16_t sync_play_max;         /* 834 */
    uint32_t setup836[2];
    uint32_t setup844[3]; /* the second (848) is the lowest smart-play speed */
    uint32_t reserved856;
    uint32_t setup860;
    uint32_t table_a[5][4]; /* 864 */
    uint32_t table_b[5][4]; /* 944 */
    uint32_t table_c[5][4]; /* 1024 */
    uint32_t setup1104;
    uint16_t setup1108[2];
    uint32_t rs232_baud_mask; /* 1112 */
    uint32_t ptz_baud_mask;   /* 1116 */
    uint32_t setup1120;
    uint8_t reserved1124[4];
    uint8_t alarm_inputs;  /* 1128 */
    uint8_t alarm_outputs; /* 1129 */
    uint8_t pad1130[2];
    uint32_t setup1132[2];
    uint8_t reserved1140[4];
    uint16_t ip_channels;      /* 1144 */
    uint16_t stream_protocols; /* 1146 */
    uint8_t ipc_features;      /* 1148 */
    uint8_t pad1149;
    uint16_t activation_word; /* 1150 */
    uint32_t setup1152;
    uint16_t setup1156[2];
    uint32_t reserved1160;
    uint32_t preview_key_flags;   /* 1164 */
    uint32_t preview_mouse_flags; /* 1168 */
    uint32_t power_flags;         /* 1172 */
    uint32_t netset_word;         /* 1176 */
    uint32_t zero_hdd_mode;       /* 1180 */
    uint8_t flag1184;             /* 1184 */
    uint8_t vca_flag;             /* 1185 */
    uint8_t reserved1186[10];
} dev_ability;

/* Bits of the feature word at byte 168 (features1). */
#define SIM_FEATURE_AUTO_FORMAT 0x8u /* disks format themselves */
#define SIM_FEATURE_DRAW_FRAME 0x40u /* draw-frame record mode */
#define SIM_FEATURE_PICTURES 0x80u   /* picture capture: snapshots, picture results */
#define SIM_FEATURE_DISK_MODE 0x200u /* disk mode and quota */
#define SIM_FEATURE_CLOUD 0x1000u
#define SIM_FEATURE_HOT_SPARE 0x8000u
#define SIM_FEATURE_PLATES 0x20000u /* plate recognition and its black and white lists */
/* Bits of the network feature word at byte 248 (net_features): the
 * picture-to-FTP linkage action; Wi-Fi and WAN (such a model has no
 * warning-sound output either: its audio linkage action is offered disabled
 * and its log has no voice-talk rows). */
#define SIM_NET_FEATURE_FTP_PICTURE 0x10u
#define SIM_NET_FEATURE_WIFI 0x4000u
/* Bit of the byte at 1148 (ipc_features): the add-camera row offers its
 * adding modes. */
#define SIM_IPC_FEATURE_ADD_MODES 0x8u
/* Bits of the word at byte 812 (features3). */
/* The recorder keeps a page's embedded video itself; without it the screens
 * that take the video over reset the record. */
#define SIM_FEATURE3_OWN_PAGE_VIDEO 0x8u
/* The tamper page edits its area over the live picture. */
#define SIM_FEATURE3_TAMPER_AREA 0x1u
#define SIM_FEATURE3_OUTPUT_MODE 0x100u
#define SIM_FEATURE3_RESOLUTION_CALLS 0x200u /* keeping a resolution takes further calls */
/* Bit of the int at byte 52 (display_features): one resolution serves both
 * main outputs. */
#define SIM_DISPLAY_ONE_RESOLUTION 0x1u
/* Bits of the word at byte 1172 (power_flags): POS and ATM text overlay,
 * and the recorder switches itself off. */
#define SIM_POWER_POS 0x4u
#define SIM_POWER_ATM 0x8u
#define SIM_POWER_SELF_OFF 0x40000u

/* The hardware description: a caller-owned record of which
 * zaduv_get_hard_devinfo fills only the block from byte 264; the bytes marked
 * "not written" keep what the caller left there. */
typedef struct hard_devinfo {
    uint8_t caller_part[264];
    uint8_t board_kind; /* 264 */
    uint8_t reserved265;
    uint8_t board_byte266;
    uint8_t output_count; /* 267 */
    uint8_t board_byte268;
    uint8_t pad269;       /* not written */
    uint16_t device_type; /* 270 */
    uint32_t hw_word;
    uint32_t version_words[5]; /* the third is the word at 284 */
    uint8_t version_block[8];
    uint32_t version_word304;
    uint16_t version_word308;
    uint8_t version_byte310;
    uint8_t pad311; /* not written */
    uint32_t hw_word2[2];
    uint16_t build_date[8];
    uint16_t version_words336[2];
    uint8_t pad340[2]; /* not written */
    uint16_t version_word342;
    uint8_t pad344[8]; /* not written */
    uint32_t sw_word[4];
    uint32_t trailing_word;
    uint16_t trailing_half;
} hard_devinfo;

#pragma pack(pop)

#define SIM_RAID_ABILITY_SIZE 72

/* The filled record; null until zaduv_get_dev_ability has run. */
extern const dev_ability* g_dev_ability;

/* Fills the record of the model (once), publishes it in g_dev_ability and
 * returns 0. Counted. */
int zaduv_get_dev_ability(void);
/* Fills the block of record from byte 264; 0, or -1 for a null record. Counted. */
int zaduv_get_hard_devinfo(hard_devinfo* record);

/* Device-type groups of the model set-up. */
int devtype_in_4600_group(uint16_t type);
int devtype_in_4680_group(uint16_t type);
int devtype_in_46a0_group(uint16_t type);
int devtype_in_4787_group(uint16_t type);
int devtype_in_44xx_group(uint16_t type);

/* Capability tests. Those with an out pointer answer -1 for a null pointer and
 * 0 otherwise; the verdict goes to *out. Before the record is filled every
 * capability reads as absent. */
int sim_is_record_type_supported(int* out, int type);
int sim_is_event_type_supported(int* out, int type);
int sim_is_schedule_type_supported(int* out, int type);
/* Copies the 72-byte RAID block. */
int sim_get_raid_ability(void* out);
/* 1 when network interface nic (0 or 1) allows speed and duplex type speed_type. */
int sim_is_nic_speed_supported(int speed_type, int nic);
/* 0; writes 1 to *out when the WD1 bit is set, else leaves *out. */
int sim_get_wd1_flag(int* out);
int sim_is_wd1_enabled_for_channel(int channel);
int sim_is_wd1_listed_for_channel(int channel);
/* 1 when the live view of display may be split into panes panes. */
int sim_is_preview_split_supported(int display, int panes);
/* Copies the GUI-output count. */
int sim_get_gui_flag(uint8_t* out);

/* ==== Live-view screen layout ====
 * What the video layer shows on a display's live view (display index 0..3):
 * a layout of panes whose first pane shows first_channel and each next pane
 * the next channel (a pane past the last channel is empty), and the focused
 * pane. A new recorder shows channel 1 alone. */
typedef struct preview_layout {
    int32_t panes;         /* 1, or a count sim_is_preview_split_supported allows */
    int32_t first_channel; /* 1-based */
    int32_t focus_pane;    /* 1..panes */
} preview_layout;
/* 0 and the display's layout; -1 for another display or a null pointer. */
int sim_get_preview_layout(int display, preview_layout* out);
/* Shows the layout with the focus on its first pane; -1 (nothing changes) for
 * another display, a pane count the display does not take or a first channel
 * outside the recorder's channels. */
int sim_set_preview_layout(int display, int panes, int first_channel);
/* -1 (nothing changes) for another display or a pane outside the layout. */
int sim_set_preview_focus(int display, int pane);
/* Every display back to a new recorder's layout. */
void sim_reset_preview_layouts(void);
/* 1 when both the HDMI and the VGA output exist. */
int sim_has_aux_output(void);

/* ==== Display settings ====
 * The device's display settings as the middleware gives and takes them, and
 * the one value a save changes: the language id. */

#define SIM_OUTPUT_CONFIG_SIZE 284

/* The resolutions each output offers: the display-mode lists. A resolution
 * in the display settings is a position in its output's list. */
#define SIM_MODE_LIST_ENTRIES 32
#define SIM_MODE_TEXT_SIZE 32

/* One row of a caller-owned list of SIM_MODE_LIST_ENTRIES rows; id -1 marks a
 * free row. */
typedef struct mode_list_entry {
    int32_t id;
    char text[SIM_MODE_TEXT_SIZE];
} mode_list_entry;

/* One entry per mode bit of the output's mask, in bit order, from the first
 * row on; rows after the last one written keep what the caller set. Output
 * type 2 reads the VGA modes, 5 the second VGA output's; for the HDMI list 1
 * and 4. Any other type writes nothing. 0, or -1 for a null list. */
int sim_get_vga_display_modes(mode_list_entry* list, int output_type);
int sim_get_hdmi_display_modes(mode_list_entry* list, int output_type);
/* Sets every row free, then one row {rate index, "rate"} per rate bit 0..14 of
 * the port's mask: port type 1 RS-232, 2 PTZ. 0, or -1 for a null list or
 * another port type (the rows are freed all the same). */
int sim_get_baud_rates(mode_list_entry* list, int port_type);

/* The middleware's form of the toolkit's display settings (284 bytes). */
typedef struct output_config {
    int32_t login_state; /* 0: the administrator is logged in at start-up */
    int32_t language_id;
    uint8_t settings8[24]; /* the other general settings */
    /* 32: one slot per display index 0..3 */
    struct output_slot {
        uint8_t settings0[22];
        uint8_t video_output_mode; /* 22: 0 standard, 1 bright, 2 soft, 3 glaring */
        uint8_t settings23[9];
    } outputs[4];
    uint8_t settings160[28]; /* display and daylight-saving settings */
    uint8_t hdmi_resolution; /* 188: position in the HDMI display-mode list */
    uint8_t settings189[15];
    uint8_t vga_resolution; /* 204: position in the VGA display-mode list */
    uint8_t settings205[71];
    uint16_t mouse_scale;     /* 276: the mouse acceleration pair */
    uint16_t mouse_threshold; /* 278 */
    uint8_t date_format;      /* 280: 0 year-month-day, 1 month-day-year, 2 day-month-year */
    uint8_t event_hint;       /* 281: non-zero: the event hint box is shown */
    uint8_t settings282[2];
} output_config;

/* Fills out: zero but for the language id in word 1, the event hint, the
 * two outputs' resolutions (0, each list's first mode, on a new recorder) and
 * the device name and number (bytes 8 to 43, empty on a new recorder).
 * Returns -1 always, as the middleware does here; callers use the record
 * anyway (a null out is left alone). */
int sim_get_output_config(int32_t login, output_config* out);

/* Takes the record of a display-settings save: the language id, the event
 * hint, the resolutions and the device name and number are kept. The
 * outputs' picture modes are not: a recorder without video-output hardware
 * has nothing to apply them to, so they read back as 0 (standard). 0, or -1
 * for a null record. */
int sim_set_output_config(int32_t login, const output_config* in);

/* The language id the simulated device keeps (1 at start). */
int32_t sim_get_language_id(void);
int sim_set_language_id(int32_t id);

/* ==== Alarms and exceptions ====
 * The recorder's current alarm or exception: whether one is current, its
 * event type (0 disk full, 1 disk error, 2 network broken, ...), its
 * parameter (a disk, a channel, a port, the interface bits of a broken
 * network...) and the middleware's own text, such as the time. A recorder
 * without hardware raises none: the record reads all zero until an event
 * source posts one. */
#define SIM_ALARM_TEXT_SIZE 64
typedef struct alarm_event_record {
    int32_t active; /* 0: no alarm or exception is current */
    int32_t reserved;
    int32_t type;                   /* 8 */
    int32_t parameter;              /* 12 */
    char text[SIM_ALARM_TEXT_SIZE]; /* 16 */
} alarm_event_record;

/* Copies the current record into out; 0, or -1 for a null out. */
int sim_get_alarm_event(alarm_event_record* out);
/* Replaces the current record (null: all zero again); the text is cut to
 * its last byte. */
void sim_post_alarm_event(const alarm_event_record* in);

/* ==== Users ====
 * The middleware's user table: 32 users, slot 0 the administrator with every
 * right. The administrator's default password is a setting of the simulator
 * (section "simulator", key "default_admin_password" of the main
 * configuration), never built into the program. Passwords are kept only as
 * salted hashes: the password field of every record handed out is zero. */

#define SIM_USER_COUNT 32
#define SIM_USER_NAME_SIZE 32
#define SIM_USER_PASSWORD_SIZE 16
/* Longest password a record holds with its terminator. */
#define SIM_USER_PASSWORD_MAX (SIM_USER_PASSWORD_SIZE - 1)

typedef uint32_t user_rights;

typedef struct user_record {
    int32_t reserved0;
    char name[SIM_USER_NAME_SIZE];         /* 4; empty for a free slot */
    char password[SIM_USER_PASSWORD_SIZE]; /* 36 */
    uint8_t mac[6];                        /* 52 */
    uint8_t reserved58[18];
    user_rights rights; /* 76 */
    uint8_t reserved80[32];
    big_bit channel_rights[8]; /* 112..367, in the order of the per-channel rights */
    uint8_t level;             /* 368: 0 low, 1 middle, 2 high */
    uint8_t reserved369[7];
} user_record;

/* Fills the 32 records of table: slot 0 "admin" with every right, channels
 * 1..64 in each channel set, level 2; the other slots empty. Every password
 * field is zero. Returns -1 always, as the recorder's middleware does here;
 * callers use the table anyway (a null table is left alone). */
int sim_get_user_table(int32_t login, user_record* table);

/* Places a user in slot 1..31 of the simulated table, as the user pages
 * would add one (null empties the slot again); slot 0 stays the
 * administrator. A password in the record's field (up to 16 characters)
 * becomes the slot's new hash; an empty field keeps the slot's password.
 * 0, or -1 for another slot or when the password cannot be hashed. */
int sim_set_user_record(int slot, const user_record* record);

/* Sets the password of the user in slot (0 the administrator, else a slot
 * that holds a user) to password, 1 to SIM_USER_PASSWORD_SIZE characters,
 * kept only as its salted hash; the administrator's replaces the configured
 * one until the program ends. 0, or -1 for another slot, an empty or longer
 * text, or when the password cannot be hashed (the old one stays). */
int sim_set_user_password(int slot, const char* password);

/* The one place passwords are checked: 1 when typed (at most 16 characters
 * count) is the password of the user in slot, else 0. A slot without a
 * password never matches, nor does an empty text. */
int sim_check_user_password(int slot, const char* typed);

/* The one field of the administrator's record a user page changes: its
 * 6-byte MAC address. 0, or -1 for a null mac. */
int sim_set_admin_mac(const uint8_t* mac);

/* The rating (sim_get_password_level) the password of the user in slot had
 * when it was set, or the configured one at start: a kept hash cannot be
 * rated. 0 for a slot without a password. 0, or -1 for another slot or a
 * null out. */
int sim_get_user_password_level(int slot, int32_t* level);

/* The rights a new user of a level starts with: bytes 80..383 of the record
 * give bytes 72..375 of the user's record (the rights word, the channel-right
 * sets and the level among them). */
#define SIM_DEFAULT_RIGHTS_FIRST 72
typedef struct default_user_rights {
    uint8_t reserved0[80];
    uint8_t record_part[sizeof(user_record) - SIM_DEFAULT_RIGHTS_FIRST]; /* 80 */
    uint8_t reserved384[8];
} default_user_rights;
/* All zero on the simulated recorder. 0, or -1 for a null out. */
int sim_get_default_user_rights(default_user_rights* out);

/* ==== Settings of the simulator ====
 * Settings of the simulator itself: section "simulator" of the main
 * configuration file. */

#define SIM_SETTINGS_SECTION "simulator"

/* Reads key of the section into value (len bytes) with the results of
 * GetValueFromEtc: the loaded main configuration when there is one, else the
 * main configuration file. */
int sim_get_setting(const char* key, char* value, int len);

/* 1 when there is a configuration to read the settings from. */
int sim_settings_available(void);

/* Reads the settings from this file instead (tests); null returns to the main
 * configuration. Forgets the values read so far. */
void sim_set_settings_file(const char* path);

/* ==== Middleware calls ====
 * Stubs of the recorder's device middleware. They keep its calling convention
 * (a request, an answer record owned by the caller, an integer result) but hold
 * no device: most build an empty answer, copy it into the caller's record and
 * report failure, so that pages take their failure paths; a few answer zeroed
 * data with success. Unless a line says otherwise, a null answer pointer
 * returns -1 at once and nothing is written. Nothing given to a stub survives
 * the call. */

/* Sizes of the answers, as the pages read them. */
#define SIM_EVENT_RESULT_INFO_SIZE 96
#define SIM_FILE_LOCK_INFO_SIZE 96
#define SIM_IPC_CONFIG_SIZE 568
/* The camera's password within its record: never shown. */
#define SIM_IPC_PASSWORD_OFFSET 104
#define SIM_IPC_PASSWORD_SIZE 16
#define SIM_STREAM_INFO_SIZE 96
#define SIM_IPC_MANAGE_PORT_SIZE 72
#define SIM_EVENT_CFG_KIND1_SIZE 1232
#define SIM_EVENT_CFG_KIND16_SIZE 32
/* The recorder's analysis load: one 32-bit word per channel 1..64. */
#define SIM_VCA_RESOURCE_USAGE_SIZE 256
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
int sim_get_vca_resource_usage(void* record);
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
 * the picture buffer, when the caller has allocated it, is zeroed. A device
 * answers kind 13 with the picture loaded into bitmap, or kind 269 with its
 * 240 x 176 pixels (32 bits) in the picture buffer. */
struct Bitmap;
typedef struct playback_request {
    int32_t* answer_kind;
    int32_t* answer_status;
    int32_t* answer_size;
    uint8_t* picture;      /* SIM_PLAYBACK_PICTURE_SIZE bytes, or null */
    struct Bitmap* bitmap; /* kind 13's picture, or null */
    int32_t user_handle;
    uint8_t type; /* 255 */
    int32_t channel;
    int32_t record_mode;
    int64_t start;
    int64_t end;
    int64_t extra;
} playback_request;
#define SIM_PICTURE_LOADED 13
#define SIM_PICTURE_PIXELS 269
int sim_playback_request(int32_t reserved, playback_request* request);

/* ---- Requests refused, result -1. */
/* People counting: with every argument, min(length, 496) zero bytes are copied
 * into buffer and *bytes = 0; a null argument prints "exist null pointer!". */
int stor_read_pfs_info(const void* criteria, void* buffer, int32_t length, int32_t* bytes);
/* Heat map: *out_length = 0; a null argument prints "exist null pointer!". */
int stor_read_has_info(const void* criteria, void* buffer, int32_t length, int32_t* out_length);
int sim_import_plate_list(const void* context, const char* file_name, void* list);
int sim_export_plate_list(const void* context, const void* list);
/* The log search's result: the search handle and the count of logs found. */
typedef struct sim_log_search_result {
    int64_t handle;
    int32_t count;
} sim_log_search_result;
/* Log search over the condition's bytes: the simulated recorder keeps no log,
 * so the answer is -1 (no log file) and the result stays zero. */
int sim_search_logs(const void* condition, size_t size, sim_log_search_result* result);
/* The 16 x 680-byte custom-protocol table. */
int sim_set_custom_protocols(const void* table);
int sim_check_user_name(const char* name);

/* ---- Zeroed answer, result 0. */
/* The set of connected IP channels: empty. */
int sim_get_ip_channel_set(big_bit* out);
/* The device's clock: the 28-byte record of date, time and time zone (int32
 * year, month, day, hour, minute, second, int16 zone hours, uint8 zone
 * minutes, a pad byte), all zero. */
#define SIM_DEVICE_TIME_SIZE 28
int sim_get_device_time(void* record);
/* Takes a device-time record of the same form; nothing is kept, so the clock
 * reads all zero again. 0, or -1 for a null record. */
int sim_set_device_time(const void* record);
/* The start-up wizard switch: 1 (the wizard runs at start). */
int sim_get_wizard_switch(void);
/* The homologous-output switch (the outputs show the same picture): off.
 * Its write takes the switch and keeps nothing. 0, or -1 for a null out. */
int sim_get_homologous_output(int32_t* on);
int sim_set_homologous_output(int32_t on);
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
/* The 60-byte board capability record (zero on the simulated board) when
 * record is given; answers the record's word at byte 52 (0). Counted. */
int zaduv_get_bsp_ability(void* record);
/* 1: the device record's word 1 differs from 2, so regions can be chosen. */
int sim_get_ddns_field_flag(void);

/* ---- Fixed data. */
/* Rates a new password as the recorder does: level 0 (too weak) for fewer
 * than 8 characters or only one kind of character (digits, lower case,
 * upper case, others), 1 for two kinds, 2 for three or more. 0, or -1 for a
 * null argument. */
int sim_get_password_level(const void* user, const char* password, int32_t* level);

/* ---- Activation of a new recorder.
 * A recorder that was never used has no administrator password until it is
 * activated with one; the simulated recorder starts activated with the
 * configured password. */
/* Activates the device: name must be the administrator's, password becomes
 * the administrator's (as sim_set_user_password). 0, or -1 when refused. */
int sim_activate_device(const char* name, const char* password);
/* The activation state as three ints: [1] non-zero once the device was
 * activated through sim_activate_device since the start. 0, -1 for null. */
int sim_get_activation_state(int32_t state[3]);
/* Activates the IP cameras of channels with password (null: the device's
 * own password): -1, the simulated recorder has no IP camera. */
int sim_activate_ip_cameras(const big_bit* channels, const char* password);

/* ---- IP cameras that still use a default password.
 * The simulated recorder has no connected IP camera, so none does until a
 * test gives it some. */
typedef struct default_password_cameras {
    uint8_t reserved[8];
    big_bit channels; /* 8: bit channel - 1 */
    int32_t count;    /* 40: the cameras of the set */
    int32_t reserved44;
} default_password_cameras;
/* Fills out; 0, or -1 for a null out. */
int sim_get_default_password_cameras(default_password_cameras* out);

/* A request to give IP cameras the recorder's new password. */
typedef struct camera_password_sync {
    int32_t login; /* the display's user handle */
    int32_t reserved;
    big_bit channels;                      /* 8: the cameras, bit channel - 1 */
    char password[SIM_USER_PASSWORD_SIZE]; /* 40: 1 to 16 characters */
} camera_password_sync;
/* Gives the cameras of the request the password: the recorder keeps it only
 * as its salted hash, and those cameras no longer use a default password.
 * The caller wipes the request's password after the call. 0; -1 for a null
 * request, an empty set or password, or when the password cannot be hashed. */
int sim_sync_camera_password(const camera_password_sync* request);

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

/* ---- Camera requests the simulated device cannot carry out. */
#define SIM_IPC_ACTIVATION_INFO_SIZE 64
#define SIM_IPC_BANDWIDTH_SIZE 72
#define SIM_IPC_PROTOCOL_LIST_SIZE 960 /* 48 rows of {int32 id; char name[16]} */
#define SIM_PROTOCOL_DEFAULTS_SIZE 64
#define SIM_AREA_ABILITY_SIZE 28
#define SIM_TAMPER_SCHEDULE_ROW_SIZE 32
/* The camera record (SIM_IPC_CONFIG_SIZE bytes) is refused: -1. */
int sim_add_ipc(const void* record);
int sim_set_ipc_config(int ip_channel, const void* record);
/* The camera record of an IP channel and its status code, answered as
 * sim_get_ipc_config answers the camera the display's context has chosen. */
int sim_get_ipc_channel_config(int ip_channel, void* record, int32_t* status_code);
/* Zeroed answers, result 0. */
int sim_get_ipc_activation_info(void* record);
int sim_get_ipc_bandwidth(void* record);
int sim_get_ipc_protocol_list(void* list);
int sim_get_protocol_defaults(int protocol, void* record);
int sim_get_area_ability(int channel, void* record);
int sim_get_tamper_schedule_row(int channel, void* row);
/* The tamper and privacy data of a channel (its channel_config) go nowhere:
 * 0, or -1 for null data. */
int sim_set_tamper_settings(int channel, const void* data);
int sim_set_privacy_settings(int channel, const void* data);
/* The tamper schedule's holiday row (sim_get_tamper_schedule_row's) goes
 * nowhere either: 0, or -1 for a null row. */
struct holiday_arming_day;
int sim_set_tamper_holiday(int channel, const struct holiday_arming_day* row);

#pragma pack(push, 1)

/* What a channel offers the area editors of the tamper and privacy pages.
 * Mode 1 divides the picture into a grid of cells; any other mode draws
 * rectangles. The words from byte 8 on pair up as (x or width, y or height). */
typedef struct area_ability {
    uint16_t reserved0;
    uint16_t area_count; /* 2: rectangles the channel takes; 0 none */
    uint32_t mode;       /* 4: SIM_AREA_MODE_GRID or rectangles */
    uint16_t ref_width;  /* 8: the reference picture */
    uint16_t ref_height;
    uint16_t rows_or_min_x; /* 12: grid rows; the leftmost reference x */
    uint16_t cols_or_min_y; /* 14: grid columns; the topmost reference y */
    uint16_t max_x;         /* 16 */
    uint16_t max_y;
    uint16_t min_width; /* 20: reference units; 0 none */
    uint16_t min_height;
    uint16_t cell_width; /* 24: reference units; 0 or 1 no snapping grid */
    uint16_t cell_height;
} area_ability;

#pragma pack(pop)

#define SIM_AREA_MODE_GRID 1u

/* ---- Video-quality diagnosis, PTZ serial lines and PTZ capabilities.
 * Every request is counted (sim_camera_request_count). */
#define SIM_PTZ_PROTOCOL_MAX 64
#define SIM_PTZ_PROTOCOL_NAME_SIZE 16

#pragma pack(push, 1)

/* A channel's diagnosis settings; it holds the diagnosis alarm's schedule
 * and linkage, so it is laid out with the event records below. */
typedef struct video_diagnosis_record video_diagnosis_record;

/* A channel's PTZ serial line. */
typedef struct ptz_serial_config {
    int32_t reserved0;
    int32_t baud_index;   /* 4: row of the PTZ rate list */
    uint8_t data_bits;    /* 8: 0..3 for 5..8 bits */
    uint8_t stop_bits;    /* 9: 0 one, 1 two */
    uint8_t parity;       /* 10: 0 none, 1 odd, 2 even */
    uint8_t flow_control; /* 11: 0 none, 1 software, 2 hardware */
    uint16_t protocol;    /* 12: a protocol list id; 0 not set */
    uint16_t address;     /* 14 */
    uint8_t reserved16[96];
} ptz_serial_config;

typedef struct ptz_protocol_entry {
    int32_t id;
    char name[SIM_PTZ_PROTOCOL_NAME_SIZE];
} ptz_protocol_entry;

typedef struct ptz_protocol_list {
    int32_t count;
    ptz_protocol_entry entries[SIM_PTZ_PROTOCOL_MAX];
} ptz_protocol_list;

/* What a channel's PTZ head can do. */
typedef struct ptz_capability {
    uint32_t functions; /* SIM_PTZ_LINEAR_SCAN ... */
    uint8_t reserved4[28];
} ptz_capability;

#pragma pack(pop)

#define SIM_DIAGNOSIS_BLUR 0x1u
#define SIM_DIAGNOSIS_BRIGHTNESS 0x2u
#define SIM_DIAGNOSIS_COLOUR_CAST 0x4u
#define SIM_PTZ_LINEAR_SCAN 0x1u

/* The read answers a zeroed record and fails: -1. */
int sim_get_video_diagnosis(int channel, video_diagnosis_record* out);
/* Taken: 0, or -1 for a null record. */
int sim_set_video_diagnosis(int channel, const video_diagnosis_record* record);
/* A zeroed record: 0. */
int sim_get_ptz_serial_config(int channel, ptz_serial_config* out);
/* Taken: 0, or -1 for a null record. */
int sim_set_ptz_serial_config(int channel, const ptz_serial_config* record);
/* No protocol: count 0, result 0. */
int sim_get_ptz_protocols(ptz_protocol_list* out);
/* The address range of a protocol: 0..0, result 0. */
int sim_get_ptz_address_range(int protocol, uint8_t* lowest, uint8_t* highest);
/* The IP channels whose PTZ data a protocol change concerns: none, result 0. */
int sim_get_ptz_ip_channel_set(big_bit* out);
/* No function: a zeroed record, result 0. */
int sim_get_ptz_capability(int channel, ptz_capability* out);

/* The requests above, counted per kind since the last reset. */
typedef enum sim_camera_request {
    SIM_REQUEST_DIAGNOSIS_READ,
    SIM_REQUEST_DIAGNOSIS_WRITE,
    SIM_REQUEST_SERIAL_READ,
    SIM_REQUEST_SERIAL_WRITE,
    SIM_REQUEST_PTZ_PROTOCOLS,
    SIM_REQUEST_PTZ_CAPABILITY,
    SIM_REQUEST_KINDS
} sim_camera_request;
int sim_camera_request_count(sim_camera_request kind);
void sim_reset_camera_requests(void);

/* ---- Starting the workers of pages. */
typedef void* (*sim_start_routine)(void*);

/* The middleware's task creation: starts nothing and returns -1, so windows
 * whose workers start through it wait until they are cancelled. */
int sim_create_task(void* handle_out, void* handle, int priority, int stack_size,
                    sim_start_routine routine, int flag, void* argument);

/* Runs routine on a new detached thread with a null argument and a stack of
 * at least 256 KB; the name (or handle slot), priority, stack size and
 * argument are not used. 0, or -1 when no thread could be started. */
int sim_create_thread(const void* name, int priority, int stack_size, sim_start_routine routine,
                      void* argument);

/* Stands for every middleware call whose effect the simulation drops. */
void sim_noop(void);

/* ==== Channel settings ====
 * One channel's configuration record and the capability records of its image
 * and on-screen-display settings, as the camera pages exchange them with the
 * middleware. Byte offsets are the middleware's and are pinned in
 * sim/channel_settings.cpp; bytes without a name belong to other pages and
 * travel unchanged. Channels are numbered from 1, analog channels first. */

#define SIM_CAMERA_NAME_SIZE 32

#pragma pack(push, 1)

typedef struct channel_config {
    uint8_t reserved0[4];
    uint8_t brightness; /* 4 */
    uint8_t contrast;
    uint8_t hue;
    uint8_t saturation;
    uint8_t reserved8[28];
    uint8_t sharpness; /* 36 */
    uint8_t denoising;
    uint8_t colour_mode; /* 38: 0 standard, 1 indoor, 2 night, 3 outdoor, 255 custom */
    uint8_t defog_mode;  /* 39: 0 auto, 1 open, 2 close */
    uint8_t defog_level; /* 40: used while the defogging mode is 1 */
    uint8_t reserved41[91];
    char camera_name[SIM_CAMERA_NAME_SIZE]; /* 132, NUL-terminated */
    uint8_t reserved164[2];
    uint8_t rotate_mode; /* 166: 1, 2, 4 or 8 */
    uint8_t mirror_mode; /* 167: 1, 2, 4 or 8 */
    uint8_t reserved168[4];
    uint8_t osd_attribute; /* 172: 1 .. 4 */
    uint8_t show_name;
    uint8_t show_date;
    uint8_t show_week;
    uint8_t date_format;   /* 176: 0 .. 8 */
    uint8_t hour_format;   /* 177: 0 or 1 */
    uint8_t time_position; /* 178: 1 left top, 2 right top, 4 left bottom, 8 right bottom */
    uint8_t name_position;
    uint8_t osd_carried[8]; /* 180: not edited, copied with the OSD settings */
    uint16_t name_x;        /* 188: reference-picture units, a multiple of 16 */
    uint16_t name_y;
    uint16_t time_x;
    uint16_t time_y;
    uint8_t reserved196[3244];
} channel_config;

/* The middleware's answer to a read: a head, then the record. */
typedef struct channel_config_reply {
    uint8_t head[16];
    channel_config record;
} channel_config_reply;

/* One adjustment of the image ability: offered when supported is exactly 1. */
typedef struct image_ability_entry {
    uint8_t supported;
    uint8_t maximum;
    uint8_t minimum;
    uint8_t unused;
    uint8_t spin_format; /* the spin box's step (COMBO_SPIN_SET_FORMAT) */
    uint8_t pad[3];
} image_ability_entry;

/* Mirror and rotate: offered when supported is exactly 1. */
typedef struct image_ability_switch {
    uint32_t supported;
    uint32_t unused;
} image_ability_switch;

/* The adjustments in the ability's own order (not the image page's rows). */
enum image_ability_index {
    IMAGE_ABILITY_BRIGHTNESS = 0,
    IMAGE_ABILITY_CONTRAST = 1,
    IMAGE_ABILITY_SATURATION = 2,
    IMAGE_ABILITY_SHARPNESS = 3,
    IMAGE_ABILITY_HUE = 4,
    IMAGE_ABILITY_DENOISING = 5,
    IMAGE_ABILITY_DEFOG_LEVEL = 6,
    IMAGE_ABILITY_ADJUSTMENTS = 7
};

typedef struct image_ability {
    image_ability_entry adjust[IMAGE_ABILITY_ADJUSTMENTS];
    image_ability_switch mirror;
    image_ability_switch rotate;
} image_ability;

typedef struct image_ability_reply {
    uint8_t head[8];
    image_ability ability;
    uint8_t tail[4];
} image_ability_reply;

/* The rotate or mirror modes a channel offers. */
#define SIM_VIDEO_MODE_ENTRIES 48
#define SIM_VIDEO_MODE_NONE (-1)
typedef struct video_mode_entry {
    int32_t mode; /* SIM_VIDEO_MODE_NONE: an empty entry */
    uint8_t unused[32];
} video_mode_entry;

typedef struct video_mode_list {
    uint32_t head;
    video_mode_entry entries[SIM_VIDEO_MODE_ENTRIES];
    uint32_t list_all; /* non-zero: every mode the page knows is offered */
} video_mode_list;

/* What a channel's on-screen display offers (sim_get_ipc_device_info). A
 * packed pair holds x or width in the low and y or height in the high 16 bits. */
typedef struct osd_ability {
    int32_t unused0;
    int32_t name_supported;
    int32_t name_position_mode; /* 0, 1 fixed; 2 drag; 3 position list */
    int32_t name_reference;     /* drag: packed reference size; list: offered positions */
    int32_t name_area_top_left; /* drag: packed, reference units */
    int32_t name_area_bottom_right;
    int32_t name_carried[2];
    int32_t time_supported; /* date, time and their position */
    int32_t week_supported;
    int32_t time_position_mode;
    int32_t time_reference;
    int32_t time_area_top_left;
    int32_t time_area_bottom_right;
    int32_t time_carried[2];
    int32_t attribute_supported;
    int32_t attribute_mask;
    int32_t hour_format_supported;
    int32_t hour_format_mask;
    int32_t date_format_supported;
    int32_t date_format_mask;
} osd_ability;

#pragma pack(pop)

/* The OSD modes of a position (osd_ability's *_position_mode). */
#define OSD_POSITION_DRAG 2
#define OSD_POSITION_LIST 3

/* The two image writes of a channel: the picture adjustments (bytes 4..7 and
 * 36..40 of the record) and the rotate and mirror modes (166, 167). */
#define SIM_IMAGE_PART_ADJUSTMENTS 0
#define SIM_IMAGE_PART_VIDEO_MODES 1

/* The device result of an OSD write whose camera name is refused. */
#define SIM_RESULT_BAD_CAMERA_NAME 0x200005

/* Reads a channel's record: the simulated device has none, so the record is
 * zeroed and the answer is -1 (also for a null record). */
int sim_get_channel_config(int channel, channel_config* record);
/* The reply zeroed (nothing offered); 0, or -1 for a null reply. */
int sim_get_image_ability(int channel, image_ability_reply* reply);
int sim_get_corridor_modes(int channel, video_mode_list* list);
int sim_get_mirror_modes(int channel, video_mode_list* list);
/* Takes one part of a channel's image settings from record: 0, or -1 for a
 * null record or another part. */
int sim_set_image_settings(int channel, int part, const channel_config* record);
/* Tells the device that the channel's unsaved image adjustments are dropped
 * (an image page closing without Apply): 0. */
int sim_restore_image_settings(int channel);
/* The OSD write of a channel: its camera name (bytes 132..163) and what its
 * picture shows (172..195), each when its bit is in parts. The simulated
 * device refuses it: -1. */
#define SIM_OSD_PART_NAME 0x1
#define SIM_OSD_PART_DISPLAY 0x2
int sim_set_osd_settings(int channel, int parts, const channel_config* record);

/* ==== Event settings ====
 * The per-channel settings of the channel events (video loss, motion) as the
 * middleware stores them, with the parts every event source shares: its
 * linkage actions and its arming schedule of seven day rows and a holiday
 * row, which the middleware keeps apart from the event's record. Byte offsets
 * are the middleware's and are pinned in sim/event_settings.cpp; bytes
 * without a name belong to other settings and travel unchanged. */

#define SIM_EVENT_RECORD_SIZE 3440
#define SIM_ARMING_DAY_SEGMENTS 8
#define SIM_ARMING_WEEK_DAYS 7

#pragma pack(push, 1)

/* One armed stretch of a day: hours 0..24 (24 only with minute 0), minutes
 * 0..59; 00:00 to 00:00 is an empty segment. */
typedef struct arming_segment {
    uint8_t start_hour;
    uint8_t start_minute;
    uint8_t end_hour;
    uint8_t end_minute;
} arming_segment;

/* A day of an arming schedule; the holiday row of an event is one too. */
typedef struct holiday_arming_day {
    arming_segment segments[SIM_ARMING_DAY_SEGMENTS];
} holiday_arming_day;

/* What an event sets off. */
typedef struct linkage_record {
    uint32_t actions;       /* LINKAGE_ACTION_* bits; the others are carried */
    uint32_t local_outputs; /* bit i: local alarm output i + 1 */
    uint8_t ip_outputs[64]; /* byte j: IP channel j + 1, bit k its output k + 1 */
} linkage_record;

/* A channel's diagnosis settings (sim_get_video_diagnosis): what is
 * diagnosed, and the diagnosis alarm's arming schedule, rows 0..7 in a row,
 * with its linkage right behind, ending the record. */
struct video_diagnosis_record {
    uint32_t kinds;  /* SIM_DIAGNOSIS_* bits; the others are carried */
    uint8_t enabled; /* 4 */
    uint8_t reserved5[11];
    uint8_t thresholds[3]; /* 16: blur, brightness, colour cast; 0..100, 255 none */
    uint8_t reserved19[45];
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS]; /* 64: Monday first */
    holiday_arming_day holiday;                                             /* 288: row 7 */
    linkage_record linkage;                                                 /* 320 */
};

typedef struct videoloss_record {
    uint8_t carried0[196];
    uint32_t enable;        /* 196: 1 when losing the video is an event */
    linkage_record linkage; /* 200 */
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS]; /* 272: Monday first */
    uint8_t carried496[2944];
} videoloss_record;

/* A watched rectangle of the area layout, in reference units; an area of no
 * width or no height does not exist. */
typedef struct motion_area_rect {
    uint16_t x1, y1, x2, y2;
    uint8_t spare[4]; /* zeroed with the area */
} motion_area_rect;

#define SIM_MOTION_GRID_ROWS 64
#define SIM_MOTION_AREAS 4

/* The watched region, read by the ability's mode: a grid (bit c of a row's
 * first word: column c watched) or four areas. */
typedef union motion_area {
    uint32_t grid[SIM_MOTION_GRID_ROWS][3];
    motion_area_rect areas[SIM_MOTION_AREAS];
} motion_area;

typedef struct motion_record {
    uint8_t carried0[496];
    motion_area area;    /* 496 */
    uint8_t sensitivity; /* 1264: 0..5; 255 where the recorder has none */
    uint8_t enable;      /* 1265: 1 when motion is an event */
    uint8_t carried1266[2];
    linkage_record linkage;                                                 /* 1268 */
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS]; /* 1340 */
    uint8_t carried1564[4];
    big_bit triggers; /* 1568: the channels the event triggers */
    uint8_t carried1600[1840];
} motion_record;

/* The middleware's answer to a motion read: a head, then the record. */
typedef struct motion_record_reply {
    uint8_t head[16];
    motion_record record;
} motion_record_reply;

/* What a channel's motion detection offers. */
typedef struct motion_ability {
    uint16_t unused;
    uint16_t max_areas;
    uint32_t mode;                    /* MOTION_MODE_GRID, else areas; 0: no sensitivity either */
    uint16_t ref_width, ref_height;   /* reference units of the areas; 0: default */
    uint16_t rows_or_xmin;            /* grid: rows; areas: least x */
    uint16_t columns_or_ymin;         /* grid: columns; areas: least y */
    uint16_t xmax, ymax;              /* areas: the area space's far corner */
    uint16_t min_width, min_height;   /* areas: least size of an area; 0: none */
    uint16_t cell_width, cell_height; /* areas: above 1, areas snap to cells */
} motion_ability;

#pragma pack(pop)

/* Action bits of linkage_record. */
#define LINKAGE_ACTION_POPSCREEN 0x1u
#define LINKAGE_ACTION_AUDIO 0x2u
#define LINKAGE_ACTION_CENTER 0x4u
#define LINKAGE_ACTION_OUTPUTS 0x8u
#define LINKAGE_ACTION_EMAIL 0x10u
#define LINKAGE_ACTION_FTP_PICTURE 0x200u

#define MOTION_MODE_GRID 1u

/* The linkage actions read SIM_NET_FEATURE_FTP_PICTURE and
 * SIM_NET_FEATURE_WIFI. (A motion write has one more part on a recorder with
 * SIM_FEATURE_PICTURES.) */

/* Video loss of a channel (1-based). The simulated device keeps none: the
 * record reads as zeros with -1, the holiday row as zeros with 0, and the
 * writes go nowhere and answer nothing. A null record: -1, nothing written. */
int sim_get_videoloss_config(int channel, videoloss_record* out);
int sim_get_videoloss_holiday(int channel, holiday_arming_day* out);
void sim_set_videoloss_config(int channel, const videoloss_record* record);
void sim_set_videoloss_holiday(int channel, const holiday_arming_day* row);

/* Motion detection of a channel: the record reads as zeros with -1; the
 * ability (all zero: mode 0, no areas), the holiday row and the trigger set
 * of a copy target as zeros with 0. A write is the record and the holiday
 * row, and on a recorder with SIM_FEATURE_PICTURES also the capture part;
 * none of them answers. */
int sim_get_motion_config(int channel, motion_record_reply* out);
int sim_get_motion_ability(int channel, motion_ability* out);
int sim_get_motion_holiday(int channel, holiday_arming_day* out);
int sim_get_motion_trigger_channels(int channel, big_bit* out);
void sim_set_motion_config(int channel, const motion_record* record);
void sim_set_motion_holiday(int channel, const holiday_arming_day* row);
void sim_set_motion_capture(int channel, const motion_record* record);

/* ---- Smart detection (VCA) of a channel, kinds 1..16. */
#define SIM_VCA_KIND_COUNT 16
/* The bytes of each kind's record as the middleware passes it: kinds 1, 14
 * and 15 the face form, 2 plate recognition, 3 line crossing, 4..12 the
 * region form, 13 audio exception, 16 passive infrared (without its holiday
 * row, which comes apart). */
#define SIM_VCA_FACE_RECORD_SIZE 1232
#define SIM_VCA_PLATE_RECORD_SIZE 2936
#define SIM_VCA_LINE_RECORD_SIZE 1392
#define SIM_VCA_REGION_RECORD_SIZE 1616
#define SIM_VCA_AUDIO_RECORD_SIZE 1240
#define SIM_VCA_PIR_RECORD_SIZE 1200
#define SIM_VCA_EVENT_ABILITY_SIZE 124
#define SIM_VCA_CHANNEL_ABILITY_SIZE 440
/* The bytes of a kind's record as the middleware passes it (kind 16: without
 * its holiday row, which comes apart); 0 for another kind. */
int sim_vca_record_size(int kind);
/* Each zeroes its answer and answers -1 (also for an unknown kind);
 * sc_get_smd_event_abi prints "sc_get_smd_event_abi error!" as it fails. */
int sim_get_vca_config(int channel, int kind, void* record);
int sc_get_smd_event_abi(int channel, int kind, void* ability);
int sim_get_vca_channel_ability(int channel, void* ability);
/* Refused: -1. */
int sim_set_vca_config(int channel, int kind, const void* record);
int sim_set_face_recognition(int channel, int enable);

/* ---- Exceptions and the event hint list. */
#define SIM_EXCEPTION_TYPES 32
#define SIM_EXCEPTION_CONFIG_SIZE 2312 /* an 8-byte head and 32 linkage_record */
#define SIM_EVENT_HINT_SIZE 72         /* an 8-byte head and the 64-byte table */
/* Reads zero their answer with -1; the writes keep nothing and answer -1. */
int sim_get_exception_config(void* record);
int sim_set_exception_config(const void* record);
int sim_get_event_hint(void* record);
int sim_set_event_hint(const void* record);

/* ---- Alarm inputs and outputs, by port code (the low byte the port, the
 * higher bits the IP device, 0 the recorder's own). */
#define SIM_ALARM_IN_CONFIG_SIZE 1256
#define SIM_ALARM_OUT_CONFIG_SIZE 284
/* An output's 32-byte name follows the output record's head. */
#define SIM_ALARM_OUT_NAME_OFFSET 12
#define SIM_ALARM_HOLIDAY_SIZE 44
/* The configurations read as zeros with -1, the holiday records as zeros
 * with 0; the writes are refused with -1. */
int sim_get_alarm_in_config(int port_code, void* record);
int sim_get_alarm_out_config(int port_code, void* record);
int sim_get_alarm_in_holiday(int port_code, void* record);
int sim_get_alarm_out_holiday(int port_code, void* record);
int sim_set_alarm_in_config(int port_code, const void* record);
int sim_set_alarm_in_holiday(int port_code, const void* record);
int sim_set_alarm_out_config(int port_code, const void* record);
/* Triggers (triggered 1) or clears (0) an alarm output by hand, or every
 * output for SIM_ALARM_OUTPUT_ALL: 0, or the refusal code. The simulated
 * recorder has no output to switch: -1. */
#define SIM_ALARM_OUTPUT_ALL (-1)
int sim_set_alarm_output_state(int port_code, int triggered);

/* ---- Manual video-quality diagnosis. */
/* The channels preselected for it: none; 0, or -1 for a null out. */
int sim_get_diagnosis_channel_set(big_bit* out);
/* Starts it on the channels: 0, or a refusal code (-3, -2, -1, ...); the
 * simulated device refuses with -1. */
int sim_start_manual_diagnosis(const big_bit* channels);

/* ==== Recording settings ====
 * Encoding, schedules and holidays as the record pages exchange them. The
 * simulated device answers reads with zeroed records and success and refuses
 * the writes (-1) unless a line says otherwise; a null answer: -1. */

/* One of the two per-channel requests of the one-touch all-day recording
 * (record kind as the record pages name it): nothing is done, nothing answered. */
void sim_set_all_day_record(int channel, int kind);

#define SIM_CAPABILITY_NAME_SIZE 32
#define SIM_CAPABILITY_ITEMS 48
#define SIM_PIC_CAPABILITY_ITEMS 16
#define SIM_CAPABILITY_NONE (-1)

#pragma pack(push, 1)

/* One choice of a device list: id SIM_CAPABILITY_NONE marks an unused entry. */
typedef struct capability_item {
    int32_t id;
    char name[SIM_CAPABILITY_NAME_SIZE];
} capability_item;

typedef struct capability_list {
    uint8_t head[8];
    capability_item items[SIM_CAPABILITY_ITEMS];
    uint32_t flag;
} capability_list;

typedef struct rate_capability_list {
    uint8_t head[12];
    capability_item items[SIM_CAPABILITY_ITEMS];
    uint32_t flag;
} rate_capability_list;

typedef struct pic_capability_list {
    uint8_t head[8];
    capability_item items[SIM_PIC_CAPABILITY_ITEMS];
    uint32_t flag;
} pic_capability_list;

#pragma pack(pop)

/* The device lists of a channel's stream (the simulated device lists
 * nothing: every entry unused, flag 0); 0, or -1 for a null list. */
int sim_get_resolution_list(int channel, int stream, capability_list* list);
int sim_get_framerate_list(int channel, int stream, rate_capability_list* list);
int sim_get_bitrate_list(int channel, int stream, rate_capability_list* list);
int sim_get_pic_resolution_list(int channel, pic_capability_list* list);

#define SIM_TYPE_ABILITY_SIZE 16
#define SIM_CUSTOM_BITRATE_RANGE_SIZE 24
#define SIM_RECORD_PARAMS_SIZE 512
#define SIM_SUB_COMPRESSION_SIZE 76
#define SIM_SNAPSHOT_PARAMS_SIZE 24
#define SIM_REDUNDANCY_ABILITY_SIZE 8
#define SIM_OVERWRITE_CONFIG_SIZE 660
#define SIM_STREAM_ENCRYPTION_SIZE 56
#define SIM_STREAM_ENCRYPTION_RECORD_SIZE 48
/* The key within the stream encryption record. */
#define SIM_STREAM_ENCRYPTION_KEY_OFFSET 15
#define SIM_STREAM_ENCRYPTION_KEY_SIZE 33
#define SIM_CLONE_STATUS_SIZE 16
#define SIM_AUDIO_RECORD_SIZE 16
#define SIM_COMPRESSION_SET_SIZE 64
#define SIM_SNAPSHOT_SETTINGS_SIZE 16
/* Where the record sits in the answers that wrap it: the record parameters
 * (SIM_RECORD_PARAMS_SIZE - 8 bytes), the sub-stream's compression set, the
 * snapshot settings and the stream encryption record. */
#define SIM_RECORD_PARAMS_AT 8
#define SIM_SUB_COMPRESSION_AT 12
#define SIM_SNAPSHOT_SETTINGS_AT 8
#define SIM_STREAM_ENCRYPTION_AT 4

/* Zeroed answers, result 0. */
int sim_get_stream_type_ability(int channel, int stream_type, void* answer);
int sim_get_rate_type_ability(int channel, int rate_type, void* answer);
int sim_get_custom_bitrate_range(int channel, int stream, void* answer);
/* The range of a channel's stream at a resolution, quality and frame rate. */
int sim_get_bitrate_range(int channel, int stream, int resolution, int quality, int frame_rate,
                          int32_t* minimum, int32_t* maximum);
int sim_get_record_params(int channel, void* answer);
int sim_get_wd1_enable(int channel, uint8_t* enable);
int sim_get_stream_kind_flags(int channel, int32_t* continuous, int32_t* event);
int sim_get_sub_stream_support(int channel, int32_t* supported);
int sim_get_sub_compression(int channel, void* answer);
int sim_get_snapshot_params(int channel, void* answer);
int sim_get_redundancy_ability(void* answer);
int sim_get_overwrite_config(void* answer);
int sim_get_stream_encryption(void* answer);
int sim_get_clone_status(void* answer);
int sim_get_audio_record(void* answer);
/* A channel's compression set (SIM_COMPRESSION_SET_SIZE bytes), which
 * sim_set_compression writes. */
int sim_get_compression(int channel, void* compression);
/* Refused: -1. compression: SIM_COMPRESSION_SET_SIZE bytes with the channel's
 * SIM_RECORD_PARAMS_SIZE - SIM_RECORD_PARAMS_AT bytes of record parameters; params:
 * SIM_SNAPSHOT_SETTINGS_SIZE; encryption: SIM_STREAM_ENCRYPTION_RECORD_SIZE. */
int sim_set_compression(int channel, const void* compression, const void* record_params);
int sim_set_snapshot_params(int channel, const void* params);
int sim_set_overwrite_config(const void* record);
int sim_set_audio_record(const void* record);
int sim_set_stream_encryption(const void* record);

/* ---- Schedules of a channel. */
#define SIM_WEEK_SCHEDULE_SIZE 504
#define SIM_CAPTURE_SCHEDULE_SIZE 548
/* Zeroed, 0 (-1 only without a destination). The holiday schedule is
 * SIM_SCHEDULE_PARAM_SIZE bytes. */
int sim_get_week_schedule(int channel, void* schedule);
int sim_get_capture_schedule(int channel, void* schedule);
int sim_get_holiday_schedule(int channel, void* schedule);
/* The simulated device zeroes the schedule it is given: the week write
 * answers 0, the capture and holiday writes -1 (-1 without a schedule).
 * sim_get_schedule_param is the holiday write without its channel. */
int sim_set_week_schedule(int channel, void* schedule);
int sim_set_capture_schedule(int channel, void* schedule);
int sim_set_holiday_schedule(int channel, void* schedule);

/* ---- The holiday list. */
#define SIM_HOLIDAY_COUNT 32

/* One holiday of the device's 32-row list (56 bytes). */
typedef struct holiday_entry {
    uint8_t enabled;
    uint8_t mode; /* 1 month and day, 2 week of month, 3 date */
    uint8_t reserved2[2];
    uint8_t dates[8];
    char name[32]; /* 12 */
    uint8_t reserved44[12];
} holiday_entry;

/* Fills 32 rows: off, mode 1, no dates, names "Holiday1" .. "Holiday32".
 * Returns -1 always, as the middleware does; callers use the rows anyway
 * (a null list is left alone). */
int sim_get_default_holidays(int32_t login, holiday_entry* rows);
/* The list's write (SIM_HOLIDAY_COUNT rows): refused, -1. */
int sim_set_holidays(const holiday_entry* rows);

/* Where the recorder keeps its configuration. */
#define SIM_DEFAULT_DIR_PATH "/home/app/conf/"

/* The device's configuration directory, SIM_DEFAULT_DIR_PATH unless changed;
 * buffer holds SIM_DIR_PATH_MAX bytes. 0, or -1 for a null buffer. Counted. */
int zaduv_get_dir_path(char* buffer);
/* Points zaduv_get_dir_path elsewhere (tests); null restores the default.
 * 0, or -1 when dir does not fit. */
int sim_set_dir_path(const char* dir);

/* ==== Storage ====
 * The disks, their operations and the storage settings. The simulated
 * recorder has no disk: reads answer empty records, operations on disks fail
 * and settings writes are refused; only a backup-device format succeeds.
 * Unless a line says otherwise, a null record returns -1 at once. */

#define SIM_DISK_MAX 129
/* The disk list: int32 count, then SIM_DISK_MAX 28-byte disk records. */
#define SIM_DISK_LIST_SIZE 3620
#define SIM_ESATA_PORT_MAX 2

#pragma pack(push, 1)

/* Byte 4 is 1 when a local disk's attribute and group may be set. */
typedef struct disk_attr_support_record {
    int32_t reserved0;
    uint8_t allowed; /* 4 */
    uint8_t reserved5[7];
} disk_attr_support_record;

/* Word 1 is non-zero when the recorder keeps redundancy disks. */
typedef struct redundancy_support_record {
    int32_t reserved0;
    int32_t supported; /* 4 */
} redundancy_support_record;

/* The recorder's idle network bandwidth in Mbit/s. */
typedef struct idle_bandwidth_record {
    int32_t reserved0;
    uint16_t receive_mbps; /* 4 */
    uint16_t send_mbps;    /* 6 */
    uint8_t reserved8[28];
} idle_bandwidth_record;

/* Byte 4: 0 quota, 1 disk group, 2 draw-frame. */
typedef struct storage_mode_record {
    int32_t reserved0;
    uint8_t mode; /* 4 */
    uint8_t reserved5[7];
} storage_mode_record;

/* One channel's quota of one kind as the pages keep it. */
typedef struct channel_quota_entry {
    int32_t channel;
    int32_t kind;
    uint64_t quota; /* 8: megabytes x 1024 */
    uint8_t reserved16[24];
} channel_quota_entry;
/* The answer of a quota read: the entry, then what the pages do not keep. */
typedef struct channel_quota_record {
    channel_quota_entry entry;
    uint8_t reserved40[16];
} channel_quota_record;
#define SIM_QUOTA_KIND_RECORD 0
#define SIM_QUOTA_KIND_PICTURE 1

/* Bit g of the mask: disk group g (1..16) exists. */
typedef struct disk_group_mask_record {
    int32_t reserved0[2];
    uint64_t mask; /* 8 */
    uint8_t reserved16[8];
} disk_group_mask_record;

/* The draw-frame shares in percent: record (13) and picture (37). */
typedef struct drawframe_ratio_record {
    uint8_t reserved0[13];
    uint8_t record_ratio; /* 13 */
    uint8_t reserved14[23];
    uint8_t picture_ratio; /* 37 */
    uint8_t reserved38[58];
} drawframe_ratio_record;

/* The record time at the current rate and how much draw-frame recording
 * gains, in seconds. */
typedef struct record_estimate_record {
    int64_t now_seconds;
    int64_t gained_seconds; /* 8 */
    uint8_t reserved16[104];
} record_estimate_record;

/* What each eSATA port is used for (0 backup, 1 recording) and its
 * capacity in megabytes. */
typedef struct esata_usage_record {
    uint8_t usage[SIM_ESATA_PORT_MAX];
    uint8_t reserved2[2];
    uint32_t capacity_mb[SIM_ESATA_PORT_MAX]; /* 4 */
    uint8_t reserved12[640];
} esata_usage_record;

#pragma pack(pop)

/* ---- Reads. */
/* The disk list: zeroed, -1 (no disk could be read). */
int sim_get_disk_list(void* table);
/* Zeroed, 0: no local disk's attribute may be set. */
int sim_get_disk_attr_support(disk_attr_support_record* out);
/* Zeroed, 0: no redundancy disks. */
int sim_get_redundancy_support(redundancy_support_record* out);
/* Percent done of the operation running on disk (its id); -1, none runs. */
int sim_get_disk_op_progress(int disk);
/* Zeroed, 0. */
int sim_get_idle_bandwidth(idle_bandwidth_record* out);
int sim_get_storage_mode(storage_mode_record* out);
/* channel 1-based, kind SIM_QUOTA_KIND_...: zeroed, 0. */
int sim_get_channel_quota(int channel, int kind, channel_quota_record* out);
int sim_get_disk_group_mask(disk_group_mask_record* out);
/* The cameras of disk group 1..16 (bit channel - 1): empty, 0. */
int sim_get_disk_group_set(int group, big_bit* out);
int sim_get_drawframe_ratio(drawframe_ratio_record* out);
/* The estimate for the draw-frame shares and the rate (Kbps): zeroed, 0. */
int sim_estimate_record_time(int record_ratio, int picture_ratio, int rate,
                             record_estimate_record* out);
int sim_get_esata_usage(esata_usage_record* out);
/* The step of the running backup-device format and the number of steps:
 * both 0, none runs. 0, or -1 when either pointer is null. */
int sim_get_backup_format_step(int32_t* step, int32_t* count);

/* ---- Operations: -1 (refused or failed) unless a line says otherwise. */
/* Expands disk number (1-based). */
int sim_expand_disk(int number);
/* Formats (erase 0) or erases the whole backup device: 0. */
int sim_format_backup_device(int erase);
/* The same for a partitioned backup device. */
int sim_format_backup_partition(int erase);
/* Removes the network disk of index among the network disks. */
int sim_remove_network_disk(int index);
/* Loads (load 1) or unloads a removable disk (its id). */
int sim_load_removable_disk(int disk, int load);

/* ---- Writes: -1, refused; nothing is kept. A null record is -1 too. */
int sim_set_storage_mode(int mode);
int sim_set_channel_quota(int channel, int kind, const channel_quota_entry* entry);
int sim_set_disk_group_set(int group, const big_bit* channels);
int sim_set_drawframe_ratio(int record_ratio, int picture_ratio);
/* A local disk's read-only and redundancy flags and its group (1..16). */
int sim_set_disk_attr(int disk, int read_only, int redundancy, int group);
int sim_set_esata_usage(const esata_usage_record* in);

/* ==== Changes to an IP camera's own settings ====
 * The advanced settings sheet's writes to a connected camera and the
 * discovery dialog's write to a device found on the local network. There is
 * no network behind the simulated device: each is refused (-1) whatever it
 * carries, and only counted, so that a test can see whether a request went
 * out. Passwords are neither kept nor printed. */
#define SIM_DISCOVERED_NETWORK_SIZE 320
/* The camera of an IP channel gets a new address and management port. */
int sim_set_ipc_network(int ip_channel, const char* address, int port);
/* The camera of an IP channel changes its administrator password. */
int sim_set_ipc_password(int ip_channel, const char* old_password, const char* new_password);
/* A discovered device gets new network settings (SIM_DISCOVERED_NETWORK_SIZE bytes). */
int sim_set_discovered_network(const void* request);
/* Which of the requests above. */
enum sim_camera_write { SIM_WRITE_IPC_NETWORK, SIM_WRITE_IPC_PASSWORD, SIM_WRITE_DISCOVERED };
/* The calls of a request since the start or the last reset; -1 for another kind. */
int sim_camera_write_calls(int which);
void sim_reset_camera_write_calls(void);

/* ==== The IP camera list's requests and the analog channels' switch ====
 * Deleting a camera, asking whether a camera can be upgraded, upgrading
 * cameras from a firmware file, importing and exporting the camera list
 * to and from a storage device: no camera is behind the simulated device,
 * so each is refused (-1; a camera is never upgradable). Switching an
 * analog channel on or off is taken (0) and goes nowhere. Each is counted. */
int sim_delete_ipc(int ip_channel);
int sim_ipc_upgradable(int ip_channel);
int sim_upgrade_ipc(const big_bit* ip_channels, const char* file);
int sim_import_ipc_list(const char* file);
int sim_export_ipc_list(const char* device_path, const char* folder);
int sim_set_analog_enable(int channel, int enabled);
enum sim_camera_list_request {
    SIM_LIST_DELETE,
    SIM_LIST_UPGRADABLE,
    SIM_LIST_UPGRADE,
    SIM_LIST_IMPORT,
    SIM_LIST_EXPORT,
    SIM_LIST_ANALOG_ENABLE,
    SIM_LIST_REQUEST_KINDS
};
/* The calls of a request since the start or the last reset; -1 for another kind. */
int sim_camera_list_calls(int which);
void sim_reset_camera_list_calls(void);

/* Text validators of platform codes (their home is sim/platform_codes.h):
 * the first 20 characters of text into code (21 bytes) and, when text holds
 * "(" and a later ")", at most 64 characters between them into name (65
 * bytes; the ")" in text becomes a NUL). 0, or -1 for a null argument. */
int split_code_and_name(char* text, char* code, char* name);

OV_END_DECLS

#endif
