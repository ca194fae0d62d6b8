// The connectivity check against a real HTTPS server on 127.0.0.1: what the status becomes, what the bus announces,
// what the endpoint receives, and when the next check goes out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "game/core/EventManager.h"
#include "game/services/NetworkManager.h"
#include "game/services/NetworkManagerGO.h"
#include "game/services/Services.h"
#include "game/services/ServicesConfig.h"
#include "tests/game/services/https_fixture.h"
#include "tests/support/TempStorage.h"

namespace game {
// Readable statuses in failure messages (found by argument lookup).
inline void PrintTo(NetworkStatusCode s, std::ostream* os) {
    *os << (s == NetworkStatusCode::CONNECTED       ? "CONNECTED"
            : s == NetworkStatusCode::NOT_CONNECTED ? "NOT_CONNECTED"
                                                    : "UNKNOWN");
}
}  // namespace game

namespace {

using game::NetworkManager;
using game::NetworkManagerGO;
using game::NetworkStatusCode;
using servicestest::FinishTransfers;
using servicestest::StepSeconds;

// The path goes into the address the checker posts to, is expected at the head of each logged
// request, and must also end the shipped address in the last test.
const std::string kPath = "/w/games/internetverifier.php";
const std::string kToken = "test-answer-token";

// The game as it starts: the services configuration read from the asset folder by InitServices, and the checker
// on its own object in "main". The configuration points at the local server and trusts the test's authority.
class NetworkCheckTest : public testsupport::TempStorage {
protected:
    // The order matters: the server picks its port while starting, so the configuration holding
    // its address can only be written afterwards, and InitServices has to come after both the file
    // and the asset path are in place.
    void SetUp() override {
        TempStorage::SetUp();
        server = std::make_unique<servicestest::HttpsServer>(root + "/server");
        ASSERT_TRUE(server->Ok()) << servicestest::Slurp(root + "/server/openssl.out");
        server->Answer(200, kToken);
        engine::Paths::SetAssetPath(root + "/assets");
        WriteFile(root + "/assets/config/services.json",
                  nlohmann::json{
                      {"connectivity",
                       {{"url", server->Url(kPath)},
                        {"productCode", "TST"},
                        {"answerToken", kToken},
                        {"caFile", server->CaFile()}}},
                  }
                      .dump());
        game::InitServices();

        // The manager outlives a single test, so the status is reset here. Writing the field
        // directly, before the handler is added, keeps the reset out of the announced list.
        NetworkManager::Instance().networkStatus = NetworkStatusCode::NOT_CONNECTED;
        // The handler captures this fixture, so the returned key is kept and TearDown takes the
        // handler off the shared bus before the fixture is gone.
        announcementKey = game::EventManager::Instance().OnNetworkChange +=
            [this](NetworkStatusCode s) { announced.push_back(s); };
        holderObject = &engine::World::Instance().CreateScene("main").CreateRoot("NetworkManager");
        checker = &holderObject->AddComponent<NetworkManagerGO>();
    }
    void TearDown() override {
        game::EventManager::Instance().OnNetworkChange -= announcementKey;
        // Destroying the server ends its child process and waits for it, before the base class
        // tears down the folder that holds its certificates, answer and log.
        server.reset();
        TempStorage::TearDown();
    }

    NetworkStatusCode Status() const { return NetworkManager::Instance().NetworkStatus(); }

    // Starts the cycle the way scene content would, and lets the first check finish.
    void StartCycle() {
        // The request has to be out by the time StartRoutine returns: FinishTransfers succeeds at
        // once when nothing is pending, so a check that began a frame later would be missed.
        checker->StartRoutine(checker->NetworkCheck());
        ASSERT_TRUE(FinishTransfers());
    }
    // Moves game time to the next check (60 s after the last one ended) and lets it finish.
    void NextCheck() {
        // Steps up to just short of the interval, then just past it: 59.9 s is 239 frames of 0.25
        // s and one of 0.15 s, and the further 0.2 s brings the total to 60.1 s. Neither call
        // pauses for the socket, so the new request is still pending when it is counted.
        StepSeconds(59.9);
        ASSERT_EQ(engine::HttpClient::Instance().Pending(), 0u) << "a check went out before 60 s had passed";
        StepSeconds(0.2);
        ASSERT_EQ(engine::HttpClient::Instance().Pending(), 1u) << "no check went out 60 s after the last";
        ASSERT_TRUE(FinishTransfers());
    }

    std::unique_ptr<servicestest::HttpsServer> server;
    // Both pointers only refer to objects that belong to the scene; the fixture does not delete
    // them.
    engine::GameObject* holderObject = nullptr;
    NetworkManagerGO* checker = nullptr;
    std::vector<NetworkStatusCode> announced;
    game::HandlerKey announcementKey;
};

TEST_F(NetworkCheckTest, OnlyTheExactTokenCountsAndTheCycleRepeatsEverySixtySeconds) {
    // A line break after the token is another answer: it does not make the game online.
    server->Answer(200, kToken + "\n");
    // The status starts as not connected and a 200 with another body leaves it there, so nothing
    // is announced.
    StartCycle();
    EXPECT_EQ(Status(), NetworkStatusCode::NOT_CONNECTED);
    EXPECT_TRUE(announced.empty());
    // The endpoint got the form with the product code from the configuration.
    EXPECT_EQ(server->Requests(), std::vector<std::string>{kPath + " game=TST"});

    server->Answer(200, kToken);
    NextCheck();
    EXPECT_EQ(Status(), NetworkStatusCode::CONNECTED);
    // A second good answer in a row confirms the status without changing it, hence one
    // announcement for two successes, while the log counts three requests: the first check and two
    // more.
    NextCheck();
    EXPECT_EQ(announced, std::vector<NetworkStatusCode>{NetworkStatusCode::CONNECTED}) << "announced once";
    EXPECT_EQ(server->Requests().size(), 3u);
}

// One row of the table: what the server is told to answer, which peer the check really meets, and
// the status expected when the game was online before.
struct Answer {
    std::string name;
    int status = 200;
    std::string body;
    enum class Peer { Server, RefusedPort, UntrustedCertificate } peer = Peer::Server;
    NetworkStatusCode expected;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

// Joins the running server and checker of the fixture with one table row per test.
class NetworkAnswerTest : public NetworkCheckTest, public ::testing::WithParamInterface<Answer> {};

// From online, one answer; then the endpoint answers the token again and the cycle, still going, brings it back.
TEST_P(NetworkAnswerTest, StatusAfterAnswerAndCycleGoesOn) {
    const Answer& a = GetParam();
    StartCycle();
    ASSERT_EQ(Status(), NetworkStatusCode::CONNECTED);
    // Drops the announcement made on going online, so that the list holds only what the answer
    // under test causes.
    announced.clear();

    const std::string url = checker->url;
    server->Answer(a.status, a.body);
    // The address and the authority are changed between checks, while the cycle is waiting, and
    // the next check picks them up.
    if (a.peer == Answer::Peer::RefusedPort)
        checker->url = "https://127.0.0.1:" + std::to_string(servicestest::ClosedPort()) + kPath;
    if (a.peer == Answer::Peer::UntrustedCertificate) engine::HttpClient::Instance().SetCaFile(server->OtherCaFile());
    NextCheck();
    EXPECT_EQ(Status(), a.expected);
    // Staying online is not a change, so the bus must be silent; going offline is announced
    // exactly once.
    if (a.expected == NetworkStatusCode::CONNECTED)
        EXPECT_TRUE(announced.empty());
    else
        EXPECT_EQ(announced, std::vector<NetworkStatusCode>{a.expected});

    // Answer, address and authority are all put back, whichever of them the row changed. The check
    // 60 s later can then only succeed if the failed one left the cycle running.
    server->Answer(200, kToken);
    checker->url = url;
    engine::HttpClient::Instance().SetCaFile(server->CaFile());
    NextCheck();
    EXPECT_EQ(Status(), NetworkStatusCode::CONNECTED);
}

// A status of 500 or 404 takes the game offline even if the body is the token, but a 200 with the
// wrong text keeps it online. The refused and untrusted rows have the server ready with a good
// answer, so only the connection can make them fail. The row names become test names and must stay
// unique, letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkAnswerTest,
    ::testing::Values(
        Answer{"Http500WithTheToken", 500, kToken, Answer::Peer::Server, NetworkStatusCode::NOT_CONNECTED},
        Answer{"Http404", 404, "", Answer::Peer::Server, NetworkStatusCode::NOT_CONNECTED},
        Answer{"TokenWithLineBreak", 200, kToken + "\n", Answer::Peer::Server, NetworkStatusCode::CONNECTED},
        Answer{"OtherText", 200, "down for maintenance", Answer::Peer::Server, NetworkStatusCode::CONNECTED},
        Answer{"RefusedConnection", 200, kToken, Answer::Peer::RefusedPort, NetworkStatusCode::NOT_CONNECTED},
        Answer{"UntrustedCertificate", 200, kToken, Answer::Peer::UntrustedCertificate,
               NetworkStatusCode::NOT_CONNECTED}),
    [](const ::testing::TestParamInfo<Answer>& info) { return info.param.name; });

TEST_F(NetworkCheckTest, HidingTheCheckerStopsTheCycleAndShowingItDoesNotRestartIt) {
    StartCycle();
    ASSERT_EQ(Status(), NetworkStatusCode::CONNECTED);
    // Stops halfway through the 60 s wait, so the checker is hidden while its routine sleeps and
    // no request is open.
    StepSeconds(30);
    holderObject->SetActive(false);
    EXPECT_TRUE(checker->routines.empty());
    // Two minutes hidden and two shown would hold four checks if the cycle had survived; the log
    // still shows the single request from the start.
    StepSeconds(120);
    holderObject->SetActive(true);
    StepSeconds(120);
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(Status(), NetworkStatusCode::CONNECTED);

    // Started again, it checks again.
    server->Answer(500, "");
    StartCycle();
    EXPECT_EQ(server->Requests().size(), 2u);
    EXPECT_EQ(Status(), NetworkStatusCode::NOT_CONNECTED);
}

TEST_F(NetworkCheckTest, HidingDuringARequestAbandonsItAndKeepsTheStatus) {
    StartCycle();
    ASSERT_EQ(Status(), NetworkStatusCode::CONNECTED);
    server->Answer(500, "");
    // Passes the 60 s mark without waiting on the socket, which leaves the second request in
    // flight when the checker is hidden.
    StepSeconds(60.1);
    ASSERT_EQ(engine::HttpClient::Instance().Pending(), 1u);
    holderObject->SetActive(false);
    // Hiding drops the transfer at once, with no frame in between. The 500 prepared above
    // therefore never reaches the status, and the only announcement remains the first one.
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    StepSeconds(120);
    EXPECT_EQ(Status(), NetworkStatusCode::CONNECTED);
    EXPECT_EQ(announced, std::vector<NetworkStatusCode>{NetworkStatusCode::CONNECTED});
}

// An endpoint that is not https cannot be trusted with the answer: the check fails and the cycle ends.
TEST_F(NetworkCheckTest, APlainHttpEndpointFailsTheCheckAndEndsTheCycle) {
    StartCycle();
    ASSERT_EQ(Status(), NetworkStatusCode::CONNECTED);
    checker->url = "http://127.0.0.1:" + std::to_string(server->Port()) + kPath;
    // No wait for transfers is needed: the address is refused before anything is sent, so the
    // status has already changed when the frames are done.
    StepSeconds(60.1);
    EXPECT_EQ(Status(), NetworkStatusCode::NOT_CONNECTED);
    EXPECT_TRUE(engine::Log::Contains("connectivity check stopped: the check endpoint is not an https address"));
    // A good address again does not revive the cycle. Three more intervals pass with nothing
    // pending, and the log keeps its one request.
    checker->url = server->Url(kPath);
    StepSeconds(180);
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    EXPECT_EQ(server->Requests().size(), 1u);
}

// The overload with an argument writes the status. Of the five writes here only the first
// CONNECTED changes anything: UNKNOWN is dropped and an equal value is not announced again.
TEST_F(NetworkCheckTest, StatusWritesIgnoreUnknownAndRepeats) {
    auto& m = NetworkManager::Instance();
    EXPECT_EQ(m.NetworkStatus(), NetworkStatusCode::NOT_CONNECTED);
    m.NetworkStatus(NetworkStatusCode::UNKNOWN);
    m.NetworkStatus(NetworkStatusCode::NOT_CONNECTED);
    EXPECT_TRUE(announced.empty());
    m.NetworkStatus(NetworkStatusCode::CONNECTED);
    m.NetworkStatus(NetworkStatusCode::CONNECTED);
    m.NetworkStatus(NetworkStatusCode::UNKNOWN);
    EXPECT_EQ(m.NetworkStatus(), NetworkStatusCode::CONNECTED);
    EXPECT_EQ(announced, std::vector<NetworkStatusCode>{NetworkStatusCode::CONNECTED});
}

TEST(NetworkCheckConfig, ShippedConfigurationNamesTheEndpointProductAndToken) {
    auto& cfg = game::ServicesConfig::Instance();
    ASSERT_TRUE(cfg.Load(std::string(BINFALL_SOURCE_DIR) + "/assets/config/services.json"));
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(cfg.checkUrl.rfind("https://", 0), 0u) << cfg.checkUrl;
    // The length is compared first because the subtraction is unsigned and would wrap round for an
    // address shorter than the path.
    EXPECT_TRUE(cfg.checkUrl.size() > kPath.size() &&
                cfg.checkUrl.compare(cfg.checkUrl.size() - kPath.size(), kPath.size(), kPath) == 0)
        << cfg.checkUrl;
    EXPECT_EQ(cfg.productCode, "BNF");
    // The answer must match the token exactly, so a stray space or line break in the file would
    // matter; it would show here as a length of 18.
    EXPECT_EQ(cfg.answerToken.size(), 17u);
}

}  // namespace
