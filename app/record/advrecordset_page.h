// The record menu's advanced record page: whether recording overwrites the
// oldest recordings, what each external disk is used for, stream
// encryption, and audio recording of one channel.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "app/record/encode_records.h"

constexpr const char* kAdvrecordsetSection = "advrecordset";

constexpr intptr_t kAdvOverwriteId = 18688;
constexpr intptr_t kAdvDiskId = 18689;
constexpr intptr_t kAdvUsageId = 18690;
constexpr intptr_t kAdvEncryptId = 18691;
constexpr intptr_t kAdvKeyId = 18692;
constexpr intptr_t kAdvWarnId = 18695;
constexpr intptr_t kAdvAudioEnableId = 18704;
constexpr intptr_t kAdvAudioChannelId = 18705;

// The disk items' usage table: index the item's value.
constexpr int kAdvDiskItems = 129;
constexpr uint8_t kUsageBackup = 0;
constexpr uint8_t kUsageRecord = 1;
constexpr uint8_t kUsageUnread = 255;

// What the record tab reads and writes.
struct advrecord_record {
    overwrite_record overwrite;
    stream_encryption_record encryption; // the model's record: held in wiped storage
};

extern const page_descriptor advrecordset_page;
extern const settings_part advrecordset_record_part;
extern const settings_part advrecordset_audio_part;

// The external disks the recorder has.
int advrecordset_esata_count();
int advrecordset_minisas_count();
// Whether the encryption rows are offered to the display's user.
bool advrecordset_has_encryption(int display);
