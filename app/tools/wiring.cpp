/*
 * Registers the string-check tool's live-view callback and its opener through one constant table.
 */
#include "app/tools/wiring.h"

#include "app/core/tools_hooks.h"
#include "app/tools/strcheck.h"

namespace {

constexpr tools_hooks kTools{
    strcheck_on_live_view_ready,
    strcheck_open,
};

} // namespace

void WireToolServices() {
    set_tools_hooks(&kTools);
}
