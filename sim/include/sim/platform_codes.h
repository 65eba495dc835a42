/* Text checks and numeric ranges of the platform-access settings (identifiers
 * of the GB/T 28181 kind), and the split of a "code(name)" text. */
#ifndef SIM_PLATFORM_CODES_H
#define SIM_PLATFORM_CODES_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* 1 valid, 0 invalid. A null or empty text is valid. Otherwise exactly 20
 * decimal digits whose 11th to 13th digits fit the kind: 0 device 111..118,
 * 1 video channel 131 or 132, 2 alarm input 134, 3 alarm output 135. */
int check_platform_device_code(const char* text, int kind);
/* 1 for a null or empty text or exactly 20 characters all below 0x80. */
int check_platform_id20(const char* text);
/* 1 for a null or empty text or fewer than 32 characters all below 0x80. */
int check_platform_text31(const char* text);

typedef struct platform_param_row {
    int32_t key;
    int32_t minimum;
    int32_t maximum;
    int32_t default_value;
} platform_param_row;

typedef struct platform_param_range {
    int32_t minimum;
    int32_t maximum;
    int32_t default_value;
} platform_param_range;

#define PLATFORM_PARAM_KEYS 6
/* Keys: 0 server port, 1 local SIP port, 2 registration validity, 3 (unused by
 * the pages), 4 heartbeat cycle, 5 heartbeat count. */
extern const platform_param_row platform_param_ranges[PLATFORM_PARAM_KEYS];

/* Copies the row of key 0..5 into out; any other key leaves out alone.
 * Returns -1 always (callers do not look at it). */
int get_platform_param_range(int key, platform_param_range* out);

#define PLATFORM_CODE_LEN 20
#define PLATFORM_NAME_LEN 64

/* Copies at most the first 20 characters of text into code (21 bytes). When
 * text holds "(" and a later ")", the ")" in text is overwritten with a NUL and
 * at most 64 characters after "(" go to name (65 bytes); otherwise name is
 * empty. Both results are terminated. 0, or -1 when an argument is null. */
int split_code_and_name(char* text, char* code, char* name);

OV_END_DECLS

#endif
