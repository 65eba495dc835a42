/*
 * Holds the shared disk table and operation state, reads disks through an exchangeable source, and
 * marks long operations as busy. Source and display hooks are kept as pointers, not copied, so
 * whatever is set must outlive its use; null brings the built-in ones back. Reads go through
 * disk_reads(), so a replaced source serves the table and the bandwidth alike.
 */
#include "app/common/disks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/formatting.h"
#include "app/common/message_box.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/msgbox.h"

disk_table_record disk_table{};
disk_op_list_record disk_op_list{};
int disk_op_type = kDiskOpNone;
HWND disk_op_requester = HWND_INVALID;
int partial_expand_flag = 0;
int optical_device_flag = 0;
std::atomic<HWND> disk_change_listener{HWND_INVALID};

namespace {

int ReadList(disk_table_record* out) {
    return sim_get_disk_list(out);
}

constexpr disk_source kRecorderDisks{ReadList, sim_get_disk_op_progress, sim_get_idle_bandwidth};
std::atomic<const disk_source*> g_source{&kRecorderDisks};

int g_anyContext = 0;
// Stands in until hooks are set: timeouts do nothing, and the context is a non-null dummy so that
// show_bandwidth_refusal still reads the rates.
constexpr disk_display_hooks kNoDisplays{[](int, int) {},
                                         [](int) -> void* { return &g_anyContext; }};
const disk_display_hooks* g_display = &kNoDisplays;

// Bytes of the refusal's lines: each rate line, the rate itself, the box text.
constexpr int kRateLineSize = 64;
constexpr int kRateTextSize = 32;
constexpr int kRefusalTextSize = 128;
constexpr uint64_t kBitsPerMbit = 1048576;

void RateLine(const char* section, const char* key, uint16_t mbps, char* line) {
    line[0] = '\0';
    const char* format = find_caption(section, key);
    if (!format) return;
    char rate[kRateTextSize];
    // The constant is 64-bit, which makes the product so too: 65535 Mbit/s is 68718428160 bits,
    // beyond 32 bits.
    format_bit_rate(rate, sizeof rate, mbps * kBitsPerMbit);
    FormatChecked(line, kRateLineSize, format, "s", rate);
}

} // namespace

void set_disk_source(const disk_source* source) {
    g_source.store(source ? source : &kRecorderDisks);
}

const disk_source& disk_reads() {
    return *g_source.load();
}

void set_disk_display_hooks(const disk_display_hooks* hooks) {
    g_display = hooks ? hooks : &kNoDisplays;
}

void read_disk_table(disk_table_record* table) {
    if (!table) return;
    *table = disk_table_record{};
    if (disk_reads().list(table) != 0) {
        *table = disk_table_record{};
        // Tells a failed read from an empty table, whose count is 0. Loops up to count simply do
        // not run.
        table->count = -1;
        return;
    }
    // A count beyond the table would read past it.
    table->count = std::clamp<int32_t>(table->count, 0, kDiskMax);
}

// Blocks output switching and the menu timeout and shows the wait cursor for as long as the object
// lives. The destructor sets fixed values instead of restoring saved ones, so brackets must not be
// nested: the inner one's end would lift the outer one's block.
disk_busy_bracket::disk_busy_bracket(int display) : display_(display) {
    OutputSwitchAllowed = 0;
    EnableSwitchDispDev(0);
    g_display->set_menu_timeout(display_, 0);
    SetPowerKeyDownFlag(1);
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
}

disk_busy_bracket::~disk_busy_bracket() {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    SetPowerKeyDownFlag(0);
    g_display->set_menu_timeout(display_, 1);
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
}

extern "C" {

// The first match wins. The result is a position in table, not a disk id, and count must not
// exceed the table's entries.
int find_disk_index(int disk, int count, const disk_record* table) {
    if (!table) return -1;
    for (int i = 0; i < count; ++i)
        if (disk_id_of(table[i]) == disk) return i;
    return -1;
}

void show_bandwidth_refusal(HWND owner, int display, const char* section) {
    idle_bandwidth_record rates{};
    // Without a display context the rates are not read, and after a failed read they are reset;
    // both show as zero.
    if (g_display->context(display) && disk_reads().bandwidth(&rates) != 0)
        rates = idle_bandwidth_record{};
    char receive[kRateLineSize];
    char send[kRateLineSize];
    RateLine(section, "idle_receive", rates.receive_mbps, receive);
    RateLine(section, "idle_send", rates.send_mbps, send);
    const char* reason = find_caption(section, "err_bandwidth");
    char text[kRefusalTextSize];
    snprintf(text, sizeof text, "%s\n%s\n%s", reason ? reason : "", receive, send);
    show_msg_box_text(owner, text, MSGBOX_ICON_INFO);
}

} // extern "C"
