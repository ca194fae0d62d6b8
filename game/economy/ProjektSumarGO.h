// A project's summary screen: its title, what it takes (one row per material, each paid separately from the
// warehouse) and its price in eco-dollars, with the button that realises it once everything is paid and the
// dollars suffice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/NastaveniaSO.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class ProjektGO;
class ProjektMaterialGO;

// Brown text for what the player can afford, half transparent for what not (the content's text colours).
engine::Color FarbaDostupnosti(bool dostupne);

class ProjektSumarGO : public ObrazovkaGO<ProjektSumarGO> {
public:
    engine::Label* nazov = nullptr;
    engine::Label* popis = nullptr;
    engine::Label* cenaDolare = nullptr;
    engine::Label* pokracovat = nullptr;
    // The realise button's board, dimmed with its text.
    engine::Image* pokracovatDoska = nullptr;
    // The rows (scene); the screen needs as many as the longest list of a project.
    std::vector<ProjektMaterialGO*> materialProjektov;
    std::optional<NastavenieProjektu> nastavenieProjektu;
    // The project lives on a level scene that may be unloaded meanwhile.
    engine::Weak<ProjektGO> projektGo;

    void NastavSumarProjektu(ProjektGO* projekt, const std::string& nadpis, const std::string& popisText,
                             const NastavenieProjektu& nastavenie);
    void RefreshniFarbuPokracovatTextu();
    // A row was paid.
    void SplenieMaterialu();
    // Every material paid and enough dollars.
    bool MozeSaRealizovat() const;
    // The realise button.
    void Click();

protected:
    void NastavAnimZaciatok() override;
};

}  // namespace game
