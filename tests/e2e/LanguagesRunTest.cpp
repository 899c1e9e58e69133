/*
 * Runs the game headless under a controlled locale and judges the language it spoke by the audio
 * folders named in the run's JSON report. runWithLocale starts the program and loads that report,
 * and spokenLanguages reduces its sounds to a set of codes for the tests to compare. Runs given
 * the same ScratchDir share its data folder d, so a choice one run stores, or storeLanguage writes
 * beforehand, is in force for the next. Together the cases pin the order --lang, stored choice,
 * locale, English.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/app/Language.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using test::ScratchDir;

// A headless run whose locale is only what `env` sets (shell words such as LANG=de_DE.UTF-8).
struct Run {
    test::RunResult run;
    nlohmann::json report;
};
Run runWithLocale(const ScratchDir& s, const std::string& env, const std::string& args) {
    Run r;
    // The -u options drop the locale variables inherited from the machine before env adds its own;
    // otherwise the results would depend on who runs the tests.
    r.run = test::runProgram("--headless --data-dir '" + s.str() + "/d' --report '" + s.str() + "/r.json' " + args, s.path,
                             "env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE " + env);
    const std::string text = test::readFile(s.path / "r.json");
    // An absent or empty report becomes a null value, and malformed text a discarded one instead
    // of an exception, so the exit code is still there to be checked first.
    r.report = text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    return r;
}

// Matches by substring, so numbered variants such as greet1 and task1 count too; other sounds are
// left out of the language check.
bool isVoiceLine(const std::string& clip) {
    for (const char* name : {"/greet", "/task", "/ask-grown-up", "/not-yet"})
        if (clip.find(name) != std::string::npos) return true;
    return false;
}

// The languages of the voice lines the run started ("de" for audio/de/greet1.wav).
std::set<std::string> spokenLanguages(const nlohmann::json& report) {
    std::set<std::string> out;
    // The 6 skips "audio/": in audio/pt-BR/greet1.wav the next slash is at 11, so 11 - 6 = 5
    // characters give pt-BR. A voice clip without a language folder would yield its file name and
    // so fail the comparisons.
    for (auto& [clip, count] : report["sounds"].items())
        if (isVoiceLine(clip)) out.insert(clip.substr(6, clip.find('/', 6) - 6));
    return out;
}

// Call it before the run that should read the setting. The temporary stream closes at the end of
// its statement, so the file is complete by then.
void storeLanguage(const ScratchDir& s, int language) {
    std::filesystem::create_directories(s.path / "d");
    std::ofstream(s.path / "d" / "settings.json") << R"({"ParentsLanguage": )" << language << "}";
}

TEST(LanguagesRunTest, EachLanguageCheersWithItsOwnClips) {
    for (std::string_view code : kLanguageCodes) {
        ScratchDir s("lang-" + std::string(code));
        const auto r = runWithLocale(s, "LANG=en_US.UTF-8", "--lang " + std::string(code) + " " + test::fixtureScript("first-cheer.txt"));
        // Stops the whole test at the first failed run, before its report is read.
        ASSERT_EQ(r.run.code, 0) << code << ": " << r.run.err;
        const std::string dir = "audio/" + std::string(code) + "/";
        // A clip that never played has no entry, and the default 0 turns that into a plain
        // mismatch.
        EXPECT_EQ(r.report["sounds"].value(dir + "greet1.wav", 0), 1) << r.report["sounds"].dump();
        EXPECT_EQ(r.report["sounds"].value(dir + "task1.wav", 0), 1) << r.report["sounds"].dump();
        // Comparing the whole set also catches a stray line from another folder, such as an
        // English one from the locale.
        EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{std::string(code)}) << r.report["sounds"].dump();
        EXPECT_FALSE(r.report["settings"].contains("ParentsLanguage")) << "--lang stores nothing";
    }
}

TEST(LanguagesRunTest, TheLocaleChoosesTheLanguageAndAnUnknownOneFallsBackToEnglish) {
    struct Case { const char* env; const char* spoken; };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty LC_ALL counts as unset.
    // LANGUAGE is a list tried in order, so sv:de gives de, but it has no effect under the C
    // locale.
    const Case cases[] = {
        {"LANG=de_DE.UTF-8", "de"},
        {"LANG=pt_BR.UTF-8", "pt-BR"},
        {"LANG=pt_PT.UTF-8", "pt"},
        {"LANG=es_MX.UTF-8", "es-419"},
        {"LANG=es_ES.UTF-8", "es"},
        {"LANGUAGE=fr:de LANG=de_DE.UTF-8", "fr"},
        {"LANGUAGE=sv:de LANG=sv_SE.UTF-8", "de"},
        {"LANGUAGE=fr LANG=C.UTF-8", "en"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=nl_NL.UTF-8", "nl"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=nl_NL.UTF-8 LC_ALL=pl_PL.UTF-8", "pl"},
        {"LANG=de_DE.UTF-8 LC_ALL=", "de"},
        {"LANG=zh_CN.UTF-8", "en"},
        {"LANG=C", "en"},
        {"LANG=POSIX", "en"},
        {"", "en"},
    };
    for (const Case& c : cases) {
        ScratchDir s("locale");
        const auto r = runWithLocale(s, c.env, test::fixtureScript("first-cheer.txt"));
        ASSERT_EQ(r.run.code, 0) << c.env << ": " << r.run.err;
        EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{c.spoken}) << c.env << ": " << r.report["sounds"].dump();
    }
}

TEST(LanguagesRunTest, AStoredChoiceWinsOverTheLocaleAndTheRunsLanguageOverBoth) {
    ScratchDir s("stored");
    storeLanguage(s, 3);
    auto r = runWithLocale(s, "LANG=de_DE.UTF-8", test::fixtureScript("first-cheer.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"es"}) << r.report["sounds"].dump();

    ScratchDir t("stored-run");
    storeLanguage(t, 3);
    // The locale says de, the store es and the option fr, so the language heard tells which source
    // won.
    r = runWithLocale(t, "LANG=de_DE.UTF-8", "--lang fr " + test::fixtureScript("first-cheer.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"fr"}) << r.report["sounds"].dump();
    EXPECT_EQ(r.report["settings"]["ParentsLanguage"], 3) << "--lang leaves the stored choice as it was";

    // LANGUAGE only stands in for the locale: the stored choice and --lang still come first.
    r = runWithLocale(t, "LANGUAGE=it:fr LANG=de_DE.UTF-8", test::fixtureScript("first-cheer.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"es"}) << r.report["sounds"].dump();
    r = runWithLocale(t, "LANGUAGE=it:fr LANG=de_DE.UTF-8", "--lang es-419 " + test::fixtureScript("first-cheer.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"es-419"}) << r.report["sounds"].dump();

    // Valid numbers run from 0 to 9, so -1 and 10 sit just outside both ends. The Italian locale
    // keeps the fallback distinct from the English default.
    for (int bad : {-1, 10, 99}) {   // a stored number that is no language: the locale's
        ScratchDir u("stored-bad");
        storeLanguage(u, bad);
        r = runWithLocale(u, "LANG=it_IT.UTF-8", test::fixtureScript("first-cheer.txt"));
        ASSERT_EQ(r.run.code, 0) << r.run.err;
        EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"it"}) << bad << ": " << r.report["sounds"].dump();
    }
}

// Brazil's Portuguese and Latin America's Spanish, tapped in the corner, are stored as 8 and 9 at
// once and spoken from their own folders, then and after a restart.
TEST(LanguagesRunTest, TheTwoRegionalLanguagesChosenInTheCornerAreStoredAndHeldAcrossARestart) {
    struct Case { const char* button; int stored; const char* code; };
    for (const Case& c : {Case{"Lang-pt-BR", 8, "pt-BR"}, Case{"Lang-es-419", 9, "es-419"}}) {
        SCOPED_TRACE(c.button);
        ScratchDir s(std::string("corner-") + c.code);
        // The long press opens the corner and the short tap at the end asks for the spoken line.
        // That tap must follow the choice, as a line spoken earlier would come from the pt folder
        // and break the set below.
        std::ofstream(s.path / "choose.txt") << "until ParentsButton\npress ParentsButton\nwait 3.2\nrelease\nuntil " << c.button
                                             << " 2\ntap " << c.button << "\nwait 0.2\ntap ParentsClose\nwait 0.5\ntap ParentsButton\nwait 0.5\n";
        auto r = runWithLocale(s, "LANG=pt_PT.UTF-8", "--script '" + s.str() + "/choose.txt'");
        ASSERT_EQ(r.run.code, 0) << r.run.err;
        EXPECT_EQ(r.report["settings"]["ParentsLanguage"], c.stored);
        EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{c.code}) << r.report["sounds"].dump();
        EXPECT_EQ(r.report["sounds"].value("audio/" + std::string(c.code) + "/ask-grown-up.wav", 0), 1) << r.report["sounds"].dump();

        // Same data folder, no --lang and a locale that means pt: only the stored number can
        // produce this language.
        r = runWithLocale(s, "LANG=pt_PT.UTF-8", test::fixtureScript("first-cheer.txt"));
        ASSERT_EQ(r.run.code, 0) << r.run.err;
        EXPECT_EQ(r.report["settings"]["ParentsLanguage"], c.stored);
        EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{c.code}) << r.report["sounds"].dump();
    }
}

TEST(LanguagesRunTest, AParentsChoiceInTheCornerIsHeardAtOnceAndAfterARestart) {
    ScratchDir s("corner");
    auto r = runWithLocale(s, "LANG=de_DE.UTF-8", test::fixtureScript("parents-language.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(r.report["settings"]["ParentsLanguage"], 3);
    // One line in German before the choice and one in Spanish after it show that the switch takes
    // effect within the run.
    EXPECT_EQ(r.report["sounds"].value("audio/de/ask-grown-up.wav", 0), 1) << r.report["sounds"].dump();
    EXPECT_EQ(r.report["sounds"].value("audio/es/ask-grown-up.wav", 0), 1) << r.report["sounds"].dump();

    r = runWithLocale(s, "LANG=de_DE.UTF-8", test::fixtureScript("first-cheer.txt"));
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    EXPECT_EQ(spokenLanguages(r.report), std::set<std::string>{"es"}) << r.report["sounds"].dump();
}

TEST(LanguagesRunTest, ALanguageNotAmongTheTenIsAUsageError) {
    ScratchDir s("lang-bad");
    // Codes must match exactly, including case and hyphen. Locale spellings like pt_BR are refused
    // here though LANG accepts them, and the quoted pair reaches the program as an empty argument.
    for (const char* code : {"xx", "EN", "de_DE", "''", "pt_BR", "pt-br", "es-MX", "es_419"}) {
        const auto r = test::runProgram("--headless --frames 1 --lang " + std::string(code), s.path);
        EXPECT_EQ(r.code, 2) << code;
        // rfind with position 0 can match only at the start, so the error output must begin with
        // the usage text.
        EXPECT_EQ(r.err.rfind("usage:", 0), 0u) << code << ": " << r.err;
    }
    const auto help = test::runProgram("--help", s.path);
    EXPECT_NE(help.out.find("--lang"), std::string::npos);
    EXPECT_NE(help.out.find(languageCodeList()), std::string::npos) << help.out;   // every code, pt-BR and es-419 too
}

} // namespace
} // namespace pc
