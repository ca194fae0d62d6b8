// Filling and paying one material row of a project.
#include "game/economy/ProjektMaterialGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/economy/EkonomikaCisla.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/match3/Match3Cisla.h"
#include "game/core/Match3Obrazky.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/UITextManager.h"

namespace game {

// Sets up one row and later pays for it. NastavMaterialProjektu stores the project, material and
// amount, asks the session whether the row is already paid and switches between the buy object and
// the paid mark. Click repeats the checks, books the payment in the session and tells the open
// summary. Both end in UkazZasobu, which reads the row's fields, so those must be set first.
void ProjektMaterialGO::NastavMaterialProjektu(std::int32_t id, TypMaterialuEnum typ, float kg) {
    projektId = id;
    material = typ;
    nezaokruhleneKila_ = kg;
    pocetNutnychNazbieranychKil = Zaokruhli2(kg);
    if (pouzit) pouzit->SetText(NaVelkeInvariant(UITextManager::Instance().CL().projektPouzitText));
    if (ikona) {
        const auto* ikony = GV::Instance().TypMaterialuNaIkony(typ);
        // A missing or empty icon list gives an empty sprite, so a refilled row doesn't keep the
        // previous material's picture.
        ikona->SetSprite(ikony && !ikony->empty() ? ObrazokZCesty(ikony->front()) : engine::Sprite{});
        if (ikonaFitter) ikonaFitter->FitImage();
    }
    if (pocetKil) pocetKil->SetText(Extensions::CisloPreHraca(VseobecneCislo(kg)) + " kg");

    auto& session = SessionManager::Instance();
    jeMaterialSplneny = session.JeMaterialVProjekteSplneny(id, typ);
    if (drievkoNaKupu) drievkoNaKupu->SetActive(!jeMaterialSplneny);
    if (kupenePiktogram) kupenePiktogram->SetActive(jeMaterialSplneny);
    if (!jeMaterialSplneny && pouzit) pouzit->SetColor(FarbaDostupnosti(session.Sklad(typ) >= kg));
    UkazZasobu();
}

void ProjektMaterialGO::UkazZasobu() {
    if (!mamKil) return;
    // A paid row or an unknown material blanks the label, so no old amount stays behind.
    if (jeMaterialSplneny || !JeZnamyMaterial(material)) return mamKil->SetText("");
    const float mam = Zaokruhli2(SessionManager::Instance().Sklad(material));
    mamKil->SetText(DoplnDoTextu(UITextManager::Instance().CL().projektMasText, "XYN", VseobecneCislo(mam) + " kg"));
    // The stock in the colour that says whether it reaches: the same as the pay button's.
    mamKil->SetColor(FarbaDostupnosti(mam >= pocetNutnychNazbieranychKil));
}

void ProjektMaterialGO::Click() {
    auto& session = SessionManager::Instance();
    // The test uses the rounded amount because that is what gets deducted: 0.456 kg is checked and
    // taken as 0.46.
    if (jeMaterialSplneny || !JeZnamyMaterial(material) || session.Sklad(material) < pocetNutnychNazbieranychKil)
        return;
    SoundManager::Instance().DailyGiftClick();
    if (drievkoNaKupu) drievkoNaKupu->SetActive(false);
    if (kupenePiktogram) kupenePiktogram->SetActive(true);
    {
        // The kilograms leave the warehouse together with the flag that they were paid, or not at all.
        DatabaseManager::Davka davka;
        session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(material, -pocetNutnychNazbieranychKil);
        session.ZaznacSplnenieMaterialuVProjekte(projektId, material);
    }
    // Set before UkazZasobu, which empties the stock label only for a paid row.
    jeMaterialSplneny = true;
    UkazZasobu();
    // Comes after the session has the flag, since the summary asks the session, not this row, what
    // is paid.
    if (auto* sumar = ProjektSumarGO::skript) sumar->SplenieMaterialu();
}

}  // namespace game
