#pragma once
// The languages the game speaks and which one it speaks now. A language is its place in
// kLanguageCodes (en 0, de 1, fr 2, es 3, it 4, pt 5, nl 6, pl 7, pt-BR 8, es-419 9): the
// settings store keeps that number. The choice, first that is set: this run's language (the
// command line), a parent's stored choice, the user's locale; English where none says otherwise.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Languages.h"

namespace pc {

// "de" -> 1, "pt-BR" -> 8; nothing for a code that is not one of kLanguageCodes (exact case).
std::optional<int> languageOfCode(std::string_view code);
// The game's language for one locale name ("de_DE.UTF-8", "pt-BR", "es_MX", "nl_BE@euro"), or
// nothing where it names none of them: Brazil's Portuguese is pt-BR, every other pt; Spain's
// Spanish (or no territory) is es, every other territory's es-419.
std::optional<int> gameLanguageOfLocale(std::string_view locale);
// As gameLanguageOfLocale, English where the locale names no language of the game ("C",
// "POSIX", an empty name, "zh_CN").
int languageOfLocale(std::string_view locale);
// The locale of the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty.
std::string environmentLocale();
// The language for a locale and a GNU LANGUAGE priority list ("fr:de", "pt_BR:pt"): the first
// entry of the list the game speaks, else the locale's. The list counts only where the locale is
// set and is not C or POSIX (as for GNU programs); an empty list is none.
int languageOfLocaleAndList(std::string_view locale, std::string_view languageList);
// languageOfLocaleAndList with the environment's locale and LANGUAGE.
int environmentLanguage();

class LanguageChoice final : public SpokenLanguage {
public:
    // The language spoken now.
    int current() const override;
    std::string_view code() const { return kLanguageCodes[size_t(current())]; }

    void setLocale(int language) { locale_ = valid(language) ? language : kEnglish; }
    // For this run only (nothing stored); nullopt clears it.
    void setForRun(std::optional<int> language) { run_ = valid(language) ? language : std::nullopt; }
    // A parent's stored choice; nullopt (or a number out of range) means none.
    void setChosen(std::optional<int> language) { chosen_ = valid(language) ? language : std::nullopt; }
    // A parent picks a language now: it is chosen and replaces this run's language.
    void choose(int language) {
        setChosen(language);
        run_.reset();
    }

    static bool valid(std::optional<int> language) { return language && *language >= 0 && *language < int(kLanguageCodes.size()); }

private:
    int locale_ = kEnglish;
    std::optional<int> run_, chosen_;
};

} // namespace pc
