// What the wizard area hands the application core at start-up: the start
// guide's way into the wizard.
#pragma once

void WireWizardServices();
