// Analytics milestones over the engine's analytics service. Every call is guarded on its own:
// a failing report never stops the next one and never reaches the caller.
#include "game/services/RemoteAnalyticsManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "game/services/RemoteAnalyticsData.h"

namespace game {
namespace {
// Turns game milestones into analytics events and user properties. A report returns at once when
// isInEditor is set; otherwise it takes its names from RemoteAnalyticsData and wraps each send in
// Guarded. Since the name is looked up or built inside the guarded call, a failure there is
// swallowed just like one in the send itself.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}
}  // namespace

RemoteAnalyticsManager& RemoteAnalyticsManager::Instance() { return engine::Singleton<RemoteAnalyticsManager>::Get(); }

RemoteAnalyticsManager::RemoteAnalyticsManager() {
    // Held as a function so that the year is read at each report, not once at construction.
    currentUtcYear = [] { return engine::Clock::UtcNow().year; };
}

void RemoteAnalyticsManager::ZadanieVekuHraca(int vek) {
    if (isInEditor) return;
    auto& names = RemoteAnalyticsData::Instance();
    Guarded([&] { engine::Analytics::Instance().CustomEvent(names.ZadanieVekuHracaCustomString(vek)); });
    // -1 stands for an age kept secret: the event above still goes out, but subtracting -1 would
    // give a birth year in the future.
    if (vek == -1) return;
    // An approximation, since the birthday is not known: age 10 in 2024 gives 2014.
    Guarded([&] { engine::Analytics::Instance().SetUserBirthYear(currentUtcYear() - vek); });
}

void RemoteAnalyticsManager::ZadaniePohlaviaHraca(bool f, bool m) {
    if (isInEditor) return;
    auto& names = RemoteAnalyticsData::Instance();
    // f wins if both flags are set; with neither, nothing is sent.
    if (f) {
        Guarded([&] { engine::Analytics::Instance().CustomEvent(names.ZadaniePohlaviaFString); });
        Guarded([&] { engine::Analytics::Instance().SetUserGender(engine::AnalyticsGender::Female); });
    } else if (m) {
        Guarded([&] { engine::Analytics::Instance().CustomEvent(names.ZadaniePohlaviaMString); });
        Guarded([&] { engine::Analytics::Instance().SetUserGender(engine::AnalyticsGender::Male); });
    }
}

void RemoteAnalyticsManager::SplneniePolicka(int cisloPola) {
    if (isInEditor) return;
    auto& names = RemoteAnalyticsData::Instance();
    // Only fields 1, 6, 11 and so on up to 76 get an event of their own, 16 names in total. Field
    // 7 gives 7 % 5 = 2 and sends just the unnumbered event below.
    if (cisloPola >= 1 && cisloPola <= 76 && cisloPola % 5 == 1)
        Guarded([&] { engine::Analytics::Instance().CustomEvent(names.SplneniePolickaCustomString(cisloPola)); });
    Guarded([&] { engine::Analytics::Instance().CustomEvent(names.SplneniePolickaBezParametraString); });
}

void RemoteAnalyticsManager::SplnenieProjektu(int cisloProjektu) {
    if (isInEditor) return;
    auto& names = RemoteAnalyticsData::Instance();
    Guarded([&] { engine::Analytics::Instance().CustomEvent(names.SplnenieProjektuCustomString(cisloProjektu)); });
    Guarded([&] { engine::Analytics::Instance().CustomEvent(names.SplnenieProjektuBezParametraString); });
}

void RemoteAnalyticsManager::UpgradnutieSkladu() {
    if (isInEditor) return;
    Guarded(
        [&] { engine::Analytics::Instance().CustomEvent(RemoteAnalyticsData::Instance().UpgradnutieSkladuString); });
}

}  // namespace game
