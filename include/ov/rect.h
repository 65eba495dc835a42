/* Rectangle arithmetic; right and bottom are exclusive. */
#ifndef OV_RECT_H
#define OV_RECT_H

#include "ov/types.h"

OV_BEGIN_DECLS

int IsRectEmpty(const RECT* rc);
int EqualRect(const RECT* a, const RECT* b);
void NormalizeRect(RECT* rc);
int IsCovered(const RECT* a, const RECT* b);
int IntersectRect(RECT* dst, const RECT* a, const RECT* b);
int DoesIntersect(const RECT* a, const RECT* b);
int UnionRect(RECT* dst, const RECT* a, const RECT* b);
void GetBoundRect(RECT* dst, const RECT* a, const RECT* b);
int SubtractRect(RECT* dst, const RECT* a, const RECT* b);

/* Convenience used throughout the toolkit. */
static inline void SetRect(RECT* rc, int32_t l, int32_t t, int32_t r, int32_t b) {
    /* Takes two corners, not a size, and stores them unchanged, so swapped edges stay swapped. */
    rc->left = l;
    rc->top = t;
    rc->right = r;
    rc->bottom = b;
}
/* No +1 is needed as right is exclusive: left 10 and right 15 give 5, columns 10 to 14. Swapped
   edges give a negative width. */
static inline int RectWidth(const RECT* rc) {
    return rc->right - rc->left;
}
static inline int RectHeight(const RECT* rc) {
    return rc->bottom - rc->top;
}
static inline int PtInRect(const RECT* rc, int x, int y) {
    /* Half-open on both axes, so a point on an edge shared by two adjoining rectangles belongs to
       just one; an empty or inverted rectangle contains no point. */
    return x >= rc->left && x < rc->right && y >= rc->top && y < rc->bottom;
}

OV_END_DECLS

#endif
