#pragma once
// The two outside services the game reports to: install attribution and custom events. The game
// talks to these interfaces only; which service stands behind them is the build's choice. The
// build shipped here records to a local file in the data folder and sends nothing anywhere.
#include <map>
#include <memory>
#include <string>

namespace rf {

// Receives the attribution service's answers.
class AttributionListener {
public:
    virtual ~AttributionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void initialize(const std::string& developerKey, const std::string& appId,
                            AttributionListener* listener) = 0;
    virtual void start() = 0;
    virtual void log(const std::string& method, const std::string& text) = 0;
};

struct EventsSdkConfig {
    bool crashReporting = false;
    bool logging = false;
    enum class LogLevel { Error, Warning, Info, Verbose } logLevel = LogLevel::Error;
};

class EventsSdk {
public:
    virtual ~EventsSdk() = default;
    virtual void start(const EventsSdkConfig& config, const std::string& apiKey) = 0;
    virtual void logEvent(const std::string& name,
                          const std::map<std::string, std::string>& params) = 0;
};

// The services of this build; tests swap in their own.
AttributionSdk& attributionSdk();
EventsSdk& eventsSdk();
void setAnalyticsSdks(std::unique_ptr<AttributionSdk> attribution,
                      std::unique_ptr<EventsSdk> events);
// The services a build without a network has (the default ones): each call is a line in
// "analytics.log" in the data folder.
std::unique_ptr<AttributionSdk> localAttributionSdk();
std::unique_ptr<EventsSdk> localEventsSdk();

}  // namespace rf
