// The recorder's disks as the pages share them: the disk records the
// middleware gives, the one disk table the disk pages read into, the disk
// operation a page hands to the format dialog, the disk-change notice and
// the busy bracket round long disk operations.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ov/types.h"
#include "sim/device.h"

// One disk as the middleware delivers it.
struct disk_record {
    uint16_t first; // disk id = first x 2 + second; the number shown is id + 1
    uint16_t second;
    uint32_t capacity_mb;
    uint32_t free_mb;
    int32_t status; // a disk_status value
    uint16_t reserved16;
    uint16_t read_only;
    uint16_t redundancy;
    uint16_t group; // 1..16
    int32_t type;   // a disk_type value; 0 no disk
};
static_assert(sizeof(disk_record) == 28);
static_assert(offsetof(disk_record, status) == 12);
static_assert(offsetof(disk_record, read_only) == 18);
static_assert(offsetof(disk_record, group) == 22);
static_assert(offsetof(disk_record, type) == 24);

constexpr int kDiskMax = SIM_DISK_MAX;

// The disk list: only entries below count are used; below 1 means no disks.
struct disk_table_record {
    int32_t count;
    disk_record disks[kDiskMax];
    int32_t reserved; // the middleware's record ends with a word the pages do not read
};
static_assert(sizeof(disk_table_record) == SIM_DISK_LIST_SIZE);

// Disk statuses and types the pages tell apart.
enum disk_status : int32_t {
    kDiskNormal = 0,
    kDiskAbnormal = 2,
    kDiskSmartFailed = 3,
    kDiskIdle = 5,
    kDiskExpanding = 7,
    kDiskFormatting = 11,
    kDiskWaitingFormat = 12,
    kDiskUnloaded = 13,
    kDiskWaitingClone = 16,
    kDiskCloning = 17,
};
enum disk_type : int32_t {
    kDiskNone = 0,
    kDiskLocal = 1,
    kDiskNfs = 4,
    kDiskIscsi = 5,
    kDiskVirtual = 6,
    kDiskEsata = 7,
    kDiskMiniSas = 8,
};

// The disk operation a page hands to the format dialog.
constexpr int kDiskOpNone = 1;
constexpr int kDiskOpFormatDevice = 2; // format or erase the backup device
constexpr int kDiskOpExpand = 3;       // expand the disks of disk_op_list
struct disk_op_list_record {
    int32_t count;
    int32_t number[kDiskMax]; // 1-based disk numbers
    int32_t state[kDiskMax];  // after the run: non-zero done, 0 failed
};
static_assert(sizeof(disk_op_list_record) == 1036);

// The shared disk table (disk management and its settings dialog).
extern disk_table_record disk_table;
// The operation: set by the caller before format_create.
extern disk_op_list_record disk_op_list;
extern int disk_op_type;
extern HWND disk_op_requester;
extern int partial_expand_flag;
// The backup device is an optical disc: erased rather than formatted.
extern int optical_device_flag;
// The page that message kMsgDiskChanged reaches, HWND_INVALID when none.
extern std::atomic<HWND> disk_change_listener;

// The reads of the disk pages of several areas: the simulated recorder
// unless a test gives its own. list fills the table (the middleware's result:
// 0, or -1 when no disk could be read); progress answers the percent done of
// the operation on a disk id (negative: none); bandwidth the idle network
// bandwidth.
struct disk_source {
    int (*list)(disk_table_record* out);
    int (*progress)(int disk);
    int (*bandwidth)(idle_bandwidth_record* out);
};
void set_disk_source(const disk_source* source);
const disk_source& disk_reads();

// What the disk routines ask of the application core, which gives it at
// start-up: a display's menu time-out and its middleware context (null when
// the display has none). Until then the time-out is left alone and every
// display has a context.
struct disk_display_hooks {
    void (*set_menu_timeout)(int display, int allowed);
    void* (*context)(int display);
};
void set_disk_display_hooks(const disk_display_hooks* hooks);

// Reads the disk list into table; a failed read leaves it zeroed with the
// count -1. The count is kept within 0..kDiskMax otherwise.
void read_disk_table(disk_table_record* table);

// The disk number shown for a disk (its id + 1).
inline int disk_id_of(const disk_record& disk) {
    return disk.first * 2 + disk.second;
}

// Long disk operations run inside this bracket: boxes count as open, the
// outputs may not be switched, the display's menus do not time out and the
// busy cursor shows; all of it is given back, and the arrow cursor shown, when
// the bracket ends, whichever way it is left.
class disk_busy_bracket {
  public:
    explicit disk_busy_bracket(int display);
    ~disk_busy_bracket();
    disk_busy_bracket(const disk_busy_bracket&) = delete;
    disk_busy_bracket& operator=(const disk_busy_bracket&) = delete;

  private:
    int display_;
};

extern "C" {
// The index of the first record whose id is disk, or -1 (also for a count
// below 1).
int find_disk_index(int disk, int count, const disk_record* table);
// The refusal of the disk mode: the recorder lacks the network bandwidth;
// the box (texts of section) shows its idle receive and send rates, read
// for the display.
void show_bandwidth_refusal(HWND owner, int display, const char* section);
}
