/* The live-view settings of the middleware: each video output's live-view
 * record (division, dwell time, live audio, channel order), the event
 * pop-up output, the merge of the extra HDMI outputs and the kind of the
 * VGA output. The simulated device answers reads with zeroed records (the
 * live-view record's read fails with -1) and refuses every write with -1. */
#ifndef SIM_PREVIEW_H
#define SIM_PREVIEW_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Panes a channel order holds at most. */
#define SIM_PREVIEW_ORDER_SIZE 64
/* An order position without a channel. */
#define SIM_PREVIEW_NO_CHANNEL 255

/* One output's live view as the pages keep it (518 bytes). */
typedef struct preview_output_config {
    uint8_t mode;        /* 0: a division value 1..10 (1 one pane .. 10 sixty-four) */
    uint8_t audio;       /* 1: live audio on */
    uint8_t volume;      /* 2: 1..5 */
    uint8_t pad3;        /* 3 */
    uint16_t dwell_time; /* 4: a dwell-time code 0..7 */
    uint8_t carried6[64];
    uint8_t order[SIM_PREVIEW_ORDER_SIZE]; /* 70: channel-table index per pane, 255 none */
    uint8_t carried134[384];
} preview_output_config;

/* The middleware's record: the live view from byte 8 on (528 bytes). */
typedef struct preview_config_answer {
    uint8_t head[8];
    preview_output_config config; /* 8 */
    uint8_t tail[2];
} preview_config_answer;

/* Where event pop-ups show and for how long (12 bytes). */
typedef struct event_output_config {
    uint16_t output; /* 0: an output value */
    uint16_t delay;  /* 2: 1..10, a switch-time code */
    uint8_t rest[8];
} event_output_config;

/* The merge of the extra HDMI outputs into one picture (12 bytes). */
typedef struct merge_config {
    int32_t on;      /* 0 */
    int32_t audio;   /* 4 */
    int32_t channel; /* 8: -1 none */
} merge_config;

/* The VGA output's record (12 bytes): kind 2 means it carries HDMI. */
typedef struct vga_output_record {
    int32_t word0;
    int32_t kind; /* 4 */
    int32_t word8;
} vga_output_record;
#define SIM_VGA_OUTPUT_IS_HDMI 2

/* Output values of the live-view pages. */
#define SIM_OUTPUT_MAIN_CVBS 1
#define SIM_OUTPUT_HDMI 2
#define SIM_OUTPUT_VGA 3
#define SIM_OUTPUT_AUX_HDMI 4
#define SIM_OUTPUT_AUX_VGA 9

/* Each -1 for a null record. The live-view read zeroes its answer and
 * answers -1. */
int sim_get_preview_config(int32_t login, int output, preview_config_answer* out);
int sim_set_preview_config(int32_t login, int output, const preview_config_answer* record);
/* The live views of the two main outputs made alike after a save (a
 * recorder whose outputs share one picture). */
int sim_sync_preview_outputs(int32_t login);
int sim_get_event_output(int32_t login, event_output_config* out);
int sim_set_event_output(int32_t login, const event_output_config* record);
int sim_get_merge_config(int32_t login, merge_config* out);
int sim_set_merge_config(int32_t login, const merge_config* record);
/* An extra HDMI output (value 5 on) back to its own picture after a merge. */
int sim_restore_merge_output(int32_t login, int output);
int sim_get_vga_output_kind(vga_output_record* out);

#ifdef __cplusplus
}
#endif

#endif
