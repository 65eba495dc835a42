/*
 * Walks the rows from top to bottom with a running sum of hidden heights, so each offered row's
 * lift counts only what is missing above it.
 */
#include "app/camera/colorset_rows.h"

colorset_packing pack_colorset_rows(const colorset_row_offer& offer,
                                    const colorset_row_heights& heights) {
    colorset_packing p;
    int hidden = 0;
    for (int i = 0; i < kColorsetAdjustRows; ++i) {
        if (offer.adjust[i]) {
            p.lift[i] = hidden;
            if (p.first < 0) p.first = i;
            p.last = i;
        } else {
            hidden += heights.adjust[i];
        }
    }
    p.adjust_hidden = hidden;
    if (!offer.defog) hidden += heights.defog_title + heights.defog_level;
    p.defog_hidden = hidden;
    p.mirror_lift = offer.rotate ? hidden : hidden + heights.rotate;
    return p;
}
