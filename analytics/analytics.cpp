/*
 * Checks both service keys for their form before either service sees them, then starts attribution
 * first and events second. The component itself is the attribution listener, and the answers it
 * receives go back into that service's own log. The level events are static and pass through
 * CustomEvent, so raising one needs no instance.
 */
#include "analytics/analytics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/log.h"

namespace rf {

namespace {

// Unset, empty and malformed values all come back as an empty string; only the log tells them
// apart. With length 20 and upperOnly, twenty characters that include one lower-case letter are
// refused.
std::string keyFromEnvironment(const char* name, std::size_t length, bool upperOnly) {
    const char* raw = std::getenv(name);
    if (!raw || !*raw) {
        log::info("{} is not set; that analytics service runs without a key", name);
        return {};
    }
    const std::string key = raw;
    const bool wellFormed =
        key.size() == length && std::all_of(key.begin(), key.end(), [&](char c) {
            // The character tests are undefined for negative values, which a plain char can hold
            // for bytes above 127.
            const auto u = static_cast<unsigned char>(c);
            return std::isdigit(u) || std::isupper(u) || (!upperOnly && std::islower(u));
        });
    if (!wellFormed) {
        log::warn("{} does not have the form of a key and is ignored", name);
        return {};
    }
    return key;
}

}  // namespace

AnalyticsKeys readAnalyticsKeys() {
    // The order must follow the fields of AnalyticsKeys: attribution, then events.
    return {keyFromEnvironment("ROCKFACE_ATTRIBUTION_KEY", 22, false),
            keyFromEnvironment("ROCKFACE_ANALYTICS_KEY", 20, true)};
}

void Analytics::Initialize() {
    const AnalyticsKeys keys = readAnalyticsKeys();
    attributionSdk().initialize(keys.attribution, AppID, this);
    attributionSdk().start();
    EventsSdkConfig config;
    config.crashReporting = true;
    config.logging = true;
    config.logLevel = EventsSdkConfig::LogLevel::Verbose;
    eventsSdk().start(config, keys.events);
}

void Analytics::onConversionDataSuccess(const std::string& data) {
    attributionSdk().log("onConversionDataSuccess", data);
}
void Analytics::onConversionDataFail(const std::string& error) {
    attributionSdk().log("onConversionDataFail", error);
}
void Analytics::onAppOpenAttribution(const std::string& data) {
    attributionSdk().log("onAppOpenAttribution", data);
}
void Analytics::onAppOpenAttributionFailure(const std::string& error) {
    attributionSdk().log("onAppOpenAttributionFailure", error);
}

void Analytics::LevelStart(int currentLevel) {
    CustomEvent("Level_Progression", "Start", std::to_string(currentLevel));
}
void Analytics::LevelEnd(int currentLevel) {
    CustomEvent("Level_Progression", "End", std::to_string(currentLevel));
}
void Analytics::LevelFail(int currentLevel) {
    CustomEvent("Level_Progression", "Fail", std::to_string(currentLevel));
}

std::map<std::string, std::string> Analytics::CustomEvent(const std::string& eventName,
                                                          const std::string& parameterName,
                                                          const std::string& value) {
    log::info("////{} {} {}", eventName, parameterName, value);
    // LevelStart(7) sends Level_Progression with the single pair Start = 7; the number travels as
    // text.
    std::map<std::string, std::string> params{{parameterName, value}};
    eventsSdk().logEvent(eventName, params);
    return params;
}

}  // namespace rf
