#include "app/core/wizard_hooks.h"

#include <atomic>

#include "app/common/message_box.h"
#include "app/core/stand_in.h"
#include "app/core/start_guide.h"
#include "ov/msgbox.h"
#include "ov/window.h"

namespace {

// Says that the wizard is not there yet, then ends the start-up road as the
// wizard's finish would.
int WizardStandIn(HWND guide) {
    show_msg_box(guide, kStandInSection, "unavailable", MSGBOX_ICON_INFO);
    end_start_guide_road();
    return CLOSE_ALL_CODE;
}

std::atomic<const wizard_hooks*> g_wizard{&kWizardStandIn};

} // namespace

const wizard_hooks kWizardStandIn{WizardStandIn, WizardStandIn};

const wizard_hooks& area_wizard() {
    return *g_wizard.load(std::memory_order_acquire);
}

void set_wizard_hooks(const wizard_hooks* hooks) {
    g_wizard.store(hooks ? hooks : &kWizardStandIn, std::memory_order_release);
}
