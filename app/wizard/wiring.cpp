#include "app/wizard/wiring.h"

#include "app/core/wizard_hooks.h"
#include "app/wizard/wizard.h"

namespace {

// The administrator's password page is not built yet: the stand-in answers
// for it.
int OpenPasswordPage(HWND guide) {
    return kWizardStandIn.open_password_page(guide);
}

constexpr wizard_hooks kHooks{starttime_create, OpenPasswordPage};

} // namespace

void WireWizardServices() {
    set_wizard_hooks(&kHooks);
}
