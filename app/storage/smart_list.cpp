// The S.M.A.R.T. attribute list: a drive's attribute table judged slot by
// slot against its threshold table, one row per attribute. The log detail
// shows a logged disk's table with it.
#include <cstdio>

#include "app/core/display_state.h"
#include "app/storage/disk_detect.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"

// The drive's own attribute names are shown as they stand in every language.
const option_entry smart_attribute_names[kSmartNameRows] = {
    {"Unknown attribute", 0},
    {"Raw Read Error Rate", 1},
    {"Throughput Performance", 2},
    {"Spin Up Time", 3},
    {"Start/Stop Count", 4},
    {"Reallocated Sector Count", 5},
    {"Read Channel Margin", 6},
    {"Seek Error Rate", 7},
    {"Seek Time Performance", 8},
    {"Power-on Hours Count", 9},
    {"Spin Up Retry Count", 10},
    {"Calibration Retry Count", 11},
    {"Power Cycle Count", 12},
    {"Soft Read Error Rate", 13},
    {"Reported Uncorrectable Errors", 187},
    {"High Fly Writes", 189},
    {"Temperature Difference from 100", 190},
    {"G-Sense Error Rate", 191},
    {"Power Off Retract Count", 192},
    {"Load/Unload Cycle Count", 193},
    {"Power temperature", 194},
    {"ECC on the Fly count", 195},
    {"Reallocation Event Count", 196},
    {"Current Pending Sector Count", 197},
    {"Off-line Scan Uncorrect. Sector Count", 198},
    {"Ultra ATA CRC Error Rate", 199},
    {"Write Error Count", 200},
    {"TA Increase Count", 202},
    {"Run Out Cancel", 203},
    {"Shock Count Write Opern", 204},
    {"Shock Rate Write Opern", 205},
    {"Flying Height Measurement", 206},
    {"Spin High Current", 207},
    {"Spin Buzz", 208},
    {"Offline Seek Performance", 209},
    {"Disk Shift", 220},
    {"G-Sense Error Rate", 221},
    {"Loaded Hours", 222},
    {"Load Retry Count", 223},
    {"Load Friction", 224},
    {"Load Cycle Count", 225},
    {"Load-in Time", 226},
    {"Torq-amp Count", 227},
    {"Power Off Retract Count", 228},
    {"Head Amplitude", 230},
    {"Temperature Celsius", 231},
    {"Head Flying Hours", 240},
    {"Read Error Retry Rate", 250},
};

// The numbers are status codes, not row positions: they jump from 7 to 15, which the S.M.A.R.T.
// tab takes for a running test, and then to 255.
const option_entry selftest_status_table[kSelftestStatusRows] = {
    {"selftest_status_ok", 0},          {"selftest_status_aborted", 1},
    {"selftest_status_interrupted", 2}, {"selftest_status_err", 3},
    {"selftest_status_unkown", 4},      {"selftest_status_electrical", 5},
    {"selftest_status_servo", 6},       {"selftest_status_read", 7},
    {"selftest_status_progress", 15},   {"selftest_status_no", 255},
};

// The types count from 1, so the first row's position 0 stands for type 1.
const option_entry selftest_type_table[kSelftestTypeRows] = {
    {"selftest_type_shot", 1}, {"selftest_type_expanded", 2}, {"selftest_type_conveyance", 3}};

const option_entry detect_status_table[kDetectStatusRows] = {
    {"detect_status_none", 0},     {"detect_status_running", 1}, {"detect_status_pause", 2},
    {"detect_status_complete", 3}, {"detect_status_exceed", 4},  {"detect_status_abort", 5},
};

const option_entry detect_type_table[kDetectTypeRows] = {{"detect_type_full", 1},
                                                         {"detect_type_metadata", 2}};

namespace {

constexpr int kCellTextSize = 64;
// One text per column, in the order in which the S.M.A.R.T. tab adds its columns; a change here
// needs the same change there.
constexpr int kColumns = 8;

// The lowest byte comes first in the slot, so the loop runs from the last byte down and shifts
// each earlier one in below it: bytes 0x10, 0x27 and then zeros give 0x2710, shown as 10000.
uint64_t RawValue(const smart_attribute_slot& slot) {
    uint64_t raw = 0;
    for (int b = static_cast<int>(sizeof slot.raw) - 1; b >= 0; --b)
        raw = (raw << 8) | slot.raw[b];
    return raw;
}

// The cell record takes a pointer to non-const text, hence the cast.
void SetCell(HWND list, HLVROW row, int column, const char* text, uint32_t colour) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = colour;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

} // namespace

// Rebuilds the whole list from the block. The rows are removed before the block is looked at, so a
// null block leaves an empty list instead of the previous disk's values.
extern "C" void render_smart_attribute_list(HWND list, const smart_data_block* block) {
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    if (!block) return;
    // Frozen only after the null check, so the early return cannot leave the list frozen.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    // Rows are one and a half font heights on an auxiliary output and two elsewhere: a font of 16
    // gives 24 or 32.
    const int height = IsAuxOutput(display) ? font * 3 / 2 : font * 2;
    for (int i = 0; i < SIM_SMART_SLOTS; ++i) {
        const smart_attribute_slot& a = block->attributes[i];
        // An id of 0 marks an unused slot. It is skipped without closing the gap, so i still names
        // the matching threshold slot.
        if (a.id == 0) continue;
        // Slot i is judged by threshold slot i: the drive keeps them in step.
        const uint8_t threshold = block->thresholds[i].threshold;
        // A value must stay above its threshold: 51 against 51 is ILL, 52 is OK. A threshold of 0
        // sets no limit, so even a value of 0 passes.
        const bool ok = a.value > threshold || threshold == 0;
        const uint32_t colour = SysPixelIndex[ok ? SYSPIXEL_WHITE : SYSPIXEL_RED];
        ListViewItemRecord item{};
        // This is the slot number, which runs ahead of the row number once an empty slot has been
        // skipped.
        item.value = i;
        item.height = height;
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // A row that could not be added, told by 0 or -1, costs only its own attribute; the loop
        // goes on and still reaches the thaw.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        char texts[kColumns][kCellTextSize];
        snprintf(texts[0], kCellTextSize, "0x%x", a.id);
        format_option_key(smart_attribute_names, kSmartNameRows, a.id, texts[1], kCellTextSize);
        snprintf(texts[2], kCellTextSize, "%s", ok ? "OK" : "ILL");
        // Flags are hexadecimal without a prefix, unlike the id: 0x32 reads as 32.
        snprintf(texts[3], kCellTextSize, "%x", a.flags);
        snprintf(texts[4], kCellTextSize, "%d", threshold);
        snprintf(texts[5], kCellTextSize, "%d", a.value);
        snprintf(texts[6], kCellTextSize, "%d", a.worst);
        // The cast matches %llu on platforms where uint64_t is unsigned long.
        snprintf(texts[7], kCellTextSize, "%llu", static_cast<unsigned long long>(RawValue(a)));
        for (int c = 0; c < kColumns; ++c)
            SetCell(list, row, c, texts[c], colour);
    }
    // Pairs with the freeze above; an exit added between the two has to thaw the list as well.
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}
