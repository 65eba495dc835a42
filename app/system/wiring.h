// What the system area hands the application core at start-up: the system
// and maintenance frames, and the login dialog's restore-default-password
// dialog.
#pragma once

void WireSystemServices();
