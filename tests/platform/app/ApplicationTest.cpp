/*
 * Checks how an Application decides whether a page opens: the address rule comes first, then the
 * device's opener, unless the application is headless, in which case the address is just listed
 * and logged. Links add a gate that can hold back the opening along with the callback to run
 * afterwards. The tests follow each path through the return value, the list of opened addresses,
 * the log and a recording opener.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include "platform/app/PageOpener.h"
#include "platform/net/WebAddress.h"
#include "support/LogCapture.h"

namespace pc {
namespace {

// A device that remembers what it was asked to open, and can refuse.
struct RecordingOpener : PageOpener {
    // Points to the test's own list, since the application takes ownership of the opener; the list
    // must outlive it, so the tests declare it first.
    std::vector<std::string>* asked;
    bool works = true;
    RecordingOpener(std::vector<std::string>* a, bool w) : asked(a), works(w) {}
    bool open(const std::string& url, std::string& error) override {
        asked->push_back(url);
        if (!works) error = "no browser here";
        return works;
    }
};

TEST(ApplicationTest, PagesOpenThroughTheDeviceOnlyWhenTheRuleAllowsThem) {
    test::LogCapture log;
    std::vector<std::string> asked;
    Application app;
    EXPECT_FALSE(app.openUrl("https://store.example/"));   // no rule given: nothing opens
    app.setPages(std::make_unique<RecordingOpener>(&asked, true), isWebAddress);
    EXPECT_TRUE(app.openUrl("https://store.example/a"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    // The refused address is missing here, so the rule ran before the device was asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://store.example/a"}));
    EXPECT_EQ(app.openedUrls(), asked);
    EXPECT_TRUE(log.has(LogLevel::Error, "non-web address: file:///etc/passwd"));

    app.setHeadless(true);   // headless: listed and logged, the device is not asked
    EXPECT_TRUE(app.openUrl("https://store.example/b"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app.openedUrls().back(), "https://store.example/b");
}

TEST(ApplicationTest, ADeviceThatFailsOrIsMissingOpensNothingAndSaysWhy) {
    test::LogCapture log;
    std::vector<std::string> asked;
    Application broken;
    broken.setPages(std::make_unique<RecordingOpener>(&asked, false), isWebAddress);
    EXPECT_FALSE(broken.openUrl("https://store.example/"));
    EXPECT_TRUE(log.has(LogLevel::Error, "no browser here"));
    Application bare;
    // A rule but no device: the address passes the rule, and the opening then fails for want of an
    // opener.
    bare.setPages(nullptr, isWebAddress);
    EXPECT_FALSE(bare.openUrl("https://store.example/"));
    EXPECT_TRUE(log.has(LogLevel::Error, "opens no pages"));
    EXPECT_TRUE(broken.openedUrls().empty());
    EXPECT_TRUE(bare.openedUrls().empty());
}

TEST(ApplicationTest, LinksAskTheLinkGateAndOpenAtOnceWithoutOne) {
    test::LogCapture log;
    Application app;
    app.setHeadless(true);
    // Headless asks no device, so a null opener will do; the rule still applies and refuses the
    // mailto address below.
    app.setPages(nullptr, isWebAddress);
    int opened = 0;
    EXPECT_TRUE(app.openLink("https://a.example/", [&] { ++opened; }));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(app.openLink("mailto:a@b.example", [&] { ++opened; }));   // refused: nothing is told opened
    EXPECT_EQ(opened, 1);
    std::vector<std::string> held;
    Application::LinkOpened later;
    app.setLinkGate([&](const std::string& url, Application::LinkOpened whenOpened) {
        held.push_back(url);   // a gate that waits for a grown-up: nothing opens now
        later = std::move(whenOpened);
        return false;
    });
    EXPECT_FALSE(app.openLink("https://b.example/", [&] { ++opened; }));
    EXPECT_EQ(held, (std::vector<std::string>{"https://b.example/"}));
    // Neither the list nor the count has moved: a gate that returns false stops both the opening
    // and the callback, which now lives in later.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://a.example/"}));
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(later);   // the gate keeps what the opener does once the page opens
    later();
    EXPECT_EQ(opened, 2);
}

} // namespace
} // namespace pc
