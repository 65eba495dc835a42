#include "app/storage/quota.h"

#include "sim/device.h"

const option_entry quota_errors[kQuotaErrorRows] = {
    {"quotaerr_maxrec", kQuotaErrRecord},   {"quotaerr_maxpic", kQuotaErrPicture},
    {"quotaerr_maxcap", kQuotaErrBoth},     {"quotaerr_maxtotal", kQuotaErrPair},
    {"quotaerr_allmaxtotal", kQuotaErrAll},
};

const option_entry quota_errors_nopic[kQuotaErrorRowsNoPicture] = {
    {"quotaerr_maxrec", kQuotaErrRecord},
    {"quotaerr_allmaxtotal_nopic", kQuotaErrAll},
};

bool has_picture_quota() {
    return g_dev_ability &&
           (g_dev_ability->features1 & (kFeaturePictureStore | kFeaturePictureStoreAlt)) != 0;
}

int32_t disk_advance_quota_check(uint64_t total, uint64_t record, uint64_t picture,
                                 bool picture_quota) {
    if (!picture_quota) return record > total ? kQuotaErrRecord : 0;
    if (record > total && picture > total) return kQuotaErrBoth;
    if (record > total && picture < total) return kQuotaErrRecord;
    if (record < total && picture > total) return kQuotaErrPicture;
    // One quota equal to the total and the other beyond it fall through to
    // the sum. The quotas are below 2^54 each (16 typed digits), so it cannot
    // overflow.
    if (record + picture > total) return kQuotaErrPair;
    return 0;
}
