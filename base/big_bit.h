/* 256-bit sets: channel selections, per-user channel rights, active IP channels
 * and the results of channel check lists. Bit n lives in word n / 32 at bit
 * n % 32; a channel set holds channel c at bit c - 1. A set is a plain value:
 * copy it, compare it byte-wise, zero it with a memory fill.
 *
 * No operation fails its caller: a bad argument prints one diagnostic line on
 * standard output and yields the neutral result (0, the cleared set, or no
 * change), so loops over channels may run past bit 255 safely. */
#ifndef APP_CORE_BIG_BIT_H
#define APP_CORE_BIG_BIT_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define BIG_BIT_BITS 256
#define BIG_BIT_WORDS 8

typedef struct big_bit {
    uint32_t word[BIG_BIT_WORDS];
} big_bit;

/* Clears every bit. */
void big_bit_zero(big_bit* p);
/* Sets every bit. */
void big_bit_izero(big_bit* p);
/* The word masked to bit idx: non-zero (not necessarily 1) when the bit is set. */
uint32_t big_bit_get(const big_bit* p, uint32_t idx);
/* 1 when bit idx is set, else 0. */
int big_bit_check(const big_bit* p, uint32_t idx);
/* Sets bit idx; a null set or an index past the set is ignored silently. */
void big_bit_set(big_bit* p, uint32_t idx);
/* Clears bit idx. */
void big_bit_umask(big_bit* p, uint32_t idx);
/* out = a OR b; returns out. out may be a or b. With a or b null, out is cleared. */
big_bit* big_bit_or(const big_bit* a, const big_bit* b, big_bit* out);
/* 0 when both sets hold the same bits; otherwise ordered like a byte-wise
 * comparison of the 32 bytes. A null set counts as different. */
int big_bit_cmp(const big_bit* a, const big_bit* b);
/* 1 when no bit is set, else 0 (also 0 for a null set). */
int big_bit_empty(const big_bit* p);

OV_END_DECLS

#endif
