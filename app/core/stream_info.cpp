/*
 * Builds a one-line summary of a stream and writes it into a control of the given window.
 * stream_info_text picks out the channels that have a record, fetches it from the set source or
 * the simulator's call, and lets StreamLine format it. The bit rate is the difference between two
 * calls, kept in g_previous_total, so it is a rate per second only when the calls come a second
 * apart.
 */
#include "app/core/stream_info.h"

#include <cinttypes>
#include <cstdio>

#include "app/common/option_tables.h"
#include "app/core/quick_menu.h"
#include "base/display_model.h"
#include "ov/dialog.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr option_entry kCodecs[] = {
    {"S264", 2}, {"MPEG4", 3}, {"MJPEG", 4}, {"H.264+", 11}, {"S265", 10},
};
constexpr int kCodecRows = sizeof kCodecs / sizeof kCodecs[0];
constexpr const char* kNotAvailable = "[N/A]";

stream_info_source g_source = nullptr;
// One total for the whole program: the line shows one channel at a time.
uint64_t g_previous_total = 0;

void NotAvailable(int display, char* line, size_t size) {
    if (display == MainDisplayIndex)
        snprintf(line, size, "%s  %s  %s  %s", kNotAvailable, kNotAvailable, kNotAvailable,
                 kNotAvailable);
    else
        snprintf(line, size, "%s%s%s", kNotAvailable, kNotAvailable, kNotAvailable);
}

// Kilobits received since the last call; 0 on the first call after a reset.
uint64_t BitRate(uint64_t total) {
    // A stored total of 0 means no earlier call. Totals of 1000000 and then 1128000 bytes give
    // 128000 << 3 = 1024000 bits, and >> 10 makes that 1000.
    uint64_t kbits = 0;
    if (g_previous_total != 0 && total != g_previous_total)
        kbits = ((total - g_previous_total) << 3) >> 10;
    g_previous_total = total;
    return kbits;
}

void StreamLine(int display, const stream_info_record& r, char* line, size_t size) {
    char rate[64] = {}, bits[64] = {}, resolution[64] = {}, codec[64] = {};
    // 0x00000019 prints [25fps]; 0x00040001 has 4 in its upper half and 1 in its low byte, so it
    // prints [1/4fps].
    if ((r.frame_rate >> 16) == 0)
        snprintf(rate, sizeof rate, "[%ufps]", r.frame_rate);
    else
        snprintf(rate, sizeof rate, "[%u/%ufps]", r.frame_rate & 0xFFu, r.frame_rate >> 16);
    snprintf(bits, sizeof bits, "[%" PRIu64 "Kbps]", BitRate(r.total_bytes));
    snprintf(resolution, sizeof resolution, "[%dx%d]", r.width, r.height);
    char name[64] = {};
    if (format_option_key(kCodecs, kCodecRows, r.codec, name, sizeof name) == 0)
        snprintf(codec, sizeof codec, "[%s]", name);
    else
        snprintf(codec, sizeof codec, "%s", kNotAvailable);
    if (display != MainDisplayIndex)
        snprintf(line, size, "%s%s%s", rate, bits, resolution);
    else if (g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES))
        snprintf(line, size, "%s  %s  %s  %s", rate, bits, resolution, codec);
    else
        snprintf(line, size, "%s%s%s%s", rate, bits, resolution, codec);
}

} // namespace

void set_stream_info_source(stream_info_source source) {
    g_source = source;
}

void reset_stream_info_total() {
    g_previous_total = 0;
}

extern "C" {

void stream_info_text(int display, HWND window, int channel, int reset) {
    char line[256] = {};
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    // With 4 analog channels, channel 4 still gets the placeholders and channel 5 is the first one
    // read; without g_dev_ability the count is 0.
    if (channel <= analog) {
        NotAvailable(display, line, sizeof line);
    } else {
        if (reset) g_previous_total = 0;
        stream_info_record r{};
        const int code = (g_source ? g_source : sim_get_stream_info)(&r);
        if (code != 0) {
            // Forgetting the total makes the next good call show 0 instead of the bytes of the
            // whole gap.
            g_previous_total = 0;
            NotAvailable(display, line, sizeof line);
        } else {
            StreamLine(display, r, line, sizeof line);
        }
    }
    const HWND control = IsWindow(window) ? GetDlgItem(window, kQuickInfoLine) : HWND_INVALID;
    if (IsWindow(control)) SetWindowCaption(control, line);
}

} // extern "C"
