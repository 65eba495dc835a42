// The quota check over the total T, the record quota R and the picture
// quota P, with the equal cases where the recorder's order decides.
#include <gtest/gtest.h>

#include "app/storage/quota.h"

namespace {

TEST(QuotaCheck, WithPictureQuotaTheFirstRuleThatHoldsDecides) {
    struct Case {
        uint64_t t, r, p;
        int32_t result;
    } const cases[] = {
        {100, 40, 60, 0},
        {100, 40, 61, kQuotaErrPair},
        {100, 101, 101, kQuotaErrBoth},
        {100, 101, 99, kQuotaErrRecord},
        {100, 99, 101, kQuotaErrPicture},
        {100, 101, 100, kQuotaErrPair},
        {100, 100, 101, kQuotaErrPair},
        {100, 100, 0, 0},
        {100, 100, 100, kQuotaErrPair},
        {0, 0, 0, 0},
        {0, 5, 0, kQuotaErrPair},
        {0, 5, 5, kQuotaErrBoth},
        {0, 0, 5, kQuotaErrPair},
    };
    for (const Case& c : cases)
        EXPECT_EQ(disk_advance_quota_check(c.t, c.r, c.p, true), c.result)
            << c.t << " " << c.r << " " << c.p;
}

TEST(QuotaCheck, WithoutPictureQuotaOnlyTheRecordQuotaCounts) {
    struct Case {
        uint64_t t, r, p;
        int32_t result;
    } const cases[] = {
        {0, 1, 0, kQuotaErrRecord}, {0, 0, 0, 0},
        {100, 100, 500, 0},         {100, 101, 0, kQuotaErrRecord},
        {~0ull, ~0ull, ~0ull, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(disk_advance_quota_check(c.t, c.r, c.p, false), c.result)
            << c.t << " " << c.r << " " << c.p;
}

} // namespace
