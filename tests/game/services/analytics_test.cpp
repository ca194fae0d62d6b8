// Analytics milestones: what a report of the game sends to the analytics service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "game/services/RemoteAnalyticsManager.h"

namespace {

using game::RemoteAnalyticsManager;

std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (auto& r : engine::Analytics::Instance().TakeRecent()) out.push_back(r.kind + ":" + r.value);
    return out;
}

TEST(Analytics, AgeBandsAndBirthYear) {
    engine::Clock::Set(*engine::DateTime::ParseIso8601("2026-03-01T08:00:00Z"));
    struct Case {
        int age;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{-1, {"event:player_age_secret"}},
                          Case{6, {"event:player_age_young", "birth_year:2020"}},
                          Case{7, {"event:player_age_7", "birth_year:2019"}},
                          Case{29, {"event:player_age_29", "birth_year:1997"}},
                          Case{30, {"event:player_age_old", "birth_year:1996"}}}) {
        RemoteAnalyticsManager::Instance().ZadanieVekuHraca(c.age);
        EXPECT_EQ(Sent(), c.sent) << "age " << c.age;
    }
}

TEST(Analytics, FieldMilestonesProjectsAndUpgrades) {
    auto& m = RemoteAnalyticsManager::Instance();
    struct Case {
        int field;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{1, {"event:field_1_completed", "event:field_completed_no_params"}},
                          Case{5, {"event:field_completed_no_params"}},
                          Case{6, {"event:field_6_completed", "event:field_completed_no_params"}},
                          Case{76, {"event:field_76_completed", "event:field_completed_no_params"}},
                          Case{80, {"event:field_completed_no_params"}}}) {
        m.SplneniePolicka(c.field);
        EXPECT_EQ(Sent(), c.sent) << "field " << c.field;
    }
    m.SplnenieProjektu(12);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"event:project_12_completed", "event:project_completed_no_params"}));
    m.UpgradnutieSkladu();
    EXPECT_EQ(Sent(), std::vector<std::string>{"event:warehouse_upgraded"});
}

TEST(Analytics, GenderByAvatarGroup) {
    auto& m = RemoteAnalyticsManager::Instance();
    auto report = [&](int avatarId) {
        m.ZadaniePohlaviaHraca(avatarId >= 1 && avatarId <= 4, avatarId >= 5 && avatarId <= 8);
        return Sent();
    };
    EXPECT_EQ(report(4), (std::vector<std::string>{"event:female_gender", "gender:female"}));
    EXPECT_EQ(report(5), (std::vector<std::string>{"event:male_gender", "gender:male"}));
    EXPECT_TRUE(report(0).empty());
}

TEST(Analytics, InEditorSendsNothing) {
    auto& m = RemoteAnalyticsManager::Instance();
    m.isInEditor = true;
    m.ZadanieVekuHraca(10);
    m.ZadaniePohlaviaHraca(true, false);
    m.SplneniePolicka(6);
    m.SplnenieProjektu(1);
    m.UpgradnutieSkladu();
    EXPECT_TRUE(Sent().empty());
}

// A sink that fails never stops the report or the next sink.
class ThrowingSink : public engine::AnalyticsSink {
public:
    void Send(const engine::AnalyticsRecord&) override { throw std::runtime_error("service down"); }
};

TEST(Analytics, FileSinkWritesOneLinePerReportAndFailuresAreSwallowed) {
    auto path = std::filesystem::temp_directory_path() / ("binfall-analytics-" + std::to_string(getpid()) + ".jsonl");
    std::filesystem::remove(path);
    auto& a = engine::Analytics::Instance();
    a.SetClock([] { return std::string("2026-12-22T10:00:00Z"); });
    a.AddSink(std::make_unique<ThrowingSink>());
    a.AddSink(std::make_unique<engine::JsonLinesAnalyticsSink>(path.string()));
    RemoteAnalyticsManager::Instance().SplnenieProjektu(3);
    std::ifstream in(path);
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(nlohmann::json::parse(l1), (nlohmann::json{{"kind", "event"}, {"value", "project_3_completed"},
                                                         {"utc", "2026-12-22T10:00:00Z"}}));
    EXPECT_EQ(nlohmann::json::parse(l2).at("value"), "project_completed_no_params");
    std::filesystem::remove(path);
}

}  // namespace
