#pragma once
// The languages the game speaks and which one it speaks now. A language is its place in
// kLanguageCodes (en 0, de 1, fr 2, es 3, it 4, pt 5, nl 6, pl 7): the settings store keeps
// that number. The choice, first that is set: this run's language (the command line), a
// parent's stored choice, the user's locale; English where none says otherwise.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Languages.h"

namespace pc {

// "de" -> 1; nothing for a code that is not one of the eight (exact, lower case).
std::optional<int> languageOfCode(std::string_view code);
// A locale name ("de_DE.UTF-8", "pt-BR", "fr", "nl_BE@euro") -> its language; English for
// "C", "POSIX", an empty name or a language not among the eight.
int languageOfLocale(std::string_view locale);
// The locale of the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty.
std::string environmentLocale();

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
