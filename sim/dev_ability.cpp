/*
 * Builds the recorder's capability record and publishes it to the rest of the program. The first
 * zaduv_get_dev_ability call fills one static record for SIM_DEVICE_TYPE, points g_dev_ability at
 * it and marks it valid last; later calls only count themselves and answer 0. FillModelDevAbility
 * does the filling and can also be called on its own for another device type, whose group
 * membership picks the few values that differ. Readers go through CurrentAbility, which stands in
 * a zero record until the first fill. The assertions pin the byte layout that other code relies
 * on.
 */
#include "sim/device.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "sim/dev_ability_model.h"
#include "sim/stub_counting.h"

// The byte positions that pages, the toolkit and the middleware read.
static_assert(sizeof(dev_ability) == 1196);
// A value wider than a byte at odd offset 1 shows that the record has no alignment padding;
// ordinary struct alignment would move it and all that follows.
static_assert(offsetof(dev_ability, format_word) == 1);
static_assert(offsetof(dev_ability, hdmi_out) == 14);
static_assert(offsetof(dev_ability, vga_out) == 15);
static_assert(offsetof(dev_ability, cvbs_out) == 16);
static_assert(offsetof(dev_ability, aux_out_count) == 17);
static_assert(offsetof(dev_ability, aux_vga_hdmi_out) == 18);
static_assert(offsetof(dev_ability, out_extra) == 19);
static_assert(offsetof(dev_ability, ui_variant) == 20);
static_assert(offsetof(dev_ability, vga_modes) == 36);
static_assert(offsetof(dev_ability, hdmi_modes) == 40);
static_assert(offsetof(dev_ability, vga2_modes) == 44);
static_assert(offsetof(dev_ability, hdmi2_modes) == 48);
static_assert(offsetof(dev_ability, display_features) == 52);
static_assert(offsetof(dev_ability, disk_slots) == 56);
static_assert(offsetof(dev_ability, esata_ports) == 57);
static_assert(offsetof(dev_ability, disk_word) == 58);
static_assert(offsetof(dev_ability, max_capacity_gb) == 64);
static_assert(offsetof(dev_ability, record_types) == 76);
static_assert(offsetof(dev_ability, event_types) == 84);
static_assert(offsetof(dev_ability, schedule_types) == 92);
static_assert(offsetof(dev_ability, raid) == 96);
static_assert(offsetof(dev_ability, features1) == 168);
static_assert(offsetof(dev_ability, features1_ext) == 172);
static_assert(offsetof(dev_ability, analog_channels) == 176);
static_assert(offsetof(dev_ability, voice_channels) == 177);
static_assert(offsetof(dev_ability, record_port_kind) == 180);
static_assert(offsetof(dev_ability, nic_count) == 200);
static_assert(offsetof(dev_ability, band_mode_support) == 214);
static_assert(offsetof(dev_ability, band_modes) == 216);
static_assert(offsetof(dev_ability, nic_speed_class) == 236);
static_assert(offsetof(dev_ability, ethernet_flags) == 244);
static_assert(offsetof(dev_ability, net_features) == 248);
static_assert(offsetof(dev_ability, mtu_min) == 252);
static_assert(offsetof(dev_ability, mtu_max) == 256);
static_assert(offsetof(dev_ability, nic_work_modes) == 260);
static_assert(offsetof(dev_ability, audio_channel_mask) == 264);
static_assert(offsetof(dev_ability, ptz_word) == 268);
static_assert(offsetof(dev_ability, wd1_flags) == 272);
static_assert(offsetof(dev_ability, setup532) == 532);
static_assert(offsetof(dev_ability, setup794) == 794);
static_assert(offsetof(dev_ability, smart_rule_channels) == 804);
static_assert(offsetof(dev_ability, preview_splits) == 808);
static_assert(offsetof(dev_ability, features3) == 812);
static_assert(offsetof(dev_ability, gui_on) == 824);
static_assert(offsetof(dev_ability, resolution_flags) == 828);
static_assert(offsetof(dev_ability, playback_max_channels) == 832);
static_assert(offsetof(dev_ability, sync_play_max) == 834);
// Adding 4 checks the array's second word, at 848, so the array itself starts at 844.
static_assert(offsetof(dev_ability, setup844) + 4 == 848);
static_assert(offsetof(dev_ability, setup860) == 860);
static_assert(offsetof(dev_ability, table_a) == 864);
static_assert(offsetof(dev_ability, setup1108) == 1108);
static_assert(offsetof(dev_ability, rs232_baud_mask) == 1112);
static_assert(offsetof(dev_ability, ptz_baud_mask) == 1116);
static_assert(offsetof(dev_ability, alarm_inputs) == 1128);
static_assert(offsetof(dev_ability, alarm_outputs) == 1129);
static_assert(offsetof(dev_ability, ip_channels) == 1144);
static_assert(offsetof(dev_ability, stream_protocols) == 1146);
static_assert(offsetof(dev_ability, ipc_features) == 1148);
static_assert(offsetof(dev_ability, setup1152) == 1152);
static_assert(offsetof(dev_ability, preview_key_flags) == 1164);
static_assert(offsetof(dev_ability, preview_mouse_flags) == 1168);
static_assert(offsetof(dev_ability, power_flags) == 1172);
static_assert(offsetof(dev_ability, netset_word) == 1176);
static_assert(offsetof(dev_ability, zero_hdd_mode) == 1180);
static_assert(offsetof(dev_ability, flag1184) == 1184);
static_assert(offsetof(dev_ability, vca_flag) == 1185);

static_assert(sizeof(hard_devinfo) == 374);
static_assert(offsetof(hard_devinfo, board_kind) == 264);
static_assert(offsetof(hard_devinfo, output_count) == 267);
static_assert(offsetof(hard_devinfo, device_type) == 270);
// By the same sum, version_words starts at 276.
static_assert(offsetof(hard_devinfo, version_words) + 8 == 284);
static_assert(offsetof(hard_devinfo, hw_word2) == 312);
static_assert(offsetof(hard_devinfo, build_date) == 320);
static_assert(offsetof(hard_devinfo, sw_word) == 352);
static_assert(offsetof(hard_devinfo, trailing_half) == 372);

namespace {

// Both ends belong to the range.
bool InRange(uint16_t type, uint16_t low, uint16_t high) {
    return type >= low && type <= high;
}

// The board block the set-up reads its output and alarm counts from; the
// simulated board reports none of either, and its model word is 0.
struct BoardBlock {
    // These zeros reach the record as they are: no VGA or CVBS output and no alarm ports.
    uint8_t vga_out = 0;
    uint8_t cvbs_out = 0;
    uint8_t alarm_inputs = 0;
    uint8_t alarm_outputs = 0;
    // At 0 it keeps the 0x4600 group out of the model_word == 10 case in the features choice.
    uint32_t model_word = 0;
};

// Taking the array by reference lets the compiler supply its length, so the whole table is filled
// and a bare pointer does not compile.
template <size_t N> void Fill(uint32_t (&words)[N], uint32_t value) {
    for (uint32_t& w : words)
        w = value;
}

dev_ability g_record;
std::once_flag g_filled;

} // namespace

extern "C" {

// Null until the first zaduv_get_dev_ability call has filled the record, then fixed on g_record;
// CurrentAbility handles the null.
const dev_ability* g_dev_ability = nullptr;

// The single types 0x46c0 to 0x46c5 are dealt out in turn among three groups: c1 and c4 here, c2
// and c5 to the 0x4680 group, c0 and c3 to the 0x46a0 group. No type is in two of the three.
int devtype_in_4600_group(uint16_t type) {
    return InRange(type, 0x4600, 0x461f) || type == 0x46c1 || type == 0x46c4;
}

int devtype_in_4680_group(uint16_t type) {
    return InRange(type, 0x4680, 0x469f) || type == 0x46c2 || type == 0x46c5;
}

int devtype_in_46a0_group(uint16_t type) {
    return InRange(type, 0x46a0, 0x46bf) || type == 0x46c0 || type == 0x46c3 || type == 0x46d2;
}

int devtype_in_4787_group(uint16_t type) {
    return type == 0x4787 || type == 0x478f;
}

// Wider than its name: it takes in two 0x45xx ranges and the 0x4787 group too, while types between
// the ranges, such as 0x4430, stay out.
int devtype_in_44xx_group(uint16_t type) {
    return InRange(type, 0x4420, 0x442f) || InRange(type, 0x4440, 0x444f) ||
           InRange(type, 0x4470, 0x447f) || InRange(type, 0x4490, 0x449f) ||
           InRange(type, 0x4510, 0x451f) || InRange(type, 0x4540, 0x454f) ||
           devtype_in_4787_group(type);
}

int zaduv_get_dev_ability(void) {
    sim::CountedCall counted(sim::Counted::DevAbility);
    // Filled once: pages read the record from several threads afterwards.
    std::call_once(g_filled, [] {
        // Must come first, as it clears the whole record, valid included, and does not set valid
        // itself.
        sim::FillModelDevAbility(&g_record, SIM_DEVICE_TYPE);
        g_dev_ability = &g_record;
        // Stored last and with release order: a thread that loads valid with acquire order and
        // sees 1 also sees the finished record.
        std::atomic_ref<uint8_t>(g_record.valid).store(1, std::memory_order_release);
    });
    return 0;
}

} // extern "C"

namespace sim {

// Sets each value from constants, the type's groups and the board block. A field not named here
// stays 0, schedule_types and raid among them, so queries on those find nothing supported.
void FillModelDevAbility(dev_ability* r, uint16_t type) {
    const BoardBlock board;
    memset(r, 0, sizeof *r);
    r->format_word = 2825;
    r->format_flag = 1;
    r->hdmi_out = 1;
    r->vga_out = board.vga_out;
    r->cvbs_out = board.cvbs_out;

    // The 0x4787 group lies inside the 44xx group, and neither overlaps the three 0x46xx groups.
    const bool g4600 = devtype_in_4600_group(type);
    const bool g4680 = devtype_in_4680_group(type);
    const bool g46a0 = devtype_in_46a0_group(type);
    const bool g4787 = devtype_in_4787_group(type);
    const bool g44xx = devtype_in_44xx_group(type);

    r->setup28[0] = 4;
    r->setup28[1] = 5;
    r->vga_modes = 0x10b4;
    // The two masks differ only in bit 10 (0x400), which the 44xx group does not get.
    r->hdmi_modes = g44xx ? 0x835 : 0xc35;
    r->display_features = 2;
    r->disk_slots = g46a0 ? 16 : 8;
    r->esata_ports = g46a0 ? 2 : 1;
    r->disk_word = 2065;
    r->setup60 = 2056;
    r->max_capacity_gb = 1048576;
    r->setup68 = 4000;
    r->setup72 = 2000;
    r->record_types = 0x27f;
    r->record_types_copy = 0x27f;
    r->event_types = 0x86;

    // The 0x4787 group has bit 6 (0x40) on top of the common value.
    uint32_t features = g4787 ? 0x1f7 : 0x1b7;
    if (g46a0 || (g4600 && board.model_word == 10)) features = g4787 ? 0x3f7 : 0x3b7;
    // Bit 9 ends up set for each type: 0x4600 starts from 0x1b7 and gets 0x3b7, 0x4787 starts from
    // 0x1f7 and gets 0x3f7.
    r->features1 = features | 0x200;

    r->analog_channels = 4;
    r->voice_channels = 3;
    r->flag179 = 1;
    r->setup184 = 4113;
    // Gives 5 only to types 0x4787 and 0x478f, since no type is in both the 0x4680 and 0x4787
    // groups.
    r->setup188 = (g4680 || !g4787) ? 7 : 5;
    r->nic_count = 2;
    r->nic_count2 = 2;
    r->setup204 = 0xf00032;
    r->setup208 = 240;
    // Class 3 on both ports makes sim_is_nic_speed_supported accept speed types 1 to 6.
    r->nic_speed_class[0] = 3;
    r->nic_speed_class[1] = 3;
    r->ethernet_flags = 514;
    r->net_features = 0x3af;
    r->mtu_min = 500;
    r->mtu_max = 9676;
    r->nic_work_modes = 7;
    r->audio_channel_mask = 0xffffffff;
    r->ptz_word = 2049;
    // 283 is 27 + 256, so the 44xx group differs by bit 8, the one sim_get_wd1_flag tests.
    r->wd1_flags = g44xx ? 283 : 27;
    Fill(r->channel_table1, 26);
    Fill(r->channel_table2, 0x01fffe01);
    r->setup532 = 3;
    Fill(r->channel_table3, 26);
    Fill(r->channel_table4, 0x01fffe01);
    r->setup792 = 5;
    // A 32-bit value at byte 794, not a multiple of four, so it too depends on the record having
    // no padding.
    r->setup794 = 0x800013;
    r->setup800 = 4;
    r->preview_splits = 0x6d;
    r->features3 = 0x127;
    r->gui_on = 1;
    r->resolution_flags = 1;
    r->playback_max_channels = 16;
    r->sync_play_max = 16;
    r->setup844[0] = 1;
    r->setup844[1] = 5;
    r->setup844[2] = 1;
    r->setup860 = 3;

    static const uint32_t kTableA[2][4] = {{1, 1, 8, 9}, {1, 0, 8, 9}};
    static const uint32_t kTableB[3][4] = {{1, 1, 1, 7}, {1, 1, 2, 13}, {1, 0, 9, 6}};
    static const uint32_t kTableC[4][4] = {{1, 1, 5, 5}, {1, 0, 5, 5}, {1, 1, 1, 4}, {1, 0, 1, 4}};
    // Each copy takes its length from the source table (32, 48 and 64 bytes), so the record's
    // field must be at least that large; a table that grows needs its field checked as well.
    memcpy(r->table_a, kTableA, sizeof kTableA);
    memcpy(r->table_b, kTableB, sizeof kTableB);
    memcpy(r->table_c, kTableC, sizeof kTableC);

    r->setup1104 = 0x200001;
    r->setup1108[0] = 1;
    r->setup1108[1] = 1;
    // Bits 4 to 12 and 14, ten rates in all; the PTZ mask below starts at bit 7 and has seven.
    r->rs232_baud_mask = 0x5ff0;
    r->ptz_baud_mask = 0x5f80;
    r->setup1120 = 3;
    r->alarm_inputs = board.alarm_inputs;
    r->alarm_outputs = board.alarm_outputs;
    r->setup1132[0] = 1;
    r->setup1132[1] = 0x79c5e7f;
    // Also the number of alarm inputs and outputs that sim_get_ipc_alarm_port_count reports for a
    // camera.
    r->ip_channels = 8;
    // Only bit 0 is set, which makes a single stream protocol row.
    r->stream_protocols = 1;
    r->setup1152 = 0x200080;
    r->setup1156[0] = 128;
    r->preview_key_flags = 16;
    r->preview_mouse_flags = 26;
    r->power_flags = 3505;
    r->flag1184 = 1;
}

const dev_ability& CurrentAbility() {
    // One shared zero record for the time before the first fill, so callers can read fields
    // without a null test and find features absent.
    static const dev_ability kNone{};
    // Read once into a local, so the null test and the dereference use the same pointer.
    const dev_ability* r = g_dev_ability;
    return r ? *r : kNone;
}

} // namespace sim
