/* The software cursor: 32 x 32 cursors with an AND and an XOR block, the
   system cursors of the configuration, the pointer position and its clip. */
#ifndef OV_CURSOR_H
#define OV_CURSOR_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define CURSOR_SIZE 32
/* Entries of the system cursor table (indexes 0 .. 20). */
#define SYSTEM_CURSOR_COUNT 21

/* System cursors the toolkit and the pages use. */
#define IDC_ARROW 0
#define IDC_IBEAM 1
#define IDC_HAND 2
#define IDC_MOVE 4
#define IDC_SIZENWSE 5
#define IDC_SIZENESW 6
#define IDC_SIZEWE 7
#define IDC_SIZENS 8
#define IDC_WAIT 13
#define IDC_SPLIT_WE 18
#define IDC_ZOOM 19

/* A cursor (HCURSOR is its address). Both blocks are 32 rows in the screen's
   pixel format; the drawn pixel is (screen AND and_bits) XOR xor_bits. */
typedef struct Cursor {
    int hot_x;
    int hot_y;
    int width;
    int height;
    int pitch;
    uint8_t* and_bits;
    uint8_t* xor_bits;
} Cursor;

HCURSOR GetSystemCursor(int index);
HCURSOR GetDefaultCursor(void);
HCURSOR GetCurrentCursor(void);
/* Makes cursor current (and the default with setDefault); returns the
   previous default cursor with setDefault, else the previous current one. */
HCURSOR SetCursorEx(HCURSOR cursor, BOOL setDefault);
/* Adds 1 (show) or subtracts 1 (hide) from the show count; the cursor is
   drawn while the count is 0 or more. Returns the new count. */
int ShowCursor(BOOL show);
/* The pointer position; always 0. */
int GetCursorPos(POINT* point);
/* Moves the pointer (the result is always 0). */
int SetCursorPos(int x, int y);
/* Limits the pointer to the rectangle (inclusive edges); NULL frees it. */
void ClipCursor(const RECT* rc);
void GetClipCursor(RECT* rc);

OV_END_DECLS

#endif
