// The screen builders against faulty content: a layout that lacks a part the components need stops with the
// file and the part named, and leaves nothing of that screen behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/Obrazovky.h"
#include "game/scenes/ShellObrazovky.h"
#include "tests/support/TempStorage.h"

namespace {

namespace fs = std::filesystem;

class ScreensBuild : public testsupport::TempStorage {
protected:
    // An asset folder like the shipped one whose layout `file` has the element `name` renamed.
    void BreakLayout(const std::string& file, const std::string& name) {
        const std::string shipped = engine::AssetCache::AssetRoot();
        const std::string assets = root + "/assets";
        fs::create_directories(assets + "/layouts");
        // Everything except the layouts is linked and not copied, as only the layouts get edited.
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "layouts")
                fs::create_directory_symlink(e.path(), assets + "/" + e.path().filename().string());
        for (const auto& e : fs::directory_iterator(shipped + "/layouts"))
            if (e.is_regular_file()) fs::copy_file(e.path(), assets + "/layouts/" + e.path().filename().string());
        std::string text = ReadFile(assets + "/" + file);
        // The quotes around the name make only a complete match count, so longer names that merely
        // contain it are left alone. "CasNaHru" becomes "CasNaHruPreklep", which keeps the JSON
        // valid while the part can no longer be found.
        const std::string was = "\"name\": \"" + name + "\"", now = "\"name\": \"" + name + "Preklep\"";
        // The search resumes behind the replacement, so each occurrence is renamed once.
        for (size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + now.size()))
            text.replace(at, was.size(), now);
        WriteFile(assets + "/" + file, text);
        // Has to happen before the builder runs, since that is when the layout is loaded.
        engine::AssetCache::SetAssetRoot(assets);
    }

    engine::GameObject& Canvas() {
        auto& scene = engine::World::Instance().CreateScene("main");
        auto& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }

    // A builder and the layout it gets with one part renamed.
    struct Pripad {
        const char* subor;
        const char* cast;
        const char* element;
        engine::GameObject& (*postav)(engine::GameObject&);
    };
    // Each stops with the file, where the part was looked for and the part named, and leaves nothing behind.
    void KazdyZastavi(const std::vector<Pripad>& pripady) {
        const std::string shipped = engine::AssetCache::AssetRoot();
        for (const Pripad& p : pripady) {
            SCOPED_TRACE(std::string(p.subor) + " without " + p.cast);
            engine::AssetCache::SetAssetRoot(shipped);
            BreakLayout(p.subor, p.cast);
            auto& canvas = Canvas();
            try {
                p.postav(canvas);
                ADD_FAILURE() << "the broken layout was accepted";
            } catch (const engine::LayoutError& e) {
                EXPECT_EQ(e.File(), p.subor);
                EXPECT_EQ(e.Element(), p.element);
                EXPECT_NE(std::string(e.what()).find(std::string("no part named \"") + p.cast + "\""),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_TRUE(canvas.Children().empty());
            engine::GameObject::Destroy(&canvas);
            engine::World::Instance().Step(0.016f);
            std::filesystem::remove_all(root + "/assets");
        }
    }
};

TEST_F(ScreensBuild, ARoundLayoutWithoutItsClockStopsNamingTheFileAndThePartAndLeavesNothing) {
    BreakLayout("layouts/match3.json", "CasNaHru");
    auto& canvas = Canvas();
    // The exception is caught by hand, because the test needs its message as well as its type.
    try {
        game::VytvorObrazovkuMatch3(canvas);
        FAIL() << "the broken layout was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("layouts/match3.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"CasNaHru\""), std::string::npos) << e.what();
    }
    // The builder must take back whatever it had attached before it failed, so the canvas ends as
    // empty as it began.
    EXPECT_TRUE(canvas.Children().empty());
}

TEST_F(ScreensBuild, ABinWithoutItsWeightLabelNamesTheBinAndThePart) {
    BreakLayout("layouts/match3.json", "KolkoKg");
    auto& canvas = Canvas();
    try {
        game::VytvorObrazovkuMatch3(canvas);
        FAIL() << "the broken layout was accepted";
    } catch (const engine::LayoutError& e) {
        EXPECT_EQ(e.File(), "layouts/match3.json");
        // The label is renamed wherever it occurs, and the error is expected to name the first bin
        // by its path within the screen.
        EXPECT_EQ(e.Element(), "Match3/Kose/Kos1");
        EXPECT_NE(std::string(e.what()).find("no part named \"KolkoKg\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(canvas.Children().empty());
}

TEST_F(ScreensBuild, ASummaryWithoutItsContinueButtonStops) {
    BreakLayout("layouts/match3_sumar.json", "Pokracovat");
    auto& canvas = Canvas();
    EXPECT_THROW(game::VytvorSumar(canvas), std::runtime_error);
    EXPECT_TRUE(canvas.Children().empty());
}

// The parts each builder hands its component: one missing stops the build with the file, where it was looked for
// and the part named, before any component could meet a null.
TEST_F(ScreensBuild, APartTheBuilderHandsOverThatIsMissingStopsWithFileElementAndPart) {
    const std::vector<Pripad> pripady = {
        {"layouts/menu.json", "Dolare", "Menu", &game::VytvorObrazovkuMenu},
        {"layouts/menu.json", "RychlaHraButton", "Menu", &game::VytvorObrazovkuMenu},
        {"layouts/match3.json", "NajlepsieHighScore", "Match3", &game::VytvorObrazovkuMatch3},
        {"layouts/match3_sumar.json", "Mnozstvo", "Match3Sumar/Panel/Kose/Kos1", &game::VytvorSumar},
    };
    KazdyZastavi(pripady);
}

// The shell's screens the same way: the parts their builders (or their notice kinds' rows) hand over.
TEST_F(ScreensBuild, AShellScreenWithoutAPartItsComponentIsHandedStopsWithFileElementAndPart) {
    const std::vector<Pripad> pripady = {
        {"layouts/nastavenia.json", "VelkyAvatar", "NastaveniaObrazovka", &game::VytvorNastavenia},
        {"layouts/nastavenia.json", "NapovedyText", "NastaveniaObrazovka", &game::VytvorNastavenia},
        {"layouts/nastavenia.json", "Oznaceny", "NastaveniaObrazovka/Panel/Jazyky/JazykEN", &game::VytvorNastavenia},
        {"layouts/signup.json", "NepovinnyVek", "SignUpOznam", &game::VytvorSignUp},
        {"layouts/oznam_generic.json", "PokracovatText", "GenericOznam", &game::VytvorGenericOznam},
        {"layouts/oznam_material.json", "Ikona2", "MaterialOznam", &game::VytvorMaterialOznam},
        {"layouts/oznam_pole.json", "OdmenaPocet", "PoleOznam", &game::VytvorPoleOznam},
        {"layouts/kratka_sprava.json", "KratkaSpravaText", "KratkaSprava", &game::VytvorKratkuSpravu},
    };
    KazdyZastavi(pripady);
}

}  // namespace
