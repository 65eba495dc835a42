// What the wizard's pages share beyond the chain (wizard.h): running a page
// over the page before it, Cancel's question, and the styles of their rows.
#pragma once

#include <cstdint>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_tail.h"
#include "app/wizard/wizard.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/window.h"

// Previous and Next of most pages.
constexpr intptr_t kWizardNextId = 4112;
constexpr intptr_t kWizardPreviousId = 4113;

constexpr DWORD kWizardShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kWizardCheck = kWizardShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kWizardCombo = kWizardShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kWizardText = kWizardShown | EDIT_STYLE_NO_PINYIN;
constexpr DWORD kWizardAddress =
    kWizardShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A;
constexpr DWORD kWizardMask = kWizardShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY;

// A labelled row of a page.
constexpr control_row wizard_row(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, 0, true};
}

// Runs the page self over host, modally on the main display with state as
// its window state. A page the layout lacks would be a window nobody can
// leave: the wizard goes on to the page after it instead.
int run_wizard_page(const modal_dialog& dialog, wizard_page self, HWND host, void* state);
template <typename T>
int run_wizard_page(const modal_dialog& dialog, wizard_page self, HWND host, T& state) {
    return run_wizard_page(dialog, self, host, static_cast<void*>(&state));
}

// Cancel: ("commons", "guideexit"), and Yes ends the wizard.
void wizard_cancel(HWND page);

// A page of the wizard as data: what its procedure does beyond what every
// page does alike (a double click on its caption is taken, Previous closes
// it, Cancel asks, its close ends its dialog with the close's code).
struct wizard_page_kind {
    window_tail tail;
    // WMSG_INIT_DIALOG: the controls made and loaded.
    void (*init)(HWND page);
    // A command other than Previous and Cancel (DIALOG_ID_CANCEL).
    void (*command)(HWND page, intptr_t id, int code);
    intptr_t previous;
    // A key, before the dialog's own handling; null: none.
    void (*key)(HWND page, int key) = nullptr;
    // Another message of the page's own; null: none.
    int message = 0;
    void (*on_message)(HWND page, WPARAM wParam, LPARAM lParam) = nullptr;
};
LRESULT wizard_page_proc(const wizard_page_kind& kind, HWND page, int message, WPARAM wParam,
                         LPARAM lParam);

// Whether the focus of page is in its control id.
bool wizard_focus_in(HWND page, intptr_t id);
