/* 16.16 fixed-point arithmetic. Results beyond +/-32767 saturate and set errno to ERANGE. */
#ifndef OV_FIXEDMATH_H
#define OV_FIXEDMATH_H

#include "ov/types.h"

OV_BEGIN_DECLS

typedef int32_t FIXED; /* 65536 is 1.0 */

#define FIXED_ONE 0x10000
#define FIXED_MAX 0x7FFFFFFF    /* saturated positive result */
#define FIXED_MIN (-0x7FFFFFFF) /* saturated negative result */

/* Angles are fixed-point numbers with 256.0 to the full circle (64.0 is a right angle). */
extern const FIXED _cos_tbl[512];  /* cos(2 pi i / 512) */
extern const FIXED _acos_tbl[513]; /* acos(i / 256 - 1) as an angle */
extern const FIXED _tan_tbl[256];  /* tan(pi i / 256); entry 128 stands for -infinity */

/* v rounded half away from zero; NaN gives 0 with EDOM. */
FIXED DoubleToFixed(double v);
FIXED FixedMul(FIXED a, FIXED b);
/* A zero divisor saturates by the sign of a (0 / 0 is 0 with EDOM). */
FIXED FixedDiv(FIXED a, FIXED b);

FIXED fixatan(FIXED x);           /* angle in -64.0 .. 63.5 */
FIXED fixatan2(FIXED y, FIXED x); /* angle of the point (x, y) in -192.0 .. 192.0 */
FIXED fixsqrt(FIXED x);           /* 0 for x <= 0, with EDOM for x < 0 */
FIXED fixhypot(FIXED x, FIXED y); /* FIXED_MAX with ERANGE when out of range */

OV_END_DECLS

#endif
