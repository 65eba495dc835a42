/* The capability record of the simulated recorder model, its hardware
 * description and the capability tests the pages ask.
 *
 * The record is filled once by zaduv_get_dev_ability before the toolkit starts
 * and only read afterwards, through g_dev_ability. Byte offsets are those of
 * the recorder's middleware and are pinned where the record is defined; every
 * byte without a name is zero in the model. */
#ifndef SIM_DEV_ABILITY_H
#define SIM_DEV_ABILITY_H

#include "ov/types.h"

OV_BEGIN_DECLS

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
/* 1 when both the HDMI and the VGA output exist. */
int sim_has_aux_output(void);

OV_END_DECLS

#endif
