// A recorder that keeps channel records, for the tests of the pages that
// read and write them: the camera pages (app/camera/channel_records.h) and
// the live view's colour panel (colour_panel_device). One store serves both,
// so what one writes the other reads. Installed while it lives; one at a
// time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/device.h"

namespace ov_test {

class ChannelRecordDouble {
  public:
    ChannelRecordDouble();
    ~ChannelRecordDouble();
    ChannelRecordDouble(const ChannelRecordDouble&) = delete;
    ChannelRecordDouble& operator=(const ChannelRecordDouble&) = delete;

    // A channel's stored record and capabilities (made zero when first asked).
    channel_config& record(int channel) { return records_[channel]; }
    image_ability& ability(int channel) { return abilities_[channel]; }
    video_mode_list& rotate_modes(int channel) { return rotate_[channel]; }
    video_mode_list& mirror_modes(int channel) { return mirror_[channel]; }
    osd_ability& osd(int channel) { return osd_[channel]; }

    // Channels whose read fails (-1, record zeroed), and the codes writes
    // to a channel answer (0 when not given).
    std::set<int> unreadable;
    std::map<int, int> image_result;
    std::map<int, int> osd_result;

    // Every call that reaches the recorder, in order: "read 3", "image 3"
    // (the adjustments), "modes 3" (rotate and mirror), "restore 3", "osd 3"
    // ("osd+name 3" with the camera name), "colour 3" (the colour panel).
    std::vector<std::string> calls;
    // The channels of the calls of a kind ("image", "osd+name"...), in order.
    std::vector<int> Written(const std::string& kind) const;

  private:
    std::map<int, channel_config> records_;
    std::map<int, image_ability> abilities_;
    std::map<int, video_mode_list> rotate_;
    std::map<int, video_mode_list> mirror_;
    std::map<int, osd_ability> osd_;

    friend struct ChannelRecordCalls;
};

// The fields each write carries, in record bytes [first, first + count).
struct RecordSpan {
    size_t first;
    size_t count;
};
extern const RecordSpan kImageAdjustmentBytes[2]; // 4..7, 36..40
extern const RecordSpan kImageModeBytes[1];       // 166..167
extern const RecordSpan kOsdNameBytes[1];         // 132..163
extern const RecordSpan kOsdDisplayBytes[1];      // 172..195

} // namespace ov_test
