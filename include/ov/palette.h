/* Palettes: the colour tables of device contexts whose surfaces have 8 bits
   per pixel or fewer (true-colour surfaces have none). */
#ifndef OV_PALETTE_H
#define OV_PALETTE_H

#include "ov/pixelformat.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Copies up to count entries from start (a negative start counts as 0) into
   entries; the number copied, 0 when the DC's format has no palette. */
int GetPalette(HDC dc, int start, int count, PaletteEntry* entries);
/* 1 when every colour was set. The screen DC sets the physical palette, every
   other DC its surface's logical one. */
int SetPalette(HDC dc, int start, int count, PaletteEntry* entries);
/* Gives an 8-bit surface the 3-3-2 colour cube (logical and physical); other
   surfaces are left alone. Returns 0. */
int SetColorfulPalette(HDC dc);
/* A copy of palette (record and colours allocated apart, released like a
   surface format's palette: free(colors), then free(record)); NULL for NULL. */
Palette* CreatePalette(const Palette* palette);
/* The screen format's own palette, NULL on a true-colour screen. */
Palette* GetDefaultPalette(void);

OV_END_DECLS

#endif
