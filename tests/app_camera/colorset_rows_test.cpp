// The image page's rows stay packed: each offered row moves up by the
// heights of the rows hidden above it, and the first and last offered rows
// carry the block's corners.
#include "app/camera/colorset_rows.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Distinct heights, so that a sum shows which rows it took.
const colorset_row_heights kHeights{{1, 2, 4, 8, 16, 32}, 64, 128, 256};

TEST(ColorsetRows, OfferedRowsMoveUpByWhatIsHiddenAboveThem) {
    struct Case {
        const char* name;
        colorset_row_offer offer;
        std::array<int, kColorsetAdjustRows> lift; // of the offered rows (0 for the others)
        int first, last, adjustHidden, defogHidden, mirrorLift;
    } const cases[] = {
        {"everything",
         {{true, true, true, true, true, true}, true, true, true},
         {0, 0, 0, 0, 0, 0},
         0,
         5,
         0,
         0,
         0},
        {"nothing (the simulated recorder)", {}, {0, 0, 0, 0, 0, 0}, -1, -1, 63, 255, 511},
        // Contrast moves up by brightness; denoising by brightness, saturation,
        // hue and sharpness.
        {"contrast and denoising",
         {{false, true, false, false, false, true}, true, true, true},
         {0, 1, 0, 0, 0, 1 + 4 + 8 + 16},
         1,
         5,
         29,
         29,
         29},
        {"no defogging nor rotation",
         {{true, true, true, true, true, true}, false, false, true},
         {0, 0, 0, 0, 0, 0},
         0,
         5,
         0,
         192,
         448},
        {"hue alone",
         {{false, false, false, true, false, false}, true, true, false},
         {0, 0, 0, 7, 0, 0},
         3,
         3,
         55,
         55,
         55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const colorset_packing p = pack_colorset_rows(c.offer, kHeights);
        for (int i = 0; i < kColorsetAdjustRows; ++i)
            if (c.offer.adjust[i]) EXPECT_EQ(p.lift[i], c.lift[i]) << "row " << i;
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.last, c.last);
        EXPECT_EQ(p.adjust_hidden, c.adjustHidden);
        EXPECT_EQ(p.defog_hidden, c.defogHidden);
        EXPECT_EQ(p.mirror_lift, c.mirrorLift);
    }
}

} // namespace
