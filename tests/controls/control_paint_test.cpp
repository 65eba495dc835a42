// A paint that gets no DC (the pool is used up, or there is no screen) is
// still ended by every control class: BeginPaint counts the thread as
// painting until EndPaint, and a thread left "painting" would hold back every
// message box it asks for.
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/listbox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/scrollview.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/segrate.h"
#include "ov/ctrl/spintime.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"

namespace controls_test {
namespace {

using ControlPaintTest = ControlsTest;

TEST_F(ControlPaintTest, APaintWithoutADCIsEndedAllTheSame) {
    struct Case {
        const char* cls;
        DWORD style;
    } cases[] = {
        {STATIC_CLASS_NAME, STATIC_TYPE_LEFT},
        {BUTTON_CLASS_NAME, BUTTON_TYPE_PUSH},
        {EDIT_CLASS_NAME, 0},
        {PROGRESSBAR_CLASS_NAME, 0},
        {LISTBOX_CLASS_NAME, 0},
        {TRACKBAR_CLASS_NAME, 0},
        {TRACKBAR_CLASS_NAME, TRACKBAR_STYLE_TIME_BAR},
        {SEGRATE_CLASS_NAME, 0},
        {COMBOBOX_CLASS_NAME, 0},
        {IPEDIT_CLASS_NAME, 0},
        {COMBINE_CLASS_NAME, 0},
        {PROPSHEET_CLASS_NAME, 0},
        {SCROLLVIEW_CLASS_NAME, 0},
        {SCROLLWND_CLASS_NAME, 0},
        {SPINTIME_CLASS_NAME, 0},
        {CALENDAR_CLASS_NAME, 0},
        {LISTVIEW_CLASS_NAME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const HWND control = Make(c.cls, "", c.style, 1, {10, 10, 300, 200});
        ASSERT_NE(control, HWND_INVALID);
        ASSERT_EQ(IsThreadPainting(), 0);
        std::vector<HDC> held;
        for (HDC dc = GetClientDC(main_); dc != HDC_INVALID && held.size() < 64;
             dc = GetClientDC(main_))
            held.push_back(dc);
        SendMessage(control, WMSG_PAINT, 0, 0);
        const int painting = IsThreadPainting();
        for (HDC dc : held)
            ReleaseDC(dc);
        EXPECT_EQ(painting, 0);
        DestroyWindow(control);
        Pump();
    }
}

} // namespace
} // namespace controls_test
