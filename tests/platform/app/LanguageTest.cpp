#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/Language.h"

namespace pc {
namespace {

TEST(LanguageTest, ALocaleNamesItsLanguageAndAnythingElseIsEnglish) {
    struct Case { const char* locale; int language; };
    const Case cases[] = {
        {"de_DE.UTF-8", 1}, {"fr_CA", 2}, {"es", 3}, {"it_IT@euro", 4}, {"pt_BR.UTF-8", 5}, {"pt-PT", 5},
        {"nl_BE.ISO-8859-1", 6}, {"PL_pl", 7}, {"en_GB.UTF-8", 0},
        {"C", 0}, {"POSIX", 0}, {"C.UTF-8", 0}, {"", 0}, {"zh_CN.UTF-8", 0}, {"ja", 0},
        {"deu", 0}, {"german", 0}, {"d", 0}, {"_DE", 0}, {"d3_DE", 0}, {"\xff\xfe", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(LanguageTest, OnlyTheEightCodesAreLanguages) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) EXPECT_EQ(languageOfCode(kLanguageCodes[i]), std::optional<int>(int(i)));
    for (const char* bad : {"", "EN", "de_DE", "xx", "english", "en "}) EXPECT_EQ(languageOfCode(bad), std::nullopt) << bad;
}

TEST(LanguageTest, TheEnvironmentsLocaleIsTheFirstOfLcAllLcMessagesAndLangThatIsSetAndNotEmpty) {
    struct Case { const char *all, *messages, *lang, *want; };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8"},
        {"", "de_DE.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8"},
        {nullptr, nullptr, "es_ES.UTF-8", "es_ES.UTF-8"},
        {"", "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        EXPECT_EQ(environmentLocale(), c.want);
    }
    for (int i = 0; i < 3; ++i) saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);
}

TEST(LanguageTest, TheRunsLanguageWinsOverAParentsChoiceWhichWinsOverTheLocale) {
    LanguageChoice c;
    EXPECT_EQ(c.current(), kEnglish);
    c.setLocale(1);
    EXPECT_EQ(c.code(), "de");
    c.setChosen(3);
    EXPECT_EQ(c.code(), "es");
    c.setForRun(2);
    EXPECT_EQ(c.code(), "fr");
    c.choose(7);   // a parent's pick during the run replaces the run's language
    EXPECT_EQ(c.code(), "pl");
    c.setChosen(std::nullopt);
    EXPECT_EQ(c.code(), "de");
    for (int bad : {-1, 8, 1000}) {
        c.setChosen(bad);   // a stored number that is no language counts as none
        EXPECT_EQ(c.code(), "de") << bad;
        c.setLocale(bad);
        EXPECT_EQ(c.code(), "en") << bad;
        c.setLocale(1);
    }
}

} // namespace
} // namespace pc
