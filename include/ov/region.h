/* Clip regions: y-x banded lists of non-overlapping rectangles. */
#ifndef OV_REGION_H
#define OV_REGION_H

#include "ov/blockheap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct ClipRect {
    RECT rc;
    struct ClipRect* next;
    struct ClipRect* prev;
} ClipRect;

#define NULLREGION 0
#define SIMPLEREGION 1
#define COMPLEXREGION 2

typedef struct ClipRegion {
    BYTE type;  /* NULLREGION, SIMPLEREGION or COMPLEXREGION */
    RECT rcBound;
    ClipRect* head;
    ClipRect* tail;
    BlockDataHeap* heap;
} ClipRegion;

OV_END_DECLS

#endif
