// The real screen for the suites that look at pixels: the windib engine on the
// host window (SDL's dummy driver in tests), started once per suite, with the
// DC machinery set up and the frame cleared to 0 for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "gui/gdi/device_context.h"
#include "ov/region.h"
#include "ov/video.h"

namespace ov_test {

// A pixel of the 32-bit screen frame.
uint32_t FramePixel(int x, int y);
void ClearFrame();

// Base is the fixture underneath (for example one with the fixed-string
// pools); its set-up runs first and its tear-down last.
template <class Base = ::testing::Test> class OnScreen : public Base {
  protected:
    static void SetUpTestSuite() { screenReady_ = InitScreen() == 0; }
    static void TearDownTestSuite() { QuitVideoEngine(); }

    void SetUp() override {
        Base::SetUp();
        ASSERT_FALSE(this->HasFatalFailure());
        ASSERT_TRUE(screenReady_) << "the screen did not start";
        ASSERT_EQ(SetUpGDI(), 1);
        gdiUp_ = true;
        ClearFrame();
    }
    void TearDown() override {
        if (gdiUp_) {
            ShutDownGDI();
            DestroyClipRectHeap();
            // The surface goes with the suite; nothing may draw on it later.
            ScreenDC.surface = nullptr;
            gdiUp_ = false;
        }
        Base::TearDown();
    }

  private:
    static inline bool screenReady_ = false;
    bool gdiUp_ = false;
};

using ScreenTest = OnScreen<>;

} // namespace ov_test
