// The main menu's groups and what each group's frame is. An area registers
// its frames at start-up: a frame made of menu_area data registers the area
// (its permission, frame and entry table then come from the frame runner),
// a frame still to come its own permission routine and opener. A group nobody
// registered has its stand-in frame (every item allowed, the frame's
// stand-in window; the playback group has none: playback is not a frame).
#pragma once

#include "app/core/menu_usage.h"
#include "ov/types.h"

struct menu_area;
struct menu_entry;

// The groups (kGroupPlayback ..) are those of the menu-usage table, in the
// order of the menu shortcuts' command ids (ShortcutCommand in
// app/core/live_view.h).

// A frame's permission routine (the item to open, or -1 after its own
// message; item -1 asks the first the user may open) and its modal opener,
// which opens the frame at that item.
struct menu_frame_source {
    int (*permission)(HWND owner, int item);
    int (*open)(HWND owner, int start);
};

// The area's frame for its usage group. The area must outlive the program.
void set_menu_area(const menu_area* area);
void set_menu_frame_source(int group, const menu_frame_source& source);
menu_frame_source menu_frame_stand_in(int group);

// The area registered for the group, null for a group whose frame is not
// menu_area data (or has none).
const menu_area* menu_group_area(int group);
// Whether the group has a frame to open.
bool menu_group_has_frame(int group);
// The group's permission routine (item -1: the first the user may open);
// -1 for a group without a frame.
int menu_group_permission(int group, int display, HWND owner, int item);
// Runs the group's frame modally over owner at item start; its close code.
int menu_group_open(int group, HWND owner, int start);
// The entry table of a group made of menu_area data (null for the others)
// and its entry count; the right-click menu reads them.
const menu_entry* menu_group_entries(int group, int* count);
// Refills the entry tables of every registered area.
void menu_groups_load_entries();
