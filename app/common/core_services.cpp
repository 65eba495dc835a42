/*
 * Keeps one table of core callbacks, which starts with defaults for no user, no rights and no
 * language change, and is replaced as a whole by copy.
 */
#include "app/common/core_services.h"

namespace {

void NoRefresh(int) {}
int NoUser(int) {
    return -1;
}
big_bit* NoRights(int, int, big_bit* out) {
    if (out) big_bit_zero(out);
    return out;
}
int LeftToRight() {
    return 0;
}
int NoLanguageChange() {
    return -1;
}

AppCommonCoreServices g_services{NoRefresh, NoUser, NoRights, LeftToRight, NoLanguageChange};

} // namespace

void SetAppCommonCoreServices(const AppCommonCoreServices& services) {
    g_services = services;
}

const AppCommonCoreServices& CoreServices() {
    return g_services;
}
