// The live view's PTZ mode: which way a drag over a pane steers the camera.
#include <gtest/gtest.h>

#include "app/core/live_view.h"

namespace {

TEST(PtzDragDirection, EightSectorsAroundThePress) {
    struct Case {
        int dx, dy, direction;
    } const cases[] = {
        {0, 0, PTZ_DIR_NONE},
        {0, 30, PTZ_DIR_DOWN},
        {0, -30, PTZ_DIR_UP},
        {30, 0, PTZ_DIR_RIGHT},
        {-30, 0, PTZ_DIR_LEFT},
        {10, -40, PTZ_DIR_UP},
        {40, -40, PTZ_DIR_UP_RIGHT},
        {40, -10, PTZ_DIR_RIGHT},
        {-40, 5, PTZ_DIR_LEFT},
        {-10, -40, PTZ_DIR_UP},
        {-40, -40, PTZ_DIR_UP_LEFT},
        {-40, -10, PTZ_DIR_LEFT},
        {-10, 40, PTZ_DIR_DOWN},
        {-40, 40, PTZ_DIR_DOWN_LEFT},
        {10, 40, PTZ_DIR_DOWN},
        {40, 40, PTZ_DIR_DOWN_RIGHT},
        {40, 10, PTZ_DIR_RIGHT},
        // 15 degrees off an axis lies just inside the straight sector.
        {100, -374, PTZ_DIR_UP},
        {100, -373, PTZ_DIR_UP_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
        classify_ptz_drag_direction(500, 500 + c.dx, 300, 300 + c.dy);
        EXPECT_EQ(get_ptz_drag_direction(), c.direction);
    }
    clear_ptz_drag_direction();
    EXPECT_EQ(get_ptz_drag_direction(), PTZ_DIR_NONE);
}

} // namespace
