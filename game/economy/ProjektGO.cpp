// A project on the map: unlocking, its picture state, opening its summary, completing it and the picture change.
#include "game/economy/ProjektGO.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/tween/UiTweens.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/GVGameObj.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/core/Match3Obrazky.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/services/RemoteAnalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/AnimationManager.h"
#include "game/core/EventManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"

namespace game {
namespace {

// The whole text has to be one number: "40" passes, while an empty text, "40a", "+4" or a value
// beyond 32 bits fails. After a failure out may already hold the digits read so far, so callers
// must not use it.
bool CeleCislo(std::string_view text, std::int32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// An absent group gives an empty list, so callers treat a missing picture and one without sprites
// alike.
std::vector<engine::SpriteRenderer*> Sprity(engine::GameObject* skupina) {
    std::vector<engine::SpriteRenderer*> out;
    if (skupina) skupina->GetComponentsInChildren<engine::SpriteRenderer>(out, true);
    return out;
}

}  // namespace

// Splits at the first underscore and needs a full number on both sides: "3_40" gives 3 and 40,
// while "3_40_1" fails because "40_1" is no number.
bool ProjektGO::RozlozNazov(const std::string& text, std::int32_t& id, std::int32_t& limit) {
    const size_t podtrzitko = text.find('_');
    if (podtrzitko == std::string::npos) return false;
    return CeleCislo(std::string_view(text).substr(0, podtrzitko), id) &&
           CeleCislo(std::string_view(text).substr(podtrzitko + 1), limit);
}

void ProjektGO::Awake() {
    auto& o = Owner();
    nazov = o.Name();
    tabula = o.Find("Tabula");
    projektPred = o.Find("Pred");
    projektPo = o.Find("Po");
    tabulaSr = tabula ? tabula->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!RozlozNazov(nazov, levelId, limitOtazok)) {
        engine::Log::Error("project \"" + o.Path() + "\": the name is not <project id>_<fields needed>");
        // Id 0 marks a project that cannot be used: the lookups below are skipped for it, it gets
        // no configuration, and so ZacniProjekt never opens it.
        levelId = 0;
    }
    const GVGameObj* gv = GVGameObj::Instance();
    const NastavenieProjektu* n = gv && levelId > 0 ? gv->ZiskajNastavenieProjektuPodlaIdProjektu(levelId) : nullptr;
    if (n)
        nastavenieProjektu = *n;
    else if (levelId > 0)
        engine::Log::Error("project " + std::to_string(levelId) + " has no configuration and cannot be opened");
    jeProjektHotovy = levelId > 0 && DatabaseManager::Instance().IsProjectCompleted(levelId);
    if (auto* c = o.GetComponent<engine::Collider>())
        tapListener_ = c->AddOnTap([this] { ZacniProjekt(); });
    else
        engine::Log::Error("project \"" + o.Path() + "\" has no collider to tap");
}

// The picture state comes last because ZmenaPoctuSpravnychOtazok may first find out that the
// project is completed.
void ProjektGO::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.OnSystemLanguageChange.Subscribe(this, &ProjektGO::RefreshniObrazok);
    bus.OnPocetBasicOtazokChange.Subscribe(this, &ProjektGO::ZmenaPoctuSpravnychOtazok);
    RefreshniObrazok();
    ZmenaPoctuSpravnychOtazok();
    NaloadujSpravnyStavProjektu();
}

void ProjektGO::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.OnSystemLanguageChange.Unsubscribe(this, &ProjektGO::RefreshniObrazok);
    bus.OnPocetBasicOtazokChange.Unsubscribe(this, &ProjektGO::ZmenaPoctuSpravnychOtazok);
    // A picture change cut short (its level unloaded) must not leave the game without input, nor the project
    // half faded when it is shown again.
    if (animuje_) {
        // Jumps to the end state of the change. The after group is switched on by
        // NaloadujSpravnyStavProjektu at the next enable, since jeProjektHotovy is already set by
        // the time a change starts from UspesneUkonciProjekt.
        if (projektPred) projektPred->SetActive(false);
        for (auto* s : Sprity(projektPo)) s->SetAlpha(1);
        UkonciAnimaciu();
    }
}

void ProjektGO::RefreshniObrazok() {
    if (tabulaSr) tabulaSr->SetSprite(ObrazokZCesty(UITextManager::Instance().CL().projektTabula));
}

void ProjektGO::ZmenaPoctuSpravnychOtazok() {
    // A projects file another program held at start may have been read since.
    if (!jeProjektHotovy && levelId > 0 && DatabaseManager::Instance().IsProjectCompleted(levelId)) {
        jeProjektHotovy = true;
        NaloadujSpravnyStavProjektu();
    }
    // The limit itself is enough: with a limit of 40 the project opens at 40 fields, not at 41. A
    // completed project is never enabled, so its sign stays hidden.
    isEnabled = !jeProjektHotovy && SessionManager::Instance().PocetZodpovedanychPolicok() >= limitOtazok;
    if (tabula) tabula->SetActive(isEnabled);
}

void ProjektGO::NaloadujSpravnyStavProjektu() {
    if (projektPo) projektPo->SetActive(jeProjektHotovy);
    if (projektPred) projektPred->SetActive(!jeProjektHotovy);
}

// A tap reaches this even while a screen covers the map, so open windows are checked first. A
// locked project answers with a short message, an open one with its summary.
void ProjektGO::ZacniProjekt() {
    auto& okna = SceneManager::Instance();
    if (okna.AreAnyWindowsActive() || okna.IsModalWindowShowing() || jeProjektHotovy) return;
    if (!isEnabled) {
        // Still locked: the tap says from which field on it can be built.
        SoundManager::Instance().DefaultUISound();
        KratkaSpravaGO::Ukaz(DoplnDoTextu(UITextManager::Instance().CL().zamknutyProjektText, "XYN",
                                          std::to_string(limitOtazok)));
        return;
    }
    // Awake has already logged the missing configuration, so the tap is dropped quietly.
    if (!nastavenieProjektu) return;
    ProjektSumarGO* sumar = ProjektSumarGO::skript;
    if (!sumar) {
        engine::Log::Error("project " + std::to_string(levelId) + " cannot open: there is no project summary screen");
        return;
    }
    SoundManager::Instance().DefaultUISound();
    sumar->Owner().SetActive(true);
    const auto& cl = UITextManager::Instance().CL();
    // The summary receives this project, which links the screen to the one that was tapped.
    sumar->NastavSumarProjektu(this, cl.NazovProjektu(levelId), cl.projektPodmienkyRealizacieText, *nastavenieProjektu);
    AnimationManager::Instance().PlayProjektSumarIn(nullptr, nullptr, kVypniVstup, kZapniVstup);
}

// Charges the price and marks the project as completed, then plays the summary's exit and the
// picture change. A second call returns at once because jeProjektHotovy is set. The balance is not
// compared with the price here, so the caller has to do that first.
void ProjektGO::UspesneUkonciProjekt() {
    if (!nastavenieProjektu || jeProjektHotovy) return;
    auto& session = SessionManager::Instance();
    {
        // The price leaves the player data and the project enters the projects file in one transaction over
        // both files: neither is paid twice nor had for free.
        DatabaseManager::Davka davka;
        session.Dollars(session.Dollars() - nastavenieProjektu->cena);
        jeProjektHotovy = true;
        DatabaseManager::Instance().SetProjectAsCompleted(levelId);
    }
    RemoteAnalyticsManager::Instance().SplnenieProjektu(levelId);
    // Updated by hand, since completing a project does not change the number of answered fields.
    isEnabled = false;
    if (tabula) tabula->SetActive(false);
    // Input stays off from the summary's exit to the end of the picture change, which turns it back on.
    engine::Weak<ProjektGO> ja(this);
    AnimationManager::Instance().PlayProjektSumarOut(
        nullptr,
        [ja] {
            if (auto* s = ProjektSumarGO::skript) s->Owner().SetActive(false);
            // The project may be destroyed or disabled while the summary is leaving. No picture
            // change will then follow to release the transitions' hold, so it is released here, or
            // the game would stay without input.
            if (ProjektGO* p = ja.Get(); p && p->IsActiveAndEnabled())
                p->NaanimujProjekt();
            else
                EventManagerGO::ZapniVstup(drzanie::kPrechod);
        },
        kVypniVstup, kNechajVypnuty);
}

// Runs in two stages of one second: the before sprites fade out together, and when the last is
// done zobrazPo fades the after sprites in. A stage without sprites is skipped. Each path ends in
// UkonciAnimaciu, which gives the input back.
void ProjektGO::NaanimujProjekt() {
    if (animuje_) return;
    animuje_ = true;
    // The picture change goes on from the summary's exit, which left the transitions' hold on at its end.
    EventManagerGO::VypniVstup(drzanie::kProjekt, &Owner());
    EventManagerGO::ZapniVstup(drzanie::kPrechod);
    engine::Weak<ProjektGO> ja(this);
    auto zobrazPo = [ja] {
        ProjektGO* p = ja.Get();
        // OnDisable may have ended the change in the meantime, and a late callback must then not
        // start the second stage.
        if (!p || !p->animuje_) return;
        std::vector<engine::SpriteRenderer*> po = Sprity(p->projektPo);
        p->pocetSpritovPotom = static_cast<std::int32_t>(po.size());
        // This also covers an absent projektPo, which is dereferenced below.
        if (po.empty()) return p->UkonciAnimaciu();
        // Made transparent before the group is switched on, otherwise the finished picture would
        // flash up at full strength.
        for (auto* s : po) s->SetColor({1, 1, 1, 0});
        p->projektPo->SetActive(true);
        for (auto* s : po)
            engine::tween::Fade(*s, 1, 1.0f).OnEnd([ja] {
                ProjektGO* q = ja.Get();
                // Each fade counts down once and only the last one finishes: with 3 sprites the
                // counter goes 2, 1, 0.
                if (q && q->animuje_ && --q->pocetSpritovPotom == 0) q->UkonciAnimaciu();
            });
    };
    if (!projektPred) return zobrazPo();
    std::vector<engine::SpriteRenderer*> pred = Sprity(projektPred);
    pocetSpritovPredtym = static_cast<std::int32_t>(pred.size());
    if (pred.empty()) {
        projektPred->SetActive(false);
        return zobrazPo();
    }
    for (auto* s : pred)
        engine::tween::Fade(*s, 0, 1.0f).OnEnd([ja, zobrazPo] {
            ProjektGO* p = ja.Get();
            // The order of the tests matters: the counter is touched only while the project lives
            // and the change is running, and only the fade that brings it to 0 goes on to the
            // second stage.
            if (!p || !p->animuje_ || --p->pocetSpritovPredtym != 0) return;
            if (p->projektPred) p->projektPred->SetActive(false);
            zobrazPo();
        });
}

// The guard lets the hold be released once per change, whether the last fade or OnDisable gets
// here first. Clearing animuje_ also turns the callbacks of fades still running into no-ops.
void ProjektGO::UkonciAnimaciu() {
    if (!animuje_) return;
    animuje_ = false;
    pocetSpritovPredtym = pocetSpritovPotom = 0;
    EventManagerGO::ZapniVstup(drzanie::kProjekt);
}

}  // namespace game
