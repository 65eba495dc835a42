/* The "propsheet" control: a row of tabs over one page window per tab. */
#ifndef OV_CTRL_PROPSHEET_H
#define OV_CTRL_PROPSHEET_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define PROPSHEET_CLASS_NAME "propsheet"

/* Messages (indexes are 0-based in adding order). */
#define SHEET_GET_ACTIVE_PAGE 0xF1C0  /* page window, or HWND_INVALID */
#define SHEET_SET_ACTIVE_INDEX 0xF1C2 /* wParam index: 0, -1 when no such enabled page */
#define SHEET_GET_PAGE 0xF1C3         /* wParam index: page window, or HWND_INVALID */
#define SHEET_GET_ACTIVE_INDEX 0xF1C4 /* -1 when none */
#define SHEET_GET_PAGE_COUNT 0xF1C6

OV_END_DECLS

#endif
