// Screens checked against reference pictures: tests/data/golden/<name>.png.
//
// A mismatch writes the picture this run drew and a difference picture to
// <build>/test-artifacts/golden/ and names both in the failure. A missing
// reference fails the test; run it once with OV_UPDATE_GOLDEN=1 in the
// environment to have the reference written from this run (its path is
// printed), look at the picture, and commit it only if it is right. An
// existing reference is never overwritten: delete it to have it made again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ov/rect.h"
#include "ov/surface.h"
#include "support/image_files.h"

namespace ov_test {

// How far a run may stray from the reference: a pixel differs when one of its
// channels is off by more than `channel`; at most `pixels` may differ.
struct GoldenTolerance {
    int channel = 8;
    int pixels = 0;
};

// <build>/test-artifacts/<sub>, made when missing.
std::string ArtifactDir(const std::string& sub);

::testing::AssertionResult MatchesGolden(const std::string& name, const RgbImage& image,
                                         GoldenTolerance tolerance = {});
// The same with the references in dir instead of tests/data/golden.
::testing::AssertionResult MatchesGoldenIn(const std::string& dir, const std::string& name,
                                           const RgbImage& image, GoldenTolerance tolerance = {});

void ExpectMatchesGolden(const std::string& name, const RgbImage& image,
                         GoldenTolerance tolerance = {});
// The area of a surface (the screen's, for instance), read through its format.
void ExpectMatchesGolden(const std::string& name, const Surface* surface, RECT area,
                         GoldenTolerance tolerance = {});

} // namespace ov_test
