// Analytics sinks.
#include "engine/platform/Analytics.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Http.h"

namespace engine {

// Turns each reported event or user property into a record, stamps it with the installed clock,
// keeps it in memory and hands it to the sinks in the order they were added. The three public
// reporting methods all go through Report, which fills two lists: one that keeps growing and one
// that TakeRecent empties.
nlohmann::json AnalyticsRecord::ToJson() const {
    return nlohmann::json{{"kind", kind}, {"value", value}, {"utc", utc}};
}

void JsonLinesAnalyticsSink::Send(const AnalyticsRecord& record) {
    FILE* f = std::fopen(path_.c_str(), "a");
    if (!f) {
        Log::Debug("analytics: cannot append to " + path_);
        return;
    }
    std::string line = record.ToJson().dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

void HttpAnalyticsSink::Send(const AnalyticsRecord& record) {
    HttpClient::Instance().PostBody(url_, record.ToJson().dump(), "application/json");
}

Analytics& Analytics::Instance() { return Singleton<Analytics>::Get(); }

void Analytics::AddSink(std::unique_ptr<AnalyticsSink> sink) { sinks_.push_back(std::move(sink)); }
void Analytics::ClearSinks() { sinks_.clear(); }

void Analytics::CustomEvent(const std::string& name) { Report("event", name); }

void Analytics::SetUserGender(AnalyticsGender gender) {
    Report("gender", gender == AnalyticsGender::Female ? "female" : "male");
}

void Analytics::SetUserBirthYear(int year) { Report("birth_year", std::to_string(year)); }

void Analytics::Report(const std::string& kind, const std::string& value) {
    AnalyticsRecord r{kind, value, ""};
    try {
        // With no clock set, or one that throws, utc stays empty and the report still goes out.
        if (utcNow_) r.utc = utcNow_();
    } catch (...) {
    }
    recorded_.push_back(r);
    recent_.push_back(r);
    // Each sink has its own try block, so one that throws does not keep the later ones from
    // getting the record.
    for (auto& s : sinks_) {
        try {
            s->Send(r);
        } catch (const std::exception& e) {
            Log::Debug(std::string("analytics sink failed: ") + e.what());
        } catch (...) {
            Log::Debug("analytics sink failed");
        }
    }
}

std::vector<AnalyticsRecord> Analytics::TakeRecent() {
    std::vector<AnalyticsRecord> out;
    out.swap(recent_);
    return out;
}

}  // namespace engine
