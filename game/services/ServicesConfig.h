// Addresses and tokens of the outside services, read from assets/config/services.json, never built into code.
#pragma once

#include <string>

namespace game {

struct ServicesConfig {
    // Connectivity check.
    std::string checkUrl;
    std::string productCode;
    std::string answerToken;
    std::string caFile;  // certificate authority file to trust (relative: inside the assets); empty: the system's
    // Analytics.
    bool analyticsFile = true;      // one JSON line per report in the data folder
    std::string analyticsEndpoint;  // HTTP sink; empty: off

    static ServicesConfig& Instance();
    // Reads the file; a missing or malformed file leaves the defaults (no check endpoint, analytics to the file
    // only) and logs why.
    bool Load(const std::string& path);
};

}  // namespace game
