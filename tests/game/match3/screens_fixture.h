// "main" as the player meets the round: the holders of the managers, and the menu, round and summary screens
// built by the game's own screen builders from their layout files. Input goes through the engine's queue (a
// press and release at an object's screen centre, the back key), time is stepped frame by frame, and with
// `pixels` the frame is drawn by SDL's offscreen driver so that a test can save it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"
#include "game/core/Randomer.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3KoloGO.h"
#include "game/persistence/DatabaseManagerGO.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SessionManagerGO.h"
#include "game/persistence/SettingsManagerGO.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ShellObrazovky.h"
#include "game/shell/PozadieObrazovkyGO.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/MenuGO.h"
#include "game/shell/UITextManagerGO.h"
#include "tests/support/Golden.h"
#include "tests/support/RunMoves.h"
#include "tests/support/TempStorage.h"
#include "tests/support/Png.h"

namespace screentest {

struct CountingHaptics : engine::HapticsSink {
    int* count;
    explicit CountingHaptics(int* c) : count(c) {}
    void Vibrate(float, float) override { ++*count; }
};

class ScreensTest : public testsupport::TempStorage {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Call from the test body (or SetUp of a derived fixture) with the window shape wanted.
    void Build(bool pixels = false, int width = 540, int height = 960) {
        engine::Time::Reset();
        game::Randomer::SetSeed(20261222u);
        engine::tween::SeedShakes(7);
        std::string error;
        host = std::make_unique<game::Host>();
        ASSERT_TRUE(host->Open(pixels ? game::HostKind::Offscreen : game::HostKind::Null, false, error, width, height))
            << error;
        if (pixels) {
            ASSERT_TRUE(host->HasPixels()) << "SDL's offscreen driver gave no pixels";
        }
        engine::Haptics::SetSink(std::make_unique<CountingHaptics>(&vibrations));
        engine::Input::Instance().SetWindowSize(width, height);

        scene = &engine::World::Instance().CreateScene("main");
        engine::GameObject& holders = scene->CreateRoot("Manazeri");
        holders.AddChild("GVGameObj").AddComponent<game::GVGameObj>().Apply(game::LoadGameContent());
        holders.AddChild("DatabaseManagerGO").AddComponent<game::DatabaseManagerGO>();
        holders.AddChild("SessionManagerGO").AddComponent<game::SessionManagerGO>();
        holders.AddChild("SettingsManagerGO").AddComponent<game::SettingsManagerGO>();
        holders.AddChild("UITextManagerGO").AddComponent<game::UITextManagerGO>();
        holders.AddChild("SoundManagerGO").AddComponent<game::SoundManagerGO>();
        holders.AddChild("EventSystem").AddComponent<game::EventManagerGO>();
        engine::GameObject& registry = holders.AddChild("GameManagerGO");
        registry.AddComponent<game::GameManagerGO>();
        registry.AddComponent<game::MenuSmerovacGO>();

        canvas = &scene->CreateRoot("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        menu = &game::VytvorObrazovkuMenu(*canvas);
        round = &game::VytvorObrazovkuMatch3(*canvas);
        summary = &game::VytvorSumar(*canvas);
        // The generic notice: the question before a round is given up.
        notice = &game::VytvorGenericOznam(*canvas);
        // As the game's scene builder does: every screen's background covers the window, whatever its shape.
        for (auto& obrazovka : canvas->Children())
            if (engine::GameObject* pozadie = obrazovka->FindDeep("PozadieObraz"))
                pozadie->AddComponent<game::PozadieObrazovkyGO>();
        Step(0.1f);
    }

    // The menu comes in as at start-up.
    void ShowMenu() {
        menu->SetActive(true);
        game::AnimationManager::Instance().PlayInitialLoad(nullptr, nullptr, true, true);
        ASSERT_TRUE(StepUntil([this] { return Idle(); }, 5));
    }

    void TearDown() override {
        if (host) host->Close();
        TempStorage::TearDown();
    }

    void Step(float seconds) {
        int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        for (int i = 0; i < frames; ++i) {
            if (host) host->Pump();
            engine::World::Instance().Step(kFrame);
        }
    }

    // Steps until the condition holds; false when `limit` seconds of game time went by first.
    template <class F>
    bool StepUntil(F condition, double limit) {
        double start = engine::Time::time;
        while (engine::Time::time - start < limit) {
            if (condition()) return true;
            Step(kFrame);
        }
        return condition();
    }

    bool InputOn() const { return game::EventManagerGO::Instance()->JeEventSystemZapnuty(); }
    bool Idle() const {
        auto* d = game::HernaDoskaGO::Skript;
        return InputOn() && (!d || !d->JeZaneprazdnena());
    }

    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* o = engine::World::Instance().FindByName(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string Text(const std::string& name) const { return Obj(name).GetComponent<engine::Label>()->Text(); }
    bool Shown(const std::string& name) const { return Obj(name).ActiveInHierarchy(); }

    void PressAt(engine::Vec2 p) {
        auto& in = engine::Input::Instance();
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, p});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, p});
        Step(kFrame);
    }
    // A press and release at the centre of the named object, as a finger would.
    void Tap(const std::string& name) { PressAt(Obj(name).GetComponent<engine::RectTransform>()->ScreenCenter()); }
    void TapCube(int x, int y) { PressAt(game::HernaDoskaGO::Skript->KockaNa(x, y)->rectTrans->ScreenCenter()); }
    void Back() {
        engine::Input::Instance().Push(engine::KeyEvent{engine::KeyEvent::Key::Back, {}});
        Step(kFrame);
    }

    // A swap of neighbours that makes a run on the current board (rows from the top), or none.
    bool FindMove(int& x1, int& y1, int& x2, int& y2) const {
        auto moves = testsupport::RunMoves(game::HernaDoskaGO::Skript->Stav().mriezka);
        if (moves.empty()) return false;
        x1 = moves[0][0], y1 = moves[0][1], x2 = moves[0][2], y2 = moves[0][3];
        return true;
    }

    std::vector<std::string> Sounds() const { return engine::AudioEngine::Instance().PostedEventNames(); }
    void ClearSounds() { engine::AudioEngine::Instance().ClearPosted(); }

    bool Screenshot(const std::string& path) {
        std::string error;
        bool ok = host->Screenshot(path, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    // Takes a screenshot and compares it with its golden picture under tests/game/match3/golden/ (kept at half
    // size: a wrong flight, fitting or layout shows there as well). BINFALL_UPDATE_GOLDEN=1, or a missing
    // golden, writes the golden instead: look at it before committing.
    void ExpectLooksAsGolden(const std::string& path) {
        if (!Screenshot(path)) return;
        testsupport::ExpectLooksAsGolden(path, std::string(BINFALL_SOURCE_DIR) + "/tests/game/match3/golden");
    }

    std::unique_ptr<game::Host> host;
    engine::Scene* scene = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* notice = nullptr;
    engine::GameObject* round = nullptr;
    engine::GameObject* summary = nullptr;
    int vibrations = 0;
};

}  // namespace screentest
