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
        {"de_DE.UTF-8", 1}, {"fr_CA", 2}, {"es", 3}, {"it_IT@euro", 4}, {"pt-PT", 5},
        {"nl_BE.ISO-8859-1", 6}, {"PL_pl", 7}, {"en_GB.UTF-8", 0},
        // Brazil's Portuguese and every Spanish but Spain's are languages of their own.
        {"pt_BR.UTF-8", 8}, {"pt-BR", 8}, {"pt_br", 8}, {"pt", 5}, {"pt_PT.UTF-8", 5}, {"pt_AO", 5}, {"pt_BR@x", 8},
        {"es_ES.UTF-8", 3}, {"es_ES@euro", 3}, {"es.UTF-8", 3}, {"es_MX.UTF-8", 9}, {"es_AR", 9}, {"es_CO", 9},
        {"es_US.UTF-8", 9}, {"es_419", 9}, {"es-419", 9}, {"es-mx", 9},
        // The codes of the two are not language names of a locale on their own.
        {"br", 0}, {"419", 0}, {"ptBR", 0},
        {"C", 0}, {"POSIX", 0}, {"C.UTF-8", 0}, {"", 0}, {"zh_CN.UTF-8", 0}, {"ja", 0},
        {"deu", 0}, {"german", 0}, {"d", 0}, {"_DE", 0}, {"d3_DE", 0}, {"\xff\xfe", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(LanguageTest, OnlyTheTenCodesAreLanguages) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) EXPECT_EQ(languageOfCode(kLanguageCodes[i]), std::optional<int>(int(i)));
    for (const char* bad : {"", "EN", "de_DE", "xx", "english", "en ", "pt_BR", "pt-br", "es-MX", "es_419"}) EXPECT_EQ(languageOfCode(bad), std::nullopt) << bad;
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
    c.choose(kLatinAmericanSpanish);
    EXPECT_EQ(c.code(), "es-419");
    c.setChosen(std::nullopt);
    for (int bad : {-1, 10, 1000}) {
        c.setChosen(bad);   // a stored number that is no language counts as none
        EXPECT_EQ(c.code(), "de") << bad;
        c.setLocale(bad);
        EXPECT_EQ(c.code(), "en") << bad;
        c.setLocale(1);
    }
}

// Sets the locale's variables for one case and puts back what the process had afterwards.
class LocaleEnvironment {
public:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    LocaleEnvironment() {
        for (int i = 0; i < 4; ++i)
            if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 4; ++i) saved_[i] ? ::setenv(kNames[i], saved_[i]->c_str(), 1) : ::unsetenv(kNames[i]);
    }
    // nullptr: unset.
    void set(const char* all, const char* messages, const char* lang, const char* language) {
        const char* values[] = {all, messages, lang, language};
        for (int i = 0; i < 4; ++i) values[i] ? ::setenv(kNames[i], values[i], 1) : ::unsetenv(kNames[i]);
    }

private:
    std::optional<std::string> saved_[4];
};

TEST(LanguageTest, TheLocaleSettingsChooseTheLanguage) {
    struct Case { const char *all, *messages, *lang, *language, *want; };
    const Case cases[] = {
        // The locale alone: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
        {nullptr, nullptr, "pt_BR.UTF-8", nullptr, "pt-BR"},
        {nullptr, nullptr, "pt_PT.UTF-8", nullptr, "pt"},
        {nullptr, nullptr, "es_MX.UTF-8", nullptr, "es-419"},
        {nullptr, nullptr, "es_ES.UTF-8", nullptr, "es"},
        {"es_AR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, "es-419"},
        {"", "pt_BR.UTF-8", "fr_FR.UTF-8", nullptr, "pt-BR"},
        {nullptr, "", "es_CO.UTF-8", "", "es-419"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        // LANGUAGE is a priority list over the locale's language: its first entry the game speaks.
        {nullptr, nullptr, "de_DE.UTF-8", "fr:de", "fr"},
        {nullptr, nullptr, "sv_SE.UTF-8", "sv:de", "de"},
        {nullptr, nullptr, "de_DE.UTF-8", "pt_BR:pt", "pt-BR"},
        {nullptr, nullptr, "en_US.UTF-8", "es_MX:es", "es-419"},
        {nullptr, nullptr, "fr_FR.UTF-8", "sv:fi", "fr"},       // none of the list: the locale's
        {nullptr, nullptr, "fr_FR.UTF-8", "::sv::it:", "it"},   // empty entries are skipped
        {nullptr, nullptr, "de_DE.UTF-8", "en:de", "en"},       // English is a language the game has
        {"it_IT.UTF-8", nullptr, "de_DE.UTF-8", "nl", "nl"},
        {nullptr, nullptr, "de_DE.UTF-8", "", "de"},            // an empty LANGUAGE is no list
        // ...but not where the locale is C or POSIX, or none is set (which is C).
        {nullptr, nullptr, "C", "fr:de", "en"},
        {nullptr, nullptr, "C.UTF-8", "fr", "en"},
        {"POSIX", nullptr, "de_DE.UTF-8", "fr", "en"},
        {nullptr, nullptr, nullptr, "fr", "en"},
        {"", "", "", "fr", "en"},
        {nullptr, "C", "de_DE.UTF-8", "fr", "en"},
    };
    LocaleEnvironment env;
    for (const Case& c : cases) {
        env.set(c.all, c.messages, c.lang, c.language);
        EXPECT_EQ(kLanguageCodes[size_t(environmentLanguage())], c.want)
            << "LC_ALL=" << (c.all ? c.all : "(unset)") << " LC_MESSAGES=" << (c.messages ? c.messages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)") << " LANGUAGE=" << (c.language ? c.language : "(unset)");
    }
}

} // namespace
} // namespace pc
