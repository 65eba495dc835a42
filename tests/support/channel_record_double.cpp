/*
 * Answers two tables of calls, one for channel records and one for the colour panel, from the maps
 * of a single installed object. The constructor publishes that object through g_double and then
 * hands over both tables, whose static entries reach the maps through the pointer. An accepted
 * write copies just its own byte spans into the stored record, while a read gives the record
 * whole, so fields outside the spans can be seen to keep their values. ReadConfig and the writes
 * leave a line in calls, which Written filters by kind.
 */
#include "support/channel_record_double.h"

#include <cstdio>
#include <cstring>

#include "app/camera/channel_records.h"
#include "app/core/colour_panel.h"

namespace ov_test {

const RecordSpan kImageAdjustmentBytes[2] = {{4, 4}, {36, 5}};
const RecordSpan kImageModeBytes[1] = {{166, 2}};
const RecordSpan kOsdNameBytes[1] = {{132, 32}};
const RecordSpan kOsdDisplayBytes[1] = {{172, 24}};

namespace {

// The table entries are plain functions without a context argument, so they find their object
// here; they use it unchecked and need a double to be alive.
ChannelRecordDouble* g_double = nullptr;

// from is untyped because it may be a channel_config or the colour panel's raw bytes. It must
// reach the end of the last span: byte 195 for kOsdDisplayBytes (172 + 24 - 1).
template <size_t N>
void CopySpans(channel_config& to, const void* from, const RecordSpan (&spans)[N]) {
    auto* bytes = reinterpret_cast<uint8_t*>(&to);
    const auto* source = static_cast<const uint8_t*>(from);
    for (const RecordSpan& s : spans)
        std::memcpy(bytes + s.first, source + s.first, s.count);
}

std::string Call(const char* what, int channel) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %d", what, channel);
    return text;
}

int Answer(const std::map<int, int>& results, int channel) {
    const auto it = results.find(channel);
    return it == results.end() ? 0 : it->second;
}

} // namespace

// The tables' entries reach the installed double.
struct ChannelRecordCalls {
    static int ReadConfig(int channel, channel_config* record) {
        ChannelRecordDouble& d = *g_double;
        d.calls.push_back(Call("read", channel));
        // The call is already recorded here, so a failed read shows in calls too.
        if (!record) return -1;
        if (d.unreadable.count(channel)) {
            *record = channel_config{};
            return -1;
        }
        *record = d.records_[channel];
        return 0;
    }
    // Leaves no line in calls and ignores unreadable, as do the rotate, mirror and OSD reads
    // below.
    static int ReadImageAbility(int channel, image_ability_reply* reply) {
        if (!reply) return -1;
        *reply = image_ability_reply{};
        reply->ability = g_double->abilities_[channel];
        return 0;
    }
    static int ReadRotate(int channel, video_mode_list* list) {
        if (!list) return -1;
        *list = g_double->rotate_[channel];
        return 0;
    }
    static int ReadMirror(int channel, video_mode_list* list) {
        if (!list) return -1;
        *list = g_double->mirror_[channel];
        return 0;
    }
    static int ReadOsd(int channel, osd_ability* ability) {
        if (!ability) return -1;
        *ability = g_double->osd_[channel];
        return 0;
    }
    static int WriteImage(int channel, int part, const channel_config* record) {
        ChannelRecordDouble& d = *g_double;
        d.calls.push_back(Call(part == SIM_IMAGE_PART_ADJUSTMENTS ? "image" : "modes", channel));
        const int code = Answer(d.image_result, channel);
        // A null record answers -1 even when a code is set for the channel; a non-zero code leaves
        // the stored record as it was.
        if (code != 0 || !record) return record ? code : -1;
        if (part == SIM_IMAGE_PART_ADJUSTMENTS)
            CopySpans(d.records_[channel], record, kImageAdjustmentBytes);
        else
            CopySpans(d.records_[channel], record, kImageModeBytes);
        return 0;
    }
    static int RestoreImage(int channel) {
        g_double->calls.push_back(Call("restore", channel));
        return 0;
    }
    static int WriteOsd(int channel, int parts, const channel_config* record) {
        ChannelRecordDouble& d = *g_double;
        // parts is a mask and the name bit alone picks the label. A write of both parts is
        // "osd+name": it changes bytes 132..163 and 172..195 and leaves 164..171.
        d.calls.push_back(Call((parts & SIM_OSD_PART_NAME) ? "osd+name" : "osd", channel));
        const int code = Answer(d.osd_result, channel);
        if (code != 0 || !record) return record ? code : -1;
        if (parts & SIM_OSD_PART_NAME) CopySpans(d.records_[channel], record, kOsdNameBytes);
        if (parts & SIM_OSD_PART_DISPLAY) CopySpans(d.records_[channel], record, kOsdDisplayBytes);
        return 0;
    }
    // The colour panel's image record holds the channel's record from byte
    // kImageParamsOffset, its ability reply the ability from kAbilityOffset.
    static void PanelReadImage(int channel, uint8_t* record) {
        std::memcpy(record + kImageParamsOffset, &g_double->records_[channel], kImageParamsSize);
    }
    static void PanelReadAbility(int channel, uint8_t* record) {
        std::memcpy(record + kAbilityOffset, &g_double->abilities_[channel], sizeof(image_ability));
    }
    // params starts at byte 0 of the channel record, without the kImageParamsOffset that
    // PanelReadImage adds. The codes in image_result do not apply here.
    static int PanelWrite(int channel, const uint8_t* params) {
        g_double->calls.push_back(Call("colour", channel));
        CopySpans(g_double->records_[channel], params, kImageAdjustmentBytes);
        return 0;
    }
};

namespace {

// Entries are matched by position: ReadRotate and ReadMirror have the same signature, so swapping
// them would still compile.
const channel_record_device kDevice{
    ChannelRecordCalls::ReadConfig,   ChannelRecordCalls::ReadImageAbility,
    ChannelRecordCalls::ReadRotate,   ChannelRecordCalls::ReadMirror,
    ChannelRecordCalls::ReadOsd,      ChannelRecordCalls::WriteImage,
    ChannelRecordCalls::RestoreImage, ChannelRecordCalls::WriteOsd,
};
const colour_panel_device kPanelDevice{ChannelRecordCalls::PanelReadImage,
                                       ChannelRecordCalls::PanelReadAbility,
                                       ChannelRecordCalls::PanelWrite};

// PanelReadImage copies kImageParamsSize bytes out of a channel_config; a larger size would read
// past the record.
static_assert(kImageParamsSize == sizeof(channel_config));
static_assert(kAbilityRecordSize == sizeof(image_ability_reply));

} // namespace

ChannelRecordDouble::ChannelRecordDouble() {
    g_double = this;
    set_channel_record_device(&kDevice);
    set_colour_panel_device(&kPanelDevice);
}

ChannelRecordDouble::~ChannelRecordDouble() {
    set_channel_record_device(nullptr);
    set_colour_panel_device(nullptr);
    g_double = nullptr;
}

std::vector<int> ChannelRecordDouble::Written(const std::string& kind) const {
    std::vector<int> channels;
    for (const std::string& c : calls) {
        const size_t space = c.rfind(' ');
        // The whole text before the last space must equal kind, so "osd" does not pick "osd+name
        // 3".
        if (c.compare(0, space, kind) == 0) channels.push_back(std::stoi(c.substr(space + 1)));
    }
    return channels;
}

} // namespace ov_test
