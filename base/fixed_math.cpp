// 16.16 fixed-point arithmetic: conversions with saturation, arc tangents,
// square root and hypotenuse from lookup tables.
#include "ov/fixedmath.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace {

// The tables are computed at compile time; these few functions stand in for
// <cmath>, whose functions are not constant expressions.
constexpr double kPi = 3.14159265358979323846264338327950288;

constexpr double ConstSqrt(double v) {
    if (v <= 0) return 0;
    double x = v < 1 ? 1 : v;
    for (int i = 0; i < 200; ++i) {
        const double next = 0.5 * (x + v / x);
        if (next == x) break;
        x = next;
    }
    return x;
}

// Taylor series, for |x| <= pi / 4.
constexpr double SinSeries(double x) {
    double term = x, sum = x;
    for (int n = 1; n < 15; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr double CosSeries(double x) {
    double term = 1, sum = 1;
    for (int n = 1; n < 15; ++n) {
        term *= -x * x / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// sin and cos of i * pi / 256 for 0 <= i < 512, reduced to the first octant
// by whole steps so that no rounding of the angle creeps in.
struct SinCos {
    double sin, cos;
};

constexpr SinCos SinCosSteps(int i) {
    constexpr double step = kPi / 256;
    const int quadrant = i / 128, r = i % 128;
    double s, c;
    if (r <= 64) {
        s = SinSeries(r * step);
        c = CosSeries(r * step);
    } else {
        s = CosSeries((128 - r) * step);
        c = SinSeries((128 - r) * step);
    }
    switch (quadrant) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

constexpr double ConstAtan(double t) {
    if (t < 0) return -ConstAtan(-t);
    if (t > 1) return kPi / 2 - ConstAtan(1 / t);
    double offset = 0;
    constexpr double tan15 = 2 - ConstSqrt(3.0);
    if (t > tan15) {
        // atan(t) = pi / 6 + atan((t - 1/sqrt 3) / (1 + t/sqrt 3))
        constexpr double root3 = ConstSqrt(3.0);
        t = (t * root3 - 1) / (root3 + t);
        offset = kPi / 6;
    }
    double term = t, sum = t;
    for (int n = 1; n < 40; ++n) {
        term *= -t * t;
        sum += term / (2 * n + 1);
    }
    return offset + sum;
}

constexpr double ConstAcos(double x) {
    if (x <= -1) return kPi;
    return 2 * ConstAtan(ConstSqrt((1 - x) / (1 + x)));
}

constexpr int32_t RoundToInt(double v) {
    return v >= 0 ? static_cast<int32_t>(v + 0.5) : -static_cast<int32_t>(-v + 0.5);
}

constexpr std::array<FIXED, 512> MakeCosTable() {
    std::array<FIXED, 512> t{};
    for (int i = 0; i < 512; ++i)
        t[i] = RoundToInt(SinCosSteps(i).cos * 65536);
    return t;
}

constexpr std::array<FIXED, 513> MakeAcosTable() {
    std::array<FIXED, 513> t{};
    for (int i = 0; i < 513; ++i)
        t[i] = RoundToInt(ConstAcos(i / 256.0 - 1) / kPi * 128 * 65536);
    return t;
}

constexpr std::array<FIXED, 256> MakeTanTable() {
    std::array<FIXED, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const SinCos sc = SinCosSteps(i);
        t[i] = i == 128 ? -2147483647 : RoundToInt(sc.sin / sc.cos * 65536);
    }
    return t;
}

// The root is taken in single precision, which the published values of
// fixsqrt (such as 4.0 giving 131104) rely on.
constexpr std::array<uint16_t, 256> MakeSqrtTable() {
    std::array<uint16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const float root = static_cast<float>(ConstSqrt(i + 1.0 / 32));
        t[i] = static_cast<uint16_t>(root * 4096.0f);
    }
    return t;
}

constexpr auto kCos = MakeCosTable();
constexpr auto kAcos = MakeAcosTable();
constexpr auto kTan = MakeTanTable();
constexpr auto kSqrt = MakeSqrtTable();

constexpr FIXED kRightAngle = 64 * FIXED_ONE;
constexpr FIXED kHalfCircle = 128 * FIXED_ONE;

int BitLength(uint32_t v) {
    int n = 0;
    for (; v; v >>= 1)
        ++n;
    return n;
}

// The table root of a positive 16.16 value.
FIXED TableRoot(uint32_t x) {
    const int e = BitLength(x >> 6) & ~1;
    return static_cast<FIXED>((static_cast<uint32_t>(kSqrt[x >> e]) << (e / 2)) >> 4);
}

} // namespace

// The exported tables are plain C arrays; these spell out their initialisers.
#define OV_TBL4(t, i) t[(i)], t[(i) + 1], t[(i) + 2], t[(i) + 3]
#define OV_TBL16(t, i) OV_TBL4(t, i), OV_TBL4(t, (i) + 4), OV_TBL4(t, (i) + 8), OV_TBL4(t, (i) + 12)
#define OV_TBL64(t, i)                                                                             \
    OV_TBL16(t, i), OV_TBL16(t, (i) + 16), OV_TBL16(t, (i) + 32), OV_TBL16(t, (i) + 48)
#define OV_TBL256(t, i)                                                                            \
    OV_TBL64(t, i), OV_TBL64(t, (i) + 64), OV_TBL64(t, (i) + 128), OV_TBL64(t, (i) + 192)

extern "C" {

const FIXED _cos_tbl[512] = {OV_TBL256(kCos, 0), OV_TBL256(kCos, 256)};
const FIXED _acos_tbl[513] = {OV_TBL256(kAcos, 0), OV_TBL256(kAcos, 256), kAcos[512]};
const FIXED _tan_tbl[256] = {OV_TBL256(kTan, 0)};

FIXED DoubleToFixed(double v) {
    if (std::isnan(v)) {
        errno = EDOM;
        return 0;
    }
    if (v > 32767.0) {
        errno = ERANGE;
        return FIXED_MAX;
    }
    if (v < -32767.0) {
        errno = ERANGE;
        return FIXED_MIN;
    }
    return static_cast<FIXED>(std::round(v * 65536.0));
}

FIXED FixedMul(FIXED a, FIXED b) {
    return DoubleToFixed((a / 65536.0) * (b / 65536.0));
}

FIXED FixedDiv(FIXED a, FIXED b) {
    if (b == 0) {
        if (a == 0) {
            errno = EDOM;
            return 0;
        }
        errno = ERANGE;
        return a > 0 ? FIXED_MAX : FIXED_MIN;
    }
    return DoubleToFixed((a / 65536.0) / (b / 65536.0));
}

FIXED fixatan(FIXED x) {
    // Binary search for the nearest tangent at or below x in the half of the
    // table that has x's sign; each entry is half a unit of angle.
    int low = x >= 0 ? 0 : 128;
    int high = x >= 0 ? 127 : 255;
    int mid;
    int64_t d;
    do {
        mid = (low + high) / 2;
        d = static_cast<int64_t>(x) - _tan_tbl[mid];
        if (d > 0)
            low = mid + 1;
        else if (d < 0)
            high = mid - 1;
    } while (d != 0 && low <= high);
    return (x >= 0 ? mid : mid - 256) * (FIXED_ONE / 2);
}

FIXED fixatan2(FIXED y, FIXED x) {
    if (x == 0) {
        if (y == 0) {
            errno = EDOM;
            return 0;
        }
        return y > 0 ? kRightAngle : -kRightAngle;
    }
    errno = 0;
    const FIXED q = DoubleToFixed((y / 65536.0) / (x / 65536.0));
    if (errno == ERANGE) {
        // Steeper than the fixed-point range: straight up or down.
        errno = 0;
        return y > 0 ? kRightAngle : -kRightAngle;
    }
    FIXED a = fixatan(q);
    if (x < 0) a += y >= 0 ? kHalfCircle : -kHalfCircle;
    return a;
}

FIXED fixsqrt(FIXED x) {
    if (x <= 0) {
        if (x < 0) errno = EDOM;
        return 0;
    }
    return TableRoot(static_cast<uint32_t>(x));
}

FIXED fixhypot(FIXED x, FIXED y) {
    // x² + y² as a 32.32 value; each square is at most 2^62, so the sum fits unsigned.
    const uint64_t s = static_cast<uint64_t>(static_cast<int64_t>(x) * x) +
                       static_cast<uint64_t>(static_cast<int64_t>(y) * y);
    const uint32_t h = static_cast<uint32_t>(s >> 32);
    if (h > 0x3FFFFFFF) {
        errno = ERANGE;
        return FIXED_MAX;
    }
    if (h != 0) {
        const int shift = (BitLength(h) + 2) & ~1;
        return static_cast<FIXED>(static_cast<uint32_t>(kSqrt[(s >> shift) >> 24]) << (shift / 2));
    }
    const uint32_t v = static_cast<uint32_t>(s) / 65536;
    return v ? TableRoot(v) : 0;
}

} // extern "C"
