// The sign that tells the player, once, that progress is not being saved: the progress file could not be made
// or read, or a write failed (a full disk). It lies over every screen for a while, or until it is tapped; while
// values wait for the file it stays until they are written. Its frame is also what tries them again.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class UkladanieOznamGO : public engine::Component {
public:
    static constexpr float kTrvanie = 8.0f;  // seconds on screen

    engine::GameObject* tabula = nullptr;
    engine::Label* text = nullptr;

    void Update() override;
    // Shows the message (the stores' text for the player); a tap or kTrvanie seconds hide it.
    void Ukaz(const std::string& sprava);
    void Skry();
    bool JeUkazany() const;

private:
    double skryO_ = 0;
    bool cakalo_ = false;
};

// Loads layouts/saving_notice.json over everything else on the canvas and attaches the sign's component.
void VytvorOznamUkladania(engine::GameObject& platno);

}  // namespace game
