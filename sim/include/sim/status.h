/* What the middleware tells of the recorder's identity and state: the
 * device information, each channel's state, recording and resolution, the
 * local alarm inputs and outputs, the WAN and Wi-Fi links and the network
 * interfaces. The simulated device answers every read with a zeroed record
 * (the interfaces' with the bonding state 2) and 0. */
#ifndef SIM_STATUS_H
#define SIM_STATUS_H

#include <stdint.h>

#include "base/big_bit.h"
#include "sim/network.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The device information (192 bytes). */
typedef struct device_info {
    char name[32]; /* 0: not always terminated */
    uint8_t pad32[4];
    char model[64];         /* 36 */
    char serial[48];        /* 100 */
    uint16_t version_build; /* 148: the version's third number */
    uint16_t version;       /* 150: high byte the first number, low byte the second */
    uint8_t pad152[4];      /* 152 */
    uint8_t build_day;      /* 156 */
    uint8_t build_month;    /* 157 */
    uint16_t build_year;    /* 158: its low 8 bits are shown */
    uint8_t pad160[26];     /* 160 */
    uint8_t max_ip_cameras; /* 186 */
    uint8_t pad187[5];
} device_info;

/* The middleware's answer: the information from byte 8 on (200 bytes). */
typedef struct device_info_answer {
    uint8_t head[8];
    device_info info; /* 8 */
} device_info_answer;

/* ---- A channel's state (48 bytes). */
typedef struct channel_state {
    uint8_t pad0[4];
    char name[32];     /* 4: not always terminated */
    uint8_t enabled;   /* 36: an IP channel's is its connection */
    uint8_t motion_on; /* 37 */
    uint8_t motion;    /* 38: happening */
    uint8_t tamper_on; /* 39 */
    uint8_t tamper;    /* 40 */
    uint8_t loss_on;   /* 41 */
    uint8_t loss;      /* 42 */
    uint8_t exception; /* 43: video exception happening */
    uint8_t pad44[4];
} channel_state;

/* A channel's recording (40 bytes). */
typedef struct record_stream_state {
    uint8_t recording; /* 0 */
    uint8_t pad1;
    uint8_t stream_type;   /* 2: 1 main, 3 sub stream */
    uint8_t record_type;   /* 3 */
    int32_t bit_rate;      /* 4: a bit-rate code, or with bit 31 a custom rate in bits 10..26 */
    uint32_t current_rate; /* 8: an analog channel's, kbit/s */
    int32_t frame_rate;    /* 12: a frame-rate code, 0 full rate */
    uint8_t compression;   /* 16 */
    uint8_t redundancy;    /* 17 */
    uint8_t pad18[6];
    uint64_t byte_counter; /* 24: an IP channel's stream */
    uint8_t pad32[8];
} record_stream_state;

/* The middleware's answer: the recording from byte 8 on (56 bytes). */
typedef struct record_stream_answer {
    uint8_t head[8];
    record_stream_state state; /* 8 */
    uint8_t tail[8];
} record_stream_answer;

/* A channel's resolution (52 bytes). */
typedef struct channel_resolution {
    uint8_t pad0[8];
    char text[40];   /* 8: not always terminated */
    int32_t unknown; /* 48 */
} channel_resolution;

/* A local alarm input's state (88 bytes). */
typedef struct alarm_in_state {
    uint8_t pad0[8];
    char name[32];   /* 8: not always terminated */
    uint8_t type;    /* 40: 0 normally open, 1 normally closed */
    uint8_t enabled; /* 41 */
    uint8_t active;  /* 42 */
    uint8_t pad43[5];
    big_bit channels; /* 48: the channels it triggers to record */
    uint8_t pad80[8];
} alarm_in_state;

/* A local alarm output's state (44 bytes). */
typedef struct alarm_out_state {
    uint8_t pad0[4];
    char name[32];  /* 4: not always terminated */
    uint8_t active; /* 36 */
    uint8_t pad37[7];
} alarm_out_state;

/* ---- The wireless links. An address record of 12 bytes holds an IPv4
 * address in its first four. */
typedef struct wan_status_address {
    uint8_t bytes[12];
} wan_status_address;

/* The WAN link's state (196 bytes). */
typedef struct wan_status {
    int32_t connect_type; /* 0: 0 dial-up, 1 DHCP, 2 static */
    int32_t state;        /* 4: 0 connected, -1 connection error */
    char mac[32];         /* 8 */
    uint8_t rest40[96];
    wan_status_address ipv4;          /* 136 */
    wan_status_address mask;          /* 148 */
    wan_status_address gateway;       /* 160 */
    wan_status_address preferred_dns; /* 172 */
    wan_status_address alternate_dns; /* 184 */
} wan_status;

/* The middleware's answer: the state and 12 bytes more (208 bytes). */
typedef struct wan_status_answer {
    wan_status status;
    uint8_t tail[12];
} wan_status_answer;

/* The Wi-Fi link's state (144 bytes). */
typedef struct wifi_status {
    int32_t channel;        /* 0: 0 automatic */
    int32_t channel_in_use; /* 4: the one an automatic channel chose */
    int32_t security;       /* 8: 0 none, 1 WPA-PSK, 2 WPA2-PSK, 3 both */
    uint8_t pad12[4];
    char ssid[32]; /* 16: not always terminated */
    uint8_t pad48;
    char version[16]; /* 49: not always terminated */
    uint8_t rest65[67];
    wan_status_address gateway; /* 132 */
} wifi_status;

/* The middleware's answer: the state from byte 8 on (156 bytes). */
typedef struct wifi_status_answer {
    uint8_t head[8];
    wifi_status status; /* 8 */
    uint8_t tail[4];
} wifi_status_answer;

/* ---- The wired interfaces. */
#define SIM_DNS_TEXT_SIZE 64

/* The DNS servers in use (776 bytes). */
typedef struct net_dns_state {
    uint8_t pad0[52];
    char preferred[SIM_DNS_TEXT_SIZE]; /* 52 */
    char alternate[SIM_DNS_TEXT_SIZE]; /* 116 */
    uint8_t rest180[596];
} net_dns_state;

/* The middleware's answer: the servers from byte 4 on (784 bytes). */
typedef struct net_dns_answer {
    uint8_t head[4];
    net_dns_state state; /* 4 */
    uint8_t tail[4];
} net_dns_answer;

/* The interfaces' state is laid out as their configuration (592 bytes),
 * work_mode being the bonding state. The middleware's answer holds it from
 * byte 8 on (600 bytes). */
typedef net_config_record net_nic_state;
typedef struct net_nic_answer {
    uint8_t head[8];
    net_nic_state state; /* 8 */
} net_nic_answer;

/* Each zeroes its answer and answers 0; -1 for a null one. Channels, inputs
 * and outputs count from 1. The device information holds the device name
 * the general settings keep (sim_get_output_config). */
int sim_get_device_info(int32_t login, device_info_answer* out);
int sim_get_channel_state(int channel, channel_state* out);
int sim_get_record_stream_state(int channel, record_stream_answer* out);
int sim_get_channel_resolution(int channel, channel_resolution* out);
int sim_get_alarm_in_state(int input, alarm_in_state* out);
int sim_get_alarm_out_state(int output, alarm_out_state* out);
int sim_get_wan_status(wan_status_answer* out);
int sim_get_wifi_status(wifi_status_answer* out);
int sim_get_net_dns_state(net_dns_answer* out);
/* The bonding state of the answer is 2. */
int sim_get_net_nic_state(net_nic_answer* out);

#ifdef __cplusplus
}
#endif

#endif
