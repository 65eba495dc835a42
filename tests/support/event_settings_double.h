// A recorder that keeps the channels' event settings, for the tests of the
// event pages (app/event/event_sources.h): the video loss and motion records
// with their holiday rows, what each channel's motion detection offers, and
// the alarm outputs' names. Installed while it lives; one at a time. The
// requests it does not answer go to the simulated recorder.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/device.h"

namespace ov_test {

class EventSettingsDouble {
  public:
    EventSettingsDouble();
    ~EventSettingsDouble();
    EventSettingsDouble(const EventSettingsDouble&) = delete;
    EventSettingsDouble& operator=(const EventSettingsDouble&) = delete;

    // A channel's stored records (made zero when first asked).
    videoloss_record& videoloss(int channel) { return videoloss_[channel]; }
    holiday_arming_day& videoloss_holiday(int channel) { return videoloss_holiday_[channel]; }
    motion_record& motion(int channel) { return motion_[channel]; }
    holiday_arming_day& motion_holiday(int channel) { return motion_holiday_[channel]; }
    motion_ability& ability(int channel) { return ability_[channel]; }
    // A local alarm output's name (port i).
    std::map<int, std::string> output_names;

    // Channels whose record read fails (-1, zeroed), and channels whose
    // video loss and motion writes the recorder refuses (with that code,
    // keeping nothing).
    std::set<int> unreadable;
    std::map<int, int> refused;
    // Every call that reaches the recorder, in order: "read videoloss 2",
    // "write videoloss 2", "write videoloss-holiday 2", "read motion 1",
    // "write motion 1", "write motion-holiday 1", "write motion-capture 1",
    // "read triggers 3", "align 1".
    std::vector<std::string> calls;
    // The channels of the calls of one kind ("write videoloss"...), in order.
    std::vector<int> Channels(const std::string& kind) const;

  private:
    std::map<int, videoloss_record> videoloss_;
    std::map<int, holiday_arming_day> videoloss_holiday_;
    std::map<int, motion_record> motion_;
    std::map<int, holiday_arming_day> motion_holiday_;
    std::map<int, motion_ability> ability_;

    friend struct EventSettingsCalls;
};

} // namespace ov_test
