// What the tamper and privacy pages share around their area editor
// (app/camera/area_editor.h): the page state that holds it, reading the
// channel's area ability, the mouse over the live view, the mode's buttons
// and their captions, the idle catch-up and painting. Each page gives its
// editor's parameters and calls these from its settings-part routines.
#pragma once

#include <cstdint>

#include "app/camera/area_editor.h"
#include "app/common/linkage_button.h"
#include "app/core/settings_page.h"

struct area_page_state : settings_page {
    explicit area_page_state(const area_editor_page& page) : editor(page), params(page) {}
    area_editor editor;
    const area_editor_page& params;
    linkage_button_pictures pictures;
    Bitmap zone_pictures[kAreaMaxRectangles]{};
};

area_page_state& area_state(settings_page& page);
// The channel record's area union.
uint8_t* area_union_of(settings_page& page, void* config);

// The page's tab exists: the view and the video standard's defaults.
void area_page_create(settings_page& page);
// After a load (or a first load that failed): the channel's ability, the
// regions of its record, the mode's buttons.
void area_page_show(settings_page& page, uint8_t* area_union);
// The editor's regions into the record.
void area_page_collect(settings_page& page, uint8_t* area_union);
// The mouse and the idle catch-up over the view; never answers.
void area_page_message(settings_page& page, int message, WPARAM wParam, LPARAM lParam);
// The page's main window: a release the toolkit hands it as a non-client
// one (the button let go outside the tab) ends the tab's drag; never answers.
bool area_page_window_message(HWND window, int message, WPARAM wParam, LPARAM lParam,
                              LRESULT* result);
// A button of the editor: true when id was one.
bool area_page_command(settings_page& page, intptr_t id, uint8_t* area_union);
void area_page_paint(settings_page& page, HDC dc);
// A channel choice that did not happen, and leaving: no drag goes on.
void area_page_stop(settings_page& page);
// A labelled row's share on a small main output: three tenths up to the
// page's switch, the small output's share after it; the main outputs keep
// the application's (0).
int area_page_label_share(HWND tab, const control_row& row);
// Whether the editor works: the tamper page's needs a capability bit.
bool area_page_active(const area_editor_page& params);
