// What the search area hands the application core at start-up: the export
// and VCA-search frames and the result windows' start-up.
#pragma once

void WireSearchServices();
