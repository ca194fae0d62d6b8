// The list of singletons, destroyed in reverse order of creation (between tests, and at exit).
#include "engine/core/Singleton.h"

#include <cstdlib>

namespace engine {

std::vector<void (*)()>& Singletons::List() {
    static auto* list = new std::vector<void (*)()>();
    return *list;
}

void Singletons::Created(void (*destroy)()) {
    static bool atExit = false;
    if (!atExit) {
        atExit = true;
        // As function-local statics would be: gone at exit, so that stores close their files.
        std::atexit([] { Singletons::DestroyAll(); });
    }
    List().push_back(destroy);
}

void Singletons::DestroyAll() {
    auto& list = List();
    // One at a time from the back: a destructor may reach (and so create) another singleton.
    while (!list.empty()) {
        auto destroy = list.back();
        list.pop_back();
        destroy();
    }
}

}  // namespace engine
