#pragma once

#include <string>

// How long a conversion through the dialog takes, from 実行 to its end message
// (every message before it answered at once), printed as "seconds N.NN": a
// figure for bench/wine_dialog_run.sh, never a test. Days are YYYY-MM-DD.
void MeasureRun(const std::wstring& exe, const std::wstring& source, const std::wstring& output,
                const std::wstring& firstDay, const std::wstring& lastDay);
