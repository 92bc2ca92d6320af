#pragma once

// pelorin.exe double-clicked in Explorer gets a console of its own, which
// closes with it: whatever it printed would flash and go. True when this
// process is the only one on its console (never elsewhere than Windows).
bool IsAloneInConsole();

// Waits until the user presses Enter on the console (or its input ends).
void WaitForEnter();
