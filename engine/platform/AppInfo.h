// The product's name and version, as the build stamps them.
#pragma once

#include <string>

namespace engine {

struct AppInfo {
    static std::string ProductName();
    static std::string Version();
};

}  // namespace engine
