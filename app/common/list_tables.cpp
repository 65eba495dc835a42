// Column tables: which column sorts how. Numbers sort as numbers, sizes by
// their bytes, names and addresses as text; the status columns do not sort.
#include "app/common/list_tables.h"

// A row's place in a table is its column index, and cell texts must come in the same order. These
// const arrays are visible to other sources only through the extern declarations in the included
// header.
const list_column_desc camera_list_columns[kCameraListColumns] = {
    {"camlist_channel", 0, compare_list_text},
    {"camlist_name", 0, compare_list_text},
    {"camlist_address", 0, compare_list_text},
    {"camlist_port", LISTVIEW_COL_RIGHT, compare_list_number},
    {"camlist_protocol", 0, compare_list_text},
    {"camlist_status", LISTVIEW_COL_CENTER | LISTVIEW_COL_HEAD_CENTER, compare_list_none},
};

// Capacities need the size comparison: as text, "1,000GB" would come before "999GB", since '1' is
// less than '9'.
const list_column_desc disk_list_columns[kDiskListColumns] = {
    {"disklist_no", 0, compare_list_number},
    {"disklist_model", 0, compare_list_text},
    {"disklist_capacity", LISTVIEW_COL_RIGHT, compare_list_size},
    {"disklist_free", LISTVIEW_COL_RIGHT, compare_list_size},
    {"disklist_status", LISTVIEW_COL_CENTER | LISTVIEW_COL_HEAD_CENTER, compare_list_none},
    {"disklist_type", 0, compare_list_text},
};

// Times compare as text, byte by byte, so they sort by time only if written with fixed widths and
// the largest unit first.
const list_column_desc log_list_columns[kLogListColumns] = {
    {"loglist_no", 0, compare_list_number},  {"loglist_time", 0, compare_list_text},
    {"loglist_major", 0, compare_list_text}, {"loglist_minor", 0, compare_list_text},
    {"loglist_user", 0, compare_list_text},  {"loglist_channel", 0, compare_list_number},
};

const list_column_desc user_list_columns[kUserListColumns] = {
    {"userlist_no", 0, compare_list_number},
    {"userlist_name", 0, compare_list_text},
    {"userlist_level", 0, compare_list_text},
    {"userlist_mac", 0, compare_list_none},
};
