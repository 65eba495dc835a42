// Screens checked against golden PNG images under tests/data/golden/.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Compares a 32-bit 0x00RRGGBB image with tests/data/golden/<name>.png, each
// channel within a small tolerance. On a mismatch the actual image and a
// difference image are written among the build's artifacts
// (<build>/golden_out/). With OV_UPDATE_GOLDEN=1 a missing golden is written
// from the image.
::testing::AssertionResult MatchesGolden(const std::string& name, const uint32_t* pixels, int width,
                                         int height, int pitchBytes);
