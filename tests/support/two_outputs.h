// The auxiliary output for the suites that test what the toolkit does there
// (menus, the property sheet, playback, the side bar...).
//
//   TwoOutputProfile  the simulated recorder's capability record with a
//                     second GUI output, in place while the object lives;
//   AuxSurface        an off-screen 704 x 576 buffer hung on the screen
//                     surface as its auxiliary display, made the current
//                     display while the object lives, so the screen DC draws
//                     into it; Image() reads it back for golden pictures.
//
// Both restore what they replaced; make them after the toolkit (or the
// screen) has started and let them go before it ends. One at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "ov/rect.h"
#include "sim/device.h"
#include "support/image_files.h"

namespace ov_test {

class TwoOutputProfile {
  public:
    TwoOutputProfile();
    ~TwoOutputProfile();
    TwoOutputProfile(const TwoOutputProfile&) = delete;
    TwoOutputProfile& operator=(const TwoOutputProfile&) = delete;

  private:
    dev_ability record_{};
    const dev_ability* saved_ = nullptr;
};

class AuxSurface {
  public:
    static constexpr int kWidth = 704, kHeight = 576;

    AuxSurface();
    ~AuxSurface();
    AuxSurface(const AuxSurface&) = delete;
    AuxSurface& operator=(const AuxSurface&) = delete;

    // False when the screen surface was not there to hang the buffer on.
    bool Ready() const { return ready_; }
    // Clears the buffer to one pixel value.
    void Clear(uint32_t pixel = 0);
    uint32_t Pixel(int x, int y) const;
    // The area (clipped to the buffer) as RGB, through the screen's format.
    RgbImage Image(RECT area) const;

  private:
    bool ready_ = false;
    int bytes_ = 4;
    std::vector<uint8_t> buffer_;
    uint8_t* savedPixels_ = nullptr;
    int32_t savedWidth_ = 0, savedHeight_ = 0, savedPitch_ = 0;
    int savedDisplay_ = 0;
};

} // namespace ov_test
