// The transitions: which animators run which tweens, in which order, and where input goes off and on.
#include "game/shell/AnimationManager.h"

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/shell/AnimationsBackCont.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsLoadingCont.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/EventManagerGO.h"

namespace game {

// Turns each screen change into tweens on the animators registered in the scene. Every operation
// first builds a Prechod, which may switch input off and wraps the caller's onEnd; it then looks
// up its animators and hands onStart and the wrapped end to their tweens. Full screens are
// described by small step tables run by CelaObrazovka, notices and summaries move a single panel,
// and the round and loading screens chain a second stage from the first one's end. When a needed
// animator is missing, both callbacks run at once, so the change still happens.
AnimationManager& AnimationManager::Instance() { return engine::Singleton<AnimationManager>::Get(); }

namespace {

// The frame shared by every operation: input off first, and an end that runs onEnd before input comes back.
struct Prechod {
    // Kept apart from the end because the two often go to different tweens: one that opens the
    // transition and one that closes it.
    Callback onStart;
    Callback koniec;

    // Input goes off as soon as the object is built, before any animator is looked up. The two
    // flags are independent, so a caller can chain transitions by switching input off in the first
    // and on again only in the last.
    Prechod(Callback start, Callback onEnd, bool vypnut, bool zapnut) : onStart(std::move(start)) {
        if (vypnut) EventManagerGO::VypniVstup(drzanie::kPrechod);
        // The callback holds its own copies of onEnd and the flag, since the Prechod is a local
        // that is gone long before a tween ends. It refers to nothing in the Prechod itself.
        koniec = [onEnd = std::move(onEnd), zapnut] {
            Zavolaj(onEnd);
            if (zapnut) EventManagerGO::ZapniVstup(drzanie::kPrechod);
        };
    }
    // An animator that is not in the scene: said once per attempt, and the change happens without movement.
    void BezAnimatora(const char* ktory) {
        engine::Log::Error(std::string("transition without its animator ") + ktory + ": done at once");
        // Start and end run in their usual order inside this call, so with `zapnut` set the input
        // hold is released before the operation returns.
        Zavolaj(onStart);
        Zavolaj(koniec);
    }
};

// Reads the animator class's static pointer afresh at every call; null means that none is
// registered. Code that runs after a tween has to ask again and not rely on an earlier answer.
template <class T>
T* Animator() {
    return T::skript;
}

}  // namespace

// ---- Full screens ----

namespace {

// The full-screen animators, in the order in which a missing one is named.
enum class Kto { Back, Uvod, Nastavenia, Sklad };

// One move of one animator.
enum class Pohyb { BackIn, BackOut, UvodIn, UvodOut, NastaveniaIn, NastaveniaOut, SkladIn, SkladOut };

// Which of the transition's callbacks a step's tween carries.
enum Nesie { Nic = 0, Start = 1, Koniec = 2, StartAKoniec = Start | Koniec };

// `nesie` is an int and not the enum because it is tested as a bit mask: Start is 1, Koniec is 2
// and both together are 3.
struct Krok {
    Pohyb pohyb;
    int nesie;
};

// Ties each move to the animator that plays it, so a step table names only moves and CelaObrazovka
// can work out which animators it needs. A new move needs a case here and one in Hraj.
Kto KtoHra(Pohyb p) {
    switch (p) {
        case Pohyb::BackIn:
        case Pohyb::BackOut:
            return Kto::Back;
        case Pohyb::UvodIn:
        case Pohyb::UvodOut:
            return Kto::Uvod;
        case Pohyb::NastaveniaIn:
        case Pohyb::NastaveniaOut:
            return Kto::Nastavenia;
        case Pohyb::SkladIn:
        case Pohyb::SkladOut:
            return Kto::Sklad;
    }
    return Kto::Uvod;
}

// Tells whether the animator is registered now. CelaObrazovka asks this for each needed animator
// before the first step, which is what lets Hraj go without a check.
bool JeTam(Kto a) {
    switch (a) {
        case Kto::Back:
            return Animator<AnimationsBackCont>() != nullptr;
        case Kto::Uvod:
            return Animator<AnimationsUvodnaObrazovkaCont>() != nullptr;
        case Kto::Nastavenia:
            return Animator<AnimationsNastaveniaCont>() != nullptr;
        case Kto::Sklad:
            return Animator<AnimationsSkladCont>() != nullptr;
    }
    return false;
}

// Gives the class name for the log when an animator is missing. It must be kept in step with the
// classes asked for in JeTam.
const char* Meno(Kto a) {
    switch (a) {
        case Kto::Back:
            return "AnimationsBackCont";
        case Kto::Uvod:
            return "AnimationsUvodnaObrazovkaCont";
        case Kto::Nastavenia:
            return "AnimationsNastaveniaCont";
        case Kto::Sklad:
            return "AnimationsSkladCont";
    }
    return "";
}

// Uses the animator without checking for null, so JeTam must have answered true for it first. An
// empty callback means that this step does not carry that end of the transition.
void Hraj(Pohyb p, Callback onStart, Callback onEnd) {
    switch (p) {
        case Pohyb::BackIn:
            return Animator<AnimationsBackCont>()->PlayBackIn(onStart, onEnd);
        case Pohyb::BackOut:
            return Animator<AnimationsBackCont>()->PlayBackOut(onStart, onEnd);
        case Pohyb::UvodIn:
            return Animator<AnimationsUvodnaObrazovkaCont>()->PlayUvodnaObrazovkaIn(onStart, onEnd);
        case Pohyb::UvodOut:
            return Animator<AnimationsUvodnaObrazovkaCont>()->PlayUvodnaObrazovkaOut(onStart, onEnd);
        case Pohyb::NastaveniaIn:
            return Animator<AnimationsNastaveniaCont>()->PlayNastaveniaIn(onStart, onEnd);
        case Pohyb::NastaveniaOut:
            return Animator<AnimationsNastaveniaCont>()->PlayNastaveniaOut(onStart, onEnd);
        case Pohyb::SkladIn:
            return Animator<AnimationsSkladCont>()->PlaySkladIn(onStart, onEnd);
        case Pohyb::SkladOut:
            return Animator<AnimationsSkladCont>()->PlaySkladOut(onStart, onEnd);
    }
}

// A full-screen transition: every animator it needs must be there (else it is done at once); then its steps
// start in the frame of the call, in table order.
void CelaObrazovka(std::initializer_list<Krok> kroky, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // Built before the check below, so input is already off, if asked for, when a missing animator
    // ends the transition early; the wrapped end then gives it back.
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    for (Kto a : {Kto::Back, Kto::Uvod, Kto::Nastavenia, Kto::Sklad}) {
        bool treba = false;
        for (const Krok& k : kroky) treba = treba || KtoHra(k.pohyb) == a;
        // The whole table is checked before anything moves, so a missing animator cannot leave one
        // screen gone and the next not shown. Only the first missing one is named: if
        // PlayMenuMapaClick lacks both of its animators, the log names AnimationsBackCont.
        if (treba && !JeTam(a)) return p.BezAnimatora(Meno(a));
    }
    // The mask decides what each step carries: Start (1) passes only onStart, Koniec (2) only the
    // wrapped end, 3 both and Nic neither. Each table must hand out each bit exactly once. A
    // missing Koniec would leave input off, and a doubled one would run onEnd twice.
    for (const Krok& k : kroky)
        Hraj(k.pohyb, k.nesie & Start ? p.onStart : nullptr, k.nesie & Koniec ? p.koniec : nullptr);
}

}  // namespace

void AnimationManager::PlayInitialLoad(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // A single step, so the same tween carries both the start and the end.
    CelaObrazovka({{Pohyb::UvodIn, StartAKoniec}}, std::move(onStart), std::move(onEnd), vyp, zap);
}

void AnimationManager::PlayMenuMapaClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // Both tweens start together, but only the menu's leaving reports the end; the back button's
    // arrival is not waited for.
    CelaObrazovka({{Pohyb::BackIn, Start}, {Pohyb::UvodOut, Koniec}}, std::move(onStart), std::move(onEnd), vyp, zap);
}

void AnimationManager::PlayNastaveniaClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // The end belongs to the arriving screen, so onEnd runs when the settings tween finishes,
    // whatever the menu's tween is still doing.
    CelaObrazovka({{Pohyb::UvodOut, Start}, {Pohyb::NastaveniaIn, Koniec}}, std::move(onStart), std::move(onEnd), vyp,
                  zap);
}

void AnimationManager::PlayNastaveniaBackClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // The way back mirrors PlayNastaveniaClick: the settings report the start as they leave, the
    // menu the end as it arrives.
    CelaObrazovka({{Pohyb::NastaveniaOut, Start}, {Pohyb::UvodIn, Koniec}}, std::move(onStart), std::move(onEnd), vyp,
                  zap);
}

void AnimationManager::PlaySkladClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    CelaObrazovka({{Pohyb::UvodOut, Start}, {Pohyb::SkladIn, Koniec}}, std::move(onStart), std::move(onEnd), vyp, zap);
}

void AnimationManager::PlaySkladBackClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    CelaObrazovka({{Pohyb::SkladOut, Start}, {Pohyb::UvodIn, Koniec}}, std::move(onStart), std::move(onEnd), vyp, zap);
}

void AnimationManager::PlayGameplayBackClick(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    // The back button leaves without callbacks, and the menu's arrival alone marks both start and
    // end.
    CelaObrazovka({{Pohyb::BackOut, Nic}, {Pohyb::UvodIn, StartAKoniec}}, std::move(onStart), std::move(onEnd), vyp,
                  zap);
}

// ---- Notices and summaries: one panel each, marked start and end ----

namespace {
// The common path of all notices: the caller has already looked the animator up and passes null
// when there is none. `dnu` true brings the panel in, false takes it out.
void Posun(OznamSlide* a, bool dnu, const char* meno, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    if (!a) return p.BezAnimatora(meno);
    if (dnu)
        a->PlayOznamIn(p.onStart, p.koniec);
    else
        a->PlayOznamOut(p.onStart, p.koniec);
}
// For notices whose animator class is known at compile time; the name is passed along only for the
// log.
template <class T>
void Oznam(bool dnu, const char* meno, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Posun(Animator<T>(), dnu, meno, std::move(onStart), std::move(onEnd), vyp, zap);
}
// For notices described by a kind: the kind's entry supplies both the animator lookup and the name
// to log. The lookup runs at each call, so it follows whatever is registered then.
void Oznam(const char* druh, bool dnu, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    const DruhOznamu& d = DruhyOznamov::Instance().Druh(druh);
    Posun(d.animator(), dnu, d.menoAnimatora.c_str(), std::move(onStart), std::move(onEnd), vyp, zap);
}
// The same steps as Posun, but the summary animators have their own pair of methods, so the type
// has to stay known down to the call.
template <class T>
void Sumar(bool dnu, const char* meno, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    T* a = Animator<T>();
    if (!a) return p.BezAnimatora(meno);
    if (dnu)
        a->PlaySumarIn(p.onStart, p.koniec);
    else
        a->PlaySumarOut(p.onStart, p.koniec);
}
}  // namespace

// The caller already holds the kind, so the lookup by name is skipped; from there on the path is
// the same as for the named notices below.
void AnimationManager::PlayOznamIn(const DruhOznamu& d, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Posun(d.animator(), true, d.menoAnimatora.c_str(), std::move(onStart), std::move(onEnd), vyp, zap);
}
void AnimationManager::PlayOznamOut(const DruhOznamu& d, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Posun(d.animator(), false, d.menoAnimatora.c_str(), std::move(onStart), std::move(onEnd), vyp, zap);
}

// Writes one whole method per line of the list below, differing only in the kind and the
// direction. The second macro further down does the same by animator class and makes the logged
// name from the class itself, so the two cannot drift apart.
#define BINFALL_DRUH(Op, druh, dnu)                                                   \
    void AnimationManager::Op(Callback onStart, Callback onEnd, bool vyp, bool zap) { \
        Oznam(druh, dnu, std::move(onStart), std::move(onEnd), vyp, zap);             \
    }
// The text is the key handed to DruhyOznamov, so it must match a kind's name there exactly.
BINFALL_DRUH(PlayMaterialOznamIn, "material", true)
BINFALL_DRUH(PlayMaterialOznamOut, "material", false)
BINFALL_DRUH(PlayPoleOznamIn, "pole", true)
BINFALL_DRUH(PlayPoleOznamOut, "pole", false)
BINFALL_DRUH(PlayGenericOznamIn, "generic", true)
BINFALL_DRUH(PlayGenericOznamOut, "generic", false)
#undef BINFALL_DRUH

#define BINFALL_OZNAM(Op, Cont, dnu)                                                  \
    void AnimationManager::Op(Callback onStart, Callback onEnd, bool vyp, bool zap) { \
        Oznam<Cont>(dnu, #Cont, std::move(onStart), std::move(onEnd), vyp, zap);      \
    }
BINFALL_OZNAM(PlaySignInOznamIn, AnimationsSignUpOznamCont, true)
BINFALL_OZNAM(PlaySignInOznamOut, AnimationsSignUpOznamCont, false)
BINFALL_OZNAM(PlayDailyGiftOznamIn, AnimationsDailyGiftOznamCont, true)
BINFALL_OZNAM(PlayDailyGiftOznamOut, AnimationsDailyGiftOznamCont, false)
#undef BINFALL_OZNAM

void AnimationManager::PlayMatch3SumarIn(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Sumar<AnimationsMatch3SumarCont>(true, "AnimationsMatch3SumarCont", std::move(onStart), std::move(onEnd), vyp, zap);
}
void AnimationManager::PlayMatch3SumarOut(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Sumar<AnimationsMatch3SumarCont>(false, "AnimationsMatch3SumarCont", std::move(onStart), std::move(onEnd), vyp,
                                     zap);
}
void AnimationManager::PlayProjektSumarIn(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Sumar<AnimationsProjektSumarCont>(true, "AnimationsProjektSumarCont", std::move(onStart), std::move(onEnd), vyp,
                                      zap);
}
void AnimationManager::PlayProjektSumarOut(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Sumar<AnimationsProjektSumarCont>(false, "AnimationsProjektSumarCont", std::move(onStart), std::move(onEnd), vyp,
                                      zap);
}

// ---- The round screen ----

void AnimationManager::PlayMatch3GameIn(bool ajBack, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    auto* hra = Animator<AnimationsMatch3Cont>();
    // Null here can mean "not wanted" or "not in the scene", which is why the check below tests
    // `ajBack` as well.
    auto* back = ajBack ? Animator<AnimationsBackCont>() : nullptr;
    if (!hra) return p.BezAnimatora("AnimationsMatch3Cont");
    if (ajBack && !back) return p.BezAnimatora("AnimationsBackCont");
    // Both start in the same frame, so the back button leaves as the round screen comes.
    if (ajBack) back->PlayBackOut(nullptr, nullptr);
    // Two stages: the round screen comes in and reports the start, then the board fades in and
    // reports the end. The wrapped end is copied into the callback because `p` does not outlive
    // this call.
    hra->PlayHruIn(p.onStart, [hra, koniec = p.koniec] {
        // By the time the first tween ends the animator may have been destroyed or replaced, so
        // the pointer is only compared here and used when it is still the registered one.
        // Otherwise the end runs directly, or input would stay off.
        if (AnimationsMatch3Cont::skript == hra)
            hra->PlayDoskaFadeIn(nullptr, koniec);
        else
            Zavolaj(koniec);
    });
}

void AnimationManager::PlayMatch3GameOut(bool ajBack, Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    auto* hra = Animator<AnimationsMatch3Cont>();
    if (!hra) return p.BezAnimatora("AnimationsMatch3Cont");
    // The back button moves only in the second stage, but it is checked here so that a missing one
    // is found before the board starts to fade.
    if (ajBack && !Animator<AnimationsBackCont>()) return p.BezAnimatora("AnimationsBackCont");
    // The reverse of coming in: the board fades first and carries the start, then the round screen
    // leaves and carries the end.
    hra->PlayDoskaFadeOut(p.onStart, [hra, ajBack, koniec = p.koniec] {
        if (AnimationsMatch3Cont::skript != hra) return Zavolaj(koniec);
        // Looked up again because the fade took time. If the back button's animator has gone
        // meanwhile, only its move is dropped and the round screen still leaves.
        if (ajBack)
            if (auto* back = Animator<AnimationsBackCont>()) back->PlayBackIn(nullptr, nullptr);
        hra->PlayHruOut(nullptr, koniec);
    });
}

// ---- The loading screen ----

void AnimationManager::PlayLoadingScreenIn(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    auto* l = Animator<AnimationsLoadingCont>();
    if (!l) return p.BezAnimatora("AnimationsLoadingCont");
    // The background and the name are asked to show before the slide is started, and neither has a
    // callback: the transition does not wait for them.
    l->PlayBGVisible(nullptr, nullptr);
    l->PlayNazovVisible(nullptr, nullptr);
    // The slide carries the start and the logo's spin the end, so onEnd runs only after both have
    // finished one after the other.
    l->PlayLoadingScreenInFromRight(p.onStart, [l, koniec = p.koniec] {
        if (AnimationsLoadingCont::skript == l)
            l->PlaySpinLogoIn(nullptr, koniec, false);
        else
            Zavolaj(koniec);
    });
}

void AnimationManager::PlayLoadingScreenOut(Callback onStart, Callback onEnd, bool vyp, bool zap) {
    Prechod p(std::move(onStart), std::move(onEnd), vyp, zap);
    auto* l = Animator<AnimationsLoadingCont>();
    if (!l) return p.BezAnimatora("AnimationsLoadingCont");
    // The logo's short turn comes first and alone; the screen starts to leave only when it has
    // ended.
    l->PlaySpinLogoKusokClock(p.onStart, [l, koniec = p.koniec] {
        // The same guard as on the way in: if this animator is no longer the registered one, the
        // remaining tweens are skipped and the end still runs.
        if (AnimationsLoadingCont::skript != l) return Zavolaj(koniec);
        l->PlayBGInvisible(nullptr, nullptr);
        l->PlayNazovInvisible(nullptr, nullptr);
        l->PlaySpingLogo360CounterClock(nullptr, nullptr);
        // These four tweens start together, but only the slide reports the end, so the other three
        // must not be relied on to have finished when onEnd runs.
        l->PlayLoadingScreenOutToLeft(nullptr, koniec);
    });
}

}  // namespace game
