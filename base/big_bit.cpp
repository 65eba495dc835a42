#include "base/big_bit.h"

#include <cstdio>
#include <cstring>

static_assert(sizeof(big_bit) == 32, "a set is eight 32-bit words and nothing else");

namespace {

// Each diagnostic names the operation and a fixed line value of its own, so
// logs stay comparable with the recorder's.
constexpr int kLineZero = 23;
constexpr int kLineIzero = 42;
constexpr int kLineUmask = 82;
constexpr int kLineGet = 102;
constexpr int kLineCheck = 122;
constexpr int kLineOr = 221;
constexpr int kLineCmp = 246;
constexpr int kLineEmpty = 269;

constexpr uint32_t Mask(uint32_t idx) {
    return 1u << (idx % 32);
}

// The index is printed signed, so a negative index shows as the caller passed it.
int Signed(uint32_t idx) {
    return static_cast<int>(idx);
}

} // namespace

extern "C" {

void big_bit_zero(big_bit* p) {
    if (!p) {
        printf("big_bit_zero p is NULL!func[%s],line[%d]\n", "big_bit_zero", kLineZero);
        return;
    }
    memset(p, 0, sizeof *p);
}

void big_bit_izero(big_bit* p) {
    if (!p) {
        printf("big_bit_izero p is NULL!func[%s],line[%d]\n", "big_bit_izero", kLineIzero);
        return;
    }
    memset(p, 0xFF, sizeof *p);
}

uint32_t big_bit_get(const big_bit* p, uint32_t idx) {
    if (!p || idx >= BIG_BIT_BITS) {
        printf("big_bit_get p[%p], idx[%d] error!func[%s],line[%d]\n", static_cast<const void*>(p),
               Signed(idx), "big_bit_get", kLineGet);
        return 0;
    }
    return p->word[idx / 32] & Mask(idx);
}

int big_bit_check(const big_bit* p, uint32_t idx) {
    if (!p || idx >= BIG_BIT_BITS) {
        printf("big_bit_check p[%p], idx[%d] error!func[%s],line[%d]\n",
               static_cast<const void*>(p), Signed(idx), "big_bit_check", kLineCheck);
        return 0;
    }
    return (p->word[idx / 32] & Mask(idx)) ? 1 : 0;
}

void big_bit_set(big_bit* p, uint32_t idx) {
    if (!p || idx >= BIG_BIT_BITS) return;
    p->word[idx / 32] |= Mask(idx);
}

void big_bit_umask(big_bit* p, uint32_t idx) {
    // A null set takes the same path as a bad index instead of crashing.
    if (!p || idx >= BIG_BIT_BITS) {
        printf("big_bit_umask p[%p], idx[%d] error!func[%s],line[%d]\n",
               static_cast<const void*>(p), Signed(idx), "big_bit_umask", kLineUmask);
        return;
    }
    p->word[idx / 32] &= ~Mask(idx);
}

big_bit* big_bit_or(const big_bit* a, const big_bit* b, big_bit* out) {
    if (!a || !b || !out) {
        if (out) memset(out, 0, sizeof *out);
        printf("big_bit_or arg1[%p], arg2[%p] error!func[%s],line[%d]\n",
               static_cast<const void*>(a), static_cast<const void*>(b), "big_bit_or", kLineOr);
        return out;
    }
    // Combined into a copy first: callers accumulate with out == a or out == b.
    big_bit sum;
    for (int i = 0; i < BIG_BIT_WORDS; ++i)
        sum.word[i] = a->word[i] | b->word[i];
    *out = sum;
    return out;
}

int big_bit_cmp(const big_bit* a, const big_bit* b) {
    if (!a || !b) {
        printf("big_bit_cmp arg1[%p], arg2[%p] error!func[%s],line[%d]\n",
               static_cast<const void*>(a), static_cast<const void*>(b), "big_bit_cmp", kLineCmp);
        return -1;
    }
    return memcmp(a, b, sizeof *a);
}

int big_bit_empty(const big_bit* p) {
    if (!p) {
        printf("big_bit_empty p[%p] error!func[%s],line[%d]\n", static_cast<const void*>(p),
               "big_bit_empty", kLineEmpty);
        return 0;
    }
    for (uint32_t w : p->word)
        if (w != 0) return 0;
    return 1;
}

} // extern "C"
