// A board on a screen canvas, driven the way a player drives it: presses and swipes pushed into the engine's
// input queue and game time stepped frame by frame. The round rules are a recorder that lets the board go on.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Randomer.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaPravidla.h"
#include "game/match3/HernaKockaGO.h"
#include "game/scenes/Obrazovky.h"
#include "game/shell/EventManagerGO.h"
#include "tests/support/TempStorage.h"

namespace boardtest {

using game::TypMaterialuEnum;

// One letter per material in the board pictures of the tests.
inline TypMaterialuEnum Material(char c) {
    switch (c) {
        case 'P':
            return TypMaterialuEnum::PLAST;
        case 'K':
            return TypMaterialuEnum::KOV;
        case 'A':
            return TypMaterialuEnum::PAPIER;
        case 'S':
            return TypMaterialuEnum::SKLO;
        case 'B':
            return TypMaterialuEnum::BIO;
        case 'Z':
            return TypMaterialuEnum::ZMES;
        case 'E':
            return TypMaterialuEnum::EWASTE;
        case 'T':
            return TypMaterialuEnum::OBLECENIE;
        default:
            return TypMaterialuEnum::NEZNAMY;
    }
}

inline char Letter(TypMaterialuEnum m) {
    const std::string letters = "PKASBZET";
    int i = static_cast<int>(m);
    return i >= 0 && i < 8 ? letters[static_cast<size_t>(i)] : '.';
}

struct CountingHaptics : engine::HapticsSink {
    int* count;
    explicit CountingHaptics(int* c) : count(c) {}
    void Vibrate(float, float) override { ++*count; }
};

// Records what the board reports; when the board comes to rest, the round goes on.
struct RecordingRules : game::HernaDoskaPravidla {
    game::HernaDoskaGO* board = nullptr;
    std::vector<TypMaterialuEnum> counted;
    int restCalls = 0;
    void PriratajMatchnutuHodnotu(TypMaterialuEnum m) override { counted.push_back(m); }
    void VyhodnotHru(bool) override {
        ++restCalls;
        game::HernaDoskaGO::ZapnutEventSystem();
        board->stop_counter = false;
    }
    int Count(TypMaterialuEnum m) const {
        int n = 0;
        for (auto c : counted) n += c == m;
        return n;
    }
};

class BoardTest : public testsupport::TempStorage {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TempStorage::SetUp();
        engine::Time::Reset();
        game::Randomer::SetSeed(20240611u);
        engine::tween::SeedShakes(7);
        renderer = std::make_unique<engine::NullRenderer>(1080, 1920);
        renderer->Install();
        engine::Haptics::SetSink(std::make_unique<CountingHaptics>(&vibrations));

        scene = &engine::World::Instance().CreateScene("board_test");
        scene->CreateRoot("EventManagerGO").AddComponent<game::EventManagerGO>();
        canvas = &scene->CreateRoot("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        // One bin per material along the bottom of the screen.
        for (int i = 0; i < 8; ++i) {
            auto m = static_cast<TypMaterialuEnum>(i);
            auto& kos = canvas->AddChild(std::string("Kos_") + game::kTextoveNazvyMaterialov[i]);
            auto& rt = kos.AddComponent<engine::RectTransform>();
            rt.SetSizeDelta({120, 120});
            rt.SetAnchoredPosition({-455.0f + 130.0f * static_cast<float>(i), -840});
            kos.AddComponent<engine::Image>().raycastTarget = false;
            bins[m] = &rt;
        }

        board = &game::VytvorHernuDosku(*canvas);
        rules.board = board;
        board->pravidla = &rules;
        for (int i = 0; i < 8; ++i) {
            auto m = static_cast<TypMaterialuEnum>(i);
            std::vector<engine::Sprite> icons;
            for (int k = 1; k <= 4; ++k)
                icons.push_back(engine::Sprite::Load(std::string("svg/materials/") + game::kTextoveNazvyMaterialov[i] +
                                                     "_" + std::to_string(k) + ".svg"));
            board->ikonyKociekKuHodnote[m] = icons;
            board->farbyPozadiaKociekKuHodnote[m] = engine::Color(0.5f + 0.05f * i, 0.8f, 0.6f, 1);
            board->koseRectTransKuHodnote[m] = bins[m];
        }
    }

    void TearDown() override {
        engine::Haptics::SetSink(nullptr);
        TempStorage::TearDown();
    }

    // A new round on a board of the given size drawing from the given materials, filled at once.
    void Deal(int sirka, int vyska, const std::string& materials) {
        board->sirka = sirka;
        board->vyska = vyska;
        board->zoznamHodnot.clear();
        for (char c : materials) board->zoznamHodnot.push_back(Material(c));
        board->NastavVelkostPlochy();
        board->NastavDosku();
        board->stop_counter = true;
        board->RozdajDosku();
        board->stop_counter = false;
        Step(kFrame);  // the layout places the cubes
    }

    // Rows from the top, one letter per material.
    void SetGrid(const std::vector<std::string>& rows) {
        std::vector<std::vector<TypMaterialuEnum>> grid;
        for (auto& r : rows) {
            grid.emplace_back();
            for (char c : r) grid.back().push_back(Material(c));
        }
        ASSERT_TRUE(board->NastavMriezku(grid));
    }

    std::vector<std::string> Grid() const {
        std::vector<std::string> rows;
        for (int x = 0; x < board->vyska; ++x) {
            std::string r;
            for (int y = 0; y < board->sirka; ++y) {
                auto* k = board->KockaNa(x, y);
                r += k && !k->isMatched ? Letter(k->matchValue) : '.';
            }
            rows.push_back(r);
        }
        return rows;
    }

    void Step(float seconds) {
        int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        for (int i = 0; i < frames; ++i) engine::World::Instance().Step(kFrame);
    }

    // Steps until the board waits for the player again; returns the game time that took (or a large value).
    double SettleTime(double limit = 30) {
        double start = engine::Time::time;
        while (engine::Time::time - start < limit) {
            engine::World::Instance().Step(kFrame);
            if (!board->JeZaneprazdnena() && InputOn()) return engine::Time::time - start;
        }
        return 1e9;
    }
    void Settle() { ASSERT_LT(SettleTime(), 30.0) << "the board did not come to rest"; }

    // Steps until the board waits for the player again; returns the game time that took. `fault` tells why it
    // gave up: input off while nothing on the screen moves for a second (a frozen board: no cube, icon or bin
    // animating), or still off after a minute.
    double SettleWatchingForAFreeze(std::string& fault) {
        double start = engine::Time::time, stillSince = start;
        while (engine::Time::time - start < 60) {
            engine::World::Instance().Step(kFrame);
            double now = engine::Time::time;
            if (!board->JeZaneprazdnena() && InputOn()) return now - start;
            if (engine::TweenRunner::Instance().Count() > 0) stillSince = now;
            if (now - stillSince > 1.0) {
                fault = "input off and nothing moving for a second";
                return now - start;
            }
        }
        fault = "input still off after a minute";
        return 60;
    }

    bool InputOn() const { return game::EventManagerGO::Instance()->JeEventSystemZapnuty(); }

    engine::Vec2 CenterOf(int x, int y) const { return board->KockaNa(x, y)->rectTrans->ScreenCenter(); }

    // A press and release on the cube in [x, y], through the engine's input queue.
    void Tap(int x, int y) {
        engine::Vec2 p = CenterOf(x, y);
        auto& in = engine::Input::Instance();
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, p});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, p});
        Step(kFrame);
    }

    // A quick flick from the cube in [x, y] by (dx, dy) pixels (y down).
    void Flick(int x, int y, engine::Vec2 d) {
        engine::Vec2 p = CenterOf(x, y);
        auto& in = engine::Input::Instance();
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, p});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Move, 0, p + d * 0.5f});
        Step(kFrame);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, p + d});
        Step(kFrame);
    }

    std::vector<std::string> Sounds() const { return engine::AudioEngine::Instance().PostedEventNames(); }
    void ClearSounds() { engine::AudioEngine::Instance().ClearPosted(); }
    static int CountOf(const std::vector<std::string>& v, const std::string& s) {
        int n = 0;
        for (auto& x : v) n += x == s;
        return n;
    }

    std::unique_ptr<engine::NullRenderer> renderer;
    engine::Scene* scene = nullptr;
    engine::GameObject* canvas = nullptr;
    game::HernaDoskaGO* board = nullptr;
    std::map<TypMaterialuEnum, engine::RectTransform*> bins;
    RecordingRules rules;
    int vibrations = 0;
};

}  // namespace boardtest
