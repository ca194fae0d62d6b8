// A field on the map: its number, its state from the completed-field counter, the marker and the tap.
#include "game/map/PoleGO.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/core/GVGameObj.h"
#include "game/map/Zobacik.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Back.h"
#include "game/match3/Match3Cisla.h"
#include "game/core/Match3Obrazky.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/TutorialsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UILanguageSO.h"
#include "game/shell/UITextManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

namespace {

std::int32_t PocetZodpovedanych() { return SessionManager::Instance().PocetZodpovedanychPolicok(); }
}  // namespace

// The number is parsed from the object's name first, because the settings lookup, the digits and
// the state below all depend on it. The whole name has to be digits: "12" gives 12, "12a" is
// logged but still gives 12, and "abc" is logged and leaves cisloOtazky at 0.
void PoleGO::Awake() {
    nazov = Owner().Name();
    auto [end, ec] = std::from_chars(nazov.data(), nazov.data() + nazov.size(), cisloOtazky);
    if (ec != std::errc() || end != nazov.data() + nazov.size())
        engine::Log::Error("the field \"" + Owner().Path() + "\" is not named by its number");
    // The authored scale is kept before any animation runs, since the marker's entrance and exit
    // both drive the live scale to zero; NaanimujZobacik grows the marker back to this value.
    if (zobacik) {
        zobacikTransform = &zobacik->GetTransform();
        zobacikPovodnyScale = zobacikTransform->localScale;
    }
    if (zobacikAvatar) zobacikAvatarRenderer = zobacikAvatar->GetComponent<engine::SpriteRenderer>();
    if (const GVGameObj* gv = GVGameObj::Instance()) nastaveniaPola = gv->ZiskajNastaveniePolaPodlaIdPola(cisloOtazky);
    nastaveniaHry = Owner().GetComponent<HernaDoskaSettingsGO>();
    if (auto* c = Owner().GetComponent<engine::Collider>()) tapListener_ = c->AddOnTap([this] { Tap(); });
    Restart();
    ZmenaPoctuSpravnychOtazok();
}

// The field registers under cisloOtazky, so Awake must have read the number by now. Picture and
// state are refreshed here as well as on events, because a disabled field is unsubscribed and
// misses changes made meanwhile.
void PoleGO::OnEnable() {
    NacitajAvataraZobaciku();
    SceneManager::Instance().PripojSaDoZoznamuPoli(cisloOtazky, &Owner());
    ZmenaPoctuSpravnychOtazok();
    auto& bus = EventManager::Instance();
    // A counter change refreshes the sign, the pennant and the tap, but not the marker: the
    // camera's flight moves that from field to field through OdanimujZobacik and NaanimujZobacik.
    bus.OnPocetBasicOtazokChange.Subscribe(this, &PoleGO::ZmenaPoctuSpravnychOtazok);
    bus.OnAvatarChange.Subscribe(this, &PoleGO::NacitajAvataraZobaciku);
}

// Undoes OnEnable's registration and subscriptions pair by pair; a subscription added there needs
// its counterpart here, or the bus would go on calling a disabled field.
void PoleGO::OnDisable() {
    SceneManager::Instance().OdpojSaZoZoznamuPoli(cisloOtazky, &Owner());
    auto& bus = EventManager::Instance();
    bus.OnPocetBasicOtazokChange.Unsubscribe(this, &PoleGO::ZmenaPoctuSpravnychOtazok);
    bus.OnAvatarChange.Unsubscribe(this, &PoleGO::NacitajAvataraZobaciku);
}

// Draws the number from scratch and sets the marker without animation. Every group and its child
// pictures go dark first, so no digit of an earlier drawing stays lit.
void PoleGO::Restart() {
    const std::string cifry = std::to_string(cisloOtazky);
    for (engine::GameObject* g : cifGO) {
        if (!g) continue;
        for (const auto& ch : g->Children()) ch->SetActive(false);
        g->SetActive(false);
    }
    // The digit count picks the group: 37 gives "37", d = 2, so cifGO[1] shows cislice[3] and then
    // cislice[7]. A number with more digits than there are groups draws nothing, and a group with
    // too few children shows only the leading digits.
    const size_t d = cifry.size();
    if (d >= 1 && d <= cifGO.size() && cifGO[d - 1]) {
        engine::GameObject* skupina = cifGO[d - 1];
        for (size_t i = 0; i < skupina->ChildCount() && i < d; ++i) {
            engine::GameObject* ch = skupina->Child(i);
            if (auto* r = ch->GetComponent<engine::SpriteRenderer>()) r->SetSprite(cislice[size_t(cifry[i] - '0')]);
            ch->SetActive(true);
        }
        skupina->SetActive(true);
    }
    NastavZobacik();
}

// Places the marker at once, on the field right after the completed ones; with 4 completed only
// field 5 shows it.
void PoleGO::NastavZobacik() {
    if (zobacik) zobacik->SetActive(cisloOtazky == PocetZodpovedanych() + 1);
}

// Derives everything from the counter, so it can be called at any time and repeatedly. With 4
// completed, field 5 alone accepts the tap, fields 1 to 5 have the sign and fields 1 to 4 the
// pennant.
void PoleGO::ZmenaPoctuSpravnychOtazok() {
    const std::int32_t p = PocetZodpovedanych();
    isEnabled = cisloOtazky == p + 1;
    if (drievko) drievko->SetActive(cisloOtazky <= p + 1);
    if (hotovo) hotovo->SetActive(cisloOtazky <= p);
}

// The renderer is looked up on zobacikAvatar, so finding it implies that object is set and one
// check covers both. The scale is written again with each picture.
void PoleGO::NacitajAvataraZobaciku() {
    if (!zobacikAvatarRenderer) return;
    zobacikAvatarRenderer->SetPicture("svg/" + SettingsManager::Instance().Avatar().zobak);
    zobacikAvatar->GetTransform().localScale = GV::Instance().VelkostAvataraZobacikuNaMape;
}

void PoleGO::NaanimujZobacik(Callback onStart, Callback onEnd) {
    // The game:: prefix is required: inside the class the plain name finds this method and hides
    // the free function that does the animation.
    game::NaanimujZobacik(zobacik, zobacikTransform, zobacikPovodnyScale, std::move(onStart), std::move(onEnd));
}

void PoleGO::OdanimujZobacik(Callback onStart, Callback onEnd) {
    game::OdanimujZobacik(zobacik, std::move(onStart), std::move(onEnd));
}

// An open window or modal notice swallows the tap before the field's state is looked at, so not
// even the click sounds. With 4 completed, field 3 answers with a short message, field 5 starts
// and field 6 stays silent.
void PoleGO::Tap() {
    const SceneManager& sm = SceneManager::Instance();
    if (sm.AreAnyWindowsActive() || sm.IsModalWindowShowing()) return;
    if (!isEnabled) {
        // A field already done answers the tap; one further on waits silently behind the current one.
        if (cisloOtazky <= PocetZodpovedanych()) {
            SoundManager::Instance().DefaultUISound();
            KratkaSpravaGO::Ukaz(UITextManager::Instance().CL().poleSplneneText);
        }
        return;
    }
    // A press or release over a screen element never reaches here: the collider input refuses it.
    SoundManager::Instance().DefaultUISound();
    ZacniMatch3Game();
}

namespace {

// Where each material is met for the first time: its tutorial's title and text, its pictures, the tutorial and
// the flag that its completion clears.
using TutorialPola = void (TutorialsManager::*)(const std::string&, const std::string&, const engine::Sprite&,
                                                const engine::Sprite&, const engine::Sprite&, const engine::Sprite&,
                                                TutorialsManager::Koniec);
// Texts, pictures and the tutorial are held as pointers to members, so the table can be constant
// while the texts are read from the language object and the pictures from GVGameObj at the time of
// the tap.
struct MaterialovyUvod {
    std::int32_t pole;
    TypMaterialuEnum material;
    std::string UILanguageSO::*nadpis;
    std::string UILanguageSO::*text;
    std::vector<SpritePath> GVGameObj::*obrazky;
    TutorialPola tutorial;
};

// The first fields of the materials lie ten apart, from 1 to 71. Each row's material must match
// its tutorial method, because that material's flag is the one cleared when the tutorial ends.
constexpr MaterialovyUvod kMaterialoveUvody[] = {
    {1, TypMaterialuEnum::PAPIER, &UILanguageSO::skladPapier, &UILanguageSO::materialInstrukciaPapier,
     &GVGameObj::papierSprites, &TutorialsManager::ZobrazTutorialPolaPapier},
    {11, TypMaterialuEnum::BIO, &UILanguageSO::skladBio, &UILanguageSO::materialInstrukciaBio, &GVGameObj::bioSprites,
     &TutorialsManager::ZobrazTutorialPolaBio},
    {21, TypMaterialuEnum::PLAST, &UILanguageSO::skladPlast, &UILanguageSO::materialInstrukciaPlast,
     &GVGameObj::plastSprites, &TutorialsManager::ZobrazTutorialPolaPlast},
    {31, TypMaterialuEnum::OBLECENIE, &UILanguageSO::skladTextil, &UILanguageSO::materialInstrukciaTextil,
     &GVGameObj::textilSprites, &TutorialsManager::ZobrazTutorialPolaTextil},
    {41, TypMaterialuEnum::SKLO, &UILanguageSO::skladSklo, &UILanguageSO::materialInstrukciaSklo,
     &GVGameObj::skloSprites, &TutorialsManager::ZobrazTutorialPolaSklo},
    {51, TypMaterialuEnum::ZMES, &UILanguageSO::skladZmes, &UILanguageSO::materialInstrukciaZmes,
     &GVGameObj::zmesSprites, &TutorialsManager::ZobrazTutorialPolaZmes},
    {61, TypMaterialuEnum::EWASTE, &UILanguageSO::skladEwaste, &UILanguageSO::materialInstrukciaEwaste,
     &GVGameObj::ewasteSprites, &TutorialsManager::ZobrazTutorialPolaEwaste},
    {71, TypMaterialuEnum::KOV, &UILanguageSO::skladKov, &UILanguageSO::materialInstrukciaKov, &GVGameObj::kovSprites,
     &TutorialsManager::ZobrazTutorialPolaKov},
};

// Gives null for a field that introduces no material, such as 2 or 12. The result points into the
// constant table, so it stays valid for as long as the program runs.
const MaterialovyUvod* UvodNaPoli(std::int32_t cislo) {
    for (const auto& u : kMaterialoveUvody)
        if (u.pole == cislo) return &u;
    return nullptr;
}

// "XYKG" and "XYED" in every place they stand.
void Nahrad(std::string& text, const std::string& co, const std::string& cim) {
    // The search resumes behind the inserted text, so a replacement that itself contained the mark
    // could not loop forever. The mark must not be empty, as an empty one would be found again at
    // every step.
    for (size_t p = text.find(co); p != std::string::npos; p = text.find(co, p + cim.size()))
        text.replace(p, co.size(), cim);
}

}  // namespace

// Each path ends in HrajMatch3Hru: directly for a field without an introduction or with too few
// pictures, otherwise from the tutorial's completion callback.
void PoleGO::ZacniMatch3Game() {
    const MaterialovyUvod* uvod = UvodNaPoli(cisloOtazky);
    const GVGameObj* gv = GVGameObj::Instance();
    if (!uvod) return HrajMatch3Hru();
    const std::vector<SpritePath>* sada = gv ? &(gv->*uvod->obrazky) : nullptr;
    if (!sada || sada->size() < 4) {
        // Content must give every material four pictures; without them the field still plays.
        engine::Log::Error("field " + nazov + ": the material's icon set has fewer than four pictures");
        return HrajMatch3Hru();
    }
    const UILanguageSO& cl = UITextManager::Instance().CL();
    const TypMaterialuEnum material = uvod->material;
    // The field can go with its level while the tutorial is open, so the callback holds a weak
    // handle and takes the material by value.
    engine::Weak<PoleGO> ja(this);
    (TutorialsManager::Instance().*uvod->tutorial)(
        cl.*uvod->nadpis, cl.*uvod->text, ObrazokZCesty((*sada)[0]), ObrazokZCesty((*sada)[1]),
        ObrazokZCesty((*sada)[2]), ObrazokZCesty((*sada)[3]), [ja, material] {
            // The flag is cleared before the field is looked up, so the finished tutorial is
            // recorded even if the field is gone by then.
            TutorialsManager::Instance().MozemUkazatTutorialMaterial(material, false);
            if (PoleGO* p = ja.Get()) p->HrajMatch3Hru();
        });
}

// Builds the field's notice and shows it; the round starts only from the notice's callback.
// Without a configuration record there is nothing to fill in, so the tap ends with a log entry.
void PoleGO::HrajMatch3Hru() {
    const GVGameObj* gv = GVGameObj::Instance();
    const NastaveniePola* zaznam = gv ? gv->ZiskajNastaveniePolaPodlaIdPola(cisloOtazky) : nullptr;
    if (!zaznam) {
        engine::Log::Error("field " + nazov + " has no configuration record: no notice, no round");
        return;
    }
    // The marks are replaced in a local copy, so the configured instructions keep theirs for the
    // next tap.
    std::string text = GV::Instance().PoleInstrukcie(*zaznam);
    const std::string kila = Extensions::CisloPreHraca(FormatujKila(zaznam->pocetKil));
    const std::string odmena = std::to_string(zaznam->odmena);
    // The text receives the bare number, so it has to carry any unit itself; " kg" is added only
    // to the separate weight argument below.
    Nahrad(text, "XYKG", kila);
    Nahrad(text, "XYED", odmena);
    std::string nadpis = UITextManager::Instance().CL().poleNadpis;
    Nahrad(nadpis, "XYPOLE", std::to_string(zaznam->id));
    nadpis = NaVelkeInvariant(nadpis);
    engine::Weak<PoleGO> ja(this);
    NotificationManager::Instance().ShowPoleMessageToUser(nadpis, text, kila + " kg", odmena, [ja] {
        if (PoleGO* p = ja.Get()) p->SpustiHru();
    });
}

// Everything the round needs is checked before the music changes, so a start that fails here
// leaves the map as it was.
void PoleGO::SpustiHru() {
    auto* doska = HernaDoskaGO::Skript;
    auto* gm = GameManagerGO::Instance();
    engine::GameObject* obrazovka = gm ? gm->Match3ObrazovkaGO() : nullptr;
    if (!doska || !obrazovka || !nastaveniaHry) {
        engine::Log::Error("field " + nazov + " cannot start: the round screen or the field's settings are missing");
        return;
    }
    SoundManager::Instance().SetGame1MusicState();
    // The round screen's pictures are made ready first (read back from the raster cache a few a frame), so the
    // frame it comes in with stays short.
    engine::Weak<PoleGO> ja(this);
    engine::Weak<engine::GameObject> obr(obrazovka);
    PredkreslenieGO::Priprav(*obrazovka, [ja, obr] {
        PoleGO* p = ja.Get();
        engine::GameObject* o = obr.Get();
        auto* d = HernaDoskaGO::Skript;
        // Preparing the pictures can take several frames, in which the level or the round screen
        // may go. All the parts are therefore fetched again instead of reusing the pointers
        // checked above, and the start is dropped if one is missing.
        if (!p || !o || !d || !p->nastaveniaHry) return;
        o->SetActive(true);
        if (Match3Back::skript) Match3Back::skript->SetGameType(Match3GameType::MAP);
        const GVGameObj* gv = GVGameObj::Instance();
        d->NastavHru(gv ? gv->ZiskajNastaveniePolaPodlaIdPola(p->cisloOtazky) : nullptr, p->nastaveniaHry);
        // Input comes back before the instructions' notice starts its own entrance, which keeps it off while it
        // moves.
        AnimationManager::Instance().PlayMatch3GameIn(
            /*ajBack=*/true,
            [] {
                if (auto* a = AnimationsMatch3Cont::skript; a && a->doskaAlphaGroup) a->doskaAlphaGroup->SetAlpha(0);
            },
            ZapniVstupAPotom([] { TutorialsManager::Instance().ZobrazTutorialMatch3Instrukcie(); }), kVypniVstup, kNechajVypnuty);
    });
}

}  // namespace game
