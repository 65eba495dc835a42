/* The "combobox" control: a field with a drop-down or always-shown list, or a
   spin field. */
#ifndef OV_CTRL_COMBOBOX_H
#define OV_CTRL_COMBOBOX_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define COMBOBOX_CLASS_NAME "combobox"

/* Modes (the low three style bits). */
#define COMBO_MODE_MASK 0x7u
#define COMBO_MODE_SIMPLE 0u    /* a field with a list always shown below it */
#define COMBO_MODE_SPIN 1u      /* a numeric spin field */
#define COMBO_MODE_SPIN_LIST 2u /* a spin field stepping through list items */
#define COMBO_MODE_DROPDOWN 3u  /* a read-only field with a drop-down list */
#define COMBO_MODE_DATE 4u
#define COMBO_MODE_TIME 6u

/* Styles. */
#define COMBO_STYLE_NOTIFY 0x0008u
#define COMBO_STYLE_ARROWS_VERTICAL 0x0010u /* spin arrows above and below the field */
#define COMBO_STYLE_ARROWS_SIDES 0x0020u    /* spin arrows left and right of the field */
#define COMBO_STYLE_GRID 0x0040u
#define COMBO_STYLE_HOVER 0x0080u /* the button lights under the pointer, no focus frame */
#define COMBO_STYLE_LIST_SORT 0x0100u
#define COMBO_STYLE_WRAP 0x0200u /* spin values wrap at the range ends */
#define COMBO_STYLE_PLAIN_BKGND 0x0400u
#define COMBO_STYLE_LIST_FONTS 0x0800u
#define COMBO_STYLE_READ_ONLY 0x1000u
#define COMBO_STYLE_UPPERCASE 0x2000u
#define COMBO_STYLE_LOWERCASE 0x4000u

/* Extended styles. */
#define COMBO_EX_SWATCH 0x00020000u
#define COMBO_EX_FILTER 0x10000000u

/* Messages. */
#define COMBO_GET_SEL_TEXT 0xF140
#define COMBO_LIMIT_TEXT 0xF141
#define COMBO_SELECT_TO 0xF142
#define COMBO_ADD_STRING 0xF143 /* wParam value; lParam text */
#define COMBO_DELETE_STRING 0xF144
#define COMBO_GET_COUNT 0xF146
#define COMBO_GET_CUR_SEL 0xF147 /* the position matching the field; the count when none */
#define COMBO_GET_ITEM_TEXT 0xF148
#define COMBO_GET_ITEM_TEXT_LEN 0xF149
#define COMBO_INSERT_STRING 0xF14A
#define COMBO_RESET_CONTENT 0xF14B
#define COMBO_FIND_STRING 0xF14C
#define COMBO_SELECT_STRING 0xF14D
#define COMBO_SET_CUR_SEL 0xF14E /* wParam position */
#define COMBO_GET_ITEM_DATA 0xF150
#define COMBO_SET_ITEM_DATA 0xF151
#define COMBO_GET_DROPPED_RECT 0xF152 /* lParam RECT* */
#define COMBO_SET_ITEM_HEIGHT 0xF153
#define COMBO_GET_ITEM_HEIGHT 0xF154
#define COMBO_IS_CURSOR_INSIDE 0xF157
#define COMBO_FIND_STRING_EXACT 0xF158
#define COMBO_SET_NUMBER_FORMAT 0xF162 /* lParam a format with one integer conversion */
#define COMBO_SPIN_SET_RANGE 0xF163    /* wParam minimum, lParam maximum */
#define COMBO_SPIN_GET_RANGE 0xF164    /* wParam int*, lParam int* */
#define COMBO_SPIN_SET_VALUE 0xF165
#define COMBO_SPIN_GET_VALUE 0xF166
#define COMBO_SPIN_SET_STEPS 0xF167 /* wParam step, lParam page step; 0 keeps */
#define COMBO_SPIN_GET_STEPS 0xF168 /* wParam int*, lParam int* */
/* A device ability's spin format is the step its field moves by: the steps
   message with the format in wParam and 0 (page step kept) in lParam. */
#define COMBO_SPIN_SET_FORMAT COMBO_SPIN_SET_STEPS
#define COMBO_SPIN_STEP 0xF169    /* spin modes; wParam 0 up, else down */
#define COMBO_ADD_MARKED_A 0xF169 /* list modes */
#define COMBO_ADD_STRING_FLAGGED 0xF16A
#define COMBO_ADD_MARKED_C 0xF16B
#define COMBO_ADD_MARKED_D 0xF16C
#define COMBO_SPIN_PAGE_STEP 0xF170
#define COMBO_SET_STRING_CMP 0xF171
#define COMBO_GET_CHILDREN 0xF172 /* wParam HWND* the edit, lParam HWND* its drop-down */
#define COMBO_SPIN_CLEAR 0xF17A
#define COMBO_GET_CUR_INDEX 0xF181 /* the value of the item matching the field */
#define COMBO_SET_CUR_INDEX 0xF182 /* wParam the value an item was added with */
#define COMBO_RESET_ITEMS 0xF183
#define COMBO_DELETE_ITEM 0xF184 /* wParam a value */
#define COMBO_ADD_DISABLED 0xF191
#define COMBO_IS_DROPPED 0xF192

/* Answers. */
#define COMBO_ERR (-3)
#define COMBO_ERR_DISABLED (-4)

/* Notifications (high word of WMSG_COMMAND's wParam). */
#define COMBO_NOTE_CHANGED 1
#define COMBO_NOTE_DBLCLK 2
#define COMBO_NOTE_SET_FOCUS 3
#define COMBO_NOTE_KILL_FOCUS 4
#define COMBO_NOTE_EDIT_CHANGED 5
#define COMBO_NOTE_DROPDOWN 7
#define COMBO_NOTE_CLOSEUP 8
#define COMBO_NOTE_SELECT_OK 9
#define COMBO_NOTE_SELECT_CANCEL 10
#define COMBO_NOTE_CLICKED 11
#define COMBO_NOTE_SPIN_KEY 12
#define COMBO_NOTE_CALENDAR_MARK 13

/* Date fields (COMBO_MODE_DATE). */
#define COMBO_GET_YEAR 0xF173
#define COMBO_GET_MONTH 0xF174
#define COMBO_GET_DAY 0xF175
#define COMBO_SET_YEAR 0xF176 /* wParam the value, or -1 */
#define COMBO_SET_MONTH 0xF177
#define COMBO_SET_DAY 0xF178
#define COMBO_SET_DAY_MARK 0xF179    /* month << 16 | day, mark */
#define COMBO_SET_YEAR_RANGE 0xF180  /* first year, last year */
#define COMBO_SET_MONTH_MARKS 0xF188 /* month index, 31 bytes */
#define COMBO_SET_TODAY 0xF190
/* Child id of a date field's drop-down calendar. */
#define COMBO_CALENDAR_ID 102
/* Key that moves the caret to the end of a field being typed. */
#define COMBO_KEY_CARET_END 147
/* Key that starts typing like Enter. */
#define COMBO_KEY_EDIT 180

/* The date format of every date field: 0 year-month-day, 1 month-day-year,
   2 day-month-year. The application's display settings write it. */
extern uint8_t DateFormat;

/* Time fields (COMBO_MODE_TIME): the drop-down spinner's fields 1 to 4. */
#define COMBO_SET_FIELD_COUNT 0xF185     /* count 1 to 4 */
#define COMBO_GET_FIELD 0xF186           /* field n */
#define COMBO_SET_FIELD 0xF187           /* field n, value 0 to 100 */
#define COMBO_SET_TIME_SEPARATORS 0xF18A /* kind 1 ":", 2 "::", 3 ":-:" */
#define COMBO_SET_FIELD1_RANGE 0xF18B    /* minimum, maximum */
#define COMBO_SET_FIELD2_RANGE 0xF18C
#define COMBO_SET_FIELD3_RANGE 0xF18D
#define COMBO_SET_FIELD4_RANGE 0xF18E
/* Child id of a time field's drop-down spinner. */
#define COMBO_SPINNER_ID 103
/* The largest value a time field takes. */
#define COMBO_FIELD_MAX_VALUE 100

/* The shared dialog codes. */
#define COMBO_DLG_CODE_IDLE 0x11
#define COMBO_DLG_CODE_DROPPED 0x4011
#define COMBO_DLG_CODE_FIELD_KEYS 0x4015

/* The window system has just taken an open drop-down off the screen; wParam 1:
   lParam is a screen point (y << 16 | x). */
#ifndef WMSG_BUTTON_DOWN_NOTICE
#define WMSG_BUTTON_DOWN_NOTICE 52
#endif

LRESULT ComboBoxCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
/* The procedure of a numeric spin field's edit: only digits are typed. */
LRESULT ComboDigitFilterProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
/* The dialog code all combo boxes answer. */
int GetComboDlgCode(void);

OV_END_DECLS

#endif
