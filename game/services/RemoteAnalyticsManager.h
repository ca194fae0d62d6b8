// The game's analytics milestones: sign-up age and gender, completed fields and projects, warehouse upgrades.
#pragma once

#include <functional>

#include "engine/core/Singleton.h"

namespace game {

class RemoteAnalyticsManager {
public:
    static RemoteAnalyticsManager& Instance();
    friend class engine::Singleton<RemoteAnalyticsManager>;

    // When true every report is dropped; the game never sets it.
    bool isInEditor = false;

    void ZadanieVekuHraca(int vek);
    void ZadaniePohlaviaHraca(bool f, bool m);
    void SplneniePolicka(int cisloPola);
    void SplnenieProjektu(int cisloProjektu);
    void UpgradnutieSkladu();

    // The current UTC year, from the settable clock.
    std::function<int()> currentUtcYear;

private:
    RemoteAnalyticsManager();
};

}  // namespace game
