// The start and end time-range rows: a label, a date combo box and a time
// field of hours, minutes and seconds, laid out from a page's layout keys.
#include "app/common/time_range.h"

#include "app/common/dates.h"
#include "app/common/layout.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The label of a row is a framed text; that of a column frames its fields.
constexpr DWORD kRowLabelStyle = kVisibleChild | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kColumnLabelStyle = kVisibleChild | STATIC_TYPE_GROUP_BOX;
constexpr DWORD kDateStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kTimeStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_TIME;
// The date field is laid out in design coordinates, scaled at creation.
constexpr DWORD kDateExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kScaleXW = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

struct Ids {
    intptr_t label, date, time;
};

Ids IdsOf(int start) {
    return start ? Ids{kTimeRangeStartLabelId, kTimeRangeStartDateId, kTimeRangeStartTimeId}
                 : Ids{kTimeRangeEndLabelId, kTimeRangeEndDateId, kTimeRangeEndTimeId};
}

DWORD TimeStyle() {
    return kTimeStyle |
           (g_dev_ability && g_dev_ability->ui_variant ? COMBO_STYLE_ARROWS_SIDES : 0u);
}

HWND Create(const char* cls, const char* caption, DWORD style, DWORD ex, intptr_t id, int x, int y,
            int w, int h, HWND parent) {
    return CreateWindowEx(cls, caption ? caption : "", style, ex, id, x, y, w, h, parent, 0);
}

// The time field at x with the layout width, its x and width scaled here when
// the style asks for both, as they were worked out in design coordinates.
void CreateTime(HWND parent, intptr_t id, int x, int y, const ControlResource& time, DWORD ex) {
    int w = time.w;
    if ((ex & kScaleXW) == kScaleXW) {
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        ex &= ~kScaleXW;
    }
    Create(COMBOBOX_CLASS_NAME, "", TimeStyle(), ex, id, x, y, w, time.h, parent);
}

HWND Control(HWND parent, intptr_t id) {
    const HWND h = GetDlgItem(parent, id);
    return h == HWND_INVALID ? 0 : h;
}

int Read(HWND control, int message, WPARAM wParam = 0) {
    return control ? static_cast<int>(SendMessage(control, message, wParam, 0)) : 0;
}

} // namespace

extern "C" {

int create_time_range_row(HWND parent, const char* section, const char* labelKey,
                          const char* dateKey, const char* timeKey, int y, DWORD labelExStyle,
                          DWORD dateExStyle, DWORD timeExStyle, int start) {
    (void)dateExStyle; // the date field always scales its x and width
    const ControlResource* label = layout_record(section, labelKey);
    const ControlResource* date = layout_record(section, dateKey);
    const ControlResource* time = layout_record(section, timeKey);
    if (!label || !date || !time) return y;
    const Ids ids = IdsOf(start);
    Create(STATIC_CLASS_NAME, label->caption, kRowLabelStyle, labelExStyle, ids.label, label->x, y,
           label->w, label->h, parent);
    Create(COMBOBOX_CLASS_NAME, "", kDateStyle, kDateExStyle, ids.date, date->x, y, date->w,
           date->h, parent);
    CreateTime(parent, ids.time, date->x + date->w, y, *time, timeExStyle);
    return y + label->h;
}

int create_time_range_column(HWND parent, const char* section, const char* labelKey,
                             const char* dateKey, const char* timeKey, int y, DWORD labelExStyle,
                             DWORD dateExStyle, DWORD timeExStyle, int start) {
    const ControlResource* date = layout_record(section, dateKey);
    const ControlResource* time = layout_record(section, timeKey);
    if (!date || !time) return y;
    const Ids ids = IdsOf(start);
    const ControlResource* label = layout_record(section, labelKey);
    if (label)
        Create(STATIC_CLASS_NAME, label->caption, kColumnLabelStyle, labelExStyle, ids.label,
               label->x, y, label->w, label->h, parent);
    const int dateY = y + date->y;
    const HWND dateField = Create(COMBOBOX_CLASS_NAME, "", kDateStyle, dateExStyle, ids.date,
                                  date->x, dateY, date->w, date->h, parent);
    // Right below the date field as it was made (its picture sets its height).
    RECT made{0, dateY, 0, dateY + date->h};
    if (dateField != HWND_INVALID) GetWindowRect(dateField, &made);
    const int timeY = made.bottom;
    CreateTime(parent, ids.time, time->x, timeY, *time, timeExStyle);
    return label ? y + label->h : timeY + time->h;
}

void init_time_range_fields(HWND parent, intptr_t timeId) {
    const HWND field = Control(parent, timeId);
    if (!field) return;
    SendMessage(field, COMBO_SET_FIELD_COUNT, 3, 0);
    SendMessage(field, COMBO_SET_FIELD1_RANGE, 0, 23);
    SendMessage(field, COMBO_SET_FIELD2_RANGE, 0, 59);
    SendMessage(field, COMBO_SET_FIELD3_RANGE, 0, 59);
    const bool end = timeId == kTimeRangeEndTimeId;
    if (timeId != kTimeRangeStartTimeId && !end) return;
    SendMessage(field, COMBO_SET_FIELD, 1, end ? 23 : 0);
    SendMessage(field, COMBO_SET_FIELD, 2, end ? 59 : 0);
    SendMessage(field, COMBO_SET_FIELD, 3, end ? 59 : 0);
}

uint32_t get_time_range_value(HWND parent, int start, int64_t* time) {
    if (!time) return 0;
    const Ids ids = IdsOf(start);
    const HWND date = Control(parent, ids.date);
    const HWND clock = Control(parent, ids.time);
    date_time_record r{};
    r.year = Read(date, COMBO_GET_YEAR);
    r.month = Read(date, COMBO_GET_MONTH);
    r.day = Read(date, COMBO_GET_DAY);
    r.hour = Read(clock, COMBO_GET_FIELD, 1);
    r.minute = Read(clock, COMBO_GET_FIELD, 2);
    r.second = Read(clock, COMBO_GET_FIELD, 3);
    *time = date_time_to_seconds(r);
    return static_cast<uint32_t>(static_cast<uint64_t>(*time) & 0xFFFFFFFFu);
}

} // extern "C"
