#pragma once
// Starts the attribution and events services with the scene that carries it, logs the
// attribution answers, and raises the level events.
#include <map>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/sdk/analytics_sdks.h"

namespace rf {

// The service keys come from the build's settings, never from the code: the environment
// variables ROCKFACE_ATTRIBUTION_KEY and ROCKFACE_ANALYTICS_KEY. A key of the wrong form is
// dropped with a log line that does not show it.
struct AnalyticsKeys {
    std::string attribution;  // 22 letters and digits
    std::string events;       // 20 upper-case letters and digits
};
AnalyticsKeys readAnalyticsKeys();

class Analytics : public ComponentImpl<Analytics, Behaviour>, public AttributionListener {
public:
    std::string AppID;

    void start() override { Initialize(); }
    void Initialize();

    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    static void LevelStart(int currentLevel);
    static void LevelEnd(int currentLevel);
    static void LevelFail(int currentLevel);
    // Logs "////name parameter value" and returns the event's parameters, which the events
    // service also receives.
    static std::map<std::string, std::string> CustomEvent(const std::string& eventName,
                                                          const std::string& parameterName,
                                                          const std::string& value);
};

}  // namespace rf
