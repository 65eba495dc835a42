// The hot-spare working-mode page: the system menu's "spareset" entry.
#pragma once

#include "app/core/menu_page.h"

extern const page_descriptor clientspareset_page;

// The timer that looks at the spare's status while the page is open.
constexpr int kSpareStatusTimer = 8207;
