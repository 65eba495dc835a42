// What the network area hands the application core at start-up: the quick
// network set-up and the system menu's network page.
#pragma once

void WireNetworkServices();
