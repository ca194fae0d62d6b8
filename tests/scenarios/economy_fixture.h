// The economy as a player meets it in the whole game: taps by object path, and the map's objects the economy
// attaches to (a project on a level scene, the gift button on the map's UI) built the way the map builds them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/economy/DailyGiftGO.h"
#include "game/scenes/EkonomikaObrazovky.h"
#include "game/economy/ProjektGO.h"
#include "tests/support/GameHarness.h"

namespace economytest {

using Json = testsupport::GameHarness::Json;

class EconomyTest : public testsupport::GameTest {
protected:
    bool TapPath(const std::string& path) {
        Json a = game.Command({{"cmd", "tap"}, {"path", path}});
        if (!a.value("ok", false)) {
            ADD_FAILURE() << path << ": " << a.dump();
            return false;
        }
        game.StepFrames(a.value("frames", 0));
        return true;
    }
    bool Contains(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        for (const auto& a : game.Analytics())
            if (a.value("kind", "") == "event") out.push_back(a["value"].get<std::string>());
        return out;
    }
    // From the menu onto the bare map, where project taps count.
    void NaMapu() {
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Windows().empty());
    }

    // A project object as the level builder makes it: "<id>_<fields>" with a two-sprite before picture (one
    // sprite nested), a one-sprite after picture (hidden), the sign and a collider, in view of the map camera.
    game::ProjektGO& PostavProjekt(const std::string& nazov) {
        engine::Scene& level = engine::World::Instance().CreateScene("economy_test");
        engine::GameObject& p = level.CreateRoot(nazov);
        // In front of the map camera and above the level's own objects.
        if (auto* cam = engine::Camera::Main()) {
            const engine::Vec2 c = cam->Position();
            p.GetTransform().localPosition = {c.x, c.y, 0};
        }
        auto& pred = p.AddChild("Pred");
        pred.AddComponent<engine::SpriteRenderer>().SetPicture("svg/bins/zmes.svg");
        pred.AddChild("Smeti").AddComponent<engine::SpriteRenderer>().SetPicture("svg/materials/zmes_1.svg");
        auto& po = p.AddChild("Po");
        po.AddComponent<engine::SpriteRenderer>().SetPicture("svg/ui/icon_star.svg");
        po.SetActive(false);
        auto& tabula = p.AddChild("Tabula");
        tabula.GetTransform().localPosition = {0, 2.2f, 0};
        tabula.AddComponent<engine::SpriteRenderer>();
        auto& c = p.AddComponent<engine::Collider>();
        c.size = {3, 3};
        c.useOrder = true;
        c.order = 100000;
        return game::PripojProjekt(p);
    }

    // The map's gift button, with the economy attached as the scene builder attaches it.
    game::DailyGiftGO& Darcek() {
        EXPECT_NE(game::DailyGiftGO::skript, nullptr);
        return *game::DailyGiftGO::skript;
    }
};

}  // namespace economytest
