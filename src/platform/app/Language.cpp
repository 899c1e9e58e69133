#include "platform/app/Language.h"

#include <cstdlib>

namespace pc {

std::optional<int> languageOfCode(std::string_view code) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return int(i);
    return std::nullopt;
}

int languageOfLocale(std::string_view locale) {
    // The language is the part before the territory, encoding or modifier.
    const size_t end = locale.find_first_of("_-.@");
    const std::string_view lang = locale.substr(0, end);
    if (lang.size() < 2 || lang.size() > 3) return kEnglish;
    std::string lower;
    for (char c : lang) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return kEnglish;
        lower += c;
    }
    return languageOfCode(lower).value_or(kEnglish);
}

std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

int LanguageChoice::current() const {
    if (run_) return *run_;
    if (chosen_) return *chosen_;
    return locale_;
}

} // namespace pc
