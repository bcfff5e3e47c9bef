#include "analytics/analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/temp_data_folder.h"

namespace rf {
namespace {

// Owned by the fixture; the fakes hold only a reference to it.
struct Calls {
    std::vector<std::string> lines;
};

class FakeAttribution : public AttributionSdk {
public:
    explicit FakeAttribution(Calls& c) : calls(c) {}
    void initialize(const std::string& key, const std::string& appId,
                    AttributionListener* l) override {
        // The quotes make an empty argument visible in the recorded line.
        calls.lines.push_back("init " + key + " '" + appId + "'");
        listener = l;
    }
    void start() override { calls.lines.push_back("start"); }
    void log(const std::string& method, const std::string& text) override {
        calls.lines.push_back("log " + method + " '" + text + "'");
    }
    Calls& calls;
    AttributionListener* listener = nullptr;
};

class FakeEvents : public EventsSdk {
public:
    explicit FakeEvents(Calls& c) : calls(c) {}
    void start(const EventsSdkConfig& config, const std::string& key) override {
        // Booleans print as true or false, and the log level as its number, so the expected line
        // ends in "true true 3".
        calls.lines.push_back(fmt::format("events {} {} {} {}", key, config.crashReporting,
                                          config.logging, int(config.logLevel)));
    }
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& params) override {
        std::string line = "event " + name;
        // A std::map iterates in key order, so the line is the same however the parameters were
        // inserted.
        for (auto& [k, v] : params) line += " " + k + "=" + v;
        calls.lines.push_back(line);
    }
    Calls& calls;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAnalyticsSdks(std::make_unique<FakeAttribution>(calls),
                         std::make_unique<FakeEvents>(calls));
    }
    void TearDown() override {
        // The environment belongs to the whole process; a key left set would carry over into later
        // tests.
        unsetenv("ROCKFACE_ATTRIBUTION_KEY");
        unsetenv("ROCKFACE_ANALYTICS_KEY");
    }
    Calls calls;
};

TEST_F(AnalyticsTest, LevelEventsCarryTheirValueAndLevel) {
    struct Case {
        void (*raise)(int);
        int level;
        const char* expected;
    };
    // Level 0 is included to check that it is sent like any other number.
    const Case cases[] = {{Analytics::LevelStart, 3, "event Level_Progression Start=3"},
                          {Analytics::LevelEnd, 12, "event Level_Progression End=12"},
                          {Analytics::LevelFail, 0, "event Level_Progression Fail=0"}};
    for (const auto& c : cases) {
        // ElementsAre demands exactly the listed lines, so those of the previous case must go
        // first.
        calls.lines.clear();
        c.raise(c.level);
        EXPECT_THAT(calls.lines, ::testing::ElementsAre(c.expected));
    }
    // CustomEvent also returns the parameters it built, which are checked here without the fake.
    const auto params = Analytics::CustomEvent("Level_Progression", "Start", "3");
    EXPECT_EQ(params, (std::map<std::string, std::string>{{"Start", "3"}}));
}

TEST_F(AnalyticsTest, InitializeStartsBothServicesWithTheKeysFromTheSettings) {
    setenv("ROCKFACE_ATTRIBUTION_KEY", "abcDEF0123456789ghiJKL", 1);
    setenv("ROCKFACE_ANALYTICS_KEY", "ABCDEFGHIJ0123456789", 1);
    Analytics a;
    a.Initialize();
    // Fixes the order too: attribution is initialized and started before the events service
    // starts.
    EXPECT_THAT(calls.lines, ::testing::ElementsAre("init abcDEF0123456789ghiJKL ''", "start",
                                                    "events ABCDEFGHIJ0123456789 true true 3"));
}

TEST_F(AnalyticsTest, MalformedKeysAreDropped) {
    // Each row pairs a bad attribution key with a bad events key. In the second row both have the
    // same length as the keys accepted in the test above, so only their characters can cause the
    // rejection.
    const std::pair<const char*, const char*> bad[] = {
        {"short", "ABCDEFGHIJ012345678"},                    // too short
        {"abcDEF0123456789ghiJK!", "abcdefghij0123456789"},  // bad character, lower case
    };
    for (auto [attribution, events] : bad) {
        setenv("ROCKFACE_ATTRIBUTION_KEY", attribution, 1);
        setenv("ROCKFACE_ANALYTICS_KEY", events, 1);
        // Reads the settings directly, with no Analytics object or SDK call involved.
        const AnalyticsKeys keys = readAnalyticsKeys();
        EXPECT_EQ(keys.attribution, "");
        EXPECT_EQ(keys.events, "");
    }
}

TEST_F(AnalyticsTest, AttributionCallbacksAreLoggedUnderTheirNamesEvenWhenEmpty) {
    // The callbacks are called by hand without Initialize, so the list holds nothing but their log
    // lines.
    Analytics a;
    a.onConversionDataSuccess("");
    a.onConversionDataFail("timeout");
    a.onAppOpenAttribution("deep=1");
    a.onAppOpenAttributionFailure("x");
    EXPECT_THAT(calls.lines, ::testing::ElementsAre("log onConversionDataSuccess ''",
                                                    "log onConversionDataFail 'timeout'",
                                                    "log onAppOpenAttribution 'deep=1'",
                                                    "log onAppOpenAttributionFailure 'x'"));
}

// A phone that plays for years sends an event a minute: the file of a build without a network
// keeps to its cap with one old file beside it, and holds the latest events.
TEST(LocalAnalytics, TheEventsFileKeepsToItsCapAndHoldsTheLatestEvents) {
    const test::TempDataFolder folder("rf_analytics");
    const std::string path = folder.file("analytics.log");
    const std::unique_ptr<EventsSdk> events = localEventsSdk();
    constexpr std::size_t kCap = std::size_t(256) << 10;
    constexpr int kEvents = 12000;  // about 70 bytes each: three times the cap
    for (int i = 0; i < kEvents; ++i)
        events->logEvent("level_complete", {{"level", std::to_string(i)}, {"gems", "37"}});
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(path));
    EXPECT_LE(fs::file_size(path), kCap);
    EXPECT_LE(fs::file_size(path + ".1"), kCap);
    EXPECT_FALSE(fs::exists(path + ".2"));
    const std::vector<std::string> lines = test::fileLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), ::testing::EndsWith(fmt::format(
                                  "event level_complete gems=37 level={}", kEvents - 1)));
}

}  // namespace
}  // namespace rf
