// A recorder that keeps the encoding and advanced record settings, for the
// record area's page tests: per channel its compression set, record
// parameters, WD1 and Smart264 flags, stream kind and event field flags,
// snapshot settings; the device lists and abilities it offers; the
// overwrite, encryption and audio records. Installed while it lives.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/record/encode_device.h"

namespace record_test {

struct EncodeChannel {
    compression_set set{};
    record_params params{};
    uint8_t wd1 = 0;
    uint8_t smart264 = 0;
    int32_t continuous = 0; // stream kind flags
    int32_t event = 0;
    event_field_flags flags{};
    int32_t sub = 0;
    snapshot_params snapshot{};
};

class EncodeDouble {
  public:
    EncodeDouble();
    ~EncodeDouble();
    EncodeDouble(const EncodeDouble&) = delete;
    EncodeDouble& operator=(const EncodeDouble&) = delete;

    EncodeChannel& channel(int c) { return channels_[c]; }

    // Offers everything: both stream types and rate types, 48-entry lists
    // of resolutions, frame rates and bit rates, a custom range 16..8192.
    void OfferAll();
    // A device list of n items: ids first, first + 1 ... named "<prefix><id>".
    static void FillList(capability_item* items, int capacity, int n, int first,
                         const char* prefix);

    uint8_t stream_types[4] = {};    // offered, by stream type value
    uint8_t rate_types[2] = {};      // offered, by rate type value
    capability_list resolutions{};   // flag 0: usable
    rate_capability_list frames{};   // flag 0: usable
    rate_capability_list bitrates{}; // flag 1: usable
    pic_capability_list pictures{};
    int32_t custom_min = 0, custom_max = 0, custom_valid = 0;
    int32_t range_min = 0, range_max = 0;
    int limits_result = 0;
    int32_t limits_lower = 0, limits_upper = 0;
    int wd1_enabled = 0, wd1_listed = 0;
    int32_t redundancy = 0;
    clone_status_record clone{};
    overwrite_record overwrite{};
    stream_encryption_record encryption{};
    audio_record_setting audio{};

    // Answers of the reads and writes (0 unless set).
    int compression_read = 0;
    std::map<int, int> compression_read_of; // by channel, before compression_read
    std::map<int, int> compression_result;  // by channel
    int snapshot_read = 0;
    // Runs at each snapshot read, before it answers.
    std::function<void()> on_snapshot_read;
    std::map<int, int> snapshot_result;
    int overwrite_result = 0;
    int encryption_result = 0;
    int audio_result = 0;
    // Every write, in order: "compression 2", "snapshot 3", "overwrite",
    // "encryption", "audio".
    std::vector<std::string> writes;

  private:
    std::map<int, EncodeChannel> channels_;
};

} // namespace record_test
