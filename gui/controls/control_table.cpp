// Start-up registration of the toolkit's control classes, in a fixed order:
// each row first runs its class's start-up work, then registers the class.
#include "gui/controls/control_table.h"

#include <iterator>

#include "gui/controls/button/button_internal.h"
#include "gui/controls/calendar/calendar_internal.h"
#include "gui/controls/combine/combine_internal.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "gui/controls/listbox/listbox_internal.h"
#include "gui/controls/listview/listview_internal.h"
#include "gui/controls/scrollview/scrollview_internal.h"
#include "gui/controls/scrollwnd/scrollwnd_internal.h"
#include "gui/controls/propsheet/propsheet_internal.h"
#include "gui/controls/spintime/spintime_internal.h"
#include "gui/controls/edit/edit_internal.h"
#include "gui/controls/ipedit/ipedit_internal.h"
#include "gui/controls/progressbar/progressbar_internal.h"
#include "gui/controls/segrate/segrate_internal.h"
#include "gui/controls/static/static_internal.h"
#include "gui/controls/trackbar/trackbar_internal.h"
#include "ov/cursor.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

Bitmap* Stock(const char* name) {
    return GetStockBitmap(name, -1, -1);
}

// The list box draws its check marks from this bitmap and has no fallback.
// The other controls' stock pictures are decoded when a control first draws
// or creates with them: start-up shows none of them.
int LoadCheckmark() {
    return Stock("checkmark") ? 1 : 0;
}

int PrepareButtons() {
    PrepareButtonImages();
    return 1;
}

const ControlTableRow kRows[] = {
    {"static", &kStaticClass, nullptr, false},
    {"button", &kButtonClass, PrepareButtons, false},
    {"sledit", &kEditClass, nullptr, false},
    {"progressbar", &kProgressBarClass, nullptr, false},
    {"listbox", &kListBoxClass, LoadCheckmark, true},
    {"trackbar", &kTrackBarClass, nullptr, false},
    {"segrate", &kSegRateClass, nullptr, false},
    {"combobox", &kComboBoxClass, nullptr, false},
    {"ipedit", &kIPEditClass, nullptr, false},
    {"combine", &kCombineClass, nullptr, false},
    {"propsheet", &kPropSheetClass, nullptr, false},
    {"scrollview", &kScrollViewClass, nullptr, false},
    {"container", &kContainerClass, nullptr, false},
    {"scrollwnd", &kScrollWndClass, nullptr, false},
    {"spintime", &kSpinTimeClass, nullptr, false},
    {"monthcalendar", &kMonthCalendarClass, nullptr, false},
    {"ListView", &kListViewClass, nullptr, false},
};

DWORD BackgroundPixel(const ClassBackground& b) {
    return b.table == ColorTable::kElement ? GetWindowElementColorEx(0, b.index)
                                           : GetExtraColorEx(b.index);
}

} // namespace

int RegisterControlClass(const ControlClassDescriptor& d) {
    WindowClassInfo info{};
    info.spClassName = d.name;
    info.dwStyle = d.style;
    info.dwExStyle = d.exStyle;
    info.hCursor = GetSystemCursor(d.cursor);
    info.iBkColor = BackgroundPixel(d.background);
    info.WinProc = d.proc;
    info.dwAddData = d.classData;
    info.pBehaviour = &d.behaviour;
    return AddNewControlClass(&info);
}

const ControlTableRow* ControlTable(size_t* count) {
    *count = std::size(kRows);
    return kRows;
}

// Runs on the thread that calls InitGUI, before the desktop thread exists, so
// it fills the registry directly instead of through desktop messages; the
// kernel has emptied the registry before and empties it again on failure.
int InitControlClasses() {
    for (const ControlTableRow& row : kRows) {
        if (row.prepare && !row.prepare() && row.mustPrepare) return 0;
        if (row.descriptor && RegisterControlClass(*row.descriptor) != 0) return 0;
    }
    return 1;
}
