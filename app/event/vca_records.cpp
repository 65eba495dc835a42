/*
 * Keeps one in-memory record per detection kind and moves the current kind's record between the
 * recorder, the page and the linkage dialog. Loading reads a record, derives the edit geometry
 * from it and keeps a snapshot; saving lays only what differs from that snapshot over a freshly
 * read record and writes the result. The linkage functions translate the differing schedule and
 * table layouts of the kinds to and from one exchange block, in memory only, so a save must follow
 * to reach the recorder. Everything works on the process-wide current kind, so its ability and
 * record must be read again after it changes.
 */
#include "app/event/vca_records.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "app/common/channel_names.h"
#include "app/common/record_write.h"
#include "app/core/display_state.h"
#include "app/event/event_sources.h"
#include "app/event/vca_geometry.h"

vca_kind_records vca_records{};
vca_event_ability vca_current_ability{};
// Setting this does not refresh anything by itself: vca_current_ability and the snapshot in
// g_as_read still belong to the kind read before, until vcadetectionset_read_ability and
// vcadetectionset_load_kind run.
int vca_current_kind = kVcaFace;
int vca_current_rule = 0;
int vca_current_scene = 0;

namespace {

// The ability words of a kind: its rule count, camera tab, schedule tab and
// enable words.
struct ability_words {
    // Each is an index into vca_event_ability::word, not a value; -1 means the kind has no such
    // word.
    int rules, camera, schedule, enable;
};

constexpr ability_words kNoWords{-1, -1, -1, -1};

// The same setting sits at a different index for each kind: the rule count of kind 4 is word 15,
// that of kind 7 is word 6. Indices must stay below 31, the number of words in the ability record.
ability_words WordsOf(int kind) {
    switch (kind) {
        case 1:
            return {4, 5, 6, 7};
        case 2:
            return {26, 28, 29, 30};
        case 3:
            return {10, 11, 12, 13};
        case 4:
            return {15, 16, 17, 18};
        case 5:
        case 6:
        case 8:
        case 9:
        case 14:
        case 15:
            return {3, 4, 5, 6};
        case 7:
        case 10:
        case 11:
        case 12:
            return {6, 7, 8, 9};
        case 13:
            return {8, 9, 10, 11};
        default:
            return kNoWords;
    }
}

// A missing index reads as 0, so a kind without words offers no rules, tabs or enable.
int Word(int index) {
    return index < 0 ? 0 : static_cast<int>(vca_current_ability.word[index]);
}

// Kind 16 offers no rules, and its camera, schedule and enable always.
int KindWord(int kind, int ability_words::*which) {
    // Kind 16 is answered before the lookup because WordsOf has no entry for it and would yield 0
    // for all four.
    if (kind == kVcaPir) return which == &ability_words::rules ? 0 : 1;
    return Word(WordsOf(kind).*which);
}

bool IsRegion(int kind) {
    return kind >= kVcaRegionFirst && kind <= kVcaRegionLast;
}

// The camera flag of a kind in the channel ability (byte offset), or -1.
int ChannelFlagAt(int kind) {
    // Indexed by the kind itself, so entry 0 is only a filler. Kind 5, for example, has its
    // four-byte flag at byte 80. Kinds 1, 2 and 13 to 16 have no flag here and depend on the
    // recorder's features alone.
    constexpr int kAt[kVcaKinds + 1] = {-1,  -1,  -1,  56,  112, 80, 96, 140, 180,
                                        240, 160, 200, 220, -1,  -1, -1, -1};
    return kind >= 1 && kind <= kVcaKinds ? kAt[kind] : -1;
}

// The recorder's feature of a kind, and the second one with which the
// channel's own flag also counts.
int FeatureOf(int kind) {
    // Indexed like the flag table, with entry 0 unused: kind 3 gives feature 18, kind 16 gives
    // feature 24.
    constexpr int kFeature[kVcaKinds + 1] = {0,  20, 25, 18, 19, 26, 27, 28, 29,
                                             30, 31, 32, 33, 21, 22, 23, 24};
    return kind >= 1 && kind <= kVcaKinds ? kFeature[kind] : 0;
}

constexpr int kFaceFeature2 = 36;
constexpr int kSmartFeature = 37;

// Counts 0 while the device ability is not there, which makes CopyTables copy nothing and
// vcadetectionset_first_kind fall back to kind 1.
int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

// Null for the plate kind and kind 16, whose schedules and tables are laid out differently; the
// linkage functions use that null to go on to their own branches. Region kinds share one array:
// kind 12 is region[8].
vca_linkage_block* BlockOf(int kind) {
    switch (kind) {
        case kVcaFace:
            return &vca_records.face.block;
        case kVcaLine:
            return &vca_records.line.block;
        case kVcaAudio:
            return &vca_records.audio.block;
        case kVcaDefocus:
            return &vca_records.defocus.block;
        case kVcaSceneChange:
            return &vca_records.scene_change.block;
        default:
            return IsRegion(kind) ? &vca_records.region[kind - kVcaRegionFirst].block : nullptr;
    }
}

// The per-channel tables the linkage dialog edits.
constexpr int kLinkedTables[] = {0, 1, 5, 6, 7, 8};

uint8_t* PirTable(int table) {
    // Takes only the numbers in kLinkedTables: 5 to 8 map to rows 0 to 3 of the second array,
    // while 2 to 4 would fall outside it.
    return table < 2 ? vca_records.pir.tables01[table] : vca_records.pir.tables5to8[table - 5];
}

void CopyTables(const uint8_t (*from)[kLinkagePtzTableSize], uint8_t (*to)[kLinkagePtzTableSize]) {
    // Only the bytes of existing channels are copied, at most one table's length. The rest of the
    // destination keeps its content, as do tables 2 to 4, so handing a block out and back in does
    // not disturb them.
    const int channels =
        ChannelCount() < kLinkagePtzTableSize ? ChannelCount() : kLinkagePtzTableSize;
    for (int t : kLinkedTables)
        std::memcpy(to[t], from[t], static_cast<size_t>(channels > 0 ? channels : 0));
}

} // namespace

// Must agree with vca_record_size for every kind, since callers clear, copy and compare that many
// bytes from this pointer.
void* vca_record_of(int kind) {
    switch (kind) {
        case kVcaFace:
            return &vca_records.face;
        case kVcaPlate:
            return &vca_records.plate;
        case kVcaLine:
            return &vca_records.line;
        case kVcaAudio:
            return &vca_records.audio;
        case kVcaDefocus:
            return &vca_records.defocus;
        case kVcaSceneChange:
            return &vca_records.scene_change;
        case kVcaPir:
            return &vca_records.pir;
        default:
            return IsRegion(kind) ? &vca_records.region[kind - kVcaRegionFirst] : nullptr;
    }
}

size_t vca_record_size(int kind) {
    switch (kind) {
        case kVcaFace:
        case kVcaDefocus:
        case kVcaSceneChange:
            return sizeof(vca_face_record);
        case kVcaPlate:
            return sizeof(vca_plate_record);
        case kVcaLine:
            return sizeof(vca_line_record);
        case kVcaAudio:
            return sizeof(vca_audio_record);
        case kVcaPir:
            return sizeof(vca_pir_record);
        default:
            return IsRegion(kind) ? sizeof(vca_region_record) : 0;
    }
}

uint8_t* vca_enable_byte(int kind) {
    if (kind == kVcaPir) return &vca_records.pir.enable;
    // The other record types all begin with their enable byte, so the record's address is also
    // that byte's address. A new record type must keep enable first or get its own case, as kind
    // 16 has.
    return static_cast<uint8_t*>(vca_record_of(kind));
}

int vcadetectionset_rule_count(int kind) {
    // The words come from the last vcadetectionset_read_ability, made for the current kind; asking
    // about another kind would read its indices out of the wrong ability.
    return KindWord(kind, &ability_words::rules);
}

int vcadetectionset_camera_tab_allowed() {
    return KindWord(vca_current_kind, &ability_words::camera);
}

int vcadetectionset_schedule_tab_allowed() {
    return KindWord(vca_current_kind, &ability_words::schedule);
}

int vcadetectionset_enable_allowed() {
    return KindWord(vca_current_kind, &ability_words::enable);
}

int vcadetectionset_read_ability(int channel) {
    vca_current_ability = vca_event_ability{};
    const int code =
        event_settings().read_vca_event_ability(channel, vca_current_kind, &vca_current_ability);
    // Cleared again because a failed read may have filled part of it; the zeroed words then offer
    // nothing, except for kind 16, which does not use them.
    if (code != 0) vca_current_ability = vca_event_ability{};
    return code;
}

bool vca_kind_offered(int channel, int kind, const vca_channel_ability& ability) {
    // The kind's own recorder feature is enough. Failing that, face detection has a second
    // feature, and kinds 3 to 12 need both the smart feature and a nonzero flag from the camera.
    if (is_channel_supported(channel, FeatureOf(kind))) return true;
    if (kind == kVcaFace) return is_channel_supported(channel, kFaceFeature2) != 0;
    const int at = ChannelFlagAt(kind);
    if (at < 0 || !is_channel_supported(channel, kSmartFeature)) return false;
    uint32_t flag = 0;
    // Copied rather than read through a cast pointer, since the ability is a plain byte array with
    // no promised alignment.
    std::memcpy(&flag, ability.bytes + at, sizeof flag);
    return flag != 0;
}

int vcadetectionset_first_kind(int channel) {
    vca_channel_ability ability{};
    event_settings().read_vca_channel_ability(channel, &ability);
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    if (channel <= 0 || channel > ChannelCount() || channel > ip + 64) return kVcaFace;
    // The lowest kind number wins: a channel offering kinds 3 and 7 opens on 3. A result of 1 can
    // also mean that nothing is offered.
    for (int kind = 1; kind <= kVcaKinds; ++kind)
        if (vca_kind_offered(channel, kind, ability)) return kind;
    return kVcaFace;
}

namespace {

// The current kind's record as read (or last written), its geometry as a
// save gives it back from the edit geometry: what the user's edits are told
// from.
std::vector<uint8_t> g_as_read;

bool HasGeometry(int kind) {
    return kind >= kVcaPlate && kind <= kVcaRegionLast;
}

// The record of kind as it holds now into g_as_read, its geometry taken
// from the edit geometry; the record itself is left as it is.
void KeepAsRead(int kind) {
    auto* record = static_cast<uint8_t*>(vca_record_of(kind));
    const size_t size = vca_record_size(kind);
    // The record is put aside because the conversion writes into it. Converted geometry need not
    // match the recorder's numbers exactly, so the snapshot takes the same trip; otherwise
    // untouched shapes could look edited at the next save.
    const std::vector<uint8_t> shown(record, record + size);
    if (HasGeometry(kind)) vcadetectionset_to_normalised(kind);
    g_as_read.assign(record, record + size);
    std::memcpy(record, shown.data(), size);
}

// The record of kind of channel as the recorder holds it, into out (its
// size bytes, zeroed first): the recorder's answer.
int ReadRecord(int channel, int kind, uint8_t* out) {
    // out must hold vca_record_size(kind) bytes. It is cleared before the read and again on
    // failure, so no partly filled record remains.
    std::memset(out, 0, vca_record_size(kind));
    const int code = event_settings().read_vca(channel, kind, out);
    if (code != 0) std::memset(out, 0, vca_record_size(kind));
    // The holiday row of kind 16 comes apart; its answer is not examined.
    if (kind == kVcaPir)
        event_settings().read_vca_pir_holiday(
            channel,
            reinterpret_cast<holiday_arming_day*>(out + offsetof(vca_pir_record, holiday)));
    return code;
}

} // namespace

int vcadetectionset_load_kind(int display, int channel) {
    get_display_context(display);
    if (channel <= 0) return -1;
    const int kind = vca_current_kind;
    auto* record = static_cast<uint8_t*>(vca_record_of(kind));
    if (!record) return -1;
    const int code = ReadRecord(channel, kind, record);
    // The edit geometry must be set before KeepAsRead, which builds the snapshot from it; the
    // other way round, the snapshot would hold the previous channel's shapes. After a failed read
    // both start from the zeroed record.
    vcadetectionset_to_pixels(kind);
    KeepAsRead(kind);
    return code;
}

int vcadetectionset_read_kind(int display, int channel, std::vector<uint8_t>& out) {
    get_display_context(display);
    const int kind = vca_current_kind;
    // Works in the caller's buffer, so the edits held in vca_records stay untouched. An unknown
    // kind has size 0, which leaves out empty and gives -1.
    out.assign(vca_record_size(kind), 0);
    if (channel <= 0 || out.empty()) return -1;
    return ReadRecord(channel, kind, out.data());
}

int vcadetectionset_save_kind(int display, int channel, const void* fresh, int check_only) {
    get_display_context(display);
    if (check_only) return 0;
    const int kind = vca_current_kind;
    void* record = vca_record_of(kind);
    const size_t size = vca_record_size(kind);
    // Without a snapshot of matching size the changes cannot be told. Several kinds share a size,
    // so the caller must have loaded the current kind itself beforehand.
    if (!record || !fresh || g_as_read.size() != size) return -1;
    const bool geometry = HasGeometry(kind);
    if (geometry) vcadetectionset_to_normalised(kind);
    std::vector<uint8_t> merged(static_cast<const uint8_t*>(fresh),
                                static_cast<const uint8_t*>(fresh) + size);
    // If the user changed a sensitivity while the recorder's linkage changed elsewhere, the merged
    // record carries both: the edit from record, the linkage from fresh.
    overlay_changes(merged.data(), record, g_as_read.data(), size);
    const int code = event_settings().write_vca(channel, kind, merged.data());
    // The snapshot moves on only after a successful write. After a failure it stays as it was, so
    // the same edits still count as changes on the next try.
    if (code == 0)
        g_as_read.assign(static_cast<uint8_t*>(record), static_cast<uint8_t*>(record) + size);
    if (geometry) vcadetectionset_to_pixels(kind);
    return code;
}

void vcadetectionset_linkage_out(int list, vca_linkage_exchange& out) {
    // Cleared first, so parts a kind does not have, such as the tables of the black and white
    // lists, reach the dialog as zeros.
    out = vca_linkage_exchange{};
    const int kind = vca_current_kind;
    if (const vca_linkage_block* b = BlockOf(kind)) {
        for (int row = 0; row < kArmingRows; ++row)
            for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s)
                out.schedule[row][s].time = b->schedule[row][s];
        out.linkage = b->linkage;
        out.triggers = b->triggers;
        CopyTables(b->tables, out.ptz);
    } else if (kind == kVcaPir) {
        const vca_pir_record& r = vca_records.pir;
        for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s) {
            for (int row = 0; row < SIM_ARMING_WEEK_DAYS; ++row)
                out.schedule[row][s].time = r.schedule[row][s];
            out.schedule[kArmingHolidayRow][s].time = r.holiday.segments[s];
        }
        out.linkage = r.linkage;
        out.triggers = r.triggers;
        // Kind 16 keeps its tables in two separate runs; they are gathered here under their usual
        // numbers so that CopyTables can apply its channel limit.
        uint8_t tables[kLinkagePtzTables][kLinkagePtzTableSize]{};
        for (int t : kLinkedTables)
            std::memcpy(tables[t], PirTable(t), kLinkagePtzTableSize);
        CopyTables(tables, out.ptz);
    } else if (kind == kVcaPlate && list == kVcaListOther) {
        const vca_plate_other_block& b = vca_records.plate.other;
        // This list's segments carry a scene as well as a time, like those of the exchange block,
        // so the schedule is copied whole.
        std::memcpy(out.schedule, b.schedule, sizeof b.schedule);
        out.linkage = b.linkage;
        out.triggers = b.triggers;
        CopyTables(b.tables, out.ptz);
    } else if (kind == kVcaPlate && (list == kVcaListBlack || list == kVcaListWhite)) {
        // Their segments choose no scene: the scene bytes stay 0 (the byte
        // that follows a segment in the block belongs to the next one).
        const vca_plate_list_block& b =
            list == kVcaListBlack ? vca_records.plate.black : vca_records.plate.white;
        for (int row = 0; row < kArmingRows; ++row)
            for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s)
                out.schedule[row][s].time = b.schedule[row][s];
        out.linkage = b.linkage;
        out.triggers = b.triggers;
    }
}

void vcadetectionset_linkage_in(int list, const vca_linkage_exchange& in) {
    const int kind = vca_current_kind;
    if (vca_linkage_block* b = BlockOf(kind)) {
        for (int row = 0; row < kArmingRows; ++row)
            for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s)
                b->schedule[row][s] = in.schedule[row][s].time;
        b->linkage = in.linkage;
        b->triggers = in.triggers;
        CopyTables(in.ptz, b->tables);
    } else if (kind == kVcaPir) {
        vca_pir_record& r = vca_records.pir;
        for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s) {
            for (int row = 0; row < SIM_ARMING_WEEK_DAYS; ++row)
                r.schedule[row][s] = in.schedule[row][s].time;
            r.holiday.segments[s] = in.schedule[kArmingHolidayRow][s].time;
        }
        r.linkage = in.linkage;
        r.triggers = in.triggers;
        uint8_t tables[kLinkagePtzTables][kLinkagePtzTableSize]{};
        // Filled with the present tables first: CopyTables replaces only the bytes of existing
        // channels, and the loop after it writes whole tables back, which would otherwise zero the
        // remainder.
        for (int t : kLinkedTables)
            std::memcpy(tables[t], PirTable(t), kLinkagePtzTableSize);
        CopyTables(in.ptz, tables);
        for (int t : kLinkedTables)
            std::memcpy(PirTable(t), tables[t], kLinkagePtzTableSize);
    } else if (kind == kVcaPlate && list == kVcaListOther) {
        vca_plate_other_block& b = vca_records.plate.other;
        std::memcpy(b.schedule, in.schedule, sizeof b.schedule);
        b.linkage = in.linkage;
        b.triggers = in.triggers;
        CopyTables(in.ptz, b.tables);
    } else if (kind == kVcaPlate && (list == kVcaListBlack || list == kVcaListWhite)) {
        vca_plate_list_block& b =
            list == kVcaListBlack ? vca_records.plate.black : vca_records.plate.white;
        // Only the times come back for these lists; a scene set in the exchange block is dropped,
        // as their segments have no place for it.
        for (int row = 0; row < kArmingRows; ++row)
            for (int s = 0; s < SIM_ARMING_DAY_SEGMENTS; ++s)
                b.schedule[row][s] = in.schedule[row][s].time;
        b.linkage = in.linkage;
        b.triggers = in.triggers;
    }
}
