/* Dialog navigation that pages and controls ask about. */
#ifndef OV_DIALOG_H
#define OV_DIALOG_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The default push button of a dialog or page, 0 when it has none. */
HWND GetDlgDefPushButton(HWND dialog);
/* The next (previous non-zero) control of the group that holds control. */
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

/* Sounds the bell. */
void MessageBeep(void);

OV_END_DECLS

#endif
