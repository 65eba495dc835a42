/* The "combine" control: a captioned box hosting one spin-list combo box, or
   one read-only field with its own value and a clear button. */
#ifndef OV_CTRL_COMBINE_H
#define OV_CTRL_COMBINE_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define COMBINE_CLASS_NAME "combine"

/* Styles. */
#define COMBINE_STYLE_EDIT 0x1u   /* a read-only field instead of the combo box */
#define COMBINE_STYLE_NOTIFY 0x8u /* send the notifications */
/* Extended style: the field has no clear button. */
#define COMBINE_EX_NO_CLEAR 0x20000000u

/* Child ids. */
#define COMBINE_COMBO_ID 200
#define COMBINE_EDIT_ID 201

/* Messages. On the field form the item messages answer 0 and do nothing. */
#define COMBINE_GET_CHILD 0xF250     /* lParam HWND* */
#define COMBINE_ADD_STRING 0xF251    /* as COMBO_ADD_STRING */
#define COMBINE_SET_INDEX 0xF252     /* combo: the position; field: the value */
#define COMBINE_SET_CAPTION 0xF253   /* lParam text, at most 255 bytes kept */
#define COMBINE_GET_SEL 0xF254       /* combo: COMBO_GET_CUR_SEL; field: the value */
#define COMBINE_GET_CAPTION 0xF255   /* wParam count, lParam buffer of count + 1 bytes */
#define COMBINE_GET_INDEX 0xF256     /* combo: COMBO_GET_CUR_INDEX; field: the value */
#define COMBINE_RESET_ITEMS 0xF257   /* combo only */
#define COMBINE_DELETE_STRING 0xF258 /* combo only */
#define COMBINE_DELETE_ITEM 0xF259   /* combo only */
#define COMBINE_SET_TEXT 0xF25A      /* field only: wParam the value, lParam the text */
#define COMBINE_GET_TEXT 0xF25B      /* field only: wParam size, lParam buffer */
#define COMBINE_SET_HILITE 0xF25C    /* wParam non-zero on */
#define COMBINE_GET_HILITE 0xF25D

/* Keys beyond ov/keyboard.h. */
#define COMBINE_KEY_OK 180    /* Enter of some remotes */
#define COMBINE_KEY_CLEAR 183 /* the clear key */

/* What the clear button and key put into the field. */
#define COMBINE_CLEARED_TEXT "X"

/* Notifications (only with COMBINE_STYLE_NOTIFY). */
#define COMBINE_NOTE_STEPPED 2 /* the combo box's value was stepped */
#define COMBINE_NOTE_SET_FOCUS 3
#define COMBINE_NOTE_KILL_FOCUS 4
#define COMBINE_NOTE_CLEARED 5 /* the field was set to COMBINE_CLEARED_TEXT */
#define COMBINE_NOTE_CLICKED 6 /* the field was clicked or Enter was pressed */

LRESULT CombineCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
