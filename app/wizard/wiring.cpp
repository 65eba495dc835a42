/*
 * Hands the core the creators of the time and password pages.
 */
#include "app/wizard/wiring.h"

#include "app/core/wizard_hooks.h"
#include "app/wizard/wizard.h"

namespace {

constexpr wizard_hooks kHooks{starttime_create, startpasswd_create};

} // namespace

void WireWizardServices() {
    set_wizard_hooks(&kHooks);
}
