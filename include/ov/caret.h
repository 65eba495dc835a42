/* Carets: painters hide a window's caret while they draw over it. */
#ifndef OV_CARET_H
#define OV_CARET_H

#include "ov/types.h"

OV_BEGIN_DECLS

int HideCaret(HWND window);
int ShowCaret(HWND window);

OV_END_DECLS

#endif
