#include "support/wiring.h"

#include <algorithm>
#include <tuple>

#include "base/seam.h"
#include "main/wiring.h"

namespace ov_test {

void WireAllServices() {
    ::WireAllServices();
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
