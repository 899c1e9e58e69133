#pragma once
// The languages the content speaks: voice lines have a clip for each and language texts a
// text for each, in this order (en 0, de 1, fr 2, es 3, it 4, pt 5, nl 6, pl 7). The settings
// store keeps a parent's choice as its place here; which one is spoken now is the
// application's choice (app/Language.h), seen below it only as a SpokenLanguage.
#include <array>
#include <string_view>

namespace pc {

inline constexpr std::array<std::string_view, 8> kLanguageCodes{"en", "de", "fr", "es", "it", "pt", "nl", "pl"};
inline constexpr int kEnglish = 0;

// The language spoken now, as a place in kLanguageCodes, for what plays or shows words.
class SpokenLanguage {
public:
    virtual int current() const = 0;

protected:
    ~SpokenLanguage() = default;
};

} // namespace pc
