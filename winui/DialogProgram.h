#pragma once

#include <functional>

// What a program whose window is a dialog needs around it: the common
// controls registered (the date picker among them) and the single-threaded
// apartment the folder browser's new style needs, while showDialog runs.
void RunDialogProgram(const std::function<void()>& showDialog);
