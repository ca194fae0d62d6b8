// The kinds of queued notice, one row each. The row is all that the screen builder, the scene "main", the
// transitions, the notice queues, the list of open windows, the screen registry and the automation state know
// of a kind, so a new kind is its layout, its component (an OznamGO, game/shell/OznamGO.h) with its texts, and
// one row: in the table of DruhyOznamov.cpp, or added by a test before the scene "main" is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/automation/Automation.h"
#include "engine/core/Singleton.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class OznamSlide;
class RozostavanaObrazovka;

// A component made for a screen being built, with what its Update ticks need, not yet on the screen.
struct PripravenaSuciastka {
    std::unique_ptr<engine::Component> suciastka;
    std::uint8_t ticks = 0;
};

struct DruhOznamu {
    // Its key under `notices` in the automation state ("generic"): the component's kDruh.
    std::string meno{};
    // Its layout under the asset folder, with a panel "Panel" that slides in from the right and out to the left.
    std::string rozlozenie{};
    // Its name in the list of open windows; the word "modal" in it blocks the back key and the map.
    std::string okno{};
    // Its slide animator's name in the log, when it is missing from the scene.
    std::string menoAnimatora{};

    // Filled by RiadokOznamu (game/shell/OznamGO.h) from the component's type.
    // The component with its parts handed over from the screen being built (a missing part throws, naming the
    // file, the element and the part).
    std::function<PripravenaSuciastka(RozostavanaObrazovka&)> suciastka{};
    // Puts the kind's slide animator on the screen.
    std::function<OznamSlide&(engine::GameObject&)> pridajAnimator{};
    // The registered animator and screen object; null while none is in the scene.
    std::function<OznamSlide*()> animator{};
    std::function<engine::GameObject*()> obrazovka{};
    // Whether a notice of the kind is on screen, and how many wait in its queue (the one on screen included).
    std::function<bool()> ukazany{};
    std::function<std::size_t()> vRade{};
    // What the automation state shows of the notice on screen, beside "shown" and "waiting" (may be empty).
    std::function<void(engine::Automation::Json&)> stav{};
};

class DruhyOznamov {
public:
    static DruhyOznamov& Instance();
    friend class engine::Singleton<DruhyOznamov>;
    DruhyOznamov(const DruhyOznamov&) = delete;
    DruhyOznamov& operator=(const DruhyOznamov&) = delete;

    // Every kind in table order: the automation state lists them so, and the first lies on top of the others.
    const std::deque<DruhOznamu>& Vsetky() const { return druhy_; }
    // The kind of that name; a name missing from the table is a fault of the code (std::logic_error).
    const DruhOznamu& Druh(std::string_view meno) const;
    // A kind added after the table's own (its screen is built with the scene "main" built after this). A name
    // or a window name already in the table throws std::logic_error.
    void Pridaj(DruhOznamu druh);

private:
    DruhyOznamov();
    // A deque: a row added later moves none of the others (the windows' names are handed out by reference).
    std::deque<DruhOznamu> druhy_;
};

}  // namespace game
