/* Scrolled windows: a visible area over a larger content plane, with the
   window's own scroll bars kept in step. The record sits at the start of a
   scrolled control's private data. */
#ifndef OV_CTRL_SCROLLED_H
#define OV_CTRL_SCROLLED_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Scroll codes of WMSG_HSCROLL / WMSG_VSCROLL for scrolled windows. */
#define SCROLL_LINE_UP 1
#define SCROLL_LINE_DOWN 2
#define SCROLL_LINE_LEFT 3
#define SCROLL_LINE_RIGHT 4
#define SCROLL_PAGE_UP 5
#define SCROLL_PAGE_DOWN 6
#define SCROLL_PAGE_LEFT 7
#define SCROLL_PAGE_RIGHT 8
#define SCROLL_THUMB_POSITION 9
#define SCROLL_THUMB_TRACK 10 /* no scrolled window acts on it */
#define SCROLL_END_SCROLL 11
#define SCROLL_UP_BY 12
#define SCROLL_DOWN_BY 13
#define SCROLL_LEFT_BY 14
#define SCROLL_RIGHT_BY 15

/* Scroll-bar policies. */
#define SCROLLED_BARS_ALWAYS 0
#define SCROLLED_BARS_WHEN_NEEDED 1
#define SCROLLED_BARS_NEVER 2

/* Defaults of scrolled_init. */
#define SCROLLED_LINE_STEP 15
#define SCROLLED_MARGIN 4

/* Messages every scrolled window answers (DefaultScrolledProc). */
#define SCROLLWND_SET_CONTENT_WIDTH 0xF306
#define SCROLLWND_SET_CONTENT_HEIGHT 0xF307
#define SCROLLWND_GET_MARGINS 0xF30B /* lParam RECT* */
#define SCROLLWND_SET_MARGINS 0xF311 /* lParam const RECT*; members < 0 keep theirs */
#define SCROLLWND_GET_LEFT_MARGIN 0xF312
#define SCROLLWND_GET_TOP_MARGIN 0xF313
#define SCROLLWND_GET_RIGHT_MARGIN 0xF314
#define SCROLLWND_GET_BOTTOM_MARGIN 0xF315
#define SCROLLWND_GET_VISIBLE_WIDTH 0xF316
#define SCROLLWND_GET_VISIBLE_HEIGHT 0xF317
#define SCROLLWND_GET_CONTENT_WIDTH 0xF318
#define SCROLLWND_GET_CONTENT_HEIGHT 0xF319
#define SCROLLWND_SET_CONTENT_SIZE 0xF31A /* wParam width, lParam height */
#define SCROLLWND_GET_CONTENT_X 0xF31B
#define SCROLLWND_GET_CONTENT_Y 0xF31C
#define SCROLLWND_SET_CONTENT_POS 0xF31D  /* wParam x, lParam y; -1 keeps */
#define SCROLLWND_MAKE_POS_VISIBLE 0xF328 /* wParam x, lParam y; -1 keeps */
#define SCROLLWND_GET_HLINE_STEP 0xF32B
#define SCROLLWND_GET_VLINE_STEP 0xF32C
#define SCROLLWND_GET_HPAGE_STEP 0xF32D
#define SCROLLWND_GET_VPAGE_STEP 0xF32E
#define SCROLLWND_SET_LINE_STEPS 0xF32F /* wParam horizontal, lParam vertical */
#define SCROLLWND_SET_PAGE_STEPS 0xF330

struct ScrolledData;
/* visibleChanged 1: the visible area changed; 0: the position or the content
   size did. */
typedef void (*ScrolledMoveContent)(HWND window, struct ScrolledData* sd, int visibleChanged);

typedef struct ScrolledData {
    uint16_t hLineStep;
    uint16_t vLineStep;
    uint16_t hPageStep;
    uint16_t vPageStep;
    int32_t contentX;
    int32_t contentY;
    int32_t contentWidth;
    int32_t contentHeight;
    uint16_t visibleWidth;
    uint16_t visibleHeight;
    uint16_t leftMargin;
    uint16_t topMargin;
    uint16_t rightMargin;
    uint16_t bottomMargin;
    HWND window;
    int32_t barPolicy;
    ScrolledMoveContent moveContent;
} ScrolledData;

int scrolled_init(HWND window, ScrolledData* sd, int width, int height);
void scrolled_init_contsize(HWND window, ScrolledData* sd);
void scrolled_init_margins(ScrolledData* sd, int left, int top, int right, int bottom);
void scrolled_set_margins(ScrolledData* sd, const RECT* rc);
void scrolled_recalc_areas(HWND window, ScrolledData* sd, int visibleWidth, int visibleHeight);
void scrolled_set_visible(HWND window, ScrolledData* sd);
int scrolled_set_hscrollinfo(HWND window, ScrolledData* sd);
int scrolled_set_vscrollinfo(HWND window, ScrolledData* sd);
int scrolled_set_cont_pos(HWND window, ScrolledData* sd, int x, int y);
int scrolled_make_pos_visible(HWND window, ScrolledData* sd, int x, int y);
void scrolled_hscroll(HWND window, ScrolledData* sd, int code, int value);
void scrolled_vscroll(HWND window, ScrolledData* sd, int code, int value);
int scrolled_set_cont_width(HWND window, ScrolledData* sd, int width);
int scrolled_set_cont_height(HWND window, ScrolledData* sd, int height);
void scrolled_set_scrollval(ScrolledData* sd, int horizontal, int vertical);
void scrolled_set_scrollpageval(ScrolledData* sd, int horizontal, int vertical);
int scrolled_visible_to_content(ScrolledData* sd, int* x, int* y);
int scrolled_content_to_visible(ScrolledData* sd, int* x, int* y);
void scrolled_refresh_rect(ScrolledData* sd, const RECT* rc);
/* The scrolling layer of scrolled controls; the record is the window's
   private data. */
LRESULT DefaultScrolledProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

/* The Left / Right key step of a scrolled window in pixels; 0 (the default)
   leaves the view where it is. */
int scrolled_get_key_step(HWND window);
void scrolled_set_key_step(HWND window, int step);

OV_END_DECLS

#endif
