// A kind of queued notice, written once for every kind: its screen's base, its row of the table of kinds, and
// its queue's flow (asked for, put on screen once its pictures are ready, slid in, confirmed, slid out, the
// caller's callback, the next of its kind in the same screen).
//
// A kind's component `K` derives from OznamGO<K> and has
//   static constexpr const char* kDruh = "...";   // its row's name (its key in the automation state)
//   using Sprava = ...;                           // what one notice holds: at least `MessageId id` and
//                                                 // `Callback onFinished` (run once it has slid out)
//   void Ukaz(const Sprava&);                     // puts that notice's texts and pictures on the screen
//   const Sprava& Zobrazena() const;              // the notice on the screen
// and its confirming button (bound by its row's part hand-over) calls PotvrdOznam<K>(Zobrazena().id).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/ObrazovkaGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

template <class Self>
class OznamGO : public ObrazovkaGO<Self> {
protected:
    // The start pose is the kind's slide animator's.
    void NastavAnimZaciatok() override {
        if (auto* a = DruhyOznamov::Instance().Druh(Self::kDruh).animator()) a->NastavAnimZaciatok();
    }
};

// The row of kind K: `druh` gives its layout, its window's name and its animator's name, `casti` hands the
// component its parts from the screen being built (and binds its buttons), `stav` adds what the automation
// state shows of the notice on screen. The animator is A (by default one of the kind's own).
template <class K, class A = AnimaciaOznamu<K>>
DruhOznamu RiadokOznamu(DruhOznamu druh, std::function<void(const RozostavanaObrazovka&, K&)> casti,
                        std::function<void(const K&, engine::Automation::Json&)> stav = nullptr) {
    druh.meno = K::kDruh;
    if (druh.menoAnimatora.empty()) druh.menoAnimatora = "the slide of the notice \"" + druh.meno + "\"";
    druh.suciastka = [casti = std::move(casti)](RozostavanaObrazovka& s) {
        auto k = std::make_unique<K>();
        casti(s, *k);
        return PripravenaSuciastka{std::move(k), engine::TicksOf<K>()};
    };
    druh.pridajAnimator = [](engine::GameObject& o) -> OznamSlide& { return o.AddComponent<A>(); };
    druh.animator = []() -> OznamSlide* { return A::skript; };
    druh.obrazovka = []() -> engine::GameObject* { return K::skript ? &K::skript->Owner() : nullptr; };
    druh.ukazany = [] { return OznamyVRade<typename K::Sprava>::Instance().ukazany; };
    druh.vRade = [] { return OznamyVRade<typename K::Sprava>::Instance().fronta.Size(); };
    if (stav)
        druh.stav = [stav = std::move(stav)](engine::Automation::Json& j) {
            if (const K* k = K::skript) stav(*k, j);
        };
    return druh;
}

namespace oznamy {

template <class K>
const DruhOznamu& Druh() {
    return DruhyOznamov::Instance().Druh(K::kDruh);
}

template <class K>
void Dokonci(const MessageId& id);

template <class K>
void Zobraz(const MessageId& id) {
    auto& rad = OznamyVRade<typename K::Sprava>::Instance();
    const auto* m = rad.fronta.Find(id);
    if (!m) return;
    rad.ukazany = true;
    K* screen = K::skript;
    if (!screen) {
        // A build without this notice's screen: the player cannot see it, so it counts as confirmed, and the
        // caller's chain goes on instead of waiting for ever.
        engine::Log::Error("no screen for the notice \"" + Druh<K>().okno + "\"; it is passed over");
        Dokonci<K>(id);
        return;
    }
    screen->Ukaz(*m);
    SceneManager::Instance().AddActiveWindow(Druh<K>().okno);
    // Input goes off now: the entrance may wait a few frames for the panel's pictures, the screen hidden meanwhile
    // (shown, even where it is still beyond the edge, its pictures would be rasterised all in one frame).
    PredkreslenieGO::Priprav(screen->Owner(), [id] {
        // Still this notice's turn (nothing confirmed it while it waited).
        K* s = K::skript;
        if (OznamyVRade<typename K::Sprava>::Instance().ukazany && s && s->Zobrazena().id == id) {
            s->Owner().SetActive(true);
            AnimationManager::Instance().PlayOznamIn(Druh<K>(), nullptr, nullptr, kVypniVstup, kZapniVstup);
        }
    });
}

template <class K>
void Dokonci(const MessageId& id) {
    auto& rad = OznamyVRade<typename K::Sprava>::Instance();
    if (const auto* m = rad.fronta.Find(id)) {
        // Copied out first: the callback may ask for more notices of this kind, which grows the queue. It runs
        // while the kind still counts as shown, so such a notice is queued and follows in the same screen.
        Callback hotovo = m->onFinished;
        Zavolaj(hotovo);
        rad.fronta.Remove(id);
    }
    if (rad.fronta.Empty()) {
        rad.ukazany = false;
        if (K* screen = K::skript) screen->Owner().SetActive(false);
        SceneManager::Instance().RemoveActiveWindow(Druh<K>().okno);
    } else {
        Zobraz<K>(rad.fronta.Oldest().id);
    }
}

template <class K>
void Skonci(const MessageId& id) {
    K* screen = K::skript;
    // Nothing of this kind is up (a stray confirmation): there is no panel to slide out.
    if (!OznamyVRade<typename K::Sprava>::Instance().ukazany || !screen || !screen->Owner().ActiveInHierarchy())
        return Dokonci<K>(id);
    // The exit's end may put the next notice up (or a callback may start another transition).
    AnimationManager::Instance().PlayOznamOut(Druh<K>(), nullptr, ZapniVstupAPotom([id] { Dokonci<K>(id); }),
                                              kVypniVstup, kNechajVypnuty);
}

}  // namespace oznamy

// Queues a notice of kind K (its `id` is given here) and puts it on screen unless one of its kind is up.
template <class K>
MessageId UkazOznam(typename K::Sprava sprava) {
    auto& rad = OznamyVRade<typename K::Sprava>::Instance();
    sprava.id = NotificationManager::Instance().NoveId([&rad](const MessageId& id) { return rad.fronta.Contains(id); });
    const MessageId id = sprava.id;
    rad.fronta.Add(std::move(sprava));
    if (!rad.ukazany) oznamy::Zobraz<K>(id);
    return id;
}

// The notice `id` of kind K is confirmed: it slides out, its callback runs, the next of its kind comes in.
template <class K>
void PotvrdOznam(const MessageId& id) {
    oznamy::Skonci<K>(id);
}

}  // namespace game
