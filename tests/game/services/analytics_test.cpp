// Analytics milestones: what a report of the game sends to the analytics service.
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "game/services/RemoteAnalyticsManager.h"
#include "game/services/Services.h"
#include "tests/game/services/https_fixture.h"
#include "tests/support/TempStorage.h"

namespace {

using game::RemoteAnalyticsManager;

// Follows a game report from RemoteAnalyticsManager into the records it produces, and from there
// into a file, the automation feed and HTTPS posts. This helper turns the records into
// "kind:value" text. TakeRecent() hands over what has gathered since it was last called, so a test
// calls this after each report to keep one case out of the next. The start-up tests first write a
// configuration, or leave it out, then call InitServices() to set the sinks, and report after
// that.
std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (auto& r : engine::Analytics::Instance().TakeRecent()) out.push_back(r.kind + ":" + r.value);
    return out;
}

TEST(Analytics, AgeBandsAndBirthYear) {
    // The birth year is the clock's year minus the age, without regard to the day: 2026 - 6 gives
    // 2020.
    engine::Clock::Set(*engine::DateTime::ParseIso8601("2026-03-01T08:00:00Z"));
    struct Case {
        int age;
        std::vector<std::string> sent;
    };
    // The cases sit on the edges of the bands: 6 is still "young", 7 and 29 have events of their
    // own, and 30 is "old". An age of -1 means undisclosed and sends no birth year.
    for (const Case& c :
         {Case{-1, {"event:player_age_secret"}}, Case{6, {"event:player_age_young", "birth_year:2020"}},
          Case{7, {"event:player_age_7", "birth_year:2019"}}, Case{29, {"event:player_age_29", "birth_year:1997"}},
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
    // Fields 1, 6 and 76 have an event of their own, sent before the general one. Fields 5 and 80
    // send the general event alone. The vectors are compared in order, so the sequence counts too.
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
    // Turns an avatar id into the two flags of the report: ids 1 to 4 are female, 5 to 8 male. Id
    // 0 sets neither flag, and then nothing is sent. The checked ids 4 and 5 lie on either side of
    // the boundary.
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
    // Field 6 has an event of its own, so outside the editor this call would send two records.
    m.SplneniePolicka(6);
    m.SplnenieProjektu(1);
    m.UpgradnutieSkladu();
    EXPECT_TRUE(Sent().empty());
}

// A sink that fails never stops the report or the next sink.
class ThrowingSink : public engine::AnalyticsSink {
public:
    // Send() returns nothing, so a sink can report a failure by throwing. The caller has to catch
    // that for each sink separately if the following ones are to get the record.
    void Send(const engine::AnalyticsRecord&) override { throw std::runtime_error("service down"); }
};

TEST(Analytics, FileSinkWritesOneLinePerReportAndFailuresAreSwallowed) {
    // The process id keeps test runs at the same time apart. The file is removed first, because a
    // leftover under a reused id would put old lines ahead of the new ones.
    auto path = std::filesystem::temp_directory_path() / ("binfall-analytics-" + std::to_string(getpid()) + ".jsonl");
    std::filesystem::remove(path);
    auto& a = engine::Analytics::Instance();
    // Supplies the text that ends up in the "utc" field of the record.
    a.SetClock([] { return std::string("2026-12-22T10:00:00Z"); });
    // Added before the file sink on purpose: the file gets its lines only if delivery goes on
    // after the exception.
    a.AddSink(std::make_unique<ThrowingSink>());
    a.AddSink(std::make_unique<engine::JsonLinesAnalyticsSink>(path.string()));
    RemoteAnalyticsManager::Instance().SplnenieProjektu(3);
    // The sink is still in place while the file is read, so its lines must be written out with
    // each report and not when the sink is destroyed.
    std::ifstream in(path);
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(nlohmann::json::parse(l1),
              (nlohmann::json{{"kind", "event"}, {"value", "project_3_completed"}, {"utc", "2026-12-22T10:00:00Z"}}));
    EXPECT_EQ(nlohmann::json::parse(l2).at("value"), "project_completed_no_params");
    std::filesystem::remove(path);
}

// The sinks as start-up sets them from the services configuration in the asset folder.
class AnalyticsStartup : public testsupport::TempStorage {
protected:
    void SetUp() override {
        TempStorage::SetUp();
        // Points at a folder without a services configuration. Tests that need one call
        // Configure() before InitServices().
        engine::Paths::SetAssetPath(root + "/assets");
        engine::Paths::EnsureDirectory(dataDir);
        engine::Clock::Set(*engine::DateTime::ParseIso8601("2026-12-22T10:00:00Z"));
    }
    void TearDown() override {
        // The sinks go before the temporary folder does, as the file sink writes into it.
        engine::Analytics::Instance().ClearSinks();
        TempStorage::TearDown();
    }
    // The analytics part is passed through as given, so a test can leave keys out to get their
    // defaults. The connectivity part is the same for each test except for the certificate file.
    void Configure(const nlohmann::json& analytics, const std::string& caFile) {
        WriteFile(root + "/assets/config/services.json",
                  nlohmann::json{{"connectivity",
                                  {{"url", "https://127.0.0.1/w/games/internetverifier.php"},
                                   {"productCode", "TST"},
                                   {"answerToken", "token"},
                                   {"caFile", caFile}}},
                                 {"analytics", analytics}}
                      .dump());
    }
    std::string FileLog() const { return dataDir + "/analytics.jsonl"; }
};

TEST_F(AnalyticsStartup, WithoutAConfigurationReportsGoToTheDataFolderOnlyAndToTheAutomationFeed) {
    game::InitServices();
    EXPECT_TRUE(engine::Log::Contains("services configuration not found"));
    // The result is dropped on purpose. It empties the list, so the automation feed below holds
    // just the one report that follows.
    Sent();
    RemoteAnalyticsManager::Instance().UpgradnutieSkladu();
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    const nlohmann::json line{{"kind", "event"}, {"value", "warehouse_upgraded"}, {"utc", "2026-12-22T10:00:00Z"}};
    // Parsing the whole file as one JSON value also proves that it holds one line, since a second
    // object would be a parse error.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(FileLog())), line);

    engine::Automation automation;
    auto answer = automation.Handle({{"cmd", "analytics"}});
    EXPECT_EQ(answer.at("analytics").dump(), nlohmann::json::array({line}).dump());
    EXPECT_TRUE(automation.Handle({{"cmd", "analytics"}}).at("analytics").empty()) << "only what is new";
}

TEST_F(AnalyticsStartup, AConfiguredHttpsEndpointReceivesEveryReportAndPlainHttpIsRefused) {
    servicestest::HttpsServer server(root + "/server");
    ASSERT_TRUE(server.Ok()) << servicestest::Slurp(root + "/server/openssl.out");
    // The server's CA file goes into the configuration so that its certificate can be verified.
    // Setting "file" to false turns the local log off, which the check for a missing file confirms
    // below.
    Configure({{"file", false}, {"endpoint", server.Url("/collect")}}, server.CaFile());
    game::InitServices();
    RemoteAnalyticsManager::Instance().ZadaniePohlaviaHraca(true, false);
    // Reports are queued as transfers and not sent within the call, so they must be finished
    // before the server's requests are read.
    ASSERT_TRUE(servicestest::FinishTransfers());
    // The two transfers run side by side, so the server may take them in either order.
    std::multiset<std::string> received;
    for (const auto& r : server.Requests()) received.insert(r);
    // nlohmann::json keeps its keys sorted, so the body text always reads kind, utc, value,
    // whatever the order here. That allows whole request strings to be compared.
    auto post = [](const std::string& kind, const std::string& value) {
        return "/collect " + nlohmann::json{{"kind", kind}, {"value", value}, {"utc", "2026-12-22T10:00:00Z"}}.dump();
    };
    EXPECT_EQ(received, (std::multiset<std::string>{post("event", "female_gender"), post("gender", "female")}));
    EXPECT_FALSE(std::filesystem::exists(FileLog()));

    // The player's age and gender never travel unencrypted.
    Configure({{"endpoint", "http://127.0.0.1:" + std::to_string(server.Port()) + "/collect"}}, server.CaFile());
    // Sets the sinks a second time. "file" is left out of this configuration and the local log is
    // on by default, so the report still lands there.
    game::InitServices();
    EXPECT_TRUE(engine::Log::Contains("is not an https address; reports are not sent to it"));
    RemoteAnalyticsManager::Instance().ZadanieVekuHraca(12);
    // An empty queue shows that no transfer goes to the http address, and that the https endpoint
    // from the first configuration is no longer in use.
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    EXPECT_NE(ReadFile(FileLog()).find("player_age_12"), std::string::npos);
}

}  // namespace
