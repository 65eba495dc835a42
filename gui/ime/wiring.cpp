#include "gui/ime/ime.h"
#include "ov/services.h"

void WireImeServices() {
    OvImeServices s{};
    s.init_ime_table_list = InitImeTableList;
    SetImeServices(&s);
}
