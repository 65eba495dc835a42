/*
 * Answers the record area's device calls from the fields of one live EncodeDouble. The constructor
 * publishes the object through a file-level pointer and then installs a table of captureless
 * lambdas, which reach the object through D(). Reads copy fields out; writes first log themselves
 * in writes and store their data only when the configured result is 0. The destructor withdraws
 * the table before it clears the pointer, so one instance serves at a time and must outlive the
 * pages opened over it.
 */
#include "encode_double.h"

#include <cstdio>

#include "app/common/option_tables.h"

namespace record_test {
namespace {

// The table's lambdas capture nothing, so this is how they find their object. Null outside an
// EncodeDouble's lifetime.
EncodeDouble* g_double = nullptr;

// Does not check for null: a double must be alive when a table entry runs.
EncodeDouble& D() {
    return *g_double;
}

// Builds an ability answer: zeroes the whole buffer, then puts 1 or 0 as a 32-bit word at byte 12.
// The memcpy avoids assuming how the caller's buffer is aligned.
void Offered(void* answer, bool on) {
    std::memset(answer, 0, SIM_TYPE_ABILITY_SIZE);
    const uint32_t word = on ? 1 : 0;
    std::memcpy(static_cast<uint8_t*>(answer) + 12, &word, sizeof word);
}

// Filled by position, so the order must follow the members of encode_device; the nullptr further
// down holds the place of an entry.
const encode_device kDevice{
    [](int c, compression_set* out) {
        *out = D().channel(c).set;
        // A channel's own answer wins over the general one. The set has already been copied out,
        // even when the code returned is a failure.
        const auto read = D().compression_read_of.find(c);
        return read != D().compression_read_of.end() ? read->second : D().compression_read;
    },
    [](int c, record_params* out) {
        *out = D().channel(c).params;
        return 0;
    },
    [](int c, uint8_t* out) {
        *out = D().channel(c).wd1;
        return 0;
    },
    [](int c, uint8_t* out) {
        *out = D().channel(c).smart264;
        return 0;
    },
    [](int c, int32_t* continuous, int32_t* event) {
        *continuous = D().channel(c).continuous;
        *event = D().channel(c).event;
        return 0;
    },
    [](int c, event_field_flags* out) {
        *out = D().channel(c).flags;
        return 0;
    },
    [](int c, const compression_set* set, const record_params* params) {
        // Logged before the result is known, so refused writes appear in the list too.
        D().writes.push_back("compression " + std::to_string(c));
        // count() comes first because operator[] would add an entry for the channel.
        const int code = D().compression_result.count(c) ? D().compression_result[c] : 0;
        if (code == 0) {
            D().channel(c).set = *set;
            D().channel(c).params = *params;
        }
        return code;
    },
    [](int, int type, void* answer) {
        // The bounds are tested before the index is used; a type outside 0 to 3 is answered as not
        // offered.
        Offered(answer, type >= 0 && type < 4 && D().stream_types[type]);
        return 0;
    },
    [](int, int type, void* answer) {
        Offered(answer, type >= 0 && type < 2 && D().rate_types[type]);
        return 0;
    },
    [](int, int, capability_list* out) {
        *out = D().resolutions;
        return 0;
    },
    [](int, int, rate_capability_list* out) {
        *out = D().frames;
        return 0;
    },
    [](int, int, rate_capability_list* out) {
        *out = D().bitrates;
        return 0;
    },
    [](int, int, void* answer) {
        auto* p = static_cast<uint8_t*>(answer);
        // Minimum at byte 12, maximum at 16, validity word at 20; the other bytes stay zero.
        std::memset(p, 0, SIM_CUSTOM_BITRATE_RANGE_SIZE);
        std::memcpy(p + 12, &D().custom_min, 4);
        std::memcpy(p + 16, &D().custom_max, 4);
        std::memcpy(p + 20, &D().custom_valid, 4);
        return 0;
    },
    [](int, int, int, int, int, int32_t* minimum, int32_t* maximum) {
        *minimum = D().range_min;
        *maximum = D().range_max;
        return 0;
    },
    [](int, int, int, int32_t* lower, int32_t* upper) {
        *lower = D().limits_lower;
        *upper = D().limits_upper;
        return D().limits_result;
    },
    [](int) { return D().wd1_enabled; },
    [](int) { return D().wd1_listed; },
    [](int c, int32_t* supported) {
        *supported = D().channel(c).sub;
        return 0;
    },
    [](int c, compression_set* out) {
        *out = D().channel(c).set;
        return 0;
    },
    nullptr,
    [](int, pic_capability_list* out) {
        *out = D().pictures;
        return 0;
    },
    [](int c, snapshot_params* out) {
        std::memcpy(out, &D().channel(c).snapshot, SIM_SNAPSHOT_SETTINGS_SIZE);
        // Runs after the copy and before the return: a hook that changes the stored snapshot
        // affects the next read, while one that sets snapshot_read affects this one.
        if (D().on_snapshot_read) D().on_snapshot_read();
        return D().snapshot_read;
    },
    [](int c, const snapshot_params* params) {
        D().writes.push_back("snapshot " + std::to_string(c));
        const int code = D().snapshot_result.count(c) ? D().snapshot_result[c] : 0;
        if (code == 0) std::memcpy(&D().channel(c).snapshot, params, SIM_SNAPSHOT_SETTINGS_SIZE);
        return code;
    },
    [](int32_t* offered) {
        *offered = D().redundancy;
        return 0;
    },
    [](overwrite_record* out) {
        *out = D().overwrite;
        return 0;
    },
    [](const overwrite_record* record) {
        D().writes.push_back("overwrite");
        if (D().overwrite_result == 0) D().overwrite = *record;
        return D().overwrite_result;
    },
    [](stream_encryption_record* out) {
        *out = D().encryption;
        return 0;
    },
    [](const stream_encryption_record* record) {
        D().writes.push_back("encryption");
        if (D().encryption_result == 0) D().encryption = *record;
        return D().encryption_result;
    },
    [](clone_status_record* out) {
        *out = D().clone;
        return 0;
    },
    [](audio_record_setting* out) {
        *out = D().audio;
        return 0;
    },
    [](const audio_record_setting* record) {
        D().writes.push_back("audio");
        if (D().audio_result == 0) D().audio = *record;
        return D().audio_result;
    },
};

} // namespace

EncodeDouble::EncodeDouble() {
    g_double = this;
    // With n 0 each slot gets SIM_CAPABILITY_NONE. Slots left zeroed would carry id 0, which a
    // filled list can use for a real item.
    for (auto* list : {&resolutions.items[0], &frames.items[0], &bitrates.items[0]})
        FillList(list, SIM_CAPABILITY_ITEMS, 0, 0, "");
    FillList(pictures.items, SIM_PIC_CAPABILITY_ITEMS, 0, 0, "");
    set_encode_device(&kDevice);
}

EncodeDouble::~EncodeDouble() {
    set_encode_device(nullptr);
    g_double = nullptr;
}

void EncodeDouble::FillList(capability_item* items, int capacity, int n, int first,
                            const char* prefix) {
    // Rewrites the full capacity, so nothing of an earlier fill remains. With n 3, first 0 and
    // prefix "F" the list is F0, F1, F2, then unused slots.
    for (int i = 0; i < capacity; ++i) {
        items[i] = capability_item{};
        items[i].id = i < n ? first + i : SIM_CAPABILITY_NONE;
        if (i < n) std::snprintf(items[i].name, sizeof items[i].name, "%s%d", prefix, first + i);
    }
}

void EncodeDouble::OfferAll() {
    stream_types[1] = stream_types[3] = 1;
    rate_types[0] = rate_types[1] = 1;
    FillList(resolutions.items, SIM_CAPABILITY_ITEMS, SIM_CAPABILITY_ITEMS, 1, "R");
    resolutions.flag = 0;
    FillList(frames.items, SIM_CAPABILITY_ITEMS, SIM_CAPABILITY_ITEMS, 1, "F");
    frames.flag = 0;
    // The bit rates as the recorder names them, by their table values.
    FillList(bitrates.items, SIM_CAPABILITY_ITEMS, kBitRateRows, 2, "");
    // Replaces the number FillList wrote as the name and leaves the id, so row i keeps id i + 2.
    // kBitRateRows must fit the list, as this loop does not look at its capacity.
    for (int i = 0; i < kBitRateRows; ++i)
        std::snprintf(bitrates.items[i].name, sizeof bitrates.items[i].name, "%s",
                      bitrate_options[i].key);
    bitrates.flag = 1;
    custom_min = 16;
    custom_max = 8192;
    custom_valid = 1;
    range_min = 512;
    range_max = 4096;
}

} // namespace record_test
