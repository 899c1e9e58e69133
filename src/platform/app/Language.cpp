/*
 * Turns locale names and language lists into places in kLanguageCodes, and picks the language that
 * counts now. Control runs downwards: environmentLanguage reads the environment,
 * languageOfLocaleAndList walks the priority list, and gameLanguageOfLocale parses a single name.
 * A name without a match stays an empty optional down there, so the list walk can go on to its
 * next entry; English is filled in at the end, by languageOfLocale.
 */
#include "platform/app/Language.h"

#include <cstdlib>

namespace pc {
namespace {

// Lower case letters only, or nothing where the name holds anything else.
std::optional<std::string> lowerLetters(std::string_view s) {
    std::string lower;
    for (char c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        lower += c;
    }
    return lower;
}

// A territory is letters (BR) or the three digits of a region (419); anything else is none.
std::string territoryOf(std::string_view s) {
    if (s.size() == 3 && s.find_first_not_of("0123456789") == std::string_view::npos) return std::string(s);
    return lowerLetters(s).value_or("");
}

bool isCLocale(std::string_view locale) {
    // The encoding is cut off before comparing, so "C.UTF-8" counts as C too.
    const std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
    return locale.empty() || lang == "C" || lang == "POSIX";
}

} // namespace

std::optional<int> languageOfCode(std::string_view code) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return int(i);
    return std::nullopt;
}

std::optional<int> gameLanguageOfLocale(std::string_view locale) {
    // language[_territory][.encoding][@modifier]; a web page's tag uses '-' for '_'.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const size_t cut = name.find_first_of("_-");
    const std::string_view langPart = name.substr(0, cut);
    // Turns away "C", "POSIX" and an empty name before any lookup.
    if (langPart.size() < 2 || langPart.size() > 3) return std::nullopt;
    const std::optional<std::string> lang = lowerLetters(langPart);
    if (!lang) return std::nullopt;
    // With "es-Latn-MX" the rest is "Latn-MX", whose '-' makes territoryOf return nothing, so the
    // name is taken as plain es.
    const std::string territory = cut == std::string_view::npos ? "" : territoryOf(name.substr(cut + 1));
    if (*lang == "pt" && territory == "br") return kBrazilianPortuguese;
    if (*lang == "es" && !territory.empty() && territory != "es") return kLatinAmericanSpanish;
    const std::optional<int> language = languageOfCode(*lang);
    // Only a bare language code names a language here: "pt-BR" and "es-419" come from territories.
    if (language && kLanguageCodes[size_t(*language)].find('-') == std::string_view::npos) return language;
    return std::nullopt;
}

int languageOfLocale(std::string_view locale) { return gameLanguageOfLocale(locale).value_or(kEnglish); }

std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

int languageOfLocaleAndList(std::string_view locale, std::string_view languageList) {
    if (!isCLocale(locale)) {
        // For "zh:fr:de", zh matches nothing, the view shrinks to "fr:de" and fr returns 2; an
        // empty entry is passed over the same way.
        while (!languageList.empty()) {
            const size_t colon = languageList.find(':');
            if (const auto language = gameLanguageOfLocale(languageList.substr(0, colon))) return *language;
            languageList = colon == std::string_view::npos ? std::string_view{} : languageList.substr(colon + 1);
        }
    }
    return languageOfLocale(locale);
}

int environmentLanguage() {
    const char* list = std::getenv("LANGUAGE");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return languageOfLocaleAndList(environmentLocale(), list ? list : "");
}

// The setters store a language only if valid() accepts it, so code() can index kLanguageCodes with
// this result unchecked.
int LanguageChoice::current() const {
    if (run_) return *run_;
    if (chosen_) return *chosen_;
    return locale_;
}

} // namespace pc
