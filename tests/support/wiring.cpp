#include "support/wiring.h"

#include <algorithm>
#include <tuple>

#include "app/camera/wiring.h"
#include "app/core/wiring.h"
#include "base/seam.h"
#include "gui/controls/controls.h"
#include "gui/dialogs/dialogs.h"
#include "gui/ime/ime.h"
#include "gui/kernel/app_services.h"
#include "gui/menus/menus.h"
#include "sim/wiring.h"

namespace ov_test {

void WireAllServices() {
    WireKernelServices();
    WireControlServices();
    WireDialogServices();
    WireMenuServices();
    WireImeServices();
    WireSimServices();
    WireAppCoreServices();
    WireCameraServices();
}

std::vector<SeamEntry> Seams() {
    std::vector<SeamEntry> list;
    for (const SeamRecord* s : SeamList())
        list.push_back({s->owner, s->name, s->calls.load()});
    std::sort(list.begin(), list.end(), [](const SeamEntry& a, const SeamEntry& b) {
        return std::tie(a.owner, a.name) < std::tie(b.owner, b.name);
    });
    return list;
}

namespace {
// Before any test: the tables only hold function pointers, so this needs
// nothing else to be initialised.
const bool g_wired = (WireAllServices(), true);
} // namespace

} // namespace ov_test
