// What the system area hands the application core at start-up: the system
// and maintenance frames.
#pragma once

void WireSystemServices();
