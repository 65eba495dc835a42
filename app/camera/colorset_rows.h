// The image page keeps its offered rows packed: a row the channel does not
// offer is hidden and the rows below it move up by its height. This is the
// arithmetic of it, apart from the controls.
#pragma once

#include <array>

// The six adjustment rows in the page's order (not the ability's).
constexpr int kColorsetAdjustRows = 6;

struct colorset_row_offer {
    std::array<bool, kColorsetAdjustRows> adjust{}; // brightness .. denoising
    bool defog = false;
    bool rotate = false;
    bool mirror = false;
};

// Layout heights of what a hidden row takes away.
struct colorset_row_heights {
    std::array<int, kColorsetAdjustRows> adjust{}; // each row's slider record
    int defog_title = 0;
    int defog_level = 0;
    int rotate = 0;
};

struct colorset_packing {
    // How far each shown adjustment row moves up.
    std::array<int, kColorsetAdjustRows> lift{};
    // The first and last offered adjustment rows (-1: none), whose label and
    // spin carry the rounded corners of the block.
    int first = -1;
    int last = -1;
    // Hidden height after the six rows: the defogging block moves up by it
    // and the adjustments' frame ends that much higher.
    int adjust_hidden = 0;
    // After the defogging block: where rotation moves up by, and mirror
    // after rotation.
    int defog_hidden = 0;
    int mirror_lift = 0;
};

colorset_packing pack_colorset_rows(const colorset_row_offer& offer,
                                    const colorset_row_heights& heights);
