/* Message boxes: the style word's fields and the answers a box returns. */
#ifndef OV_MSGBOX_H
#define OV_MSGBOX_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Buttons (style & MSGBOX_BUTTONS_MASK); 6 and 7 show no buttons. */
#define MSGBOX_BUTTONS_MASK 0x7u
#define MSGBOX_OK 0x0u
#define MSGBOX_OK_CANCEL 0x1u
#define MSGBOX_YES_NO 0x2u
#define MSGBOX_RETRY_CANCEL 0x3u
#define MSGBOX_ABORT_RETRY_IGNORE 0x4u
#define MSGBOX_YES_NO_CANCEL 0x5u
/* The button answering 2 says "Previous" instead of "Cancel". */
#define MSGBOX_PREVIOUS_FOR_CANCEL 0x8u

/* Icon (style & MSGBOX_ICON_MASK); 0x50..0xF0 reserve the space, draw nothing. */
#define MSGBOX_ICON_MASK 0xF0u
#define MSGBOX_ICON_ERROR 0x10u
#define MSGBOX_ICON_QUESTION 0x20u
#define MSGBOX_ICON_SYS3 0x30u
#define MSGBOX_ICON_INFO 0x40u

/* Position (style & MSGBOX_POS_MASK), on the screen or inside the owner. */
#define MSGBOX_POS_MASK 0x70000u
#define MSGBOX_POS_CENTER 0x00000u
#define MSGBOX_POS_TOP_LEFT 0x10000u
#define MSGBOX_POS_BOTTOM_LEFT 0x20000u
#define MSGBOX_POS_TOP_RIGHT 0x30000u
#define MSGBOX_POS_BOTTOM_RIGHT 0x40000u
#define MSGBOX_RELATIVE_TO_OWNER 0x80000u

/* Answers: the id of the button (or letter key) that ended the box. */
#define MSGBOX_RESULT_OK 1
#define MSGBOX_RESULT_CANCEL 2
#define MSGBOX_RESULT_ABORT 3
#define MSGBOX_RESULT_RETRY 4
#define MSGBOX_RESULT_IGNORE 5
#define MSGBOX_RESULT_YES 6
#define MSGBOX_RESULT_NO 7

/* Shows text (wrapped) with the buttons and icon of style in a modal box
   over owner (may be 0); title 0 shows the product name. Answers the id of
   the button or letter key that ended it, 2 when the box's loop ended
   without one, -1 when it could not be created. Called while the thread
   holds a paint DC, the box is shown right after the last EndPaint and the
   call answers 2 at once. */
int MessageBox(HWND owner, const char* text, const char* title, DWORD style);

OV_END_DECLS

#endif
