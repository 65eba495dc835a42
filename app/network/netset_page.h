// The network settings page: the system menu's "netset" entry.
#pragma once

#include "app/core/menu_page.h"

extern const page_descriptor netset_page;
