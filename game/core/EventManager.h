// The game's event bus: managers and screens announce changes here instead of holding references to each other.
// Every event keeps an ordered list of registrations; a raise calls the list as it stood when the raise began.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"

namespace game {

// Connectivity state of the maker's service.
enum class NetworkStatusCode : std::int32_t { UNKNOWN = 0, CONNECTED = 1, NOT_CONNECTED = 2 };

// The 128-bit identifier the notice queue gives each queued notice.
struct MessageId {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const MessageId&) const = default;
};

// Who registered a handler: the subscriber object and which of its handlers. std::function cannot be compared,
// so unsubscribing goes by this key. Subscribing the same key twice registers two entries.
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 32> handler{};  // the member pointer's bytes, a caller's tag, or a running number
    bool operator==(const HandlerKey&) const = default;

    template <class T, class M>
    static HandlerKey Of(const T* owner, M T::*method) {
        static_assert(sizeof(method) <= sizeof(HandlerKey::handler), "member pointer too large for a key");
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.handler.data(), &method, sizeof(method));
        return key;
    }
    static HandlerKey Tagged(const void* owner, std::int64_t tag) {
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.handler.data(), &tag, sizeof(tag));
        key.handler.back() = 1;  // keeps tags apart from member pointers
        return key;
    }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A member function of a subscriber: the key is (object, member function).
    template <class T, class... P>
    void Subscribe(T* owner, void (T::*method)(P...)) {
        Add(HandlerKey::Of<T>(owner, method), [owner, method](Args... a) { (owner->*method)(a...); });
    }
    template <class T, class... P>
    void Unsubscribe(T* owner, void (T::*method)(P...)) {
        Remove(HandlerKey::Of<T>(owner, method));
    }
    // Any callable under a key of the caller's choosing (for example HandlerKey::Tagged(this, 1)).
    void Subscribe(const HandlerKey& key, Handler handler) { Add(key, std::move(handler)); }
    void Unsubscribe(const HandlerKey& key) { Remove(key); }
    // A callable with a fresh key, returned for a later -=.
    HandlerKey operator+=(Handler handler) {
        HandlerKey key = HandlerKey::Tagged(nullptr, ++anonymous_);
        Add(key, std::move(handler));
        return key;
    }
    void operator-=(const HandlerKey& key) { Remove(key); }

    // Calls every handler registered when the raise began, in order of subscription.
    void Raise(Args... args) const {
        std::shared_ptr<const List> list = list_;
        if (!list) return;
        for (const auto& entry : *list) entry.handler(args...);
    }

    size_t Count() const { return list_ ? list_->size() : 0; }

private:
    struct Entry {
        HandlerKey key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // A list is never changed in place: a raise in progress keeps the list it started with.
    void Add(const HandlerKey& key, Handler handler) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(Entry{key, std::move(handler)});
        list_ = std::move(next);
    }
    void Remove(const HandlerKey& key) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
    std::int64_t anonymous_ = 0;
};

class EventManager {
public:
    static EventManager& Instance();
    friend class engine::Singleton<EventManager>;

    Event<> OnSwipeUp;
    Event<> OnSwipeDown;
    Event<> OnSwipeLeft;
    Event<> OnSwipeRight;
    Event<> OnMenuPlayMapClick;
    Event<> OnMenuSkladClick;
    Event<> OnMenuSettingsClick;
    Event<> OnPocetNacitanychPolicokChange;
    Event<> OnAvatarChange;
    Event<> OnDollarsChange;
    Event<std::int32_t> OnDollarsIncrDecr;  // new balance minus old
    Event<> OnPocetBasicOtazokChange;       // the completed-field counter
    Event<> OnSystemLanguageChange;
    Event<> OnBackButtonPress;
    Event<> OnAppPause;
    Event<> OnAppUnpause;
    Event<MessageId> OnGenericMessageFinish;
    Event<MessageId> OnMaterialMessageFinish;
    Event<MessageId> OnPoleMessageFinish;
    Event<NetworkStatusCode> OnNetworkChange;

    void SwipeUpOccured() { OnSwipeUp.Raise(); }
    void SwipeDownOccured() { OnSwipeDown.Raise(); }
    void SwipeLeftOccured() { OnSwipeLeft.Raise(); }
    void SwipeRightOccured() { OnSwipeRight.Raise(); }
    void MenuPlayMapClicked() { OnMenuPlayMapClick.Raise(); }
    void MenuSkladClicked() { OnMenuSkladClick.Raise(); }
    void MenuSettingsClicked() { OnMenuSettingsClick.Raise(); }
    void PocetNacitanychPolicokChanged() { OnPocetNacitanychPolicokChange.Raise(); }
    void AvatarChanged() { OnAvatarChange.Raise(); }
    void DollarsChanged() { OnDollarsChange.Raise(); }
    void DollarsIncredDecred(std::int32_t change) { OnDollarsIncrDecr.Raise(change); }
    void PocetBasicOtazokChanged() { OnPocetBasicOtazokChange.Raise(); }
    void SystemLanguageChanged() { OnSystemLanguageChange.Raise(); }
    void BackButtonPressed() { OnBackButtonPress.Raise(); }
    void AppPaused() { OnAppPause.Raise(); }
    void AppUnpaused() { OnAppUnpause.Raise(); }
    void GenericMessageFinished(const MessageId& id) { OnGenericMessageFinish.Raise(id); }
    void MaterialMessageFinished(const MessageId& id) { OnMaterialMessageFinish.Raise(id); }
    void PoleMessageFinished(const MessageId& id) { OnPoleMessageFinish.Raise(id); }
    void NetworkChanged(NetworkStatusCode status) { OnNetworkChange.Raise(status); }

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

private:
    EventManager() = default;
};

}  // namespace game
