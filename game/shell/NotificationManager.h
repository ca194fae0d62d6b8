// The one front for modal notices: an independent queue for each kind of the table of notice kinds
// (game/shell/DruhyOznamov.h), each with its own screen, one notice of a kind on screen at a time. The three the
// game asks for by name (a text only, a material with pictures, a field with its target and reward) have their
// calls here; any kind is asked for and confirmed with UkazOznam / PotvrdOznam (game/shell/OznamGO.h). Also the
// front of the loading screen that covers a level switch.
#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/core/EventManager.h"
#include "game/shell/Callback.h"

namespace game {

// A queue keyed by identifier that keeps the order the requests came in. The notice on screen stays in it
// until it is confirmed.
template <class C>
class FrontaOznamov {
public:
    bool Contains(const MessageId& id) const { return Find(id) != nullptr; }
    const C* Find(const MessageId& id) const {
        for (const auto& c : items_)
            if (c.id == id) return &c;
        return nullptr;
    }
    C* Find(const MessageId& id) {
        for (auto& c : items_)
            if (c.id == id) return &c;
        return nullptr;
    }
    void Add(C c) { items_.push_back(std::move(c)); }
    void Remove(const MessageId& id) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->id == id) {
                items_.erase(it);
                return;
            }
    }
    bool Empty() const { return items_.empty(); }
    size_t Size() const { return items_.size(); }
    const C& Oldest() const { return items_.front(); }

private:
    std::vector<C> items_;
};

// The queue of one kind of notice (by its container's type) and whether one of them is on screen.
template <class Sprava>
struct OznamyVRade {
    static OznamyVRade& Instance() { return engine::Singleton<OznamyVRade>::Get(); }
    FrontaOznamov<Sprava> fronta;
    bool ukazany = false;
};

class NotificationManager {
public:
    struct GenericMessageContainer {
        MessageId id;
        std::string text;
        Callback onFinished;
        // A question: the confirming button reads `potvrdenie`, and a second button reading `druhe` closes the
        // notice with `onDruhe` in place of `onFinished`. Empty: the plain notice with its one OK button.
        std::string potvrdenie;
        std::string druhe;
        Callback onDruhe;
    };
    struct MaterialMessageContainer {
        MessageId id;
        std::string nadpis;
        std::string text;
        engine::Sprite hlavnaIkona, ikona1, ikona2, ikona3;
        Callback onFinished;
    };
    struct PoleMessageContainer {
        MessageId id;
        std::string nadpis;
        std::string text;
        std::string cielPocetKil;  // ready for display ("2.5 kg")
        std::string odmenaPocet;
        Callback onFinished;
    };

    template <class C>
    using Fronta = FrontaOznamov<C>;

    static NotificationManager& Instance();
    friend class engine::Singleton<NotificationManager>;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // The three kinds' queues (kept by OznamyVRade, where every kind of the table keeps its own).
    bool& isGenericMessageBeingShown;
    bool& isMaterialMessageBeingShown;
    bool& isPoleMessageBeingShown;
    Fronta<GenericMessageContainer>& genericMessageList;
    Fronta<MaterialMessageContainer>& materialMessageList;
    Fronta<PoleMessageContainer>& poleMessageList;

    // A random identifier for which `obsadene` says no (one not yet a key of the queue it is for).
    MessageId NoveId(const std::function<bool(const MessageId&)>& obsadene);

    void ShowGenericMessageToUser(const std::string& text, Callback onFinished = nullptr);
    // A question with two answers in the generic notice, queued like any generic notice: `onPotvrdenie` after
    // the green button (captioned `potvrdenie`), `onDruhe` after the second one (captioned `druhe`).
    void ShowGenericQuestionToUser(const std::string& text, const std::string& potvrdenie, Callback onPotvrdenie,
                                   const std::string& druhe, Callback onDruhe);
    // The second answer of the question on screen was chosen: its callback replaces the confirming one.
    void GenericQuestionSecondChosen(const MessageId& id);
    void ShowMaterialMessageToUser(const std::string& nadpis, const std::string& text,
                                   const engine::Sprite& hlavnaIkona, const engine::Sprite& ikona1,
                                   const engine::Sprite& ikona2, const engine::Sprite& ikona3,
                                   Callback onFinished = nullptr);
    void ShowPoleMessageToUser(const std::string& nadpis, const std::string& text, const std::string& cielPocetKil,
                               const std::string& odmenaPocet, Callback onFinished = nullptr);

    void DisplayGenericMessageToUser(const MessageId& id);
    void DisplayMaterialMessageToUser(const MessageId& id);
    void DisplayPoleMessageToUser(const MessageId& id);

    // The handlers of the three finish events.
    void GenericMessageFinished(MessageId id);
    void MaterialMessageFinished(MessageId id);
    void PoleMessageFinished(MessageId id);

    // Shows the loading screen: `onStart` when it starts to come in, `onMiddle` once it covers the view, `onEnd`
    // when it has left (after StopLoading) and is hidden again.
    void StartLoading(Callback onStart = nullptr, Callback onMiddle = nullptr, Callback onEnd = nullptr);
    // The loading screen leaves at its next check.
    void StopLoading();

private:
    friend class engine::Singleton<NotificationManager>;
    NotificationManager();
    ~NotificationManager();
    std::mt19937_64 nahoda_;
};

}  // namespace game
