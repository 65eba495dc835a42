// The channel, record and alarm status tabs of the system information page.
// A channel row is white while the channel is enabled (an IP channel:
// connected), grey otherwise. The record tab rewrites its rows each second,
// with each IP channel's current bit rate worked out from its stream's byte
// counter; only the cells whose text or colour changed go to the list.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/system/systeminfo.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kSysinfoSection;
constexpr int kCellSize = kListCellTextSize;
constexpr int kAlarmColumns = 5;
// The configured bit rate's text: a rate, or the fallback of an unknown code.
constexpr int kConfiguredRateSize = 64;
// A channel name's bytes (not always terminated).
constexpr int kNameBytes = sizeof(channel_state::name);
// The tables' captions come from section "typecfg" unless said otherwise.
constexpr const char* kTypes = "typecfg";

const option_entry kStreamTypes[] = {{"videostream", 1}, {"comstream", 3}};
const option_entry kCompressions[] = {
    {"rec_compress_time", 0}, {"rec_compress_event", 2}, {"rec_compress_sub", 3}};
const option_entry kRedundancies[] = {{"no", 0}, {"yes", 1}};
const option_entry kInputTypes[] = {{"normallyopen", 0}, {"normallyclose", 1}};
// The frame rates: each key is its own text.
const option_entry kFrameRates[] = {
    {"25(PAL)/30(NTSC)", 0},
    {"60fps", 1},
    {"55fps", 2},
    {"50fps", 3},
    {"45fps", 4},
    {"40fps", 5},
    {"35fps", 6},
    {"30fps", 7},
    {"25fps", 8},
    {"22fps", 9},
    {"20fps", 10},
    {"18fps", 11},
    {"16fps", 12},
    {"15fps", 13},
    {"12fps", 14},
    {"10fps", 15},
    {"8fps", 16},
    {"6fps", 17},
    {"4fps", 18},
    {"2fps", 19},
    {"1fps", 20},
    {"1/2fps", 21},
    {"1/4fps", 22},
    {"1/8fps", 23},
    {"1/16fps", 24},
    {"3fps", 25},
    {"5fps", 26},
    {"7fps", 27},
    {"9fps", 28},
};

const list_column_desc kChannelColumns[] = {
    {"channelno", 0, nullptr},      {"channelname", 0, nullptr}, {"status", 0, nullptr},
    {"motion", 0, nullptr},         {"tampering", 0, nullptr},   {"videoloss", 0, nullptr},
    {"videoexception", 0, nullptr},
};
const list_column_desc kIpOnlyChannelColumns[] = {
    {"channelno", 0, nullptr}, {"channelname", 0, nullptr},        {"status_no_vdexp", 0, nullptr},
    {"motion", 0, nullptr},    {"tampering_no_vdexp", 0, nullptr}, {"videoloss", 0, nullptr},
};
const list_column_desc kRecordColumns[] = {
    {"channelno", 0, nullptr},  {"recordstatus", 0, nullptr},  {"streamtype", 0, nullptr},
    {"framerate", 0, nullptr},  {"bitrate", 0, nullptr},       {"resolution", 0, nullptr},
    {"recordtype", 0, nullptr}, {"compressparam", 0, nullptr}, {"redundancy", 0, nullptr},
};
const list_column_desc kAlarmColumnList[kAlarmColumns] = {
    {"alarmsequence", 0, nullptr},    {"alarmdevice", 0, nullptr},    {"alarmtype", 0, nullptr},
    {"alarminoutstatus", 0, nullptr}, {"trigrecordchan", 0, nullptr},
};

// A channel as the status lists show it: its number among all channels
// (1-based) and, for an IP channel, its index among the IP channels.
struct listed_channel {
    int number;
    int ip_index; // -1: an analog channel
};

int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

// The analog channels, then the IP channels the recorder has connected.
std::vector<listed_channel> ListedChannels() {
    const int analog = AnalogChannels();
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    std::vector<listed_channel> channels;
    for (int i = 0; i < analog; ++i)
        channels.push_back({i + 1, -1});
    const big_bit active = active_ip_channels();
    for (int i = 0; i < ip && i < BIG_BIT_BITS; ++i)
        if (big_bit_check(&active, static_cast<uint32_t>(i)))
            channels.push_back({analog + i + 1, i});
    return channels;
}

const char* Caption(const char* key) {
    const char* c = find_caption(kSection, key);
    return c ? c : "";
}

uint32_t RowColour(const channel_state& state) {
    return SysPixelIndex[state.enabled ? SYSPIXEL_WHITE : SYSPIXEL_GRAY];
}

HLVROW AddRow(HWND list, int value) {
    ListViewItemRecord item{};
    item.value = value;
    item.height = systeminfo_row_height();
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    return row == -1 ? nullptr : reinterpret_cast<HLVROW>(row);
}

// Writes value's digits at text (room for them is the caller's) and
// answers the end. The record list writes its numbers each second, where a
// formatted print costs more than the cell it fills.
char* PutNumber(char* text, char* end, unsigned long long value) {
    return std::to_chars(text, end, value).ptr;
}

void ShortName(const listed_channel& c, char* text, int size) {
    char* end = text + size - 1;
    text[0] = c.ip_index < 0 ? 'A' : 'D';
    *PutNumber(text + 1, end,
               static_cast<unsigned long long>(c.ip_index < 0 ? c.number : c.ip_index + 1)) = '\0';
}

template <size_t N> void AddColumns(HWND tab, intptr_t id, const list_column_desc (&columns)[N]) {
    add_list_columns(tab, id, kSection, columns, static_cast<int>(N), 0);
}

// Motion, tampering and video loss: not supported on a channel that is
// off; else on, happening, or off.
const char* DetectionText(bool enabled, uint8_t on, uint8_t happening) {
    if (!enabled) return Caption("chanstatus_nonsupport");
    if (!on) return Caption("chanstatus_off");
    return Caption(happening ? "chanstatus_happen" : "chanstatus_on");
}

// ---- The channel tab.

void systeminfo_fill_chanstatus(HWND tab) {
    const HWND list = GetDlgItem(tab, kChannelListId);
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    const bool exceptionColumn = AnalogChannels() > 0;
    for (const listed_channel& c : ListedChannels()) {
        channel_state state{};
        if (status_calls().read_channel(c.number, &state) != 0) state = channel_state{};
        const HLVROW row = AddRow(list, c.number - 1);
        if (!row) continue;
        const uint32_t colour = RowColour(state);
        const bool ip = c.ip_index >= 0;
        char text[kCellSize];
        ShortName(c, text, sizeof text);
        set_list_cell(list, row, 0, text, colour);
        snprintf(text, sizeof text, "%.*s", kNameBytes, state.name);
        set_list_cell(list, row, 1, text, colour);
        const bool on = state.enabled != 0;
        set_list_cell(list, row, 2,
                      Caption(ip ? (on ? "chanstatus_connect" : "chanstatus_disconnect")
                                 : (on ? "chanstatus_enable" : "chanstatus_disable")),
                      colour);
        set_list_cell(list, row, 3, DetectionText(on, state.motion_on, state.motion), colour);
        set_list_cell(list, row, 4, DetectionText(on, state.tamper_on, state.tamper), colour);
        set_list_cell(list, row, 5, DetectionText(on, state.loss_on, state.loss), colour);
        if (!exceptionColumn) continue;
        const char* exception =
            ip    ? Caption("chanstatus_nonsupport")
            : !on ? Caption("chanstatus_off")
                  : Caption(state.exception ? "chanstatus_happen" : "chanstatus_on");
        set_list_cell(list, row, 6, exception, colour);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

// ---- The record tab.

void CaptionOf(const char* section, const option_entry* table, int rows, int32_t value, char* text,
               int size) {
    lookup_option_caption(section, table, rows, value, text, size);
}

template <size_t N>
void CaptionOf(const char* section, const option_entry (&table)[N], int32_t value, char* text,
               int size) {
    CaptionOf(section, table, static_cast<int>(N), value, text, size);
}

// The texts of one fill of the record list, each looked up once: every row
// of a tick mostly repeats the same few captions, and looking a caption up
// costs more than writing the cell.
class record_texts {
  public:
    template <class Make> const char* get(const void* table, int32_t value, Make make) {
        for (const entry& e : entries_)
            if (e.table == table && e.value == value) return e.text.c_str();
        char text[kCellSize] = {};
        make(text);
        entries_.push_back({table, value, text});
        return entries_.back().text.c_str();
    }
    const char* caption(const char* section, const char* key) {
        return get(key, 0, [&](char* text) {
            const char* c = find_caption(section, key);
            snprintf(text, kCellSize, "%s", c ? c : "");
        });
    }
    template <size_t N>
    const char* option(const char* section, const option_entry (&table)[N], int32_t value) {
        return option(section, table, static_cast<int>(N), value);
    }
    const char* option(const char* section, const option_entry* table, int rows, int32_t value) {
        return get(table, value, [&](char* text) {
            lookup_option_caption(section, table, rows, value, text, kCellSize);
        });
    }

  private:
    struct entry {
        const void* table;
        int32_t value;
        std::string text;
    };
    // A deque keeps the texts handed out in place while more are added.
    std::deque<entry> entries_;
};

// Tags of the memo's computed texts (their addresses are the keys).
const char kFrameRateTag = 0;
const char kBitRateTag = 0;

// Writes a record row's cells, leaving out those that already show their
// text in their colour: what the page last wrote into the row says so. A
// cell sent costs a message and the list's bookkeeping, and most cells show
// the same text from one second to the next. Without what was written there
// (none kept, a new row, another colour) every cell is sent.
class record_row_writer {
  public:
    record_row_writer(HWND list, HLVROW row, uint32_t colour, record_row_shown* shown)
        : list_(list), row_(row), colour_(colour), shown_(shown),
          known_(shown && shown->row == row && shown->colour == colour) {
        if (!shown_) return;
        // Every cell of the row is written below, so this is what it shows.
        shown_->row = row;
        shown_->colour = colour;
    }
    void put(int column, const char* text) {
        if (!text) text = "";
        if (shown_) {
            std::string& last = shown_->texts[static_cast<size_t>(column)];
            if (known_ && last == text) return;
            last = text;
        }
        // A cell the list refused shows what it showed: the row is written
        // whole next time.
        if (set_list_cell(list_, row_, column, text, colour_) < 0 && shown_) shown_->row = nullptr;
    }

  private:
    HWND list_;
    HLVROW row_;
    uint32_t colour_;
    record_row_shown* shown_;
    bool known_;
};

void WriteRecordRow(HWND list, HLVROW row, const listed_channel& c, const record_stream_state& r,
                    const channel_state& state, uint64_t ipRate, record_texts& texts,
                    record_row_shown* shown) {
    record_row_writer cells(list, row, RowColour(state), shown);
    char text[kCellSize];
    ShortName(c, text, sizeof text);
    cells.put(0, text);
    cells.put(1, texts.caption(kSection, r.recording ? "recordon" : "recordoff"));
    cells.put(2, texts.option(kTypes, kStreamTypes, r.stream_type));
    const char* frameRate = texts.get(&kFrameRateTag, r.frame_rate, [&](char* out) {
        if (r.frame_rate != 0) {
            format_option_key(kFrameRates, static_cast<int>(std::size(kFrameRates)), r.frame_rate,
                              out, kCellSize);
        } else {
            const char* full = find_caption("encodeset", "frame_full");
            snprintf(out, kCellSize, "%s", full ? full : "");
        }
    });
    cells.put(3, frameRate);
    const char* configured =
        texts.get(&kBitRateTag, static_cast<int32_t>(r.bit_rate), [&](char* out) {
            format_bitrate_option(static_cast<uint32_t>(r.bit_rate), out, kConfiguredRateSize);
        });
    // "<current>/<configured>": the analog channel's own rate, an IP
    // channel's worked out from its counter.
    char* end =
        PutNumber(text, text + kConfiguredRateSize, c.ip_index < 0 ? r.current_rate : ipRate);
    *end++ = '/';
    snprintf(end, static_cast<size_t>(text + sizeof text - end), "%s", configured);
    cells.put(4, text);
    channel_resolution resolution{};
    if (status_calls().read_resolution(c.number, &resolution) != 0) resolution = {};
    if (resolution.unknown) {
        cells.put(5, "Unknown Resolution");
    } else {
        const size_t n = strnlen(resolution.text, sizeof resolution.text);
        memcpy(text, resolution.text, n);
        text[n] = '\0';
        cells.put(5, text);
    }
    cells.put(6, r.recording
                     ? texts.option(kTypes, record_type_options, kRecordTypeRows, r.record_type)
                     : "");
    cells.put(7, texts.option(kSection, kCompressions, r.compression));
    cells.put(8, texts.option(kSection, kRedundancies, r.redundancy));
}

// ---- The tabs' procedures.

void CreateChannelTab(HWND tab) {
    systeminfo_create_exit(tab, "chan_close");
    systeminfo_create_list(tab, kChannelListId, "chanlist");
    if (AnalogChannels() > 0)
        AddColumns(tab, kChannelListId, kChannelColumns);
    else
        AddColumns(tab, kChannelListId, kIpOnlyChannelColumns);
}

void CreateRecordTab(HWND tab) {
    systeminfo_create_exit(tab, "record_close");
    systeminfo_create_list(tab, kRecordListId, "recordlist");
    AddColumns(tab, kRecordListId, kRecordColumns);
}
static_assert(std::size(kRecordColumns) == kRecordColumnCount);

void systeminfo_fill_alarmstatus(HWND tab) {
    const HWND list = GetDlgItem(tab, kAlarmListId);
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    char texts[kAlarmColumns][kCellSize];
    const auto put = [&texts](int column, const char* text) {
        snprintf(texts[column], kCellSize, "%s", text);
    };
    const int inputs = g_dev_ability ? g_dev_ability->alarm_inputs : 0;
    const int outputs = g_dev_ability ? g_dev_ability->alarm_outputs : 0;
    int value = 0;
    for (int i = 1; i <= inputs; ++i) {
        alarm_in_state in{};
        if (status_calls().read_alarm_in(i, &in) != 0) in = alarm_in_state{};
        format_log_local_host(0, i, texts[0], kCellSize);
        snprintf(texts[1], kCellSize, "%.*s", static_cast<int>(sizeof in.name), in.name);
        CaptionOf(kTypes, kInputTypes, in.type, texts[2], kCellSize);
        put(3, in.enabled ? Caption(in.active ? "chanstatus_happen" : "chanstatus_on")
                          : Caption("chanstatus_off"));
        format_channel_ranges(texts[4], kCellSize, in.channels);
        add_list_rows(list, value++, kAlarmColumns, &texts[0][0]);
    }
    for (int i = 1; i <= outputs; ++i) {
        alarm_out_state out{};
        if (status_calls().read_alarm_out(i, &out) != 0) out = alarm_out_state{};
        format_log_local_host(1, i, texts[0], kCellSize);
        snprintf(texts[1], kCellSize, "%.*s", static_cast<int>(sizeof out.name), out.name);
        put(2, Caption("chanstatus_nonsupport"));
        put(3, Caption(out.active ? "chanstatus_happen" : "chanstatus_on"));
        put(4, Caption("chanstatus_nonsupport"));
        add_list_rows(list, value++, kAlarmColumns, &texts[0][0]);
    }
}

} // namespace

uint64_t systeminfo_ip_rate(uint64_t previous, uint64_t counter) {
    if (previous == 0 || counter <= previous) return 0;
    return (counter - previous) * 8 / 1024;
}

void systeminfo_fill_recordstatus(HWND tab, bool refresh) {
    const HWND list = GetDlgItem(tab, kRecordListId);
    if (!IsWindow(list)) return;
    systeminfo_state* s = systeminfo_state_of(tab);
    if (!refresh) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        // Rows made from now on may reuse a gone row's handle.
        if (s) s->record_rows.clear();
    }
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    record_texts texts;
    int next = 0;
    for (const listed_channel& c : ListedChannels()) {
        HLVROW row = nullptr;
        const int position = next;
        if (refresh) {
            const LRESULT found =
                SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(next++), 0);
            if (found == 0 || found == -1) continue;
            row = reinterpret_cast<HLVROW>(found);
        } else {
            row = AddRow(list, c.number - 1);
            if (!row) continue;
            ++next;
        }
        record_row_shown* shown = nullptr;
        if (s) {
            if (s->record_rows.size() <= static_cast<size_t>(position))
                s->record_rows.resize(static_cast<size_t>(position) + 1);
            shown = &s->record_rows[static_cast<size_t>(position)];
        }
        record_stream_answer answer{};
        if (status_calls().read_record(c.number, &answer) != 0) answer = record_stream_answer{};
        channel_state state{};
        if (status_calls().read_channel(c.number, &state) != 0) state = channel_state{};
        uint64_t rate = 0;
        if (s && c.ip_index >= 0 && c.ip_index < kBitRateHistory) {
            uint64_t& previous = s->byte_counters[static_cast<size_t>(c.ip_index)];
            rate = systeminfo_ip_rate(previous, answer.state.byte_counter);
            previous = answer.state.byte_counter;
        }
        WriteRecordRow(list, row, c, answer.state, state, rate, texts, shown);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

LRESULT systeminfo_chanstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateChannelTab(tab);
        systeminfo_fill_chanstatus(tab);
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}

LRESULT systeminfo_recordstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            CreateRecordTab(tab);
            if (systeminfo_state* s = systeminfo_state_of(tab)) {
                s->record_tab = tab;
                s->byte_counters.fill(0);
            }
            systeminfo_fill_recordstatus(tab, false);
            if (IsTimerInstalled(tab, kRecordStatusTimer))
                ResetTimer(tab, kRecordStatusTimer, kRecordStatusInterval);
            else
                SetTimer(tab, kRecordStatusTimer, kRecordStatusInterval);
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kRecordStatusTimer)
                systeminfo_fill_recordstatus(tab, true);
            return 0;
        default:
            break;
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}

LRESULT systeminfo_alarmstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        systeminfo_create_exit(tab, "alarm_close");
        systeminfo_create_list(tab, kAlarmListId, "alarmlist");
        AddColumns(tab, kAlarmListId, kAlarmColumnList);
        systeminfo_fill_alarmstatus(tab);
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}
