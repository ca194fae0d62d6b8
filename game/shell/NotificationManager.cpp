// The notice queues: asking, putting on screen, confirming, and the loading screen's front.
#include "game/shell/NotificationManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/OznamGO.h"
#include "game/shell/PoleOznamGO.h"
#include "game/shell/PredkreslenieGO.h"

namespace game {

// Turns requests for the three named kinds of notice into entries of their queues, and drives the
// loading screen. Each Show call fills a container and leaves its id blank, because UkazOznam
// assigns one, queues the entry and displays it if none of its kind is up. Confirmation comes back
// through the finish events subscribed in the constructor, whose handlers pass the id to
// PotvrdOznam; that leads to the caller's callback, the entry's removal and the next notice of the
// kind.
NotificationManager& NotificationManager::Instance() { return engine::Singleton<NotificationManager>::Get(); }

// The public flags and lists are references into the OznamyVRade singletons, so this class and the
// templates in OznamGO.h work on one shared state.
NotificationManager::NotificationManager()
    : isGenericMessageBeingShown(OznamyVRade<GenericMessageContainer>::Instance().ukazany),
      isMaterialMessageBeingShown(OznamyVRade<MaterialMessageContainer>::Instance().ukazany),
      isPoleMessageBeingShown(OznamyVRade<PoleMessageContainer>::Instance().ukazany),
      genericMessageList(OznamyVRade<GenericMessageContainer>::Instance().fronta),
      materialMessageList(OznamyVRade<MaterialMessageContainer>::Instance().fronta),
      poleMessageList(OznamyVRade<PoleMessageContainer>::Instance().fronta),
      nahoda_(std::random_device{}()) {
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

// Draws a fresh identifier until obsadene returns false, so a predicate that is always true would
// loop for ever. The byte count must be a multiple of eight, since each draw writes eight bytes.
MessageId NotificationManager::NoveId(const std::function<bool(const MessageId&)>& obsadene) {
    MessageId id;
    do {
        for (size_t i = 0; i < id.bytes.size(); i += 8) {
            std::uint64_t v = nahoda_();
            // Lowest byte first: a draw of 0x0102 puts 0x02 at i, 0x01 at i + 1 and zero in the
            // other six.
            for (size_t b = 0; b < 8; ++b) id.bytes[i + b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        // A random (version 4) identifier, as the platform's own would be.
        id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0f) | 0x40);
        // The top two bits become binary 10, the standard variant mark, and the low six stay
        // random: 0xff turns into 0xbf.
        id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3f) | 0x80);
    } while (obsadene(id));
    return id;
}

// ---- Asking ----

void NotificationManager::ShowGenericMessageToUser(const std::string& text, Callback onFinished) {
    UkazOznam<GenericOznamGO>({{}, text, std::move(onFinished), {}, {}, nullptr});
}

void NotificationManager::ShowGenericQuestionToUser(const std::string& text, const std::string& potvrdenie,
                                                    Callback onPotvrdenie, const std::string& druhe,
                                                    Callback onDruhe) {
    UkazOznam<GenericOznamGO>({{}, text, std::move(onPotvrdenie), potvrdenie, druhe, std::move(onDruhe)});
}

// Only swaps the callback in the queued entry; it does not close the notice. Dokonci later runs
// onFinished from that same entry, so the swap must come before the confirmation completes. An
// unknown id or a notice without a second caption is left alone.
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
    UkazOznam<MaterialOznamGO>({{}, nadpis, text, hlavnaIkona, ikona1, ikona2, ikona3, std::move(onFinished)});
}

void NotificationManager::ShowPoleMessageToUser(const std::string& nadpis, const std::string& text,
                                                const std::string& cielPocetKil, const std::string& odmenaPocet,
                                                Callback onFinished) {
    UkazOznam<PoleOznamGO>({{}, nadpis, text, cielPocetKil, odmenaPocet, std::move(onFinished)});
}

void NotificationManager::DisplayGenericMessageToUser(const MessageId& id) { oznamy::Zobraz<GenericOznamGO>(id); }
void NotificationManager::DisplayMaterialMessageToUser(const MessageId& id) { oznamy::Zobraz<MaterialOznamGO>(id); }
void NotificationManager::DisplayPoleMessageToUser(const MessageId& id) { oznamy::Zobraz<PoleOznamGO>(id); }

void NotificationManager::GenericMessageFinished(MessageId id) { PotvrdOznam<GenericOznamGO>(id); }
void NotificationManager::MaterialMessageFinished(MessageId id) { PotvrdOznam<MaterialOznamGO>(id); }
void NotificationManager::PoleMessageFinished(MessageId id) { PotvrdOznam<PoleOznamGO>(id); }

// ---- The loading screen ----

void NotificationManager::StartLoading(Callback onStart, Callback onMiddle, Callback onEnd) {
    LoadingGO* loading = LoadingGO::skript;
    if (!loading) {
        engine::Log::Error("no loading screen: the switch happens uncovered");
        // Run at once and in order, so the caller's switch still completes.
        Zavolaj(onStart);
        Zavolaj(onMiddle);
        Zavolaj(onEnd);
        return;
    }
    // Raised before the preparation so that a StopLoading arriving meanwhile can lower it and be
    // noticed below.
    loading->MaLoadingBezat(true);
    PredkreslenieGO::Priprav(loading->Owner(), [onStart = std::move(onStart), onMiddle = std::move(onMiddle),
                                                onEnd = std::move(onEnd)]() mutable {
        LoadingGO* l = LoadingGO::skript;
        if (!l) return;
        l->Owner().SetActive(true);
        // A StopLoading while the pictures were prepared still lets the screen run its course.
        const bool zostat = l->MaLoadingBezat();
        l->Loading(std::move(onStart), std::move(onMiddle), [onEnd = std::move(onEnd)] {
            // The caller's onEnd runs while the loading object is still active; it is switched off
            // right after.
            Zavolaj(onEnd);
            if (LoadingGO* s = LoadingGO::skript) s->Owner().SetActive(false);
        });
        // Lowered again once Loading has begun, so an early stop holds: StartLoading sets true,
        // StopLoading sets false, zostat reads false, and false is set again here.
        if (!zostat) l->MaLoadingBezat(false);
    });
}

void NotificationManager::StopLoading() {
    if (LoadingGO* loading = LoadingGO::skript) loading->MaLoadingBezat(false);
}

}  // namespace game
