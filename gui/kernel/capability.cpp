// The GUI-output count of the capability record (byte 824): 0 no GUI output,
// 1 one, 2 or more two. Before the record is filled the simulated model's one
// output is assumed.
#include "gui/kernel/display_state.h"
#include "sim/dev_ability.h"

namespace {
int GuiOutputCount() {
    return g_dev_ability ? g_dev_ability->gui_on : 1;
}
} // namespace

int HasTwoGuiOutputs() {
    return GuiOutputCount() >= 2 ? 1 : 0;
}
int HasNoGuiOutput() {
    return GuiOutputCount() == 0 ? 1 : 0;
}
