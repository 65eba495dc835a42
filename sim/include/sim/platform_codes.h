/* Text checks and numeric ranges of the platform-access settings (identifiers
 * of the GB/T 28181 kind), and the split of a "code(name)" text. */
#ifndef SIM_PLATFORM_CODES_H
#define SIM_PLATFORM_CODES_H

#include "ov/types.h"
#include "sim/platform.h" /* the checks and the range record */

OV_BEGIN_DECLS

typedef struct platform_param_row {
    int32_t key;
    int32_t minimum;
    int32_t maximum;
    int32_t default_value;
} platform_param_row;

#define PLATFORM_PARAM_KEYS 6
/* Keys: 0 server port, 1 local SIP port, 2 registration validity, 3 (unused by
 * the pages), 4 heartbeat cycle, 5 heartbeat count. */
extern const platform_param_row platform_param_ranges[PLATFORM_PARAM_KEYS];

#define PLATFORM_CODE_LEN 20
#define PLATFORM_NAME_LEN 64

/* Copies at most the first 20 characters of text into code (21 bytes). When
 * text holds "(" and a later ")", the ")" in text is overwritten with a NUL and
 * at most 64 characters after "(" go to name (65 bytes); otherwise name is
 * empty. Both results are terminated. 0, or -1 when an argument is null. */
int split_code_and_name(char* text, char* code, char* name);

OV_END_DECLS

#endif
