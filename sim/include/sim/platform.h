/* The platform-access record of the middleware (registration with a video
 * surveillance platform of the GB/T 28181 kind), its requests, and the text
 * checks and numeric ranges of its fields. The simulated device answers the
 * read with a zeroed record and refuses the write with -1. */
#ifndef SIM_PLATFORM_H
#define SIM_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SIM_PLATFORM_ID_LEN 20
#define SIM_PLATFORM_VIDEO_ROWS 64
#define SIM_PLATFORM_ALARM_ROWS 16

/* One encoding-ID row (40 bytes): the ID, 20 digits NUL-padded and without
 * a terminator when full, fills the row from byte 20. */
typedef struct {
    uint8_t head[20];
    char id[SIM_PLATFORM_ID_LEN]; /* 20 */
} platform_id_entry;

/* The platform record (3628 bytes). Texts are NUL-padded ASCII. */
typedef struct {
    char server_id[24];     /* 0: 20 characters */
    char server_domain[32]; /* 24: at most 31 */
    char server_ip[36];     /* 56: dotted text */
    uint16_t server_port;   /* 92 */
    uint8_t rest94[26];
    char password[64];   /* 120: at most 31 characters */
    uint16_t local_port; /* 184 */
    uint8_t rest186[2];
    int32_t register_valid; /* 188: seconds */
    int32_t enable_a;       /* 192: 1 on */
    uint8_t rest196[4];
    int32_t heartbeat_cycle; /* 200: seconds */
    int32_t heartbeat_count; /* 204 */
    uint8_t rest208[4];
    int32_t rate; /* 212: -8, -4, -2, 1, 2, 4, 8 preset multiples, else custom */
    uint8_t rest216[4];
    int32_t enable_b;       /* 220: 1 on */
    int32_t smooth_preview; /* 224 */
    uint8_t rest228[8];
    char device_id[SIM_PLATFORM_ID_LEN];                  /* 236: no terminator when full */
    platform_id_entry video_ids[SIM_PLATFORM_VIDEO_ROWS]; /* 256: row i channel i + 1 */
    platform_id_entry alarm_ids[SIM_PLATFORM_ALARM_ROWS]; /* 2816: row i alarm input i + 1 */
    uint8_t rest3456[172];
} platform_config;

int sim_get_platform_config(platform_config* out);
int sim_set_platform_config(const platform_config* record);

/* Checks of the field texts (sim/platform_codes.cpp): 1 valid, 0 invalid,
 * a null or empty text valid. A device code is exactly 20 decimal digits
 * whose 11th to 13th digits fit the kind: 0 device 111..118, 1 video channel
 * 131 or 132, 2 alarm input 134, 3 alarm output 135. */
#define SIM_PLATFORM_CODE_DEVICE 0
#define SIM_PLATFORM_CODE_VIDEO 1
#define SIM_PLATFORM_CODE_ALARM_IN 2
int check_platform_device_code(const char* text, int kind);
/* Exactly 20 characters all below 0x80. */
int check_platform_id20(const char* text);
/* Fewer than 32 characters all below 0x80. */
int check_platform_text31(const char* text);

/* The ranges of the numeric fields by key: 0 server port, 1 local SIP port,
 * 2 registration validity, 3 (unused), 4 heartbeat cycle, 5 heartbeat
 * count. */
typedef struct platform_param_range {
    int32_t minimum;
    int32_t maximum;
    int32_t default_value;
} platform_param_range;
#define SIM_PLATFORM_RANGE_SERVER_PORT 0
#define SIM_PLATFORM_RANGE_LOCAL_PORT 1
#define SIM_PLATFORM_RANGE_REGISTER 2
#define SIM_PLATFORM_RANGE_HEARTBEAT_CYCLE 4
#define SIM_PLATFORM_RANGE_HEARTBEAT_COUNT 5
/* Copies the row of key 0..5 into out; any other key leaves out alone.
 * Returns -1 always (callers do not look at it). */
int get_platform_param_range(int key, platform_param_range* out);

#ifdef __cplusplus
}
#endif

#endif
