// One cube of the board: its parts, its picture and its fade-in, and presses passed on to the board.
#include "game/match3/HernaKockaGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPress.h"
#include "game/core/GV.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/services/SoundManager.h"

namespace game {

void HernaKockaGO::Awake() {
    rectTrans = Owner().GetComponent<engine::RectTransform>();
    pozadieKocky = Owner().GetComponent<engine::Image>();
    ikonaGO = Owner().Find("Ikona");
    ikona = ikonaGO ? ikonaGO->GetComponent<engine::Image>() : nullptr;
    ikonaRectTrans = ikonaGO ? ikonaGO->GetComponent<engine::RectTransform>() : nullptr;
    priehladna = engine::Color(1, 1, 1, 0);
    vyber = Owner().Find("Vyber");
    if (vyber) vyber->SetActive(false);
    // A press on the cube comes through the screen's own dispatch (no second hit test); the board that filled
    // the cube takes it while that board is shown.
    auto* press = Owner().GetComponent<engine::UiPress>();
    if (!press) press = &Owner().AddComponent<engine::UiPress>();
    press->AddOnPress([self = engine::Weak<HernaKockaGO>(this)] {
        HernaKockaGO* k = self.Get();
        if (k && k->hernaDoska && k->hernaDoska->IsActiveAndEnabled()) k->OnCustomMouseDown();
    });
}

void HernaKockaGO::UkazVyber(bool ukaz) {
    if (vyber) vyber->SetActive(ukaz);
}

void HernaKockaGO::NastavObrazok(float pomerVzorKocka, const engine::Sprite& s, engine::Color farbaPozadiaKocky,
                                 bool animovat, std::function<void()> onEnd) {
    if (animovat) {
        ikona->SetColor(priehladna);
        FitniObrazok(pomerVzorKocka, s);
        engine::tween::ColorTo(*pozadieKocky, farbaPozadiaKocky, GV::Instance().TrvanieAnimaciiMatch3);
        auto fade = engine::tween::Fade(*ikona, 1.0f, 0.3f);
        // The fill waits for this: a fade taken over by a newer one still counts as the appearance done.
        if (onEnd) fade.OnEnd(std::move(onEnd));
        return;
    }
    pozadieKocky->SetColor(farbaPozadiaKocky);
    FitniObrazok(pomerVzorKocka, s);
    // A cube cleared before is shown again: its icon was faded out by the flight.
    ikona->SetAlpha(1.0f);
    if (onEnd) onEnd();
}

void HernaKockaGO::FitniObrazok(float p, const engine::Sprite& s) {
    ikona->SetSprite(s);
    float w = s.Width(), h = s.Height();
    float a = w > 0 ? h / w : 1.0f;
    engine::Vec2 velkost = a <= 1 ? engine::Vec2{p, p * a} : engine::Vec2{p / a, p};
    ikonaRectTrans->SetSizeWithCurrentAnchors(0, velkost.x);
    ikonaRectTrans->SetSizeWithCurrentAnchors(1, velkost.y);
}

void HernaKockaGO::OnCustomMouseDown() {
    SoundManager::Instance().KockaSwipe();
    if (hernaDoska) hernaDoska->KliknutaKocka(this);
}

}  // namespace game
