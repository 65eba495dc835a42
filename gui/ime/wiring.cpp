/*
 * Fills a fresh service table with three input-method functions and hands it to the toolkit
 * through SetImeServices.
 */
#include "gui/ime/ime.h"
#include "gui/ime/service/service_window.h"
#include "gui/ime/softkbd/softkbd.h"
#include "ov/services.h"

void WireImeServices() {
    OvImeServices s{};
    s.init_ime_table_list = InitImeTableList;
    s.encode_typed_character = skb::EncodeTypedCharacter;
    s.stop_service_windows = StopServiceWindows;
    SetImeServices(&s);
}
