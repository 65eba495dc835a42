// The smart detection (VCA) settings of one channel: one record per
// detection kind as the recorder passes it, the two ability records that
// say what the channel and the current kind offer, and the operations that
// read, write and hand them to the linkage dialog. The records and the
// page's current kind, rule and scene are process-wide: the detection page
// edits the current kind's record in memory, and the dialogs it opens edit
// that record in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/common/linkage_parts.h"
#include "sim/device.h"

// The detection kinds, 1 to 16.
using vca_kind = int;
constexpr vca_kind kVcaFace = 1;
constexpr vca_kind kVcaPlate = 2;
constexpr vca_kind kVcaLine = 3;
constexpr vca_kind kVcaIntrusion = 4;
constexpr vca_kind kVcaRegionFirst = 4;
constexpr vca_kind kVcaRegionLast = 12;
constexpr vca_kind kVcaAudio = 13;
constexpr vca_kind kVcaDefocus = 14;
constexpr vca_kind kVcaSceneChange = 15;
constexpr vca_kind kVcaPir = 16;
constexpr int kVcaKinds = 16;
constexpr int kVcaRules = 8; // lines or regions of a kind
constexpr int kVcaRegionPoints = 10;
constexpr int kVcaShapePoints = 4; // the points of a region the page edits
constexpr int kVcaScenes = 4;
constexpr int kVcaLanes = 4;
// The plate lists of the plate kind's linkage.
constexpr int kVcaListBlack = 0;
constexpr int kVcaListWhite = 1;
constexpr int kVcaListOther = 2;
constexpr int kVcaPlateListMax = 512;

#pragma pack(push, 1)

struct vca_point {
    uint16_t x, y;
};

// A kind's schedule (Monday to Sunday, then the holiday row), linkage,
// trigger channels and per-channel tables (0, 1 and 5 to 8 are the PTZ
// linkage).
struct vca_linkage_block {
    arming_segment schedule[kArmingRows][SIM_ARMING_DAY_SEGMENTS];
    linkage_record linkage;
    uint8_t carried328[4];
    big_bit triggers;
    uint8_t tables[kLinkagePtzTables][kLinkagePtzTableSize];
};

struct vca_line_rule {
    uint32_t points; // 2: complete
    uint16_t x1, y1, x2, y2;
    uint32_t direction; // 0 both ways, 1 left to right, 2 right to left
    uint8_t sensitivity;
    uint8_t carried17[3];
};

struct vca_region_rule {
    uint16_t time;
    uint8_t sensitivity;
    uint8_t ratio;
    uint32_t points; // 4: complete
    vca_point point[kVcaRegionPoints];
};

struct vca_plate_lane {
    uint16_t x1, y1, x2, y2;
    uint8_t carried8[4];
    uint32_t area_points;
    vca_point area[kVcaShapePoints];
};

struct vca_plate_scene {
    uint8_t lanes; // the number of lanes; 0: the scene is not set up
    uint8_t carried1;
    uint16_t x1, y1, x2, y2;
    uint8_t carried10[4];
    uint8_t province;
    uint8_t carried15;
    vca_plate_lane lane[kVcaLanes];
    char name[32]; // not always terminated
};

// The plate kind's linkage of its "other" list: its segments choose a scene.
struct vca_plate_other_block {
    arming_scene_segment schedule[kArmingRows][SIM_ARMING_DAY_SEGMENTS];
    linkage_record linkage;
    uint8_t carried392[4];
    big_bit triggers;
    uint8_t tables[kLinkagePtzTables][kLinkagePtzTableSize];
};

// The black and white lists: no per-channel tables.
struct vca_plate_list_block {
    arming_segment schedule[kArmingRows][SIM_ARMING_DAY_SEGMENTS];
    linkage_record linkage;
    big_bit triggers;
};

// Kinds 1, 14 and 15.
struct vca_face_record {
    uint8_t enable;
    uint8_t sensitivity;
    uint8_t carried2[2];
    vca_linkage_block block;
};

// The plate recognition parameters (the plate settings dialog's picture and
// monitor tabs). Texts are terminated unless they fill their field.
struct vca_plate_parameters {
    uint8_t overlay; // 1: items overlaid on the picture
    uint8_t carried1[3];
    uint8_t order[50]; // overlay item codes in display order, 0: free
    uint8_t carried54[2];
    uint32_t font_colour; // 0xRRGGBB
    uint32_t back_colour;
    char monitor_point[48];
    char device_number[48];
    char monitor_name[48];
    uint8_t picture_mode; // 0 by quality, 1 by size
    uint8_t quality;
    uint8_t carried210[2];
    uint32_t size_limit; // kB
};

struct vca_plate_record {
    uint8_t enable;
    uint8_t carried1[3];
    vca_plate_scene scene[kVcaScenes];
    vca_plate_parameters parameters;
    vca_plate_other_block other;
    vca_plate_list_block black;
    vca_plate_list_block white;
};

struct vca_line_record {
    uint8_t enable;
    uint8_t carried1[3];
    vca_line_rule rule[kVcaRules];
    vca_linkage_block block;
};

// Kinds 4 to 12.
struct vca_region_record {
    uint8_t enable;
    uint8_t carried1[3];
    vca_region_rule rule[kVcaRules];
    vca_linkage_block block;
};

struct vca_audio_record {
    uint8_t enable;
    uint8_t parameters[11];
    vca_linkage_block block;
};

// Passive infrared: its own layout, and the holiday row that the recorder
// passes apart kept right behind it.
struct vca_pir_record {
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS];
    linkage_record linkage;
    big_bit triggers;
    uint8_t enable;
    uint8_t tables01[2][kLinkagePtzTableSize];
    uint8_t carried521[289];
    uint8_t tables5to8[4][kLinkagePtzTableSize];
    uint8_t carried1194[6];
    holiday_arming_day holiday;
};

// What the current kind offers: 31 words whose meaning goes by kind.
struct vca_event_ability {
    uint32_t word[31];
};

// What a channel's camera offers: a flag per kind at its own byte.
struct vca_channel_ability {
    uint8_t bytes[SIM_VCA_CHANNEL_ABILITY_SIZE];
};

struct plate_list_entry {
    uint32_t carried0;
    char plate[32];
    uint32_t type; // 0 black, 1 white, 2 other
};

#pragma pack(pop)

constexpr int kVcaPirRecordBytes = 1200; // what the recorder passes of kind 16

static_assert(sizeof(vca_linkage_block) == 1228);
static_assert(offsetof(vca_linkage_block, linkage) == 256);
static_assert(offsetof(vca_linkage_block, carried328) == 328);
static_assert(offsetof(vca_linkage_block, triggers) == 332);
static_assert(offsetof(vca_linkage_block, tables) == 364);
static_assert(sizeof(vca_line_rule) == 20);
static_assert(offsetof(vca_line_rule, x1) == 4);
static_assert(offsetof(vca_line_rule, y2) == 10);
static_assert(offsetof(vca_line_rule, direction) == 12);
static_assert(offsetof(vca_line_rule, sensitivity) == 16);
static_assert(sizeof(vca_region_rule) == 48);
static_assert(offsetof(vca_region_rule, sensitivity) == 2);
static_assert(offsetof(vca_region_rule, ratio) == 3);
static_assert(offsetof(vca_region_rule, points) == 4);
static_assert(offsetof(vca_region_rule, point) == 8);
static_assert(sizeof(vca_plate_lane) == 32);
static_assert(offsetof(vca_plate_lane, area_points) == 12);
static_assert(offsetof(vca_plate_lane, area) == 16);
static_assert(sizeof(vca_plate_scene) == 176);
static_assert(offsetof(vca_plate_scene, x1) == 2);
static_assert(offsetof(vca_plate_scene, y2) == 8);
static_assert(offsetof(vca_plate_scene, province) == 14);
static_assert(offsetof(vca_plate_scene, lane) == 16);
static_assert(offsetof(vca_plate_scene, name) == 144);
static_assert(sizeof(vca_plate_other_block) == 1292);
static_assert(offsetof(vca_plate_other_block, linkage) == 320);
static_assert(offsetof(vca_plate_other_block, carried392) == 392);
static_assert(offsetof(vca_plate_other_block, triggers) == 396);
static_assert(offsetof(vca_plate_other_block, tables) == 428);
static_assert(sizeof(vca_plate_list_block) == 360);
static_assert(sizeof(vca_plate_parameters) == 216);
static_assert(offsetof(vca_plate_parameters, order) == 712 - 708);
static_assert(offsetof(vca_plate_parameters, font_colour) == 764 - 708);
static_assert(offsetof(vca_plate_parameters, monitor_point) == 772 - 708);
static_assert(offsetof(vca_plate_parameters, device_number) == 820 - 708);
static_assert(offsetof(vca_plate_parameters, monitor_name) == 868 - 708);
static_assert(offsetof(vca_plate_parameters, picture_mode) == 916 - 708);
static_assert(offsetof(vca_plate_parameters, size_limit) == 920 - 708);
static_assert(sizeof(vca_face_record) == 1232);
static_assert(offsetof(vca_face_record, block) == 4);
static_assert(sizeof(vca_plate_record) == 2936);
static_assert(offsetof(vca_plate_record, scene) == 4);
static_assert(offsetof(vca_plate_record, parameters) == 708);
static_assert(offsetof(vca_plate_record, other) == 924);
static_assert(offsetof(vca_plate_record, black) == 2216);
static_assert(offsetof(vca_plate_record, white) == 2576);
static_assert(sizeof(vca_line_record) == 1392);
static_assert(offsetof(vca_line_record, block) == 164);
static_assert(sizeof(vca_region_record) == 1616);
static_assert(offsetof(vca_region_record, block) == 388);
static_assert(sizeof(vca_audio_record) == 1240);
static_assert(offsetof(vca_audio_record, block) == 12);
static_assert(offsetof(vca_pir_record, linkage) == 224);
static_assert(offsetof(vca_pir_record, triggers) == 296);
static_assert(offsetof(vca_pir_record, enable) == 328);
static_assert(offsetof(vca_pir_record, tables01) == 329);
static_assert(offsetof(vca_pir_record, carried521) == 521);
static_assert(offsetof(vca_pir_record, tables5to8) == 810);
static_assert(offsetof(vca_pir_record, carried1194) == 1194);
static_assert(offsetof(vca_pir_record, holiday) == kVcaPirRecordBytes);
static_assert(sizeof(vca_pir_record) == kVcaPirRecordBytes + 32);
static_assert(sizeof(vca_event_ability) == 124);
static_assert(sizeof(vca_event_ability) == SIM_VCA_EVENT_ABILITY_SIZE);
static_assert(sizeof(vca_channel_ability) == 440);
static_assert(sizeof(vca_channel_ability) == SIM_VCA_CHANNEL_ABILITY_SIZE);
static_assert(sizeof(plate_list_entry) == 40);

// The records of the sixteen kinds; only the current kind's holds the
// current channel's settings.
struct vca_kind_records {
    vca_face_record face;
    vca_plate_record plate;
    vca_line_record line;
    vca_region_record region[kVcaRegionLast - kVcaRegionFirst + 1];
    vca_audio_record audio;
    vca_face_record defocus;
    vca_face_record scene_change;
    vca_pir_record pir;
};

extern vca_kind_records vca_records;
extern vca_event_ability vca_current_ability;
// The page's selection: the current kind, rule (0-based) and plate scene
// (0-based); the dialogs the page opens read them.
extern int vca_current_kind;
extern int vca_current_rule;
extern int vca_current_scene;

// The record of kind (1-16) and its size; null and 0 for another kind.
void* vca_record_of(int kind);
size_t vca_record_size(int kind);
// The enable byte of the current kind's record.
uint8_t* vca_enable_byte(int kind);

// The current kind's ability words.
int vcadetectionset_rule_count(int kind);
int vcadetectionset_camera_tab_allowed();
int vcadetectionset_schedule_tab_allowed();
// The current kind's enable word (kind 16: 1).
int vcadetectionset_enable_allowed();
// Reads the current kind's ability of channel; a failed read leaves it
// zeroed. The recorder's answer.
int vcadetectionset_read_ability(int channel);

// Whether channel offers kind (its camera's flag from ability when the
// channel is above 16).
bool vca_kind_offered(int channel, int kind, const vca_channel_ability& ability);
// The first kind the channel offers; 1 when none.
int vcadetectionset_first_kind(int channel);

// The current kind's record of channel from the recorder (zeroed first);
// the edit geometry follows it, and it is kept as read. The recorder's
// answer; -1 for channel 0.
int vcadetectionset_load_kind(int display, int channel);
// The current kind's record of channel as the recorder holds it now, into
// out (sized to the record): the recorder's answer; -1 for channel 0.
int vcadetectionset_read_kind(int display, int channel, std::vector<uint8_t>& out);
// The edit geometry back into the current kind's record; what differs from
// the record as read is laid over fresh (the recorder's record read afresh
// by vcadetectionset_read_kind) and written for channel, which is then the
// record as read; the geometry then shows what was written. The recorder's
// answer (-1 for an unknown kind, or without fresh). A check-only call
// (before the channel changes) writes nothing and answers 0.
int vcadetectionset_save_kind(int display, int channel, const void* fresh, int check_only = 0);

// The current kind's schedule and linkage into and out of the exchange
// block (list: the plate kind's list).
void vcadetectionset_linkage_out(int list, vca_linkage_exchange& out);
void vcadetectionset_linkage_in(int list, const vca_linkage_exchange& in);
