// The round's summary: what each bin collected, a random praise, and the reward (eco-dollars for a won
// field, kilograms for a quick game). Its continue button returns the player to where the round was started.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Weak.h"
#include "engine/render/Sprite.h"
#include "game/shell/Callback.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

// What the return from a won field needs of the map: the map camera, a layer above, implements it and registers
// when it wakes. Without one the summary still closes; the map simply does not move.
class NavratNaMapu {
public:
    // The camera flies to the nearest open field.
    virtual void ZamierKameruNaNajblizsiePole(bool animovat, Callback onStart, Callback onEnd) = 0;
    // The registered one, or none once its object is gone.
    static NavratNaMapu* Kamera() { return zivot_.expired() ? nullptr : ten_; }

protected:
    ~NavratNaMapu() = default;
    static void Zaregistruj(NavratNaMapu* n, const engine::Lifetime& zivot) {
        ten_ = n;
        zivot_ = zivot.Token();
    }
    static void Odregistruj(const NavratNaMapu* n) {
        if (ten_ != n) return;
        ten_ = nullptr;
        zivot_.reset();
    }

private:
    static inline NavratNaMapu* ten_ = nullptr;
    static inline std::weak_ptr<char> zivot_;
};

class SumarMatch3GO : public ObrazovkaGO<SumarMatch3GO> {
public:
    static constexpr int kPocetKosov = 5;

    // Parts, handed over by the screen's builder: "Pochvala", "PopisPochvaly", "Kos1".."Kos5" (each with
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
    // What the summary shows of a round.
    struct Sumar {
        struct Kos {
            engine::Sprite obrazok;  // none: the round had no such bin, and it is left out
            float kila = 0;
            bool jeHlavny = false;  // the avatar's marker stands on it
        };
        std::array<Kos, kPocetKosov> kose{};
        bool jeOdmenaDolare = false;  // a won field: its eco-dollars
        int pocetDolarov = 0;
        bool jeOdmenaKila = false;  // a quick game: the kilograms collected
        float pocetKil = 0;
    };
    void NastavSumar(const Sumar& sumar);
    static float ZaokruhliMnozstvo(float vstup);
    // The quick game's line under its reward: "New best!" when the round beat the best before it, else the best
    // to beat. A field's summary has none (NastavSumar hides it).
    void NastavRekord(bool novyRekord, float najlepsi);
    engine::Label* rekord = nullptr;  // "Rekord"

    // The continue button: back to the map (a field) or to the main menu (a quick game).
    void Click();

protected:
    void NastavAnimZaciatok() override;

};

}  // namespace game
