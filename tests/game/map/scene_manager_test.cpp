// The level side of the scene manager: the current level from scene names, the field registry and the upper
// link's registration.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/shell/SceneManager.h"

namespace {

using game::SceneManager;

// Drives the scene manager directly, with scene names and bare game objects in place of loaded
// scenes. The manager is a singleton shared by these tests, so the first check needs a process
// where no level has been loaded yet, and the other two tests take out what they register. Scene
// names set the level number; fields and upper links come and go by pointer.
TEST(SceneManagerLevel, CurrentLevelFollowsLevelScenesOnly) {
    SceneManager& sm = SceneManager::Instance();
    EXPECT_EQ(sm.AktualnyLevel(), 0);
    struct Case {
        const char* scena;
        int level;
    };
    // The cases build on each other: names without a leading number, such as main or x_level, keep
    // the level before them, and the suffix matches in either case.
    for (const Case& c : {Case{"3_level", 3}, Case{"main", 3}, Case{"startup", 3}, Case{"2_LEVEL", 2},
                          Case{"x_level", 2}, Case{"12_Level", 12}}) {
        sm.OnSceneLoaded(c.scena);
        EXPECT_EQ(sm.AktualnyLevel(), c.level) << c.scena;
    }
    // An unload keeps the number until the next level has loaded.
    sm.OnSceneUnloaded("12_Level");
    EXPECT_EQ(sm.AktualnyLevel(), 12);
}

TEST(SceneManagerLevel, RegistryKeepsTheFirstFieldAndCountsNumbersOnce) {
    SceneManager& sm = SceneManager::Instance();
    int zmeny = 0;
    // The returned key is needed to unsubscribe at the end, since the handler refers to a local
    // counter.
    auto kluc = game::EventManager::Instance().OnPocetNacitanychPolicokChange += [&zmeny] { ++zmeny; };
    engine::GameObject prve("5"), druhe("5"), ine("9");
    EXPECT_EQ(sm.NajvyssieNacitanePole(), 0);
    EXPECT_EQ(sm.ZiskajTransformPola(5), nullptr);

    sm.PripojSaDoZoznamuPoli(5, &prve);
    // Number 5 is taken, so the second object is ignored and no change is announced.
    sm.PripojSaDoZoznamuPoli(5, &druhe);
    EXPECT_EQ(sm.ZiskajTransformPola(5), &prve);
    EXPECT_EQ(zmeny, 1);
    sm.PripojSaDoZoznamuPoli(9, &ine);
    EXPECT_EQ(sm.NajvyssieNacitanePole(), 9);
    EXPECT_TRUE(sm.JePoleNacitane(9));

    sm.OdpojSaZoZoznamuPoli(42, nullptr);  // never registered
    EXPECT_EQ(zmeny, 2);
    sm.OdpojSaZoZoznamuPoli(9, &ine);
    EXPECT_EQ(zmeny, 3);
    EXPECT_EQ(sm.NajvyssieNacitanePole(), 5);
    EXPECT_FALSE(sm.JePoleNacitane(9));
    // The objects live on this test's stack, so the last field must leave the registry before they
    // are destroyed.
    sm.OdpojSaZoZoznamuPoli(5, &prve);
    EXPECT_EQ(sm.NajvyssieNacitanePole(), 0);
    game::EventManager::Instance().OnPocetNacitanychPolicokChange -= kluc;
}

TEST(SceneManagerLevel, AnUpperLinkLeavingAfterAnotherRegisteredLeavesTheOther) {
    SceneManager& sm = SceneManager::Instance();
    engine::GameObject stary("VyssiLevel"), novy("VyssiLevel");
    sm.PripojPrechodDoDalsiehoLevelu(&stary);
    sm.PripojPrechodDoDalsiehoLevelu(&novy);
    // The older link no longer holds the place, so its leaving must not clear the newer one.
    sm.OdpojPrechodDoDalsiehoLevelu(&stary);
    EXPECT_EQ(sm.AktualnyPrechodDoDalsiehoLevelu(), &novy);
    sm.OdpojPrechodDoDalsiehoLevelu(&novy);
    EXPECT_EQ(sm.AktualnyPrechodDoDalsiehoLevelu(), nullptr);
}

}  // namespace
