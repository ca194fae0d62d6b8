// Until the window exists, the game runs its engine without one for a given time and reports what it did.
#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace binfall {

int RunApp(int argc, char** argv) {
    double seconds = 1.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--run-for" && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    auto& world = engine::World::Instance();
    world.CreateScene("startup");
    long long frames = 0;
    while (engine::Time::time + 1e-9 < seconds) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    std::printf("binfall: ran %lld frames, %.2f s of game time, without a window\n", frames, engine::Time::time);
    return 0;
}

}  // namespace binfall
