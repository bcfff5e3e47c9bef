#include <fmt/format.h>

#include "platform/core/capped_file.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/analytics_sdks.h"

namespace rf {

namespace {

// Appends one line per call to "analytics.log" in the data folder; keys are never written. An
// event a minute for years of play must not fill the phone, so the file is a capped one.
void record(const std::string& line) {
    static CappedFile file;
    const std::string path = dataFolder() + "/analytics.log";
    if (file.path() != path || !file.isOpen()) file.open(path);
    file.append(fmt::format("{:g} {}\n", Time::time(), line));
}

class LocalAttributionSdk : public AttributionSdk {
public:
    void initialize(const std::string& developerKey, const std::string& appId,
                    AttributionListener* listener) override {
        // Not owned: the listener must stay alive for as long as start() may be called.
        listener_ = listener;
        record(fmt::format("attribution init key={} app_id='{}'",
                           developerKey.empty() ? "missing" : "set", appId));
    }
    void start() override {
        record("attribution start");
        // A local build has no install source to report.
        if (listener_) listener_->onConversionDataFail("no attribution service in this build");
    }
    void log(const std::string& method, const std::string& text) override {
        record("attribution " + method + " " + text);
    }

private:
    AttributionListener* listener_ = nullptr;
};

class LocalEventsSdk : public EventsSdk {
public:
    void start(const EventsSdkConfig& config, const std::string& apiKey) override {
        record(fmt::format("events start key={} crash_reporting={} logging={}",
                           apiKey.empty() ? "missing" : "set", config.crashReporting,
                           config.logging));
    }
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& params) override {
        std::string line = "event " + name;
        // The map iterates in key order, so parameters b=2 and a=1 are written as " a=1 b=2"
        // whatever order they were added in.
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        record(line);
    }
};

std::unique_ptr<AttributionSdk>& attribution() {
    static std::unique_ptr<AttributionSdk> a = localAttributionSdk();
    return a;
}
std::unique_ptr<EventsSdk>& events() {
    static std::unique_ptr<EventsSdk> e = localEventsSdk();
    return e;
}

}  // namespace

std::unique_ptr<AttributionSdk> localAttributionSdk() {
    return std::make_unique<LocalAttributionSdk>();
}
std::unique_ptr<EventsSdk> localEventsSdk() {
    return std::make_unique<LocalEventsSdk>();
}

AttributionSdk& attributionSdk() {
    return *attribution();
}
EventsSdk& eventsSdk() {
    return *events();
}

// Both pointers must be non-null, as the accessors dereference them unchecked. The previous
// objects are destroyed here, so references obtained earlier must not be used afterwards.
void setAnalyticsSdks(std::unique_ptr<AttributionSdk> a, std::unique_ptr<EventsSdk> e) {
    attribution() = std::move(a);
    events() = std::move(e);
}

}  // namespace rf
