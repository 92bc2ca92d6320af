/*
 * Keeps the language the command line speaks and works out the user's own; nothing here sets one
 * from the other, so a caller has to pass UserLanguage's result to SetLanguage.
 */
#include "cli/Language.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

Language& Current() {
    static Language language = Language::English;
    return language;
}

}  // namespace

Language LanguageOfLocale(std::string_view locale) {
    // The character after "ja" is checked so that a longer code such as "jav" does not count as
    // Japanese.
    const bool japanese = locale.size() >= 2 && locale.substr(0, 2) == "ja" &&
                          (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
    return japanese ? Language::Japanese : Language::English;
}

Language UserLanguage() {
#ifdef _WIN32
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
#else
    // The first of these that is set decides, as it does for every program's messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is asked.
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return Language::English;
#endif
}

Language CurrentLanguage() { return Current(); }

void SetLanguage(Language language) { Current() = language; }
