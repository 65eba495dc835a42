// A recorder's clip start for the playback suites: it answers what the case
// sets and keeps what it was asked. Registered for a test's lifetime.
#pragma once

#include <cstdint>
#include <vector>

#include "app/playback/clips.h"

namespace playback_test {

struct ClipRequests {
    int answer = 0;
    int count = 0;
    std::vector<int> channels; // of the last request
};

inline ClipRequests& Clips() {
    static ClipRequests requests;
    return requests;
}

class ClipDouble {
  public:
    explicit ClipDouble(int answer) {
        Clips() = ClipRequests{answer};
        set_playback_clip_source(&kSource);
    }
    ~ClipDouble() { set_playback_clip_source(nullptr); }
    ClipDouble(const ClipDouble&) = delete;
    ClipDouble& operator=(const ClipDouble&) = delete;

  private:
    static int Start(int, const int32_t* channels, int count) {
        ClipRequests& r = Clips();
        ++r.count;
        r.channels.assign(channels, channels + count);
        return r.answer;
    }
    static constexpr playback_clip_source kSource{Start};
};

} // namespace playback_test
