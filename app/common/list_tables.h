// The column tables of the lists several pages share; their captions and
// widths are the records of layout section "listcolumns".
#pragma once

#include "app/common/list_columns.h"

constexpr const char* kListColumnsSection = "listcolumns";

constexpr int kCameraListColumns = 6;
constexpr int kDiskListColumns = 6;
constexpr int kLogListColumns = 6;
constexpr int kUserListColumns = 4;

extern const list_column_desc camera_list_columns[kCameraListColumns];
extern const list_column_desc disk_list_columns[kDiskListColumns];
extern const list_column_desc log_list_columns[kLogListColumns];
extern const list_column_desc user_list_columns[kUserListColumns];
