/* Device contexts: the screen DC, window DCs from the pool and private DCs,
   their pixel operations, attributes, clipping and line drawing. */
#ifndef OV_DC_H
#define OV_DC_H

#include "ov/region.h"
#include "ov/shapes.h"
#include "ov/types.h"

OV_BEGIN_DECLS

struct LogFont;

/* 0 names the screen DC in every call that takes a DC. */
#define HDC_SCREEN ((HDC)0)
/* What GetDC and its relatives return when they have no DC to give; every DC
   call refuses it, so a failed GetDC never draws over the whole screen. */
#define HDC_INVALID ((HDC)-1)

/* Raster operations. */
#define ROP_SET 0
#define ROP_AND 1
#define ROP_OR 2
#define ROP_XOR 3

/* Attribute indexes of GetDCAttr and SetDCAttr. */
#define DC_ATTR_BK_COLOR 0
#define DC_ATTR_BK_MODE 1
#define DC_ATTR_PEN_COLOR 2
#define DC_ATTR_BRUSH_COLOR 3
#define DC_ATTR_TEXT_COLOR 4
#define DC_ATTR_TAB_STOP 5
#define DC_ATTR_CHAR_EXTRA 6
#define DC_ATTR_ALINE_EXTRA 7
#define DC_ATTR_BLINE_EXTRA 8
#define DC_ATTR_MAP_MODE 9

#define BM_OPAQUE 0
#define BM_TRANSPARENT 1

/* Items of GetGDCapability. */
#define GDCAP_COLORNUM 0
#define GDCAP_HPIXEL 1
#define GDCAP_VPIXEL 2
#define GDCAP_MAXX 3
#define GDCAP_MAXY 4
#define GDCAP_DEPTH 5
#define GDCAP_BPP 6
#define GDCAP_BITSPP 7
#define GDCAP_RMASK 8
#define GDCAP_GMASK 9
#define GDCAP_BMASK 10

/* Window DCs. */
HDC GetDC(HWND window);
HDC GetClientDC(HWND window);
void ReleaseDC(HDC dc);
HDC CreatePrivateDC(HWND window);
HDC CreatePrivateClientDC(HWND window);
void DeletePrivateDC(HDC dc);
HDC GetPrivateClientDC(HWND window);

/* Direct access to the pixels of a rectangle (DC coordinates; NULL for the
   whole DC); everything stays locked until UnlockDC. */
uint8_t* LockDC(HDC dc, const RECT* rc, int* width, int* height, int* pitch);
void UnlockDC(HDC dc);
int GetGDCapability(HDC dc, int item);

/* Pixels. */
int GetRasterOperation(HDC dc);
int SetRasterOperation(HDC dc, int rop);
void SetPixel(HDC dc, int x, int y, uint32_t pixel);
uint32_t SetPixelRGB(HDC dc, int x, int y, uint8_t r, uint8_t g, uint8_t b);
uint32_t SetPixelRGBA(HDC dc, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
uint32_t GetPixel(HDC dc, int x, int y);
uint32_t GetPixelRGB(HDC dc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b);
uint32_t GetPixelRGBA(HDC dc, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a);
uint32_t RGB2Pixel(HDC dc, uint8_t r, uint8_t g, uint8_t b);
uint32_t RGBA2Pixel(HDC dc, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void Pixel2RGB(HDC dc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b);
void Pixel2RGBA(HDC dc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a);

/* Attributes and fonts. */
uint32_t GetDCAttr(HDC dc, int index);
uint32_t SetDCAttr(HDC dc, int index, uint32_t value);
struct LogFont* GetCurFont(HDC dc);
struct LogFont* SelectFont(HDC dc, struct LogFont* font);

/* Clipping, in the DC's own coordinates. */
void ExcludeClipRect(HDC dc, const RECT* rc);
void IncludeClipRect(HDC dc, const RECT* rc);
void ClipRectIntersect(HDC dc, const RECT* rc);
void SelectClipRect(HDC dc, const RECT* rc);
void SelectClipRegion(HDC dc, const ClipRegion* region);
void GetBoundsRect(HDC dc, RECT* bound);
int PtVisible(HDC dc, int x, int y);
int RectVisible(HDC dc, const RECT* rc);

/* Lines, rectangles and curves, in the pen colour. */
void MoveTo(HDC dc, int x, int y);
void LineTo(HDC dc, int x, int y);
void PolyLineTo(HDC dc, const POINT* points, int count);
void Rectangle(HDC dc, int x0, int y0, int x1, int y1);
void FocusRect(HDC dc, int x0, int y0, int x1, int y1);
void DrawHVDotLine(HDC dc, int x, int y, int length, int horizontal);
void SplineTo(HDC dc, const POINT* points);

/* Segments in screen coordinates; rc's right and bottom are exclusive. */
int LineClipper(const RECT* rc, int* x0, int* y0, int* x1, int* y1);
typedef void (*LineStepProc)(HDC dc, int dx, int dy);
void LineGenerator(HDC dc, int x0, int y0, int x1, int y1, LineStepProc callback);

/* Memory DCs: off-screen surfaces drawn like any DC and blitted to windows.
   Every constructor gives HDC_INVALID on failure. A DC over a Bitmap's or a
   MyBitmap's pixels draws into those pixels, so the image must outlive it. */
struct Bitmap;
struct MyBitmap;
struct PaletteEntry;
/* The pixel format of dc's surface; a width or height below 1 takes dc's size. */
HDC CreateCompatibleDCEx(HDC dc, int width, int height);
/* flags are surface flags (SURFACE_*). */
HDC CreateMemDC(int width, int height, int depth, uint32_t flags, uint32_t r_mask, uint32_t g_mask,
                uint32_t b_mask, uint32_t a_mask);
HDC CreateMemDCFromBitmap(HDC dc, const struct Bitmap* bitmap);
HDC CreateMemDCFromMyBitmap(const struct MyBitmap* mybitmap, const struct PaletteEntry* palette);
/* Moves the memory DC to refdc's pixel format; 1, or 0 with nothing changed. */
int ConvertMemDC(HDC memdc, HDC refdc, uint32_t flags);
/* 1 when the surface took the setting, else 0. */
int SetMemDCAlpha(HDC memdc, uint32_t flags, uint8_t alpha);
int SetMemDCColorKey(HDC memdc, uint32_t flags, uint32_t key);
/* Anything but a memory DC is ignored. */
void DeleteMemDC(HDC memdc);

/* A screen DC over a second video engine's screen; mode "<w>x<h>-<depth>". */
HDC InitSlaveScreen(const char* engine, const char* mode);
/* Anything but a slave screen DC is ignored. */
void TerminateSlaveScreen(HDC dc);

OV_END_DECLS

#endif
