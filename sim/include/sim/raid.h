/* The RAID adapter, the disk detection (bad-track scan and S.M.A.R.T.) and
 * the one-touch array set-up as the middleware gives and takes them. The
 * simulated recorder has no RAID adapter and no disk: its RAID block (bytes
 * 96..167 of the capability record, sim_get_raid_ability in device.h) is all
 * zero, every read answers a zeroed record with -1, every request is refused
 * with -1 except the virtual-disk create, which it takes (0). Byte offsets are
 * those of the middleware's records and are pinned in sim/raid.cpp. */
#ifndef SIM_RAID_H
#define SIM_RAID_H

#include <stdint.h>

#include "ov/types.h"

OV_BEGIN_DECLS

/* Every field sits at its natural alignment, so the records need no packing;
 * sim/raid.cpp pins their sizes and offsets. */

/* ---- The RAID block of the capability record (72 bytes). */
typedef struct raid_ability {
    uint16_t virtual_disks; /* 0: 1 virtual disks offered; 2 the disks are the adapter's */
    uint8_t options;        /* 2: SIM_RAID_OPTION_... */
    uint8_t reserved3;
    uint32_t upgrade;    /* 4: non-zero, the adapter's firmware may be upgraded */
    uint16_t max_disks;  /* 8: physical disks */
    uint16_t max_arrays; /* 10 */
    uint16_t max_vds;    /* 12: virtual disks */
    uint8_t reserved14[6];
    uint8_t hot_spare; /* 20: SIM_RAID_SPARE_... */
    uint8_t reserved21[23];
    uint32_t rebuild;        /* 44: non-zero, arrays may be rebuilt */
    uint32_t migrate;        /* 48: ... migrated */
    uint32_t stop;           /* 52: ... stopped */
    uint32_t rescan;         /* 56: non-zero, the disks may be scanned again */
    uint16_t array_inits;    /* 60: initialisation types of an array, bit n type n */
    uint16_t vd_inits;       /* 62: ... of a virtual disk */
    uint32_t smallest_vd_mb; /* 64 */
    uint32_t reserved68;
} raid_ability;

#define SIM_RAID_VIRTUAL_DISKS 1
#define SIM_RAID_ADAPTER_DISKS 2
#define SIM_RAID_OPTION_AUTO_REBUILD 0x1u
#define SIM_RAID_OPTION_TASK_SPEED 0x2u
#define SIM_RAID_SPARE_DIALOG 0x1u
#define SIM_RAID_SPARE_GLOBAL 0x2u

/* ---- Records of the adapter. */

/* A physical disk (120 bytes). */
typedef struct raid_disk_record {
    uint32_t reserved0;
    uint16_t index;       /* 4: 0-based; shown as index + 1 */
    uint8_t status;       /* 6: a RAID status (SIM_RAID_STATUS_...) */
    uint8_t role;         /* 7: SIM_RAID_DISK_... */
    uint32_t capacity_mb; /* 8 */
    uint16_t array;       /* 12: the array it serves (in an array, a dedicated spare) */
    uint8_t task;         /* 14: percent of its background task, SIM_RAID_NO_TASK none */
    uint8_t reserved15;
    char model[40]; /* 16 */
    uint8_t reserved56[64];
} raid_disk_record;

#define SIM_RAID_DISK_FREE 0
#define SIM_RAID_DISK_SPARE 1
#define SIM_RAID_DISK_ARRAY_SPARE 2
#define SIM_RAID_DISK_MEMBER 3
#define SIM_RAID_DISK_HOT_REPLACE 4
#define SIM_RAID_NO_TASK 255

/* The statuses of disks, arrays and virtual disks. */
#define SIM_RAID_STATUS_NORMAL 0
#define SIM_RAID_STATUS_DEGRADED 1
#define SIM_RAID_STATUS_NONE 255

/* An array (80 bytes). */
#define SIM_RAID_NAME_SIZE 16
#define SIM_RAID_MEMBER_MAX 16
typedef struct raid_array_record {
    uint16_t index;                /* 0 */
    uint8_t level;                 /* 2: a RAID level code (0, 1, 5, 6, 15 JBOD, 16, 17, 80, 96) */
    uint8_t status;                /* 3 */
    uint32_t capacity_mb;          /* 4 */
    uint32_t free_mb;              /* 8 */
    uint16_t member_count;         /* 12 */
    uint16_t spare_count;          /* 14: its dedicated spares */
    char name[SIM_RAID_NAME_SIZE]; /* 16 */
    uint16_t members[SIM_RAID_MEMBER_MAX]; /* 32: physical-disk indexes */
    uint8_t task; /* 64: percent of its background task, SIM_RAID_NO_TASK none */
    uint8_t reserved65[15];
} raid_array_record;

/* A virtual disk (60 bytes). */
typedef struct raid_vd_record {
    uint16_t index; /* 0 */
    uint16_t array; /* 2 */
    uint8_t status; /* 4 */
    uint8_t level;  /* 5: its array's level */
    uint8_t task;   /* 6 */
    uint8_t reserved7;
    uint32_t capacity_mb;          /* 8 */
    char name[SIM_RAID_NAME_SIZE]; /* 12 */
    uint8_t reserved28[32];
} raid_vd_record;

/* The disks of a request (44 bytes). */
typedef struct raid_member_block {
    uint32_t reserved0;
    uint16_t count; /* 4 */
    uint8_t reserved6[6];
    uint16_t disks[SIM_RAID_MEMBER_MAX]; /* 12 */
} raid_member_block;

/* An array to create: its name (16 characters and the end), level,
 * initialisation type and disks. */
typedef struct raid_array_request {
    char name[SIM_RAID_NAME_SIZE + 1];
    uint8_t reserved17[3];
    int32_t level;             /* 20 */
    int32_t init_type;         /* 24: -1 none chosen */
    raid_member_block members; /* 28 */
} raid_array_request;

/* What an array of the request's disks would hold (60 bytes). */
typedef struct raid_capacity_answer {
    uint8_t reserved0[40];
    uint32_t capacity_mb; /* 40 */
    uint8_t reserved44[16];
} raid_capacity_answer;

/* An array's space: its virtual disks and free space in order (404 bytes). */
#define SIM_RAID_SEGMENT_MAX 32
typedef struct raid_space_segment {
    uint16_t vd; /* 0: the virtual disk's number, 0-based */
    uint16_t reserved2;
    uint32_t used;    /* 4: non-zero a virtual disk, 0 free space */
    uint32_t size_mb; /* 8 */
} raid_space_segment;
typedef struct raid_array_space {
    uint8_t reserved0[8];
    uint32_t total_mb; /* 8 */
    uint16_t count;    /* 12 */
    uint16_t reserved14;
    raid_space_segment segments[SIM_RAID_SEGMENT_MAX]; /* 16 */
    uint32_t reserved400;
} raid_array_space;

/* A virtual disk to create (28 bytes). */
typedef struct raid_vd_request {
    uint16_t array; /* 0 */
    uint16_t reserved2;
    uint32_t capacity_gb;          /* 4 */
    char name[SIM_RAID_NAME_SIZE]; /* 8 */
    uint8_t init_type;             /* 24 */
    uint8_t reserved25[3];
} raid_vd_request;

/* The virtual disk of a segment (sim_get_vd_select_info, device.h; 52 bytes). */
typedef struct raid_vd_select_info {
    uint8_t reserved0[24];
    char name[SIM_RAID_NAME_SIZE]; /* 24 */
    uint8_t reserved40[12];
} raid_vd_select_info;

/* Whether a free disk may become a spare (8 bytes): the second word. */
typedef struct raid_spare_status {
    uint32_t reserved0;
    uint32_t allowed; /* 4 */
} raid_spare_status;

/* The adapter as its tab shows it (64 bytes). */
typedef struct raid_adapter_info {
    char version[32];     /* 0 */
    uint16_t disk_count;  /* 32 */
    uint16_t array_count; /* 34 */
    uint16_t vd_count;    /* 36 */
    uint16_t levels;      /* 38: bit n, the n-th level of the level names */
    uint8_t spare_type;   /* 40: 0 none, 1 global, 2 dedicated, 3 both */
    uint8_t rebuilds;     /* 41: arrays being rebuilt */
    uint8_t migrations;   /* 42: arrays being migrated */
    uint8_t auto_rebuild; /* 43 */
    uint8_t speed;        /* 44: background-task speed, 1 high, 2 normal, 3 low */
    uint8_t reserved45[19];
} raid_adapter_info;

/* The one-touch set-up: the array's name (12 characters at most). */
typedef struct raid_onetouch_request {
    char name[16];
} raid_onetouch_request;

/* ---- Records of the disk detection. */

/* The bad-track scan of one disk (848 bytes). */
#define SIM_BADTRACK_SECTORS_MAX 100
typedef struct badtrack_status {
    int32_t group;                          /* 0: the disk number is 2 x group + position + 1 */
    int32_t position;                       /* 4 */
    uint64_t first;                         /* 8: the scanned range's first sector */
    uint64_t end;                           /* 16 */
    uint64_t current;                       /* 24 */
    uint64_t bad[SIM_BADTRACK_SECTORS_MAX]; /* 32 */
    int32_t bad_count;                      /* 832 */
    int32_t status;                         /* 836: SIM_BADTRACK_... */
    uint8_t reserved840[8];
} badtrack_status;

#define SIM_BADTRACK_NONE 0
#define SIM_BADTRACK_RUNNING 1
#define SIM_BADTRACK_PAUSED 2
#define SIM_BADTRACK_COMPLETE 3
#define SIM_BADTRACK_EXCEEDED 4
#define SIM_BADTRACK_ABORTED 5

/* The shielded areas of a disk (16,024 bytes, sim_get_disk_detect_result in
 * device.h): ranges of sectors, the end excluded. */
#define SIM_SHIELD_RANGES_MAX 1000
typedef struct shield_range {
    uint64_t first;
    uint64_t end;
} shield_range;
typedef struct disk_detect_result {
    uint8_t reserved0[16];
    shield_range ranges[SIM_SHIELD_RANGES_MAX]; /* 16 */
    int32_t count;                              /* 16016 */
    uint8_t reserved16020[4];
} disk_detect_result;

/* A disk's S.M.A.R.T. self-test (1,120 bytes). */
typedef struct smart_info {
    uint8_t reserved0[16];
    uint16_t progress; /* 16: percent */
    uint16_t status;   /* 18 */
    uint8_t reserved20[1100];
} smart_info;

/* A disk's S.M.A.R.T. attribute and threshold tables (1,084 bytes). */
#define SIM_SMART_SLOTS 30
typedef struct smart_attribute_slot {
    uint8_t id; /* 0 empty */
    uint8_t pad1;
    uint16_t flags; /* 2 */
    uint8_t value;  /* 4 */
    uint8_t worst;  /* 5 */
    uint8_t raw[6]; /* 6: least significant byte first */
    uint8_t reserved12;
    uint8_t pad13;
} smart_attribute_slot;
typedef struct smart_threshold_slot {
    uint8_t id;
    uint8_t threshold; /* 1 */
    uint8_t reserved2[10];
} smart_threshold_slot;
typedef struct smart_data_block {
    uint16_t revision;
    smart_attribute_slot attributes[SIM_SMART_SLOTS]; /* 2 */
    uint8_t rest422[150];
    uint16_t threshold_revision;                      /* 572 */
    smart_threshold_slot thresholds[SIM_SMART_SLOTS]; /* 574 */
    uint8_t rest934[150];
} smart_data_block;

/* A physical disk of the adapter as the detection pages read it (112 bytes). */
typedef struct adapter_disk_record {
    uint8_t reserved0[84];
    uint32_t capacity_mb; /* 84 */
    uint8_t reserved88[24];
} adapter_disk_record;

/* ---- Reads: zeroed, -1 (nothing to read), unless said otherwise. */
/* Physical disk, array and virtual disk index (0-based). */
int sc_raid_get_pd_info(int index, raid_disk_record* out);
int sim_get_raid_array_info(int index, raid_array_record* out);
int sim_get_raid_vd_info(int index, raid_vd_record* out);
int sim_get_raid_array_space(int array, raid_array_space* out);
/* The capacity an array of the request would hold. */
int sim_get_raid_array_capacity(const raid_array_request* request, raid_capacity_answer* out);
/* Zeroed, 0: no free disk may become a spare. */
int sim_get_hot_spare_status(raid_spare_status* out);
int sim_get_raid_adapter_info(raid_adapter_info* out);
/* Percent done of the one-touch set-up: -1, none runs. */
int sim_get_onetouch_progress(void);
/* The bad-track scan's status: zeroed (no scan), 0. */
int sim_get_badtrack_status(badtrack_status* out);
/* The self-test of disk (its number). */
int sim_get_smart_info(int disk, smart_info* out);
/* The adapter's physical disk index, for its capacity. */
int sim_get_physical_disk(int index, adapter_disk_record* out);

/* ---- Requests: refused, -1, unless said otherwise. A null record is -1. */
int sim_raid_create_array(const raid_array_request* request);
/* The disk's spare role taken away: it is free again. */
int sim_raid_free_disk(int disk);
int sim_raid_stop_array(int array);
int sim_raid_delete_array(int array);
int sim_raid_delete_vd(int vd);
int sim_raid_migrate_array(int array, int level, const raid_member_block* members);
int sim_raid_rebuild_array(int array, const raid_member_block* members);
/* Taken, 0. */
int sim_raid_create_vd(const raid_vd_request* request);
/* Disk (index) a global spare, or a spare of the arrays whose bit is set. */
int sim_raid_set_hot_spare(int disk, int global, uint32_t arrays);
int sim_raid_set_auto_rebuild(int on);
int sim_raid_set_task_speed(int32_t login, int speed);
/* The adapter's firmware from the file at path (already checked by the page). */
int sim_raid_upgrade_adapter(const char* path);
/* Sets the arrays up from the disks there are; runs until done. */
int sim_raid_onetouch_config(const raid_onetouch_request* request);

OV_END_DECLS

#endif /* SIM_RAID_H */
