#pragma once

#include <string_view>

// The language the command line speaks to its user: its help, usage errors
// and summaries (JSON and the diary program's own messages are the same in
// both).
enum class Language { English, Japanese };

// The user's language: on Windows the user interface's, elsewhere the
// locale's (LC_ALL, else LC_MESSAGES, else LANG).
Language UserLanguage();
// Japanese for a locale name such as "ja_JP.UTF-8" or "ja"; English otherwise.
Language LanguageOfLocale(std::string_view locale);

// What the command line speaks now: English until set.
Language CurrentLanguage();
void SetLanguage(Language language);
