// The notice queues: asking, putting on screen, confirming, and the loading screen's front.
#include "game/shell/NotificationManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/PoleOznamGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

NotificationManager& NotificationManager::Instance() { return engine::Singleton<NotificationManager>::Get(); }

NotificationManager::NotificationManager() : nahoda_(std::random_device{}()) {
    auto& bus = EventManager::Instance();
    bus.OnGenericMessageFinish.Subscribe(this, &NotificationManager::GenericMessageFinished);
    bus.OnMaterialMessageFinish.Subscribe(this, &NotificationManager::MaterialMessageFinished);
    bus.OnPoleMessageFinish.Subscribe(this, &NotificationManager::PoleMessageFinished);
}

NotificationManager::~NotificationManager() {
    if (!engine::Singleton<EventManager>::Exists()) return;
    auto& bus = EventManager::Instance();
    bus.OnGenericMessageFinish.Unsubscribe(this, &NotificationManager::GenericMessageFinished);
    bus.OnMaterialMessageFinish.Unsubscribe(this, &NotificationManager::MaterialMessageFinished);
    bus.OnPoleMessageFinish.Unsubscribe(this, &NotificationManager::PoleMessageFinished);
}

template <class C>
MessageId NotificationManager::Novy(const Fronta<C>& fronta) {
    MessageId id;
    do {
        for (size_t i = 0; i < id.bytes.size(); i += 8) {
            std::uint64_t v = nahoda_();
            for (size_t b = 0; b < 8; ++b) id.bytes[i + b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        // A random (version 4) identifier, as the platform's own would be.
        id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0f) | 0x40);
        id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3f) | 0x80);
    } while (fronta.Contains(id));
    return id;
}

// ---- What differs between the three kinds ----

namespace {

struct Generic {
    using Screen = GenericOznamGO;
    static auto& Fronta(NotificationManager& n) { return n.genericMessageList; }
    static bool& Flag(NotificationManager& n) { return n.isGenericMessageBeingShown; }
    static const std::string& Okno() { return SceneData::Instance().ModalGenericOznamString(); }
    static void Ukaz(Screen& s, const NotificationManager::GenericMessageContainer& m) { s.UkazGenericOznam(m); }
    static void Dnu(Callback e) { AnimationManager::Instance().PlayGenericOznamIn(nullptr, std::move(e), kVypniVstup, kZapniVstup); }
    static void Von(Callback e) {
        AnimationManager::Instance().PlayGenericOznamOut(nullptr, ZapniVstupAPotom(std::move(e)), kVypniVstup, kNechajVypnuty);
    }
};
struct Material {
    using Screen = MaterialOznamGO;
    static auto& Fronta(NotificationManager& n) { return n.materialMessageList; }
    static bool& Flag(NotificationManager& n) { return n.isMaterialMessageBeingShown; }
    static const std::string& Okno() { return SceneData::Instance().ModalMaterialOznamString(); }
    static void Ukaz(Screen& s, const NotificationManager::MaterialMessageContainer& m) { s.UkazMaterialOznam(m); }
    static void Dnu(Callback e) { AnimationManager::Instance().PlayMaterialOznamIn(nullptr, std::move(e), kVypniVstup, kZapniVstup); }
    static void Von(Callback e) {
        AnimationManager::Instance().PlayMaterialOznamOut(nullptr, ZapniVstupAPotom(std::move(e)), kVypniVstup, kNechajVypnuty);
    }
};
struct Pole {
    using Screen = PoleOznamGO;
    static auto& Fronta(NotificationManager& n) { return n.poleMessageList; }
    static bool& Flag(NotificationManager& n) { return n.isPoleMessageBeingShown; }
    static const std::string& Okno() { return SceneData::Instance().ModalPoleOznamString(); }
    static void Ukaz(Screen& s, const NotificationManager::PoleMessageContainer& m) { s.UkazPoleOznam(m); }
    static void Dnu(Callback e) { AnimationManager::Instance().PlayPoleOznamIn(nullptr, std::move(e), kVypniVstup, kZapniVstup); }
    static void Von(Callback e) {
        AnimationManager::Instance().PlayPoleOznamOut(nullptr, ZapniVstupAPotom(std::move(e)), kVypniVstup, kNechajVypnuty);
    }
};

template <class K>
void Dokonci(const MessageId& id);

// The copy of the container a screen shows.
template <class K>
const auto& Kopia(typename K::Screen& s);
template <>
const auto& Kopia<Generic>(GenericOznamGO& s) {
    return s.genericMessage;
}
template <>
const auto& Kopia<Material>(MaterialOznamGO& s) {
    return s.materialMessage;
}
template <>
const auto& Kopia<Pole>(PoleOznamGO& s) {
    return s.poleMessage;
}

template <class K>
void Zobraz(const MessageId& id) {
    auto& n = NotificationManager::Instance();
    auto& fronta = K::Fronta(n);
    const auto* m = fronta.Find(id);
    if (!m) return;
    K::Flag(n) = true;
    typename K::Screen* screen = K::Screen::skript;
    if (!screen) {
        // A build without this notice's screen: the player cannot see it, so it counts as confirmed, and the
        // caller's chain goes on instead of waiting for ever.
        engine::Log::Error("no screen for the notice \"" + K::Okno() + "\"; it is passed over");
        Dokonci<K>(id);
        return;
    }
    K::Ukaz(*screen, *m);
    SceneManager::Instance().AddActiveWindow(K::Okno());
    // Input goes off now: the entrance may wait a few frames for the panel's pictures, the screen hidden meanwhile
    // (shown, even where it is still beyond the edge, its pictures would be rasterised all in one frame).
    PredkreslenieGO::Priprav(screen->Owner(), [id] {
        // Still this notice's turn (nothing confirmed it while it waited).
        auto* s = K::Screen::skript;
        if (K::Flag(NotificationManager::Instance()) && s && Kopia<K>(*s).id == id) {
            s->Owner().SetActive(true);
            K::Dnu(nullptr);
        }
    });
}

template <class K>
void Dokonci(const MessageId& id) {
    auto& n = NotificationManager::Instance();
    auto& fronta = K::Fronta(n);
    if (const auto* m = fronta.Find(id)) {
        // Copied out first: the callback may ask for more notices of this kind, which grows the queue. It runs
        // while the kind still counts as shown, so such a notice is queued and follows in the same screen.
        Callback hotovo = m->onFinished;
        Zavolaj(hotovo);
        fronta.Remove(id);
    }
    if (fronta.Empty()) {
        K::Flag(n) = false;
        if (auto* screen = K::Screen::skript) screen->Owner().SetActive(false);
        SceneManager::Instance().RemoveActiveWindow(K::Okno());
    } else {
        Zobraz<K>(fronta.Oldest().id);
    }
}

template <class K>
void Skonci(const MessageId& id) {
    auto& n = NotificationManager::Instance();
    typename K::Screen* screen = K::Screen::skript;
    // Nothing of this kind is up (a stray confirmation): there is no panel to slide out.
    if (!K::Flag(n) || !screen || !screen->Owner().ActiveInHierarchy()) return Dokonci<K>(id);
    // The exit's end may put the next notice up (or a callback may start another transition).
    K::Von([id] { Dokonci<K>(id); });
}

}  // namespace

// ---- Asking ----

void NotificationManager::ShowGenericMessageToUser(const std::string& text, Callback onFinished) {
    MessageId id = Novy(genericMessageList);
    genericMessageList.Add({id, text, std::move(onFinished), {}, {}, nullptr});
    if (!isGenericMessageBeingShown) DisplayGenericMessageToUser(id);
}

void NotificationManager::ShowGenericQuestionToUser(const std::string& text, const std::string& potvrdenie,
                                                    Callback onPotvrdenie, const std::string& druhe,
                                                    Callback onDruhe) {
    MessageId id = Novy(genericMessageList);
    genericMessageList.Add({id, text, std::move(onPotvrdenie), potvrdenie, druhe, std::move(onDruhe)});
    if (!isGenericMessageBeingShown) DisplayGenericMessageToUser(id);
}

void NotificationManager::GenericQuestionSecondChosen(const MessageId& id) {
    if (auto* m = genericMessageList.Find(id); m && !m->druhe.empty()) {
        m->onFinished = std::move(m->onDruhe);
        m->onDruhe = nullptr;
    }
}

void NotificationManager::ShowMaterialMessageToUser(const std::string& nadpis, const std::string& text,
                                                    const engine::Sprite& hlavnaIkona, const engine::Sprite& ikona1,
                                                    const engine::Sprite& ikona2, const engine::Sprite& ikona3,
                                                    Callback onFinished) {
    MessageId id = Novy(materialMessageList);
    materialMessageList.Add({id, nadpis, text, hlavnaIkona, ikona1, ikona2, ikona3, std::move(onFinished)});
    if (!isMaterialMessageBeingShown) DisplayMaterialMessageToUser(id);
}

void NotificationManager::ShowPoleMessageToUser(const std::string& nadpis, const std::string& text,
                                                const std::string& cielPocetKil, const std::string& odmenaPocet,
                                                Callback onFinished) {
    MessageId id = Novy(poleMessageList);
    poleMessageList.Add({id, nadpis, text, cielPocetKil, odmenaPocet, std::move(onFinished)});
    if (!isPoleMessageBeingShown) DisplayPoleMessageToUser(id);
}

void NotificationManager::DisplayGenericMessageToUser(const MessageId& id) { Zobraz<Generic>(id); }
void NotificationManager::DisplayMaterialMessageToUser(const MessageId& id) { Zobraz<Material>(id); }
void NotificationManager::DisplayPoleMessageToUser(const MessageId& id) { Zobraz<Pole>(id); }

void NotificationManager::GenericMessageFinished(MessageId id) { Skonci<Generic>(id); }
void NotificationManager::MaterialMessageFinished(MessageId id) { Skonci<Material>(id); }
void NotificationManager::PoleMessageFinished(MessageId id) { Skonci<Pole>(id); }

// ---- The loading screen ----

void NotificationManager::StartLoading(Callback onStart, Callback onMiddle, Callback onEnd) {
    LoadingGO* loading = LoadingGO::skript;
    if (!loading) {
        engine::Log::Error("no loading screen: the switch happens uncovered");
        Zavolaj(onStart);
        Zavolaj(onMiddle);
        Zavolaj(onEnd);
        return;
    }
    loading->MaLoadingBezat(true);
    PredkreslenieGO::Priprav(loading->Owner(), [onStart = std::move(onStart), onMiddle = std::move(onMiddle),
                                                onEnd = std::move(onEnd)]() mutable {
        LoadingGO* l = LoadingGO::skript;
        if (!l) return;
        l->Owner().SetActive(true);
        // A StopLoading while the pictures were prepared still lets the screen run its course.
        const bool zostat = l->MaLoadingBezat();
        l->Loading(std::move(onStart), std::move(onMiddle), [onEnd = std::move(onEnd)] {
            Zavolaj(onEnd);
            if (LoadingGO* s = LoadingGO::skript) s->Owner().SetActive(false);
        });
        if (!zostat) l->MaLoadingBezat(false);
    });
}

void NotificationManager::StopLoading() {
    if (LoadingGO* loading = LoadingGO::skript) loading->MaLoadingBezat(false);
}

}  // namespace game
