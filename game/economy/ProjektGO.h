// A project on the map: a before picture that turns into an after picture once the player realises it. The
// object's name says which project it is and how many completed fields open it ("3_40": project 3, from 40
// fields on); its parts are found by name: "Pred" (before), "Po" (after), "Tabula" (the sign shown while it can
// be opened) and a collider for the tap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/NastaveniaSO.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ProjektGO : public engine::Component {
public:
    engine::GameObject* tabula = nullptr;
    engine::GameObject* projektPred = nullptr;  // may be absent
    engine::GameObject* projektPo = nullptr;    // may be absent
    engine::SpriteRenderer* tabulaSr = nullptr;
    bool isEnabled = false;
    std::int32_t levelId = 0;
    std::int32_t limitOtazok = 0;
    std::string nazov;
    // Absent when the content has no configuration for the id: such a project cannot be opened.
    std::optional<NastavenieProjektu> nastavenieProjektu;
    bool jeProjektHotovy = false;
    std::int32_t pocetSpritovPredtym = 0, pocetSpritovPotom = 0;

    // Reads "<id>_<fields needed>"; false for a name of another form.
    static bool RozlozNazov(const std::string& nazov, std::int32_t& id, std::int32_t& limit);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshniObrazok();
    void ZmenaPoctuSpravnychOtazok();
    void NaloadujSpravnyStavProjektu();
    // The player's tap: opens the summary when the project can be opened now.
    void ZacniProjekt();
    void UspesneUkonciProjekt();
    // The picture change, with input off from the first fade to the last.
    void NaanimujProjekt();
    bool Animuje() const { return animuje_; }

private:
    void UkonciAnimaciu();
    bool animuje_ = false;
    int tapListener_ = 0;
};

}  // namespace game
