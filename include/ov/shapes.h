/* Circles, ellipses, arcs and polygons: drawing calls on device contexts and
   the generators behind them, which also build clip regions. */
#ifndef OV_SHAPES_H
#define OV_SHAPES_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The pixels of row y from x1 to x2 (either order), both included. */
typedef void (*ShapeSpanProc)(void* context, int x1, int x2, int y);
/* One pixel. */
typedef void (*ShapePointProc)(void* context, int x, int y);

/* Centres and points are logical coordinates; radii are pixels. A radius
   below 1 draws the centre pixel. Angles are in 1/64 degree, counter-clockwise
   from the positive x axis. */
void Circle(HDC dc, int x, int y, int r);
/* A band around the line (x1, y1)-(x2, y2): the line, its copy 10 pixels
   down (right for lines steeper than 45 degrees) and the two joins; nothing
   for a single point. */
void DrawBandOutline(HDC dc, int x1, int y1, int x2, int y2);
void FillCircle(HDC dc, int x, int y, int r);
void Ellipse(HDC dc, int x, int y, int rx, int ry);
void FillEllipse(HDC dc, int x, int y, int rx, int ry);
void CircleArc(HDC dc, int x, int y, int r, int start, int sweep);
/* 0 for fewer than 3 points or when memory is exhausted, else 1. */
int FillPolygon(HDC dc, const POINT* points, int count);

/* The generators hand their context to the callback unchanged. */
void CircleGenerator(void* context, int x, int y, int r, ShapeSpanProc callback);
void EllipseGenerator(void* context, int x, int y, int rx, int ry, ShapeSpanProc callback);
void CircleArcGenerator(void* context, int x, int y, int r, int start, int sweep,
                        ShapePointProc callback);
/* 1 when the polygon is y-monotone enough for the fast filler. */
int PolygonIsMonotoneVertical(const POINT* points, int count);
/* Both give 0 when memory is exhausted (nothing emitted), else 1; rows run
   from the top vertex to the bottom vertex less one. */
int MonotoneVerticalPolygonGenerator(void* context, const POINT* points, int count,
                                     ShapeSpanProc callback);
/* Any polygon, filled by the even-odd rule. */
int PolygonGenerator(void* context, const POINT* points, int count, ShapeSpanProc callback);

OV_END_DECLS

#endif
