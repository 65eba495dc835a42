// The selection state moved to app/common, shared with the search pages.
#pragma once
#include "app/common/selection_state.h"
