// The language the player reads: chosen from the device language on a first start, switched at once by the
// setting, read by the constants' text lookups and by the automation state; a broken file stops start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/automation/Automation.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"
#include "game/shell/UITextManagerGO.h"
#include "tests/support/TempStorage.h"

namespace {

using engine::SystemLanguage;
using game::SettingsManager;
using game::UITextManager;
using game::UITextManagerGO;

// Follows the player's language from the first start, through a change of setting, to the texts
// that other code reads. A test usually fixes the device language, wakes a holder that loads the
// language files, and then reads texts through UITextManager. The override has to come before the
// holder, because the first-run choice is made from it. Later changes go through the
// SettingsManager setter, whose event reaches the subscribers before the setter returns. The last
// tests look at start-up itself, with one broken file and with the shipped ones.
class CurrentLanguage : public testsupport::TempStorage {
protected:
    void TearDown() override {
        // An override left in place could decide the starting language of a later test in the same
        // process.
        engine::DeviceLanguage::ClearOverride();
        TempStorage::TearDown();
    }
    // The scene "main" with its language holder, which loads the shipped files as it wakes.
    static UITextManagerGO& Holder() {
        engine::Scene& scene = engine::World::Instance().CreateScene("main");
        // The object is active, so adding the component wakes it at once and the languages are
        // loaded when this returns.
        return scene.CreateRoot("UITextManagerGO").AddComponent<UITextManagerGO>();
    }
};

TEST_F(CurrentLanguage, ADeviceInSlovakStartsInSlovak) {
    // A locale string is used here and the plain name "Slovak" in other tests; both forms must
    // lead to the same language.
    engine::DeviceLanguage::SetOverride("sk_SK.UTF-8");
    Holder();
    const auto& cl = UITextManager::Instance().CL();
    EXPECT_EQ(cl.jazyk, SystemLanguage::Slovak);
    EXPECT_EQ(cl.mainMapa, "Mapa");
    EXPECT_EQ(SettingsManager::Instance().DisplayLanguage(), SystemLanguage::Slovak);
    // The first-run choice is also stored, under the language's name and not the locale string the
    // device gave.
    EXPECT_EQ(engine::Prefs::Instance().GetString("displayLanguage"), "Slovak");
}

TEST_F(CurrentLanguage, ADeviceLanguageWithoutAFileStartsInEnglish) {
    engine::DeviceLanguage::SetOverride("German");
    Holder();
    EXPECT_EQ(UITextManager::Instance().CL().jazyk, SystemLanguage::English);
    EXPECT_EQ(UITextManager::Instance().CL().mainMapa, "Map");
    // The setting and the stored value must say English too, not German, so that they agree with
    // the texts on screen.
    EXPECT_EQ(SettingsManager::Instance().DisplayLanguage(), SystemLanguage::English);
    EXPECT_EQ(engine::Prefs::Instance().GetString("displayLanguage"), "English");
}

// A screen that refreshes on the change event before the texts front has heard of it still reads the new
// language, and so does anyone reading right after the setter.
TEST_F(CurrentLanguage, SwitchingChangesTheTextsAtOnceEvenForHandlersThatRunFirst) {
    engine::DeviceLanguage::SetOverride("English");
    Holder();
    SettingsManager::Instance();  // the first-run default is chosen and announced before the screen subscribes
    struct Screen {
        std::string nadpis;
        bool frontHadNotSwitched = false;
        void RefreshniStrings() {
            auto& texts = UITextManager::Instance();
            // Looks at the front's stored pointer before CL() is called, so the flag records the
            // state in which the handler found it.
            frontHadNotSwitched = texts.currentLanguage && texts.currentLanguage->jazyk == SystemLanguage::English;
            nadpis = texts.CL().skladSklad;
        }
    } screen;
    auto& bus = game::EventManager::Instance();
    // Handlers run in the order they subscribed, so this must come before the front's own
    // subscription or the flag checked below would be false.
    bus.OnSystemLanguageChange.Subscribe(&screen, &Screen::RefreshniStrings);
    ASSERT_EQ(UITextManager::Instance().CL().skladSklad, "Warehouse");  // the front subscribes after the screen

    SettingsManager::Instance().DisplayLanguage(SystemLanguage::Slovak);
    EXPECT_TRUE(screen.frontHadNotSwitched) << "the screen's handler ran before the front's";
    EXPECT_EQ(screen.nadpis, "Sklad");
    EXPECT_EQ(UITextManager::Instance().CL().jazyk, SystemLanguage::Slovak);

    // Only the text is checked on the way back: the flag tests for English, and the front is still
    // on Slovak when the handler runs.
    SettingsManager::Instance().DisplayLanguage(SystemLanguage::English);
    EXPECT_EQ(screen.nadpis, "Warehouse");
    // The bus was given the address of a local object, so the subscription has to end before that
    // object goes out of scope.
    bus.OnSystemLanguageChange.Unsubscribe(&screen, &Screen::RefreshniStrings);
}

TEST_F(CurrentLanguage, ADisplayLanguageWithoutAFileKeepsTheLanguageChosenBefore) {
    engine::DeviceLanguage::SetOverride("Slovak");
    Holder();
    ASSERT_EQ(UITextManager::Instance().CL().jazyk, SystemLanguage::Slovak);
    // Unlike a first start, which falls back to English, a later choice without a file leaves the
    // texts in Slovak.
    SettingsManager::Instance().DisplayLanguage(SystemLanguage::German);
    EXPECT_EQ(UITextManager::Instance().CL().jazyk, SystemLanguage::Slovak);
}

TEST_F(CurrentLanguage, TheConstantsReadTheirTextsFromTheCurrentLanguage) {
    engine::DeviceLanguage::SetOverride("Slovak");
    Holder();
    const game::GV& gv = game::GV::Instance();
    EXPECT_EQ(gv.TypMaterialuNaUITextString(game::TypMaterialuEnum::SKLO), "Sklo");
    const std::string instruction = gv.PoleInstrukciePodlaId(5);
    EXPECT_EQ(instruction, UITextManager::Instance().CL().poleInstrukciePapier);
    // The marker XYKG must still be in the text that the lookup returns.
    EXPECT_NE(instruction.find("XYKG"), std::string::npos);
    SettingsManager::Instance().DisplayLanguage(SystemLanguage::English);
    // The same gv reference now gives the English word, so the text is looked up at each call and
    // not kept from the first one.
    EXPECT_EQ(gv.TypMaterialuNaUITextString(game::TypMaterialuEnum::SKLO), "Glass");
}

TEST_F(CurrentLanguage, APraiseIsDrawnFromTheCurrentListAndOnePraiseIsAlwaysThatOne) {
    engine::DeviceLanguage::SetOverride("English");
    UITextManagerGO& holder = Holder();
    const auto& pochvaly = UITextManager::Instance().CL().pochvaly;
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string& p = UITextManager::Instance().VyberNahodnuPochvalu();
        ASSERT_NE(std::find(pochvaly.begin(), pochvaly.end(), p), pochvaly.end()) << p;
        seen.insert(p);
    }
    // The set drops repeats, so this also needs a list without duplicates. With 10 praises drawn
    // evenly, the chance of missing a given one is 0.9^300, about 2 in 10^14.
    EXPECT_EQ(seen.size(), pochvaly.size()) << "every praise comes up in 300 draws";

    // Works on a copy, so shortening the list does not alter the language the holder loaded.
    auto one = std::make_shared<game::UILanguageSO>(*holder.languages.front());
    one->pochvaly = {"Only this"};
    UITextManager::Instance().currentLanguage = one;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(UITextManager::Instance().VyberNahodnuPochvalu(), "Only this");
}

TEST_F(CurrentLanguage, AutomationStateShowsWindowsModalAndLanguage) {
    engine::DeviceLanguage::SetOverride("Slovak");
    Holder();
    // Needs the scene "main" that Holder() has just created, since the result of GetScene is used
    // directly.
    engine::World::Instance().GetScene("main")->CreateRoot("GameManagerGO").AddComponent<game::GameManagerGO>();
    game::SceneManager::Instance().AddActiveWindow("menu");
    game::SceneManager::Instance().AddActiveWindow("modalPoleOznam");
    engine::Automation automation;
    const auto state = automation.Handle({{"cmd", "state"}});
    ASSERT_TRUE(state.value("ok", false)) << state.dump();
    // Two plain strings in braces make a JSON array, not a key with a value; the extra parentheses
    // keep their comma from splitting the macro's arguments.
    EXPECT_EQ(state["windows"], (nlohmann::json{"menu", "modalPoleOznam"}));
    EXPECT_EQ(state["modal"], true);
    EXPECT_EQ(state["language"], "Slovak");
}

// ---- A broken language file at start-up ----

TEST_F(CurrentLanguage, AFileMissingAFieldStopsStartUpNamingTheFileAndTheField) {
    const std::string folder = root + "/lang";
    std::filesystem::create_directories(folder);
    // English is copied intact, so the field erased from sk.json is the only fault, and one bad
    // file is enough to stop start-up.
    std::filesystem::copy_file(UITextManagerGO::PriecinokJazykov() + "/en.json", folder + "/en.json");
    nlohmann::json sk = nlohmann::json::parse(std::ifstream(UITextManagerGO::PriecinokJazykov() + "/sk.json"));
    sk.erase("materialInstrukciaSklo");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // holder reads it.
    std::ofstream(folder + "/sk.json") << sk.dump(2);

    engine::Scene& scene = engine::World::Instance().CreateScene("main");
    engine::GameObject& o = scene.CreateRoot("UITextManagerGO");
    // The holder loads as it wakes, so the object stays inactive until the folder is set;
    // otherwise the default folder would be read.
    o.SetActive(false);
    auto& holder = o.AddComponent<UITextManagerGO>();
    holder.priecinok = folder;
    o.SetActive(true);  // wakes and loads

    const std::string& fatal = engine::World::Instance().FatalError();
    EXPECT_NE(fatal.find(folder + "/sk.json"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("field \"materialInstrukciaSklo\": is missing"), std::string::npos) << fatal;
}

TEST_F(CurrentLanguage, TheShippedFilesStartWithoutAnError) {
    Holder();
    EXPECT_EQ(engine::World::Instance().FatalError(), "");
    // No device language is set here, so the test checks only what holds on a machine in any
    // language.
    EXPECT_EQ(UITextManagerGO::Instance()->languages.size(), 2u);
}

}  // namespace
