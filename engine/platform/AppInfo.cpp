// The version comes from the build (BINFALL_VERSION, the project version in CMake).
#include "engine/platform/AppInfo.h"

#ifndef BINFALL_VERSION
#define BINFALL_VERSION "0.0.0"
#endif

namespace engine {

std::string AppInfo::ProductName() { return "Binfall"; }
std::string AppInfo::Version() { return BINFALL_VERSION; }

}  // namespace engine
