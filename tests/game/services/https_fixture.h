// A real HTTPS server on 127.0.0.1 for the services' tests: a certificate authority and a server certificate made
// for the test, the server script started as a child process, its answer changeable between requests, and the
// requests it received. Frames are run with World::Step; only waiting on the real socket takes short real pauses.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Http.h"

extern char** environ;

namespace servicestest {

// Real time allowed for anything that waits on the socket; a healthy local exchange takes milliseconds.
constexpr auto kSocketBudget = std::chrono::seconds(15);

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Spit(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Runs frames until the predicate holds, pausing a millisecond of real time between frames for the socket.
// Each frame moves game time by dt, so waiting here barely moves the game's clock. False when the budget ran out.
inline bool StepUntil(const std::function<bool()>& done, float dt = 0.001f) {
    auto until = std::chrono::steady_clock::now() + kSocketBudget;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::World::Instance().Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Every transfer of the HTTP client has ended.
inline bool FinishTransfers() {
    return StepUntil([] { return engine::HttpClient::Instance().Pending() == 0; });
}

// Advances game time in frames of a quarter second (the longest frame the world takes).
inline void StepSeconds(double seconds) {
    const float frame = 0.25f;
    int frames = static_cast<int>(seconds / frame);
    for (int i = 0; i < frames; ++i) engine::World::Instance().Step(frame);
    float rest = static_cast<float>(seconds - frames * frame);
    if (rest > 1e-6f) engine::World::Instance().Step(rest);
}

// A local port with nothing listening on it: connecting is refused.
inline int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

class HttpsServer {
public:
    // Makes the certificates in `folder` and starts the server; Ok() tells whether it is listening.
    explicit HttpsServer(const std::string& folder) : dir_(folder) { ok_ = MakeCertificates() && Start(); }
    ~HttpsServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool Ok() const { return ok_; }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    // The authority that signed the server's certificate, and one that did not.
    std::string CaFile() const { return dir_ + "/ca.pem"; }
    std::string OtherCaFile() const { return dir_ + "/other-ca.pem"; }

    // What the next requests are answered with.
    void Answer(int status, const std::string& body) {
        Spit(body_ + ".status", std::to_string(status));
        Spit(body_, body);
    }
    // "path body" of every request received, oldest first.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        std::istringstream in(Slurp(log_));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    bool Run(const std::string& command) {
        return std::system((command + " >" + dir_ + "/openssl.out 2>&1").c_str()) == 0;
    }
    bool MakeCertificates() {
        std::filesystem::create_directories(dir_);
        Spit(dir_ + "/server.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        return Run("openssl req -x509" + key + " -keyout " + dir_ + "/ca.key -out " + dir_ +
                   "/ca.pem -days 2 -subj /CN=binfall-test-ca") &&
               Run("openssl req -x509" + key + " -keyout " + dir_ + "/other-ca.key -out " + dir_ +
                   "/other-ca.pem -days 2 -subj /CN=binfall-other-ca") &&
               Run("openssl req" + key + " -keyout " + dir_ + "/server.key -out " + dir_ +
                   "/server.csr -subj /CN=127.0.0.1") &&
               Run("openssl x509 -req -in " + dir_ + "/server.csr -CA " + dir_ + "/ca.pem -CAkey " + dir_ +
                   "/ca.key -CAcreateserial -days 2 -extfile " + dir_ + "/server.ext -out " + dir_ + "/server.pem");
    }
    bool Start() {
        body_ = dir_ + "/body";
        log_ = dir_ + "/requests.log";
        const std::string portFile = dir_ + "/port";
        Spit(body_, "");
        Spit(log_, "");
        std::string script = std::string(BINFALL_SOURCE_DIR) + "/tests/game/services/https_server.py";
        std::vector<std::string> args{"python3", script, dir_ + "/server.pem", dir_ + "/server.key", "200", body_,
                                      portFile,  log_};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return false;
        }
        auto until = std::chrono::steady_clock::now() + kSocketBudget;
        while (!std::filesystem::exists(portFile)) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        port_ = std::atoi(Slurp(portFile).c_str());
        return port_ > 0;
    }

    std::string dir_, body_, log_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool ok_ = false;
};

}  // namespace servicestest
