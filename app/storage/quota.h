// The quota rules of the storage mode tab: a camera's record and picture
// quotas against the recorder's total capacity, and the sum over every
// camera.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"

// The refusals, the values of the quota error tables.
constexpr int32_t kQuotaErrRecord = -1;  // the record quota exceeds the total
constexpr int32_t kQuotaErrPicture = -2; // the picture quota does
constexpr int32_t kQuotaErrBoth = -3;    // both do
constexpr int32_t kQuotaErrPair = -4;    // together they do
constexpr int32_t kQuotaErrAll = -5;     // every camera's together do

// The error captions: five rows with picture quota, two without.
constexpr int kQuotaErrorRows = 5;
constexpr int kQuotaErrorRowsNoPicture = 2;
extern const option_entry quota_errors[kQuotaErrorRows];
extern const option_entry quota_errors_nopic[kQuotaErrorRowsNoPicture];

// Capability bits of features1: picture storage (either bit), and the storage
// modes beyond quota the recorder offers.
constexpr uint32_t kFeatureDiskGroupMode = 0x2;
constexpr uint32_t kFeatureDrawFrameMode = 0x40;
constexpr uint32_t kFeaturePictureStore = 0x80;
constexpr uint32_t kFeaturePictureStoreAlt = 0x2000;

// Whether the recorder stores pictures, and so has picture quotas.
bool has_picture_quota();

// A camera's quotas R (record) and P (picture) against the total T, in the
// recorder's order: 0, or the refusal. Without picture quota only R counts.
int32_t disk_advance_quota_check(uint64_t total, uint64_t record, uint64_t picture,
                                 bool picture_quota);
