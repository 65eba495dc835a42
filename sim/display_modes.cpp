/*
 * Turns bit masks of the capability record into rows of a caller-owned list: a set bit appends one
 * row, without gaps. The display-mode lists go through a table per connector, because the same bit
 * stands for another mode on each; the baud and protocol lists walk the bits directly. Those two
 * free all rows first, while the display-mode lists leave the rows after their last one as the
 * caller set them.
 */
#include <cstdio>
#include <cstring>

#include "sim/default_lists.h"
#include "sim/dev_ability_model.h"

namespace {

// A mode has the same id in both tables but another bit: 1024*768/60HZ is id 103 in each, yet bit
// 2 for VGA and bit 0 for HDMI.
struct ModeRow {
    int bit;
    int32_t id;
    const char* text;
};

constexpr ModeRow kVgaModes[] = {
    {0, 1, "800*600/60HZ"},
    {1, 102, "800*600/75HZ"},
    {2, 103, "1024*768/60HZ"},
    // Bit 3 names no mode.
    {4, 107, "1280*720/60HZ"},
    {5, 105, "1280*1024/60HZ"},
    {6, 117, "1600*1200/30HZ"},
    {7, 116, "1600*1200/60HZ"},
    {8, 110, "1920*1080/50HZ(1080I)"},
    {9, 109, "1920*1080/60HZ(1080I)"},
    {10, 113, "1920*1080/30HZ(1080P)"},
    {11, 112, "1920*1080/50HZ(1080P)"},
    {12, 111, "1920*1080/60HZ(1080P)"},
    {13, 124, "2K(2560*1440)/30HZ"},
    {14, 125, "2K(2560*1440)/60HZ"},
    {15, 126, "2K(2560*1600)/60HZ"},
    {16, 127, "4K(3840*2160)/30HZ"},
    {17, 128, "4K(3840*2160)/60HZ"},
};

constexpr ModeRow kHdmiModes[] = {
    {0, 103, "1024*768/60HZ"},          {1, 108, "1280*720/50HZ"},
    {2, 107, "1280*720/60HZ"},          {3, 106, "1280*960/60HZ"},
    {4, 105, "1280*1024/60HZ"},         {5, 116, "1600*1200/60HZ"},
    {6, 110, "1920*1080/50HZ(1080I)"},  {7, 109, "1920*1080/60HZ(1080I)"},
    {8, 114, "1920*1080/25HZ(1080P)"},  {9, 113, "1920*1080/30HZ(1080P)"},
    {10, 112, "1920*1080/50HZ(1080P)"}, {11, 111, "1920*1080/60HZ(1080P)"},
    {12, 124, "2K(2560*1440)/30HZ"},    {13, 125, "2K(2560*1440)/60HZ"},
    {14, 126, "2K(2560*1600)/60HZ"},    {15, 127, "4K(3840*2160)/30HZ"},
    {16, 128, "4K(3840*2160)/60HZ"},
};

constexpr const char* kBaudRates[] = {"50",    "75",    "110",   "150",   "300",
                                      "600",   "1200",  "2400",  "4800",  "9600",
                                      "19200", "38400", "57600", "76800", "115200"};

void SetRow(mode_list_entry& row, int32_t id, const char* text) {
    row.id = id;
    snprintf(row.text, sizeof row.text, "%s", text);
}

void FreeRows(mode_list_entry* list) {
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i)
        SetRow(list[i], -1, "");
}

template <size_t N>
void ListModes(mode_list_entry* list, const ModeRow (&table)[N], uint32_t mask) {
    // Rows are packed: VGA mask 0xD (bits 0, 2 and 3) writes ids 1 and 103 to rows 0 and 1, as bit
    // 3 matches no table row. Each table has 17 entries, so next stays within the 32 rows.
    int next = 0;
    for (const ModeRow& m : table)
        if ((mask >> m.bit) & 1u) SetRow(list[next++], m.id, m.text);
}

} // namespace

extern "C" {

int sim_get_vga_display_modes(mode_list_entry* list, int output_type) {
    if (!list) return -1;
    const dev_ability& a = sim::CurrentAbility();
    const uint32_t mask = output_type == 2 ? a.vga_modes : output_type == 5 ? a.vga2_modes : 0;
    ListModes(list, kVgaModes, mask);
    return 0;
}

int sim_get_hdmi_display_modes(mode_list_entry* list, int output_type) {
    if (!list) return -1;
    const dev_ability& a = sim::CurrentAbility();
    const uint32_t mask = output_type == 1 ? a.hdmi_modes : output_type == 4 ? a.hdmi2_modes : 0;
    ListModes(list, kHdmiModes, mask);
    return 0;
}

int sim_get_baud_rates(mode_list_entry* list, int port_type) {
    if (!list) return -1;
    FreeRows(list);
    const dev_ability& a = sim::CurrentAbility();
    uint32_t mask;
    if (port_type == 1)
        mask = a.rs232_baud_mask;
    else if (port_type == 2)
        mask = a.ptz_baud_mask;
    else
        return -1;
    int next = 0;
    // The row's id is the bit itself, the rate's index: mask 0x1200 gives {9, "9600"} and {12,
    // "57600"}.
    for (int bit = 0; bit < 15; ++bit)
        if ((mask >> bit) & 1u) SetRow(list[next++], bit, kBaudRates[bit]);
    return 0;
}

int sim_get_stream_protocols(mode_list_entry* list, int kind) {
    if (!list) return -1;
    FreeRows(list);
    if (kind != 0 && kind != 1) return -1;
    // Both kinds read the same mask, so main and sub stream get equal lists.
    const uint16_t mask = sim::CurrentAbility().stream_protocols;
    int next = 0;
    for (int bit = 0; bit < 16; ++bit)
        if ((mask >> bit) & 1u) SetRow(list[next++], 1, "RTSP");
    return 0;
}

} // extern "C"
