// A menu on a real window: this test program runs one of its own tests as a
// child on a fresh Xvfb display, and the host window is shot into
// test-artifacts/screens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/image_files.h"
#include "tests/host/xvfb_support.h"

namespace menus_test {

// Runs the test `child` with `mark` set, shoots its window into
// screens/<name>.png (path in *png) and the picture into *image. Skips when a
// tool is missing; the caller returns on a skip or a fatal failure.
inline void ShootChildOnXvfb(const char* child, const char* mark, const std::string& name,
                             ov_test::RgbImage* image, std::string* png) {
    using namespace xvfb_test;
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(StartChildOf(child, display, mark, &app)) << child << " did not get ready";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    Screenshot shot;
    ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    *image = ov_test::RgbImage(shot.width, shot.height);
    image->pixels = shot.rgb;
    *png = ov_test::ArtifactDir("screens") + "/" + name + ".png";
    ASSERT_TRUE(ov_test::WriteFileBytes(*png, ov_test::Png(*image)));
}

} // namespace menus_test
