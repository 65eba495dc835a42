// What the walks of a settings page on a real window under Xvfb share: the
// child showing the live view in the language the walk hands over, on a
// recorder the walk may widen by capability bits, the main menu's item
// opened with the X pointer, and the whole window's shots kept in
// <build>/test-artifacts/screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/login.h"
#include "base/display_model.h"
#include "host/xvfb_support.h"
#include "live_view_fixture.h"
#include "live_view_xvfb.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wiring.h"

namespace page_walk_xvfb {

using namespace xvfb_test;
using namespace live_view_xvfb;

// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
// The page area of a frame, a box over it.
constexpr RECT kPageArea{272, 134, 872, 458};
constexpr RECT kBoxArea{372, 300, 652, 440};

// The child: the live view with the administrator logged in, until ended;
// run only when the walk marked it (mark), in the language of languageVar.
class WalkChild : public live_view_test::LiveViewTest {
  protected:
    WalkChild(const char* mark, const char* languageVar) : mark_(mark), language_(languageVar) {}
    void SetUp() override {
        if (!getenv(mark_)) GTEST_SKIP() << "started by its walk";
        const char* language = getenv(language_);
        ASSERT_EQ(sim_set_language_id(language ? atoi(language) : 1), 0);
        LiveViewTest::SetUp();
        // The real frames, not the fixture's counted ones.
        ov_test::WireAllServices();
        widened_ = *g_dev_ability;
        Widen(widened_);
        g_dev_ability = &widened_;
    }
    void TearDown() override {
        if (getenv(mark_)) LiveViewTest::TearDown();
    }
    // The recorder the walk needs.
    virtual void Widen(dev_ability& ability) = 0;
    void ShowLiveView() {
        Create();
        set_display_login(MainDisplayIndex, 0, 1);
        xvfb_test::ReportToParent();
        ov_test::WaitFor([] { return false; }, xvfb_test::kChildLifeBound);
    }

  private:
    const char* mark_;
    const char* language_;
    dev_ability widened_{};
};

inline void Keep(const Screenshot& shot, const std::string& file) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + file + ".png";
    ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    printf("screenshot: %s\n", png.c_str());
}

// A walk over the child's window: the shots it waits for.
struct Walker {
    XvfbLiveView& v;
    std::string xwd;

    // Waits until more than limit pixels of area differ from the shot from
    // (the pointer's, where it may be over the area); the new shot in *shot.
    bool Differs(const Screenshot& from, const RECT& area, Screenshot* shot,
                 int limit = kPointerPixels) const {
        return WaitForArea(v.env, v.id, xwd, from, area, false, limit, shot);
    }
    int Key(const char* name) const { return system((v.env + "xdotool key " + name).c_str()); }
    // From the live view: the right-click menu, its Main Menu row and the
    // main menu's item at (x, y); its frame's first page in *shown.
    testing::AssertionResult OpenMenuItem(int x, int y, Screenshot* shown) const {
        constexpr int kClickX = 300, kClickY = 200;
        constexpr int kMainMenuX = kClickX + 90, kMainMenuY = kClickY + 22;
        Screenshot live, menu, mainMenu;
        if (!Shoot(v.env, v.id, xwd, &live)) return testing::AssertionFailure() << "no shot";
        if (v.Click(kClickX, kClickY, 3) != 0 ||
            !Differs(live, RECT{kClickX, kClickY, kClickX + 150, kClickY + 250}, &menu))
            return testing::AssertionFailure() << "no right-click menu";
        if (v.Click(kMainMenuX, kMainMenuY, 1) != 0 ||
            !Differs(menu, RECT{x - 40, y - 40, x + 40, y}, &mainMenu))
            return testing::AssertionFailure() << "no main menu";
        if (v.Click(x, y, 1) != 0 || !Differs(mainMenu, kPageArea, shown))
            return testing::AssertionFailure() << "no frame";
        return testing::AssertionSuccess();
    }
    // Apply at (x, y), which the simulated recorder refuses: the box kept as
    // name, closed with Esc; the page after it in *closed.
    testing::AssertionResult Refused(int x, int y, const Screenshot& from, const std::string& name,
                                     Screenshot* closed) const {
        Screenshot box;
        if (v.Click(x, y, 1) != 0 || !Differs(from, kBoxArea, &box))
            return testing::AssertionFailure() << "no box";
        Keep(box, name);
        if (Key("Escape") != 0 || !Differs(box, kBoxArea, closed))
            return testing::AssertionFailure() << "the box stayed";
        return testing::AssertionSuccess();
    }
};

} // namespace page_walk_xvfb
