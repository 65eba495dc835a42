/* Carets: the blinking text cursor a window may own, drawn straight onto the
   screen by saving the pixels under it and drawing a combined copy of them. */
#ifndef OV_CARET_H
#define OV_CARET_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* One per window (CreateCaret). BeginPaint puts the saved pixels back over a
   drawn caret and EndPaint draws the caret again over the new contents. */
typedef struct CaretRecord {
    int x; /* client coordinates; y lies 2 pixels below the position asked for */
    int y;
    Bitmap* shape; /* the pattern combined with the screen, or null to invert */
    int maxWidth;  /* the size at creation; ChangeCaretSize stays within it */
    int maxHeight;
    /* Describes both pixel buffers; its bits pointer is switched between them. */
    Bitmap bitmap;
    int bufferSize;           /* pitch x current height */
    uint8_t* savedBackground; /* the screen pixels under the caret */
    uint8_t* image;           /* what is drawn as the caret */
    int visible;              /* between ShowCaret and HideCaret */
    int drawn;                /* the caret image is on the screen */
    HWND window;
    int blinkTime; /* milliseconds, at least CARET_MIN_BLINK_TIME */
} CaretRecord;

#define CARET_BLINK_TIME 500
#define CARET_MIN_BLINK_TIME 100

/* All answer 1 on success and 0 when the window has no caret (or as said). */
/* A second call only makes the existing caret the blinking one again. 0 when
   memory runs short (the window stays without a caret). */
int CreateCaret(HWND window, Bitmap* pattern, int width, int height);
int ActiveCaret(HWND window);
int DestroyCaret(HWND window);
/* Milliseconds; 0 without a caret. */
UINT GetCaretBlinkTime(HWND window);
int SetCaretBlinkTime(HWND window, UINT milliseconds);
/* 0 when hidden already: a painter shows the caret again only after a 1. */
int HideCaret(HWND window);
/* 0 when visible already. */
int ShowCaret(HWND window);
int SetCaretPos(HWND window, int x, int y);
/* 0 for a size beyond the creation size or not positive. */
int ChangeCaretSize(HWND window, int width, int height);
int GetCaretPos(HWND window, POINT* point);
/* 0 without a visible caret; else one blink step. */
int BlinkCaret(HWND window);

/* Makes the window's caret the one the desktop blinks, every blinkTime
   milliseconds; window 0 stops the blinking (the time is kept). Callable from
   any thread: it only records the choice, so a page's edits need no round
   trip to the desktop as they are made and destroyed. For the caret calls
   only. */
void SetBlinkingCaret(HWND window, int blinkTime);
/* The window's caret record (null when it has none) and setting it; for the
   caret calls only. */
CaretRecord* GetWindowCaret(HWND window);
CaretRecord* SetWindowCaret(HWND window, CaretRecord* caret);

OV_END_DECLS

#endif
