// The log type tables, their capability filters and their texts.
#include "app/search/log_types.h"

#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/window.h"
#include "sim/device.h"

// Turns the recorder's log codes into caption keys and texts, and works out from the device's
// capability record which minor types the search offers. Each minor table belongs to one major
// code; TableOf finds it, and the lists, the offer check and the texts all start from such a
// table. Listing passes every row through RowListed, which judges alarms and operations by their
// code but exceptions and information by their row position. The text functions skip that filter,
// so an entry whose type is not offered can still be named. Capabilities are read afresh on each
// call, with nothing cached here.
const option_entry log_major_types[kLogMajorRows] = {
    {"logtype_all", kLogMajorAll},
    {"logtype_major_alarm", kLogMajorAlarm},
    {"logtype_major_exception", kLogMajorException},
    {"logtype_major_operation", kLogMajorOperation},
    {"logtype_major_inform", kLogMajorInformation},
};

// A one-row table for logsearch_minor_text: when the major is "all" there is no minor table to
// search, so the same lookup runs over this row instead.
const option_entry log_all_type[1] = {{"logtype_all", kLogMajorAll}};

// Some keys are misspelt or in upper case; the text files use them as they stand.
const option_entry log_alarm_minor_types[kLogAlarmRows] = {
    {"logtype_minor_alarmin", 1},
    {"logtype_minor_alarmout", 2},
    {"logtype_minor_mot_start", 3},
    {"logtype_minor_mot_stop", 4},
    {"logtype_minor_hide_start", 5},
    {"logtype_minor_hide_stop", 6},
    {"logtype_minor_vqd_start", 24},
    {"logtype_minor_vqd_stop", 25},
    {"logtype_minor_smd_traverse_start", 32},
    {"logtype_minor_smd_traverse_stop", 33},
    {"logtype_minor_smd_intrusion_start", 34},
    {"logtype_minor_smd_intrusion_stop", 35},
    {"logtype_minor_smd_audioinput_start", 36},
    {"logtype_minor_smd_audioinput_stop", 37},
    {"logtype_minor_smd_soundintensity_start", 38},
    {"logtype_minor_smd_soundintensity_stop", 39},
    {"logtype_minor_smd_face_start", 40},
    {"logtype_minor_smd_face_stop", 41},
    {"logtype_minor_smd_virtualfocus_start", 42},
    {"logtype_minor_smd_virtualfocus_stop", 43},
    {"logtype_minor_smd_scenechange_start", 44},
    {"logtype_minor_smd_scenechange_stop", 45},
    {"logtype_minro_smd_pir_alarm_start", 46},
    {"logtype_minro_smd_pir_alarm_stop", 47},
    {"logtype_minor_smd_enter_start", 48},
    {"logtype_minor_smd_enter_stop", 49},
    {"logtype_minor_smd_exit_start", 50},
    {"logtype_minor_smd_exit_stop", 51},
    {"logtype_minor_smd_loiter_start", 52},
    {"logtype_minor_smd_loiter_stop", 53},
    {"logtype_minor_smd_park_start", 54},
    {"logtype_minor_smd_park_stop", 55},
    {"logtype_minor_smd_move_start", 56},
    {"logtype_minor_smd_move_stop", 57},
    {"logtype_minor_smd_left_start", 58},
    {"logtype_minor_smd_left_stop", 59},
    {"logtype_minor_smd_take_start", 60},
    {"logtype_minor_smd_take_stop", 61},
    {"logtype_minro_smd_assemble_start", 62},
    {"logtype_minro_smd_assemble_stop", 63},
    {"logtype_minro_smd_vlpr_start", 64},
    {"logtype_minro_smd_vlpr_stop", 65},
};

// The row order is tied to kExceptionNeeds, which is indexed by row and not by code. A row moved
// or inserted here needs the same change there, or its neighbours take over the wrong conditions.
// The rows are not in numeric order, so look a code up by scanning.
const option_entry log_exception_minor_types[kLogExceptionRows] = {
    {"logtype_minor_vi_lost", 33},
    {"logtype_minor_vi_error", 42},
    {"logtype_minor_illegal_access", 34},
    {"logtype_minor_hd_full", 35},
    {"logtype_minor_hd_error", 36},
    {"logtype_minor_ip_conflict", 38},
    {"logtype_minor_net_broken", 39},
    {"logtype_minor_rec_error", 40},
    {"logtype_minor_ipc_disconnect", 41},
    {"logtype_minor_ipc_conflict", 43},
    {"logtype_minor_vi_mismatch", 46},
    {"logtype_minor_ipcm_crash", 44},
    {"logtype_minor_raid_abnormal", 32},
    {"logtype_minor_record_overflow", 65},
    {"logtype_minor_spare_work_device", 66},
    {"logtype_minor_anr_record", 67},
    {"logtype_minor_ipc_mas", 48},
    {"logtype_minor_pwd_sync", 83},
    {"logtype_MINOR_UPLOAD_DATA_CS_EXCEPTION", 72},
    {"logtype_minor_wifi_heat_error", 82},
    {"logtype_minor_CIVIL_offline_exception", 84},
};

// OperationListed filters these rows by code, so moving a row changes just its place in the list.
// A code added here without a rule there is offered on every recorder. Local and remote forms of
// an action have separate codes, for example 92 and 130 for formatting, and a rule usually has to
// name both.
const option_entry log_operation_minor_types[kLogOperationRows] = {
    {"logtype_minor_start_dvr", 65},
    {"logtype_minor_stop_dvr", 66},
    {"logtype_minor_stop_abnormal", 67},
    {"logtype_minor_local_reboot_dvr", 68},
    {"logtype_minor_local_set_device_active", 208},
    {"logtype_minor_local_login", 80},
    {"logtype_minor_local_logout", 81},
    {"logtype_minor_local_cfg_parm", 82},
    {"logtype_minor_local_update", 90},
    {"logtype_minor_local_simple_def_param", 210},
    {"logtype_minor_local_factory_def_param", 212},
    {"logtype_minor_local_start_rec", 85},
    {"logtype_minor_local_stop_rec", 86},
    {"logtype_minor_local_ptzctrl", 87},
    {"logtype_minor_local_lockfile", 96},
    {"logtype_minor_local_unlockfile", 97},
    {"logtype_minor_local_dvr_alarm", 98},
    {"logtype_minor_local_format_hdd", 92},
    {"logtype_minor_local_ipc_add", 99},
    {"logtype_minor_local_ipc_del", 100},
    {"logtype_minor_local_ipc_set", 101},
    {"logtype_minor_local_ipc_upgrade", 197},
    {"logtype_minor_local_ipcfile_input", 194},
    {"logtype_minor_local_ipcfile_output", 193},
    {"logtype_minor_local_playbyfile", 83},
    {"logtype_minor_local_playbytime", 84},
    {"logtype_minor_local_cfgfile_output", 93},
    {"logtype_minor_local_cfgfile_input", 94},
    {"logtype_minor_local_recfile_output", 91},
    {"logtype_minor_local_picfile_output", 149},
    {"logtype_minor_local_add_nas", 106},
    {"logtype_minor_local_del_nas", 107},
    {"logtype_minor_local_set_nas", 108},
    {"logtype_minor_local_conf_reb_raid", 257},
    {"logtype_minor_local_conf_spare", 258},
    {"logtype_minor_local_add_raid", 259},
    {"logtype_minor_local_del_raid", 260},
    {"logtype_minor_local_mig_raid", 261},
    {"logtype_minor_local_reb_raid", 262},
    {"logtype_minor_local_quick_conf_raid", 263},
    {"logtype_minor_local_add_vd", 264},
    {"logtype_minor_local_del_vd", 265},
    {"logtype_minor_local_rp_vd", 266},
    {"logtype_minor_local_format_expandvd", 267},
    {"logtype_minor_local_raid_upgrade", 268},
    {"logtype_minor_local_stop_raid", 269},
    {"logtype_minor_local_start_pic_rec", 289},
    {"logtype_minor_local_stop_pic_rec", 290},
    {"logtype_minor_reset_passwd", 109},
    {"logtype_minor_local_tag_opt", 294},
    {"logtype_minor_local_vout_switch", 320},
    {"logtype_minor_local_hd_test", 110},
    {"logtype_minor_local_unload_hdisk", 153},
    {"logtype_minor_local_load_hdisk", 768},
    {"logtype_minor_local_delete_hdisk", 769},
    {"logtype_minor_local_spare_opt", 321},
    {"logtype_minor_local_ipcheatmap_output", 199},
    {"logtype_minor_local_ipcheatflow_output", 200},
    {"logtype_minor_local_black_white_input", 206},
    {"logtype_minor_local_black_white_output", 205},
    {"logtype_minor_remote_stop", 131},
    {"logtype_minor_remote_reboot", 123},
    {"logtype_minor_remote_set_device_active", 209},
    {"logtype_minor_remote_login", 112},
    {"logtype_minor_remote_logout", 113},
    {"logtype_minor_remote_cfg_parm", 119},
    {"logtype_minor_remote_upgrade", 126},
    {"logtype_minor_remote_simple_def_param", 211},
    {"logtype_minor_remote_factory_def_param", 213},
    {"logtype_minor_remote_start_rec", 114},
    {"logtype_minor_remote_stop_rec", 115},
    {"logtype_minor_remote_ptzctrl", 129},
    {"logtype_minor_remote_lockfile", 132},
    {"logtype_minor_remote_unlockfile", 133},
    {"logtype_minor_remote_dvr_alarm", 137},
    {"logtype_minor_remote_format_hdd", 130},
    {"logtype_minor_remote_ipc_add", 138},
    {"logtype_minor_remote_ipc_del", 139},
    {"logtype_minor_remote_ipc_set", 140},
    {"logtype_minor_remote_ipc_upgrade", 198},
    {"logtype_minor_remote_ipcfile_input", 196},
    {"logtype_minor_remote_ipcfile_output", 195},
    {"logtype_minor_remote_playbyfile", 127},
    {"logtype_minor_remote_playbytime", 128},
    {"logtype_minor_remote_cfgfile_output", 134},
    {"logtype_minor_remote_cfgfile_input", 135},
    {"logtype_minor_remote_recfile_output", 136},
    {"logtype_minor_remote_picfile_output", 150},
    {"logtype_minor_remote_get_parm", 118},
    {"logtype_minor_remote_get_status", 120},
    {"logtype_minor_remote_start_trans_chan", 116},
    {"logtype_minor_remote_stop_trans_chan", 117},
    {"logtype_minor_start_vt", 124},
    {"logtype_minor_stop_vt", 125},
    {"logtype_minor_remote_arm", 121},
    {"logtype_minor_remote_disarm", 122},
    {"logtype_minor_remote_add_nas", 142},
    {"logtype_minor_remote_del_nas", 143},
    {"logtype_minor_remote_set_nas", 144},
    {"logtype_minor_remote_conf_reb_raid", 273},
    {"logtype_minor_remote_conf_spare", 274},
    {"logtype_minor_remote_add_raid", 275},
    {"logtype_minor_remote_del_raid", 276},
    {"logtype_minor_remote_mig_raid", 277},
    {"logtype_minor_remote_reb_raid", 278},
    {"logtype_minor_remote_quick_conf_raid", 279},
    {"logtype_minor_remote_add_vd", 280},
    {"logtype_minor_remote_del_vd", 281},
    {"logtype_minor_remote_rp_vd", 282},
    {"logtype_minor_remote_format_expandvd", 283},
    {"logtype_minor_remote_raid_upgrade", 284},
    {"logtype_minor_remote_stop_raid", 285},
    {"logtype_minor_remote_start_pic_rec", 305},
    {"logtype_minor_remote_stop_pic_rec", 306},
    {"logtype_minor_remote_tag_opt", 310},
    {"logtype_minor_remote_delete_hdisk", 154},
    {"logtype_minor_remote_load_hdisk", 155},
    {"logtype_minor_remote_unload_hdisk", 156},
    {"logtype_minor_remote_spare_opt", 322},
    {"logtype_minor_remote_black_white_input", 204},
    {"logtype_minor_remote_black_white_output", 203},
    {"logtype_MINOR_REMOTE_CLOUD_DISABLE", 329},
    {"logtype_MINOR_REMOTE_CLOUD_ENABLE", 336},
    {"logtype_MINOR_REMOTE_CLOUD_CREATE", 337},
    {"logtype_MINOR_REMOTE_CLOUD_DEL", 338},
    {"logtype_MINOR_REMOTE_CLOUD_MODIFY_PARAM", 339},
    {"logtype_MINOR_REMOTE_CLOUD_MODIFY_VOLUME", 340},
    {"logtype_MINOR_REMOTE_DEL_PIC", 8480},
    {"logtype_MINOR_REMOTE_DEL_RECORD", 8481},
};

// As with the exceptions, the row order is tied to a parallel array, here kInformationNeeds. Count
// the entries left to right, then down: "logtype_minor_pic_rec_start" is row 4 and
// "logtype_minor_raid_info" is row 9.
const option_entry log_information_minor_types[kLogInformationRows] = {
    {"logtype_minor_hdd_info", 161},         {"logtype_minor_smart_info", 162},
    {"logtype_minor_rec_start", 163},        {"logtype_minor_rec_stop", 164},
    {"logtype_minor_pic_rec_start", 179},    {"logtype_minor_pic_rec_stop", 180},
    {"logtype_minor_rec_overdue", 165},      {"logtype_minor_net_disk_info", 168},
    {"logtype_minor_auto_format", 182},      {"logtype_minor_raid_info", 169},
    {"logtype_minor_run_status", 170},       {"logtype_minor_spare_start", 171},
    {"logtype_minor_spare_stop", 172},       {"logtype_minor_spare_cli_info", 173},
    {"logtype_minor_anr_record_start", 174}, {"logtype_minor_anr_record_end", 175},
    {"logtype_minor_anr_ipc_time_add", 176}, {"logtype_minor_anr_ipc_time_del", 177},
};

// The parameter "param_vca" has two values.
const option_entry log_param_types[kLogParamRows] = {
    {"param_videoout", 0x1},     {"param_image", 0x2},        {"param_encode", 0x4},
    {"param_network", 0x8},      {"param_alarm", 0x10},       {"param_exception", 0x20},
    {"param_decoder", 0x40},     {"param_rs232", 0x80},       {"param_preview", 0x100},
    {"param_security", 0x200},   {"param_datetime", 0x400},   {"param_frametype", 0x800},
    {"param_harddisk", 0x1000},  {"param_autoboot", 0x2000},  {"param_holiday", 0x4000},
    {"param_ipc", 0x8000},       {"param_device", 0x10000},   {"param_holidaycfg", 0x80000},
    {"param_snapshot", 0x80001}, {"param_protocol", 0x80002}, {"param_spare", 0x80008},
    {"param_vca", 0x20000},      {"param_merge", 0x80040},    {"param_cloud", 0x80010},
    {"param_vca", 0x80020},      {"param_wifi", 0x80100},     {"param_wan", 0x80200},
    {"param_pwd_sync", 0x20010},
};

namespace {

constexpr int kRecErrorCode = 40; // its caption differs without pictures
// CaptionKey hands out a pointer to this array, so it needs static storage: the list rows keep the
// pointer after the call has ended.
constexpr char kRecErrorNoPictureKey[] = "logtype_minor_rec_error_nopic";

// What a row of the exception or information table needs to be listed.
enum class Need : uint8_t {
    // Being first, this has the value zero. If a row count grows and the matching needs array is
    // not extended, the new last element is zero-filled and so reads as "always", without a
    // compile error.
    always,
    // Used for the two disk-array rows, in line with OperationListed, which refuses the array
    // operations too.
    never,
    analog,      // analog channels
    ip,          // IP channels
    cvbs_analog, // CVBS outputs and analog channels
    hot_spare,
    cloud,
    wifi_heat,
    pictures,
    auto_format,
    // Tests flag1184 of the capability record, which is a field of its own and not a bit of the
    // feature words.
    run_status,
};

// Entry i is the condition of row i of log_exception_minor_types, counted from zero. Row 10 is
// code 46, a video mismatch, and needs both CVBS outputs and analog channels; row 12 is code 32
// and is not offered at all.
constexpr Need kExceptionNeeds[kLogExceptionRows] = {
    Need::always, Need::analog,    Need::always,    Need::always, Need::always,      Need::always,
    Need::always, Need::always,    Need::ip,        Need::ip,     Need::cvbs_analog, Need::ip,
    Need::never,  Need::always,    Need::hot_spare, Need::ip,     Need::ip,          Need::always,
    Need::cloud,  Need::wifi_heat, Need::always,
};

// Entry i is the condition of row i of log_information_minor_types. Rows 4 and 5 (codes 179 and
// 180) need picture storage, rows 11 to 13 (171 to 173) the hot spare, and rows 14 to 17 (174 to
// 177) IP channels.
constexpr Need kInformationNeeds[kLogInformationRows] = {
    Need::always,     Need::always,    Need::always,    Need::always,      Need::pictures,
    Need::pictures,   Need::always,    Need::always,    Need::auto_format, Need::never,
    Need::run_status, Need::hot_spare, Need::hot_spare, Need::hot_spare,   Need::ip,
    Need::ip,         Need::ip,        Need::ip,
};

// Before the record is filled every capability reads as absent.
uint32_t Features() {
    // A zero word makes every HasFeature test fail. Rules that negate a test turn the other way:
    // without a record the format rows 92 and 130 and the rows 124 and 125 are listed.
    return g_dev_ability ? g_dev_ability->features1 : 0;
}
uint32_t NetFeatures() {
    return g_dev_ability ? g_dev_ability->net_features : 0;
}
bool HasIp() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}
bool HasAnalog() {
    return g_dev_ability && g_dev_ability->analog_channels > 0;
}
// True if at least one bit of the mask is set, so pass a single feature bit; a mask of two would
// be met by either.
bool HasFeature(uint32_t bit) {
    return (Features() & bit) != 0;
}

// Answers one table condition from the capability record. The switch has no default on purpose of
// coverage: each enumerator has its own case, so a compiler that checks enum switches can point
// out a new one without a rule.
bool Holds(Need need) {
    switch (need) {
        case Need::always:
            return true;
        case Need::never:
            return false;
        case Need::analog:
            return HasAnalog();
        case Need::ip:
            return HasIp();
        case Need::cvbs_analog:
            // The null test has to come before cvbs_out is read; HasAnalog makes its own.
            return g_dev_ability && g_dev_ability->cvbs_out > 0 && HasAnalog();
        case Need::hot_spare:
            return HasFeature(SIM_FEATURE_HOT_SPARE);
        case Need::cloud:
            return HasFeature(SIM_FEATURE_CLOUD);
        case Need::wifi_heat:
            return (NetFeatures() & SIM_NET_FEATURE_WIFI) != 0;
        case Need::pictures:
            return HasFeature(SIM_FEATURE_PICTURES);
        case Need::auto_format:
            return HasFeature(SIM_FEATURE_AUTO_FORMAT);
        case Need::run_status:
            return g_dev_ability && g_dev_ability->flag1184 != 0;
    }
    // Reached just for a value outside the enumerators, and such a row stays hidden.
    return false;
}

// Both ends are included, so InRange(65, 32, 65) is true. The code ranges below rely on that.
bool InRange(int32_t code, int32_t low, int32_t high) {
    return code >= low && code <= high;
}

// Judges an alarm row by its code. Codes 1 to 6 fall through to true, 24 and 25 are refused, and
// 32 to 65 depend on IP channels; an alarm code added outside those ranges is offered everywhere.
bool AlarmListed(int32_t code) {
    if (code == 24 || code == 25) return false; // video quality diagnosis is not offered
    if (InRange(code, 32, 65)) return HasIp();  // smart events come from IP cameras
    return true;
}

bool HasRemovableDisks() {
    if (!g_dev_ability) return false;
    // Takes the upper 16 bits of setup60 as a count of their own: 0x00020005 gives 2, and the low
    // half, 5, is ignored.
    const auto disks62 = static_cast<uint16_t>(g_dev_ability->setup60 >> 16);
    // Either source is enough; the disk load and unload rows need just one of them.
    return g_dev_ability->esata_ports > 0 || disks62 > 0;
}

bool HasTransparentChannels() {
    // Two separate counts, and one above zero is enough.
    return g_dev_ability && (g_dev_ability->setup1108[0] > 0 || g_dev_ability->setup1108[1] > 0);
}

bool HasSecondGuiOutput() {
    // Starts at zero so that the answer is false if the call leaves the value untouched.
    uint8_t outputs = 0;
    sim_get_gui_flag(&outputs);
    return outputs >= 2;
}

// Judges an operation row by its code: single codes in the switch first, then whole ranges, and a
// code that no rule names is listed. The switch returns before the ranges are tried, so a code put
// in both places follows the switch.
bool OperationListed(int32_t code) {
    switch (code) {
        case 92:
        case 130:
            // Manual formatting is offered where the recorder does not format by itself. The
            // information row for automatic formatting uses the same feature the other way round,
            // so the two do not appear together.
            return !HasFeature(SIM_FEATURE_AUTO_FORMAT);
        case 99:
        case 100:
        case 101:
        case 138:
        case 139:
        case 140:
            return HasIp();
        case 149:
        case 150:
        case 289:
        case 290:
        case 305:
        case 306:
            return HasFeature(SIM_FEATURE_PICTURES);
        case 320:
            return HasSecondGuiOutput();
        case 153:
        case 155:
        case 156:
        case 768:
            // Local code 153 and remote codes 155 and 156 sit close together, but the local load
            // operation is 768, so a range would not cover this group.
            return HasRemovableDisks();
        case 116:
        case 117:
            return HasTransparentChannels();
        case 321:
        case 322:
            return HasFeature(SIM_FEATURE_HOT_SPARE);
        case 124:
        case 125:
            // The opposite sense of Need::wifi_heat: these two rows disappear when the WiFi bit is
            // set.
            return (NetFeatures() & SIM_NET_FEATURE_WIFI) == 0;
        case 329:
        case 8480:
        case 8481:
            // Code 329 belongs with the range 336 to 340 further down, which follows the same
            // feature; change both together.
            return HasFeature(SIM_FEATURE_CLOUD);
        default:
            break;
    }
    // Camera file transfer and upgrade, local and remote. The neighbouring codes 199 and 200 are
    // outside the range and fall through to the final true.
    if (InRange(code, 193, 198)) return HasIp();
    // Network disks, arrays and virtual disks are managed elsewhere.
    if (InRange(code, 106, 108) || InRange(code, 142, 144)) return false;
    // The first range holds the local array and virtual disk codes, the second the remote ones,
    // each 16 higher: local 259 adds an array and remote 275 does the same. Picture recording
    // starts at 289 and is not touched.
    if (InRange(code, 257, 269) || InRange(code, 273, 285)) return false;
    if (InRange(code, 336, 340)) return HasFeature(SIM_FEATURE_CLOUD);
    if (InRange(code, 203, 206)) return HasFeature(SIM_FEATURE_PLATES);
    // Unlisted rules mean an offered row: code 65, for example, passes the switch and each range
    // and ends here.
    return true;
}

// Binds a major code to its minor rows. It points at the static tables and owns nothing, so
// copying or returning pointers to it is cheap.
struct MinorTable {
    int major;
    const option_entry* rows;
    int count;
};

// The order matters twice: it is the order of the combined list for "all", and
// logsearch_exception_text takes the exception table by its index, 1.
constexpr MinorTable kMinorTables[] = {
    {kLogMajorAlarm, log_alarm_minor_types, kLogAlarmRows},
    {kLogMajorException, log_exception_minor_types, kLogExceptionRows},
    {kLogMajorOperation, log_operation_minor_types, kLogOperationRows},
    {kLogMajorInformation, log_information_minor_types, kLogInformationRows},
};

// Gives null for a major without a minor table, which includes kLogMajorAll; callers that accept
// "all" have to handle it before they come here.
const MinorTable* TableOf(int major) {
    for (const MinorTable& t : kMinorTables)
        if (t.major == major) return &t;
    return nullptr;
}

// Whether one row is offered. The row must be within the table's count, since it indexes the needs
// arrays directly as well as the rows.
bool RowListed(const MinorTable& table, int row) {
    const int32_t code = table.rows[row].value;
    switch (table.major) {
        case kLogMajorAlarm:
            return AlarmListed(code);
        case kLogMajorException:
            return Holds(kExceptionNeeds[row]);
        case kLogMajorOperation:
            return OperationListed(code);
        case kLogMajorInformation:
            return Holds(kInformationNeeds[row]);
        default:
            return false;
    }
}

// The recording-error row speaks of pictures only where the recorder keeps them.
const char* CaptionKey(const MinorTable& table, int row) {
    // The major is tested along with the code because codes are reused between tables: 65 is an
    // alarm, an exception and an operation.
    if (table.major == kLogMajorException && table.rows[row].value == kRecErrorCode &&
        !HasFeature(SIM_FEATURE_PICTURES))
        return kRecErrorNoPictureKey;
    // Points into the static table, so the key stays valid for as long as the program runs.
    return table.rows[row].key;
}

// Adds the offered rows of one table behind the ones already written and returns the new total.
// Passing that total in again lets several tables share one output array.
int AppendRows(const MinorTable& table, log_minor_row* rows, int written, int max) {
    // Checking the room before each row means a full array ends the list early without an error; a
    // caller with room for kLogMinorMax rows, 42 + 21 + 129 + 18 = 210, gets everything.
    for (int i = 0; i < table.count && written < max; ++i) {
        if (!RowListed(table, i)) continue;
        // The major goes into the upper half so that equal minors stay apart: exception 40 becomes
        // 0x20028 and operation 8481 becomes 0x32121. Minor codes therefore have to stay below
        // 0x10000.
        rows[written++] = log_minor_row{static_cast<uint32_t>(table.major) << 16 |
                                            static_cast<uint32_t>(table.rows[i].value),
                                        CaptionKey(table, i)};
    }
    return written;
}

// Reads four bytes, lowest first, whatever the alignment of the entry or the byte order of the
// processor. The bytes 09 00 00 11 give 0x11000009.
int32_t ReadLe32(const uint8_t* bytes) {
    uint32_t v = 0;
    // Starts with the highest byte, so each pass moves the earlier bytes up by eight bits; the
    // unsigned type keeps the shift defined when the top bit is set.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | bytes[i];
    return static_cast<int32_t>(v);
}

// Values of an entry's second field that name the disk or record plan parameters.
constexpr int32_t kSecondHddCycle = 5;
// The record plan is also written with a flag byte on top of 9.
constexpr int32_t kSecondRecPlan[] = {4, 9, (0x11 << 24) | 9};

// Compares the whole value, flag byte included: 9 and 0x11000009 match, while 9 with another top
// byte does not.
bool IsRecPlan(int32_t second) {
    for (int32_t v : kSecondRecPlan)
        if (v == second) return true;
    return false;
}

} // namespace

int log_minor_list(int major, log_minor_row* rows, int max) {
    // A missing array or no room gives an empty list and not an error.
    if (!rows || max < 1) return 0;
    if (major == kLogMajorAll) {
        int written = 0;
        // Written runs on across the four tables, so the list is alarms, exceptions, operations,
        // then information, cut off at max.
        for (const MinorTable& t : kMinorTables)
            written = AppendRows(t, rows, written, max);
        return written;
    }
    const MinorTable* table = TableOf(major);
    return table ? AppendRows(*table, rows, 0, max) : 0;
}

// Uses the same row filter as the list, so a code is accepted here exactly when the list for its
// major would show it, given enough room. The major "all" has no table and gives false.
bool log_minor_listed(int major, int32_t minor) {
    const MinorTable* table = TableOf(major);
    if (!table) return false;
    for (int i = 0; i < table->count; ++i)
        if (table->rows[i].value == minor) return RowListed(*table, i);
    // The code is not in the major's table at all, which the caller cannot tell from a row that is
    // filtered out.
    return false;
}

extern "C" {

int logsearch_fill_major_combo(HWND parent, intptr_t id) {
    // Empties the box first, because filling it a second time would otherwise put the new entries
    // behind the old ones.
    SendDlgItemMessage(parent, id, COMBO_RESET_ITEMS, 0, 0);
    return fill_option_combo(parent, id, log_major_types, kLogMajorRows, kLogSection);
}

int logsearch_major_text(char* text, int32_t major) {
    return lookup_option_caption(kLogSection, log_major_types, kLogMajorRows, major, text,
                                 kLogTextSize);
}

// Names a minor code through the table of its major, without asking whether the recorder offers
// it. The text buffer must hold kLogTextSize bytes.
int logsearch_minor_text(char* text, int32_t major, int32_t minor) {
    // The minor is ignored here: every minor of "all" gets the same caption.
    if (major == kLogMajorAll)
        return lookup_option_caption(kLogSection, log_all_type, 1, major, text, kLogTextSize);
    // Exceptions take their own path because the caption of code 40 depends on the picture
    // feature, which a plain table lookup knows nothing about.
    if (major == kLogMajorException) return logsearch_exception_text(minor, text);
    const MinorTable* table = TableOf(major);
    if (!table) return -1;
    return lookup_option_caption(kLogSection, table->rows, table->count, minor, text, kLogTextSize);
}

// Finds the row, lets CaptionKey choose its key, and then runs the ordinary lookup on a table of
// just that row, so the caption and the fallback come from the same routine as for other majors.
int logsearch_exception_text(int32_t minor, char* text) {
    if (!text) return -1;
    // Index 1 is the exception entry of kMinorTables; reordering that array would make this search
    // another major's codes.
    const MinorTable& table = kMinorTables[1];
    for (int i = 0; i < table.count; ++i) {
        if (table.rows[i].value != minor) continue;
        // A local copy is needed because an entry holds its key as a character array and the
        // static row is constant. The code is copied too, so that the lookup below matches it.
        option_entry keyed{{}, minor};
        snprintf(keyed.key, sizeof keyed.key, "%s", CaptionKey(table, i));
        return lookup_option_caption(kLogSection, &keyed, 1, minor, text, kLogTextSize);
    }
    // An empty table cannot match, so this call is made for its fallback text and its -1.
    return lookup_option_caption(kLogSection, nullptr, 0, minor, text, kLogTextSize);
}

// Tries the parameter type at offset 48 first and turns to the second value at offset 72 when the
// table has no match. The last byte read is number 75, hence the minimum entry size of 76.
void logsearch_param_text(char* text, const uint8_t* entry) {
    if (!text) return;
    // Set before the entry is checked, so a null entry leaves an empty string and not old text.
    text[0] = '\0';
    if (!entry) return;
    const int32_t param = ReadLe32(entry + kLogEntryParamOffset);
    // The value is looked up whole and not as a set of flags: 0x80001 is the snapshot parameter,
    // although it contains the bit of 0x1.
    if (lookup_option_caption(kLogSection, log_param_types, kLogParamRows, param, text,
                              kLogTextSize) == 0)
        return;
    // Parameters the table lacks are named by the entry's second value; a
    // missing caption keeps the fallback text.
    const int32_t second = ReadLe32(entry + kLogEntrySecondOffset);
    // The value 5 picks the disk cycle, and 4, 9 or 0x11000009 the record plan; anything else
    // leaves the key null.
    const char* key = second == kSecondHddCycle ? "param_hddcycle"
                      : IsRecPlan(second)       ? "param_recplan"
                                                : nullptr;
    if (!key) {
        // Replaces whatever the failed lookup put into the buffer.
        snprintf(text, kLogTextSize, "%s", "N/A");
        return;
    }
    if (const char* caption = find_caption(kLogSection, key))
        snprintf(text, kLogTextSize, "%s", caption);
}

} // extern "C"
