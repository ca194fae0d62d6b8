// Filling a project's summary and realising the project.
#include "game/economy/ProjektSumarGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GVGameObj.h"
#include "game/economy/ProjektGO.h"
#include "game/economy/ProjektMaterialGO.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/SessionManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/UITextManager.h"

namespace game {

// Fills the summary from a project's settings and decides when the project can be realised.
// NastavSumarProjektu keeps the settings and passes each material to its row; a paid row reports
// back through SplenieMaterialu, which recolours the realise button. The colour and Click both
// rest on MozeSaRealizovat, so the button's look and its effect follow one rule. FarbaDostupnosti
// is shared with the rows and has its own brown for when GVGameObj has no instance.
engine::Color FarbaDostupnosti(bool dostupne) {
    const GVGameObj* gv = GVGameObj::Instance();
    if (!gv) return dostupne ? engine::Color::Hex(0x5a3a1e) : engine::Color::Hex(0x5a3a1e, 0.5f);
    return dostupne ? gv->standardnaHnedaFarbaTextu : gv->standardnaHnedaFarbaTextuPolopriesvitna;
}

void ProjektSumarGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsProjektSumarCont::skript)
        a->NastavAnimZaciatok();
    else
        engine::Log::Error("the project summary has no animator");
}

void ProjektSumarGO::NastavSumarProjektu(ProjektGO* projekt, const std::string& nadpis, const std::string& popisText,
                                         const NastavenieProjektu& nastavenie) {
    projektGo = projekt;
    // Must be stored before the final refresh, because MozeSaRealizovat reads this copy and
    // answers false without it.
    nastavenieProjektu = nastavenie;
    if (nazov) nazov->SetText(NaVelkeInvariant(nadpis));
    if (popis) popis->SetText(popisText);
    if (cenaDolare) {
        cenaDolare->SetText(std::to_string(nastavenie.cena));
        cenaDolare->SetColor(FarbaDostupnosti(SessionManager::Instance().Dollars() >= nastavenie.cena));
    }
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(UITextManager::Instance().CL().projektRealizovatText));
    const auto& data = SessionData::Instance();
    // Walks the rows rather than the materials, so with 4 rows and 2 materials the last two rows
    // are switched off.
    for (size_t i = 0; i < materialProjektov.size(); ++i) {
        ProjektMaterialGO* riadok = materialProjektov[i];
        if (!riadok) continue;
        // A row this project does not use is put away: left filled, it would offer another project's material.
        const bool pouzity = i < nastavenie.materialy.size();
        riadok->Owner().SetActive(pouzity);
        if (pouzity) {
            const auto& m = nastavenie.materialy[i];
            riadok->NastavMaterialProjektu(nastavenie.id, data.StringNaTypMaterialu(m.typMaterialu), m.pocetKil);
        }
    }
    // With 5 materials and 4 rows the fifth is never displayed, yet MozeSaRealizovat still
    // requires it to be paid.
    if (nastavenie.materialy.size() > materialProjektov.size())
        engine::Log::Error("project " + std::to_string(nastavenie.id) + " needs " +
                           std::to_string(nastavenie.materialy.size()) + " materials, the summary has " +
                           std::to_string(materialProjektov.size()) + " rows");
    RefreshniFarbuPokracovatTextu();
}

bool ProjektSumarGO::MozeSaRealizovat() const {
    if (!nastavenieProjektu) return false;
    auto& session = SessionManager::Instance();
    // Having exactly the price is enough: 100 dollars cover a price of 100, 99 do not. A project
    // with no materials needs only the dollars.
    if (session.Dollars() < nastavenieProjektu->cena) return false;
    const auto& data = SessionData::Instance();
    for (const auto& m : nastavenieProjektu->materialy)
        if (!session.JeMaterialVProjekteSplneny(nastavenieProjektu->id, data.StringNaTypMaterialu(m.typMaterialu)))
            return false;
    return true;
}

void ProjektSumarGO::RefreshniFarbuPokracovatTextu() {
    const bool moze = MozeSaRealizovat();
    if (pokracovat) pokracovat->SetColor(FarbaDostupnosti(moze));
    if (pokracovatDoska) pokracovatDoska->SetAlpha(moze ? 1.0f : 0.5f);
}

void ProjektSumarGO::SplenieMaterialu() { RefreshniFarbuPokracovatTextu(); }

void ProjektSumarGO::Click() {
    // Checked afresh on the click, since the dimmed board is only a look and doesn't block the
    // call here.
    if (!MozeSaRealizovat()) return;
    // The weak reference gives null once the project is gone; the click then ends before the
    // success sound.
    ProjektGO* projekt = projektGo.Get();
    if (!projekt) {
        engine::Log::Error("the project of this summary is no longer on the map");
        return;
    }
    SoundManager::Instance().SuccessfulProjectClick();
    projekt->UspesneUkonciProjekt();
}

}  // namespace game
