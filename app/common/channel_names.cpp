// Channel names, channel combo boxes and channel checks.
#include "app/common/channel_names.h"

#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Turns 1-based channel numbers into names, combo box items and text lists, and decides which
// channels a page may work on. Channel c sits at bit c - 1 of a full channel set, while the active
// IP set starts again at bit 0 for the first IP channel, so code here converts between the two.
// The analog and IP counts are read from g_dev_ability at each use; the active set and the user's
// rights come through two replaceable function pointers. The combo fillers look up captions once,
// empty the box, then add items while tracking the first selectable channel.
ip_channel_set_source g_ip_source = sim_get_ip_channel_set;
channel_rights_source g_rights_source = nullptr;
constexpr int kLocalPtzRight = 0x1;

// Gives 0 while g_dev_ability is null, so callers then see no analog channels and their loops over
// them do nothing.
int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// The analog count plays no part in this bound: with 32 IP channels, 1 to 96 pass.
bool InRange(int channel) {
    return channel >= 1 && channel <= IpChannels() + kChannelRangeSlack;
}

big_bit ActiveIpChannels() {
    return active_ip_channels();
}

// ipIndex counts from 0 within the IP channels; with 4 analog channels, channel 6 is index 1.
bool IpActive(const big_bit& active, int ipIndex) {
    return big_bit_check(&active, static_cast<uint32_t>(ipIndex)) != 0;
}

// The long names' captions, looked up once for a whole fill rather than
// twice for every item.
struct NameCaptions {
    // Either caption may be null; PartsOf then puts in a fixed English word.
    const char* analog;
    const char* ip;
};

NameCaptions LookUpNameCaptions() {
    return {find_caption("rightmenu", "chan_analog"), find_caption("rightmenu", "chan_ipc")};
}

// A channel's kind letter, its number within the kind and its caption.
struct NameParts {
    char letter;
    int number;
    const char* caption;
};

// Numbering restarts at the first IP channel: with 4 analog channels, channel 4 gives A and 4,
// channel 6 gives D and 2. The channel is not checked against the total, so callers bound it.
NameParts PartsOf(const NameCaptions& captions, int channel) {
    const int analog = AnalogChannels();
    if (channel <= analog) return {'A', channel, captions.analog ? captions.analog : "Camera"};
    return {'D', channel - analog, captions.ip ? captions.ip : "IPCamera"};
}

void FormatName(const NameCaptions& captions, int channel, char* text, size_t bytes) {
    const NameParts parts = PartsOf(captions, channel);
    snprintf(text, bytes, "%s %d", parts.caption, parts.number);
}

// "[A1] Camera 1": the short name and the long name, cut to the item limit;
// written at once, since a combo of every channel makes hundreds.
void ItemText(const NameCaptions& captions, int channel, char (&text)[kChannelItemTextMax + 1]) {
    // text is a reference to an array, not a pointer, so sizeof below gives the whole buffer size.
    const NameParts parts = PartsOf(captions, channel);
    snprintf(text, sizeof text, "[%c%d] %s %d", parts.letter, parts.number, parts.caption,
             parts.number);
}

// Appends the channel's item; IP channels are added flagged.
void AddChannel(HWND combo, const NameCaptions& captions, int channel) {
    char text[kChannelItemTextMax + 1];
    ItemText(captions, channel, text);
    // The channel number travels as the item's value, so a selection can be mapped back without
    // parsing the text.
    const int message = channel <= AnalogChannels() ? COMBO_ADD_STRING : COMBO_ADD_STRING_FLAGGED;
    SendMessage(combo, message, static_cast<WPARAM>(channel), reinterpret_cast<LPARAM>(text));
}

HWND ResetCombo(HWND parent, intptr_t id) {
    const HWND combo = GetDlgItem(parent, id);
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    return combo;
}

bool WithinKindLimit(int channel) {
    return InRange(channel) && channel <= kChannelKindLimit;
}

// Appends one run ("A1 " or "A1~A3 ") at *used; false when it does not fit.
bool AppendRun(char* text, size_t size, size_t* used, char letter, int first, int last) {
    char run[kChannelRunTextSize + 8];
    const int n = first == last
                      ? snprintf(run, sizeof run, "%c%d ", letter, first)
                      : snprintf(run, sizeof run, "%c%d~%c%d ", letter, first, letter, last);
    // Using >= keeps a byte for the terminator. The test comes before the write, so a run that
    // does not fit leaves text and *used as they were: with size 8 and "A1 " written, "A3~A5 "
    // needs 3 + 6 = 9 and is refused whole.
    if (n < 0 || *used + static_cast<size_t>(n) >= size) return false;
    snprintf(text + *used, size - *used, "%s", run);
    *used += static_cast<size_t>(n);
    return true;
}

// Writes the runs of bits base..base+count-1, numbered from 1; false when cut.
bool AppendRuns(char* text, size_t size, size_t* used, const big_bit& set, int base, int count,
                char letter) {
    int runLength = 0;
    for (int i = 0; i < count; ++i) {
        if (big_bit_check(&set, static_cast<uint32_t>(base + i))) {
            ++runLength;
            continue;
        }
        // The clear bit i ends a run whose last number is i, as numbers are one above bit offsets.
        // Bits 0 to 2 set and 3 clear: at i = 3 the length is 3, giving first 1 and last 3.
        if (runLength > 0 && !AppendRun(text, size, used, letter, i - runLength + 1, i))
            return false;
        runLength = 0;
    }
    // A run reaching the last bit meets no clear bit in the loop, so it is written here.
    return runLength == 0 || AppendRun(text, size, used, letter, count - runLength + 1, count);
}

} // namespace

void set_channel_rights_source(channel_rights_source source) {
    g_rights_source = source;
}

void get_display_user_channel_rights(int right, big_bit* out) {
    if (!out) return;
    // Cleared before the source is asked, so without a source the caller gets no rights instead of
    // leftover bits.
    big_bit_zero(out);
    if (g_rights_source) g_rights_source(right, out);
}

// Passing null restores the middleware's function, which is how a replaced source is undone.
void set_ip_channel_set_source(ip_channel_set_source source) {
    g_ip_source = source ? source : sim_get_ip_channel_set;
}

big_bit active_ip_channels() {
    big_bit active;
    big_bit_zero(&active);
    // A failing source may already have set some bits, so the set is cleared again.
    if (g_ip_source && g_ip_source(&active) != 0) big_bit_zero(&active);
    return active;
}

extern "C" {

int format_channel_name(int channel, char* text, int size) {
    if (!text || size <= 0 || channel < 1) return -1;
    FormatName(LookUpNameCaptions(), channel, text, static_cast<size_t>(size));
    return 0;
}

int format_channel_short_name(int channel, char* text) {
    if (!text || channel < 1) return -1;
    // Empty captions skip the lookup, since only the letter and number are used.
    const NameParts parts = PartsOf(NameCaptions{}, channel);
    snprintf(text, kChannelShortNameSize, "%c%d", parts.letter, parts.number);
    return 0;
}

int fill_channel_combo(HWND parent, intptr_t id, int kind) {
    const HWND combo = ResetCombo(parent, id);
    const NameCaptions captions = LookUpNameCaptions();
    const bool everyChannel = kind == kChannelKindAllChannels;
    int first = -1;
    const int analog = AnalogChannels();
    for (int c = 1; c <= analog; ++c) {
        // Analog channels above the limit are still listed below; they are just not offered as the
        // first selection unless the kind covers every channel.
        if (first < 0 && InRange(c) && (c <= kChannelKindLimit || everyChannel)) first = c;
        AddChannel(combo, captions, c);
    }
    const big_bit active = ActiveIpChannels();
    const int ip = IpChannels();
    for (int i = 0; i < ip; ++i) {
        const int c = analog + i + 1;
        // Inactive IP channels are left out except for the kind covering every channel. With 4
        // analog channels and only active bit 1 set, other kinds list A1 to A4 and D2.
        if (!everyChannel && !IpActive(active, i)) continue;
        if (first < 0 && (everyChannel || WithinKindLimit(c))) first = c;
        AddChannel(combo, captions, c);
    }
    return first;
}

int fill_channel_combo_by_right(HWND parent, intptr_t id) {
    const HWND combo = ResetCombo(parent, id);
    const NameCaptions captions = LookUpNameCaptions();
    big_bit rights;
    big_bit_zero(&rights);
    get_display_user_channel_rights(kLocalPtzRight, &rights);
    const big_bit active = ActiveIpChannels();
    const int analog = AnalogChannels();
    const int total = analog + IpChannels();
    int first = -1;
    for (int c = 1; c <= total; ++c) {
        if (!big_bit_check(&rights, static_cast<uint32_t>(c - 1))) continue;
        // Two bases meet here: with 4 analog channels, channel 6 needs rights bit 5 and active bit
        // 1.
        if (c > analog && !IpActive(active, c - analog - 1)) continue;
        if (first < 0 && WithinKindLimit(c)) first = c;
        AddChannel(combo, captions, c);
    }
    return first;
}

int fill_record_channel_combo(HWND parent) {
    const HWND combo = ResetCombo(parent, kRecordChannelComboId);
    const NameCaptions captions = LookUpNameCaptions();
    const int total = AnalogChannels() + IpChannels();
    int first = -1;
    for (int c = 1; c <= total; ++c) {
        // Here the limit decides what is listed, not just what is selected first, and IP channels
        // need not be active: 4 analog and 32 IP channels give A1 to A4 and D1 to D12.
        if (!WithinKindLimit(c)) continue;
        if (first < 0) first = c;
        AddChannel(combo, captions, c);
    }
    return first;
}

int is_channel_supported(int channel, int kind) {
    if (!InRange(channel)) return 0;
    return channel <= kChannelKindLimit || kind == kChannelKindManagement ||
                   kind == kChannelKindAllChannels
               ? 1
               : 0;
}

int check_channel_supported(HWND parent, intptr_t id, int new_channel, int old_channel, int kind) {
    // An out-of-range number on either side refuses the switch silently, without the message or
    // the reselection.
    if (!InRange(new_channel) || !InRange(old_channel)) return 0;
    if (is_channel_supported(new_channel, kind)) return 1;
    show_msg_box(parent, "commons", "chan_not_sup", kMsgBoxInfo);
    SendDlgItemMessage(parent, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(old_channel), 0);
    return 0;
}

void update_copy_button(HWND parent, int channel) {
    const HWND button = GetDlgItem(parent, kCopyButtonId);
    const bool allowed = WithinKindLimit(channel);
    if (AnalogChannels() > 0)
        EnableWindow(button, allowed ? TRUE : FALSE);
    else
        ShowWindow(button, allowed ? SW_SHOW : SW_HIDE);
}

int format_channel_list(char* text, size_t size, big_bit set) {
    const int result = format_channel_set(text, size, set);
    // Leaves before strlen, because a failure can mean that text is null.
    if (result != 0) return result;
    for (size_t n = strlen(text); n > 0 && text[n - 1] == ' '; --n)
        text[n - 1] = '\0';
    return 0;
}

int format_channel_set(char* text, size_t size, big_bit set) {
    if (!text || size == 0) return -1;
    size_t used = 0;
    const auto append = [&](const char* piece) {
        // Stops with used at most size - 1, so the terminator written later has room. With size 6,
        // "A1 A10 " is cut to "A1 A1".
        for (; *piece && used + 1 < size; ++piece)
            text[used++] = *piece;
    };
    if (big_bit_empty(&set)) {
        const char* none = find_caption("logdetail", "none");
        append(none ? none : "");
        text[used] = '\0';
        return 0;
    }
    const int analog = AnalogChannels();
    const int channels = analog + IpChannels();
    for (int i = 0; i < channels; ++i) {
        // Indexes past the set are reported by the check and skipped.
        if (!big_bit_check(&set, static_cast<uint32_t>(i))) continue;
        char piece[kChannelShortNameSize];
        const bool ip = i >= analog;
        snprintf(piece, sizeof piece, ip ? "D%d " : "A%d ", ip ? i - analog + 1 : i + 1);
        append(piece);
    }
    text[used] = '\0';
    return 0;
}

int format_channel_ranges(char* text, size_t size, big_bit set) {
    if (!text || size == 0) return -1;
    // Makes an empty set yield an empty string, and leaves a terminated text if even the first run
    // does not fit.
    text[0] = '\0';
    size_t used = 0;
    const int analog = AnalogChannels();
    // Each kind has its own pass, so no run crosses from analog to IP: with 4 analog channels,
    // bits 3 and 4 give "A4 D1 ". When an analog run does not fit, the IP runs are not tried.
    if (!AppendRuns(text, size, &used, set, 0, analog, 'A')) return -1;
    return AppendRuns(text, size, &used, set, analog, IpChannels(), 'D') ? 0 : -1;
}

} // extern "C"
