// The event bus: order, double registration, and (un)subscribing while a raise runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"

namespace {

using game::EventManager;

// A subscriber that writes its name into a list shared with the others, so the list shows who was
// called and in what order. The bus is one instance for all the tests and these objects live on
// the test's stack, so each test removes its registrations before it ends.
struct Screen {
    std::vector<std::string>* calls;
    std::string name;
    void Refresh() { calls->push_back(name); }
    void OnId(const game::MessageId& id) { calls->push_back(name + ":" + std::to_string(id.bytes[0])); }
    // Each call adds one more registration of the same object and method, and Hide takes away one,
    // so the calls have to be paired.
    void Show() { EventManager::Instance().OnDollarsChange.Subscribe(this, &Screen::Refresh); }
    void Hide() { EventManager::Instance().OnDollarsChange.Unsubscribe(this, &Screen::Refresh); }
};

TEST(Bus, RaisingWithoutSubscribersDoesNothing) {
    auto& bus = EventManager::Instance();
    EXPECT_EQ(bus.OnDollarsChange.Count(), 0u);
    bus.DollarsChanged();
    bus.DollarsIncredDecred(-5);
    bus.NetworkChanged(game::NetworkStatusCode::CONNECTED);
    bus.PoleMessageFinished(game::MessageId{});
    // An unsubscribe that matches nothing is harmless too.
    Screen s{nullptr, "a"};
    // The null list is never touched, because this screen is not subscribed and its handler does
    // not run.
    s.Hide();
    EXPECT_EQ(bus.OnDollarsChange.Count(), 0u);
}

TEST(Bus, HandlersRunInSubscriptionOrderWithPayload) {
    auto& bus = EventManager::Instance();
    std::vector<std::string> calls;
    Screen a{&calls, "a"}, b{&calls, "b"};
    // b is subscribed before a, so the expected "b:7", "a:7" can only come from subscription
    // order.
    bus.OnPoleMessageFinish.Subscribe(&b, &Screen::OnId);
    bus.OnPoleMessageFinish.Subscribe(&a, &Screen::OnId);
    std::vector<int> changes;
    // A lambda has no object and method to be found by, so the key returned here is what removes
    // it. The raise with 3 comes after the removal and leaves no trace.
    auto key = bus.OnDollarsIncrDecr += [&](int change) { changes.push_back(change); };
    game::MessageId id;
    id.bytes[0] = 7;
    bus.PoleMessageFinished(id);
    bus.DollarsIncredDecred(-40);
    bus.OnDollarsIncrDecr -= key;
    bus.DollarsIncredDecred(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:7", "a:7"}));
    EXPECT_EQ(changes, (std::vector<int>{-40}));
    bus.OnPoleMessageFinish.Unsubscribe(&a, &Screen::OnId);
    bus.OnPoleMessageFinish.Unsubscribe(&b, &Screen::OnId);
    EXPECT_EQ(bus.OnPoleMessageFinish.Count(), 0u);
}

TEST(Bus, SamePairTwiceIsCalledTwiceAndUnsubscribeRemovesOnlyOne) {
    auto& bus = EventManager::Instance();
    std::vector<std::string> calls;
    Screen a{&calls, "a"}, b{&calls, "b"};
    a.Show();
    b.Show();
    a.Show();
    bus.DollarsChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    calls.clear();
    a.Hide();  // the last equal registration goes: a, b remain
    bus.DollarsChanged();
    // Had the first registration of a been removed instead, the order would be b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Shown, hidden and shown again: once per raise.
    calls.clear();
    b.Hide();
    b.Show();
    bus.DollarsChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    a.Hide();
    b.Hide();
    EXPECT_EQ(bus.OnDollarsChange.Count(), 0u);
}

TEST(Bus, ChangesDuringARaiseApplyFromTheNextRaise) {
    auto& bus = EventManager::Instance();
    std::vector<std::string> calls;
    Screen late{&calls, "late"}, other{&calls, "other"};
    // First handler hides itself and another screen, and shows a late screen.
    struct SelfHider {
        std::vector<std::string>* calls;
        Screen* other;
        Screen* late;
        // Changes the subscriber list from inside a raise: two removals, one of them its own, and
        // one addition.
        void Handle() {
            calls->push_back("self");
            EventManager::Instance().OnDollarsChange.Unsubscribe(this, &SelfHider::Handle);
            other->Hide();
            late->Show();
        }
    } self{&calls, &other, &late};
    bus.OnDollarsChange.Subscribe(&self, &SelfHider::Handle);
    other.Show();
    bus.DollarsChanged();
    // The raise works through the subscribers it began with: other is still called although
    // already removed, and late has to wait. A subscriber must therefore stay alive until the
    // running raise ends, even after unsubscribing.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    bus.DollarsChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    late.Hide();
    EXPECT_EQ(bus.OnDollarsChange.Count(), 0u);
}

TEST(Bus, TaggedKeysAndMemberKeysAreDistinct) {
    auto& bus = EventManager::Instance();
    std::vector<std::string> calls;
    Screen a{&calls, "a"};
    // The tag tells apart several handlers of one object, and the same key can be built again to
    // unsubscribe, with nothing stored. Removing tag 1 leaves tag 2 and the member handler of the
    // same object in place.
    bus.OnAvatarChange.Subscribe(game::HandlerKey::Tagged(&a, 1), [&] { calls.push_back("tag1"); });
    bus.OnAvatarChange.Subscribe(game::HandlerKey::Tagged(&a, 2), [&] { calls.push_back("tag2"); });
    bus.OnAvatarChange.Subscribe(&a, &Screen::Refresh);
    bus.OnAvatarChange.Unsubscribe(game::HandlerKey::Tagged(&a, 1));
    bus.AvatarChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"tag2", "a"}));
    bus.OnAvatarChange.Unsubscribe(game::HandlerKey::Tagged(&a, 2));
    bus.OnAvatarChange.Unsubscribe(&a, &Screen::Refresh);
    EXPECT_EQ(bus.OnAvatarChange.Count(), 0u);
}

}  // namespace
