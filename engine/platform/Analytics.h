// The analytics service: named custom events and two user properties, sent to any number of sinks.
// Sending is fire-and-forget: a sink that fails is logged at debug level and the caller never sees it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {

enum class AnalyticsGender { Female, Male };

struct AnalyticsRecord {
    std::string kind;   // "event", "gender" or "birth_year"
    std::string value;  // the event name, "female"/"male", or the year
    std::string utc;    // ISO-8601 time of the report
    nlohmann::json ToJson() const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsRecord& record) = 0;
};

// One JSON line per report, appended to a file.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::string path) : path_(std::move(path)) {}
    void Send(const AnalyticsRecord& record) override;

private:
    std::string path_;
};

// Each report POSTed as JSON to an endpoint; nothing is retried.
class HttpAnalyticsSink : public AnalyticsSink {
public:
    explicit HttpAnalyticsSink(std::string url) : url_(std::move(url)) {}
    void Send(const AnalyticsRecord& record) override;

private:
    std::string url_;
};

class Analytics {
public:
    static Analytics& Instance();

    void CustomEvent(const std::string& name);
    void SetUserGender(AnalyticsGender gender);
    void SetUserBirthYear(int year);

    void AddSink(std::unique_ptr<AnalyticsSink> sink);
    void ClearSinks();
    // Where report times come from (the settable UTC clock); ISO-8601 text.
    void SetClock(std::function<std::string()> utcNow) { utcNow_ = std::move(utcNow); }

    // Every report is also kept in memory: all of them, and those since the last TakeRecent.
    const std::vector<AnalyticsRecord>& Recorded() const { return recorded_; }
    std::vector<AnalyticsRecord> TakeRecent();

private:
    friend class Singleton<Analytics>;
    Analytics() = default;
    void Report(const std::string& kind, const std::string& value);
    std::vector<std::unique_ptr<AnalyticsSink>> sinks_;
    std::vector<AnalyticsRecord> recorded_, recent_;
    std::function<std::string()> utcNow_;
};

}  // namespace engine
