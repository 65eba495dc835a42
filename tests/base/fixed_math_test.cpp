#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "ov/fixedmath.h"

namespace {

constexpr FIXED Fix(double v) {
    return static_cast<FIXED>(v * 65536);
}

// The value and errno of one call, with errno cleared before it.
template <typename Fn> std::pair<FIXED, int> Call(Fn fn) {
    errno = 0;
    const FIXED v = fn();
    return {v, errno};
}

TEST(FixedMath, TablesHoldTheRoundedFunctionValues) {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(_cos_tbl[i], std::lround(std::cos(2 * pi * i / 512) * 65536)) << i;
    for (int i = 0; i < 513; ++i)
        ASSERT_EQ(_acos_tbl[i], std::lround(std::acos(i / 256.0 - 1) * 128 / pi * 65536)) << i;
    for (int i = 0; i < 256; ++i) {
        if (i == 128) continue;
        ASSERT_EQ(_tan_tbl[i], std::lround(std::tan(pi * i / 256) * 65536)) << i;
    }
    EXPECT_EQ(_cos_tbl[0], 65536);
    EXPECT_EQ(_cos_tbl[128], 0);
    EXPECT_EQ(_cos_tbl[256], -65536);
    EXPECT_EQ(_acos_tbl[0], 0x800000);
    EXPECT_EQ(_acos_tbl[256], 0x400000);
    EXPECT_EQ(_acos_tbl[512], 0);
    EXPECT_EQ(_tan_tbl[64], 65536);
    EXPECT_EQ(_tan_tbl[128], -2147483647);
}

struct Case {
    const char* what;
    std::pair<FIXED, int> got;
    FIXED value;
    int error;
};

TEST(FixedMath, KnownResultsAndErrors) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"DoubleToFixed 1.5", Call([] { return DoubleToFixed(1.5); }), 98304, 0},
        {"DoubleToFixed rounds half away from zero",
         Call([] { return DoubleToFixed(0.5 / 65536); }), 1, 0},
        {"DoubleToFixed rounds negative halves away",
         Call([] { return DoubleToFixed(-2.5 / 65536); }), -3, 0},
        {"DoubleToFixed keeps 32767", Call([] { return DoubleToFixed(32767.0); }), 0x7FFF0000, 0},
        {"DoubleToFixed saturates above", Call([] { return DoubleToFixed(32767.5); }), FIXED_MAX,
         ERANGE},
        {"DoubleToFixed saturates below", Call([] { return DoubleToFixed(-40000.0); }), FIXED_MIN,
         ERANGE},
        {"DoubleToFixed refuses NaN", Call([nan] { return DoubleToFixed(nan); }), 0, EDOM},
        {"FixedMul", Call([] { return FixedMul(Fix(2.5), Fix(-3)); }), Fix(-7.5), 0},
        {"FixedMul saturates", Call([] { return FixedMul(Fix(200), Fix(200)); }), FIXED_MAX,
         ERANGE},
        {"FixedMul saturates negative", Call([] { return FixedMul(Fix(-200), Fix(200)); }),
         FIXED_MIN, ERANGE},
        {"FixedDiv", Call([] { return FixedDiv(Fix(1), Fix(4)); }), Fix(0.25), 0},
        {"FixedDiv saturates", Call([] { return FixedDiv(Fix(30000), Fix(0.5)); }), FIXED_MAX,
         ERANGE},
        {"FixedDiv by zero", Call([] { return FixedDiv(Fix(-3), 0); }), FIXED_MIN, ERANGE},
        {"FixedDiv zero by zero", Call([] { return FixedDiv(0, 0); }), 0, EDOM},
        {"fixatan 1.0 is 45 degrees", Call([] { return fixatan(65536); }), Fix(32), 0},
        {"fixatan 0", Call([] { return fixatan(0); }), 0, 0},
        {"fixatan -1.0", Call([] { return fixatan(-65536); }), Fix(-32), 0},
        {"fixatan of the largest value", Call([] { return fixatan(0x7FFFFFFF); }), Fix(63.5), 0},
        {"fixatan of the smallest value", Call([] { return fixatan(INT32_MIN); }), Fix(-64), 0},
        {"fixatan2 of the origin", Call([] { return fixatan2(0, 0); }), 0, EDOM},
        {"fixatan2 straight up", Call([] { return fixatan2(65536, 0); }), Fix(64), 0},
        {"fixatan2 straight down", Call([] { return fixatan2(-65536, 0); }), Fix(-64), 0},
        {"fixatan2 left", Call([] { return fixatan2(0, -65536); }), Fix(128), 0},
        {"fixatan2 lower left", Call([] { return fixatan2(-65536, -65536); }), Fix(-96), 0},
        {"fixatan2 too steep for the quotient", Call([] { return fixatan2(Fix(30000), 1); }),
         Fix(64), 0},
        {"fixatan2 too steep, downwards", Call([] { return fixatan2(Fix(-30000), -1); }), Fix(-64),
         0},
        {"fixsqrt 4.0", Call([] { return fixsqrt(Fix(4)); }), 131104, 0},
        {"fixsqrt 2.0", Call([] { return fixsqrt(Fix(2)); }), 92724, 0},
        {"fixsqrt 0", Call([] { return fixsqrt(0); }), 0, 0},
        {"fixsqrt of a negative number", Call([] { return fixsqrt(-1); }), 0, EDOM},
        {"fixhypot 3, 4", Call([] { return fixhypot(Fix(3), Fix(4)); }), 327728, 0},
        {"fixhypot 0.8, 0.5 (bit 31 of the low word)",
         Call([] { return fixhypot(DoubleToFixed(0.8), DoubleToFixed(0.5)); }), 61320, 0},
        {"fixhypot of negative legs", Call([] { return fixhypot(Fix(-3), Fix(-4)); }), 327728, 0},
        {"fixhypot 0, 0", Call([] { return fixhypot(0, 0); }), 0, 0},
        {"fixhypot out of range", Call([] { return fixhypot(Fix(32767), Fix(32767)); }), 0x7FFFFFFF,
         ERANGE},
        {"fixhypot of the smallest values", Call([] { return fixhypot(INT32_MIN, INT32_MIN); }),
         0x7FFFFFFF, ERANGE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.first, c.value) << c.what;
        EXPECT_EQ(c.got.second, c.error) << c.what;
    }
}

// The table functions stay within the coarse steps of their tables (six
// significant bits of the argument) over their whole range.
TEST(FixedMath, TableFunctionsFollowTheExactOnes) {
    const double pi = std::acos(-1.0);
    for (double v = 1.0 / 65536; v < 32767; v *= 1.01) {
        const FIXED x = DoubleToFixed(v);
        const double root = fixsqrt(x) / 65536.0, exact = std::sqrt(x / 65536.0);
        ASSERT_NEAR(root, exact, exact * 0.02 + 1.0 / 256) << v;
        const double hyp = fixhypot(x, x / 3) / 65536.0;
        const double exactHyp = std::hypot(x / 65536.0, (x / 3) / 65536.0);
        if (exactHyp < 32767) {
            ASSERT_NEAR(hyp, exactHyp, exactHyp * 0.02 + 1.0 / 128) << v;
        }
    }
    for (int deg = -179; deg <= 180; ++deg) {
        const double r = deg * pi / 180;
        const FIXED y = DoubleToFixed(100 * std::sin(r)), x = DoubleToFixed(100 * std::cos(r));
        const double angle = fixatan2(y, x) / 65536.0, exact = std::atan2(y, x) * 128 / pi;
        // Half a unit of angle is the table's step; -180 degrees may come out as 128.0.
        const double diff = std::remainder(angle - exact, 256.0);
        ASSERT_LE(std::fabs(diff), 0.5) << deg;
    }
}

} // namespace
