// A screen being built from its layout, and removed again when it cannot be finished.
#include "game/core/RozostavanaObrazovka.h"

#include <filesystem>
#include <stdexcept>

#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadLayout.h"

namespace game {

// Loads a layout under the canvas and keeps it on probation: until Hotovo is called the root
// counts as unfinished, so a builder that throws half way unwinds through the destructor, which
// takes the root off the canvas again.
RozostavanaObrazovka::RozostavanaObrazovka(const char* subor, engine::GameObject& platno) {
    if (!std::filesystem::exists(engine::AssetCache::FullPath(subor)))
        throw std::runtime_error(std::string("the screen layout ") + subor + " is missing");
    try {
        koren_ = &engine::LoadLayout(subor, platno);
    } catch (const engine::LayoutError& e) {
        // Callers then have one error type to catch, whether the file is missing or does not read.
        throw std::runtime_error(e.what());
    }
    casti_ = std::make_unique<engine::LayoutParts>(subor, *koren_);
}

RozostavanaObrazovka::~RozostavanaObrazovka() {
    if (koren_ && !hotovo_) koren_->DetachFromParent().reset();
}

void RozostavanaObrazovka::Tlacidlo(engine::GameObject& v, const std::string& meno, std::function<void()> f) const {
    Suciastka<engine::Button>(v, meno, "a button").AddOnClick(std::move(f));
}

}  // namespace game
