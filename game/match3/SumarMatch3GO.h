// The round's summary: what each bin collected, a random praise, and the reward (eco-dollars for a won
// field, kilograms for a quick game). Its continue button returns the player to where the round was started.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/shell/Callback.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

// What the return from a won field needs of the map, which fills it in when it is built. Unset, the summary
// still closes; the map simply does not move.
struct NavratNaMapu {
    // The camera flies to the nearest open field.
    static inline std::function<void(bool animovat, Callback onStart, Callback onEnd)> zamierKameruNaNajblizsiePole;
};

class SumarMatch3GO : public ObrazovkaGO<SumarMatch3GO> {
public:
    static constexpr int kPocetKosov = 5;

    // Parts, found by name when it first wakes: "Pochvala", "PopisPochvaly", "Kos1".."Kos5" (each with
    // "Obrazok", "Mnozstvo", "Zobak", "ZobakAvatar"), "OdmenaPeniaze", "OdmenaKila", "PocetPenazi", "PocetKil",
    // "Pokracovat" (the continue button, with its caption "PokracovatText").
    engine::Label* pochvala = nullptr;
    engine::Label* popisPochvaly = nullptr;
    std::array<engine::GameObject*, kPocetKosov> kosObjekt{};
    std::array<engine::Image*, kPocetKosov> kos{};
    std::array<engine::Label*, kPocetKosov> mnozstvoKosa{};
    std::array<engine::GameObject*, kPocetKosov> zobak{};
    std::array<engine::Image*, kPocetKosov> zobakAvatar{};
    engine::GameObject* odmenaPeniaze = nullptr;
    engine::GameObject* odmenaKila = nullptr;
    engine::Label* pocetPenazi = nullptr;
    engine::Label* pocetKil = nullptr;
    engine::Label* pokracovat = nullptr;

    bool jeOdmenaPeniaze = false;
    bool jeOdmenaKila = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Fills the screen: five bin pictures (none for a bin the round did not use) and their kilograms, the
    // eco-dollar or kilogram reward, and which bin is the main material's.
    void NastavSumar(const engine::Sprite& kos1s, const engine::Sprite& kos2s, const engine::Sprite& kos3s,
                     const engine::Sprite& kos4s, const engine::Sprite& kos5s, float kos1m, float kos2m, float kos3m,
                     float kos4m, float kos5m, bool jeOdmenaDolare, int pocetDolarov, bool jeOdmenaKila,
                     float pocetKil, bool kos1JeHlavny, bool kos2JeHlavny, bool kos3JeHlavny, bool kos4JeHlavny,
                     bool kos5JeHlavny);
    static float ZaokruhliMnozstvo(float vstup);
    // The quick game's line under its reward: "New best!" when the round beat the best before it, else the best
    // to beat. A field's summary has none (NastavSumar hides it).
    void NastavRekord(bool novyRekord, float najlepsi);
    engine::Label* rekord = nullptr;  // "Rekord"

    // The continue button: back to the map (a field) or to the main menu (a quick game).
    void Click();

protected:
    void NastavAnimZaciatok() override;

private:
    void NajdiCasti();
    bool castiNajdene_ = false;
};

}  // namespace game
