#pragma once
// The languages the content speaks: voice lines have a clip for each and language texts a
// text for each, in this order (en 0, de 1, fr 2, es 3, it 4, pt 5, nl 6, pl 7, pt-BR 8,
// es-419 9). The settings store keeps a parent's choice as its place here, so a new language
// only ever goes at the end; which one is spoken now is the
// application's choice (app/Language.h), seen below it only as a SpokenLanguage.
#include <array>
#include <string>
#include <string_view>

namespace pc {

inline constexpr std::array<std::string_view, 10> kLanguageCodes{"en", "de", "fr", "es", "it", "pt", "nl", "pl", "pt-BR", "es-419"};
inline constexpr int kEnglish = 0;
inline constexpr int kBrazilianPortuguese = 8;   // Brazil's Portuguese; pt (5) is Portugal's
inline constexpr int kLatinAmericanSpanish = 9;  // Latin America's Spanish; es (3) is Spain's

// Every code in order, separated by `comma` and the last by `last` ("en, de, ... or es-419").
std::string languageCodeList(std::string_view comma = ", ", std::string_view last = " or ");

// The language spoken now, as a place in kLanguageCodes, for what plays or shows words.
class SpokenLanguage {
public:
    virtual int current() const = 0;

protected:
    ~SpokenLanguage() = default;
};

} // namespace pc
