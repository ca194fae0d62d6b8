// A short line that answers a tap on something that cannot be used yet (a locked quick game or project, a field
// already done, a gift not due): it shows over the screen for a moment and fades, and never takes a touch.
#pragma once

#include <string>

#include "game/shell/Skript.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

namespace game {

class KratkaSpravaGO : public SkriptSlot<KratkaSpravaGO> {
public:
    // Seconds the line stays fully shown, then the seconds of its fade.
    static constexpr float kTrvanie = 2.2f, kZhasnutie = 0.4f;

    // The label "KratkaSpravaText", handed over by its builder; the object's own group fades.
    engine::Label* text = nullptr;
    engine::CanvasGroup* skupina = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the line (a line already up is replaced and shown for the whole time again).
    static void Ukaz(const std::string& sprava);
    // The line on screen now, or empty.
    static std::string Zobrazena();

private:
    float zostava_ = 0;
};

}  // namespace game
