// What the start guide asks of the start-up wizard (app/wizard), registered
// by that area at start-up like the other areas' tables (<area>_hooks.h). Until it
// registers, the stand-in says in a box that the wizard is not available
// yet and ends the start-up road as the wizard's finish would.
#pragma once

#include "ov/types.h"

struct wizard_hooks {
    // The wizard's first page over the (hidden) guide: the date and time
    // page for the administrator, else the administrator's password page.
    // Each page opens the next itself. CLOSE_ALL_CODE when the wizard ended
    // the start-up road (its finish already sent the close-all), any other
    // value when the operator went back to the guide.
    int (*open_time_page)(HWND guide);
    int (*open_password_page)(HWND guide);
};
extern const wizard_hooks kWizardStandIn;
const wizard_hooks& area_wizard();
// The table must outlive the program; null returns to the stand-in.
void set_wizard_hooks(const wizard_hooks* hooks);
