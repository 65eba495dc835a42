// The column rules of the encoding page: a column (stream type, resolution,
// rate type, quality, frame rate, maximum-rate mode, bit-rate limit or typed
// rate, range text) shown from and collected into a compression_params
// record, cleared, enabled and locked; how a change in one control reaches
// the others and, by the channel's stream kind and event field flags, the
// other main-stream column; and the reporter of every failed save.
#pragma once

#include <cstdint>

#include "app/record/encode_lists.h"
#include "app/record/encode_records.h"
#include "ov/types.h"

// The tab a column lives on and the channel's cache entry.
struct encode_tab {
    HWND page;
    int channel;
    encode_cache_entry* entry;
};

// The record behind a column of the entry.
compression_params& encodeset_column_record(encode_cache_entry& entry, int column);

void encodeset_show_column(const encode_tab& tab, int column);
void encodeset_collect_column(const encode_tab& tab, int column, compression_params& record);
void encodeset_enable_column(HWND page, int column, bool enable);
void encodeset_clear_column(HWND page, int column);
void encodeset_show_bitrate_input(HWND page, int column, bool custom);
void encodeset_apply_event_flags(const encode_tab& tab);
void encodeset_apply_smart264_lock(const encode_tab& tab, int column, bool allow);

// A change notification of a column's control (code as notified): true when
// it changed a value, which enables Apply.
bool encodeset_on_column_change(const encode_tab& tab, intptr_t id, int code);
// The WD1 and Smart264 boxes.
void encodeset_on_wd1(const encode_tab& tab, bool checked);
void encodeset_on_smart264(const encode_tab& tab, bool checked);

// A typed rate the column may not store (above what the word keeps, or
// outside the device's custom range): the column's limits code, else 0.
int encodeset_check_custom_rate(const encode_tab& tab, int column);

// The reporter of a failed save (code not 0): its box and its focus.
void encodeset_save_error(const encode_tab& tab, int code);

// The save codes of the device.
constexpr int kSaveStreamFailed = 0x200212;
constexpr int kSaveNetWidthOver = 0x200214;
constexpr int kSaveResolutionFailed = 0x200217;
constexpr int kSaveFrameFailed = 0x200218;
constexpr int kSaveBitRateOver = 0x200219;
constexpr int kSaveEventResolutionFailed = 0x20021A;
constexpr int kSaveEventFrameFailed = 0x20021B;
constexpr int kSaveEventBitRateOver = 0x20021C;
constexpr int kSaveSubResolutionFailed = 0x20021D;
constexpr int kSaveSubFrameFailed = 0x20021E;
constexpr int kSaveSubBitRateOver = 0x20021F;
