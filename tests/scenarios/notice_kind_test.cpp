// A kind of notice the game does not ship, made of a layout, one row of the table of notice kinds and a small
// component: the scene builds its screen, the queue puts its notices up one after the other, the player closes
// each with a tap on its button, the list of open windows and the automation state show it, and no input hold
// outlives it. A row whose layout lacks a part it needs stops the build, naming the file and the part.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VelkePismena.h"
#include "game/scenes/ShellObrazovky.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/OznamGO.h"
#include "game/shell/UITextManager.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;

constexpr const char* kRozlozenie = "layouts/test/oznam_skusobny.json";
constexpr const char* kTlacidlo = "Canvas/SkusobnyOznam/Panel/Pokracovat";

// The whole component of the kind: a text and its OK button.
class SkusobnyOznamGO : public game::OznamGO<SkusobnyOznamGO> {
public:
    static constexpr const char* kDruh = "skusobny";
    struct Sprava {
        game::MessageId id;
        std::string text;
        game::Callback onFinished;
    };
    engine::Label* popis = nullptr;
    engine::Label* pokracovat = nullptr;
    Sprava sprava;

    void Ukaz(const Sprava& m) {
        sprava = m;
        popis->SetText(m.text);
        pokracovat->SetText(game::NaVelkeInvariant(game::UITextManager::Instance().CL().OkText));
    }
    const Sprava& Zobrazena() const { return sprava; }
};

// Its row: the layout, the window's name, the parts handed over, the state it shows.
game::DruhOznamu Riadok(const char* rozlozenie = kRozlozenie) {
    return game::RiadokOznamu<SkusobnyOznamGO>(
        {.rozlozenie = rozlozenie, .okno = "modalSkusobnyOznam"},
        [](const game::RozostavanaObrazovka& s, SkusobnyOznamGO& o) {
            o.popis = &s.Suciastka<engine::Label>("Popis", "a label");
            o.pokracovat = &s.Suciastka<engine::Label>("PokracovatText", "a label");
            s.Tlacidlo(s.Casti().Root(), "Pokracovat", [&o] { game::PotvrdOznam<SkusobnyOznamGO>(o.Zobrazena().id); });
        },
        [](const SkusobnyOznamGO& o, engine::Automation::Json& j) { j["text"] = o.popis->Text(); });
}

class NoticeKindTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::DruhyOznamov::Instance().Pridaj(Riadok());
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    GameHarness::Json Notice() { return game.State()["notices"]["skusobny"]; }
    // A tap at the centre of the button's rectangle on screen, through the game's input.
    void TapButton() {
        const GameHarness::Json found = game.Command({{"cmd", "find"}, {"name", "Pokracovat"}});
        GameHarness::Json r;
        for (const auto& o : found["objects"])
            if (o["path"] == kTlacidlo) r = o["rect"];
        ASSERT_TRUE(r.is_array()) << found.dump();
        ASSERT_TRUE(game.TapAt(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2))
            << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
    }
};

TEST_F(NoticeKindTest, ANewKindIsBuiltQueuedShownAndClosedByTappingItsButton) {
    // Built with the scene, hidden until asked for, and reached through the screen registry by its name.
    ASSERT_NE(game::GameManagerGO::Oznam("skusobny"), nullptr);
    EXPECT_FALSE(game.IsShown("SkusobnyOznam"));
    EXPECT_EQ(Notice(), (GameHarness::Json{{"shown", false}, {"waiting", 0}}));

    std::vector<std::string> closed;
    for (const char* text : {"first of the new kind", "second of the new kind"})
        game::UkazOznam<SkusobnyOznamGO>({{}, text, [&closed, text] { closed.push_back(text); }});
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.IsShown("SkusobnyOznam"));
    EXPECT_EQ(Notice()["text"], "first of the new kind");
    EXPECT_EQ(Notice()["waiting"], 1);
    EXPECT_TRUE(game.WindowOpen("modalSkusobnyOznam"));
    EXPECT_TRUE(game.State()["modal"].get<bool>());
    EXPECT_TRUE(game.InputHolders().empty());
    // The other kinds are not touched.
    EXPECT_EQ(game.State()["notices"]["generic"]["shown"], false);

    TapButton();
    EXPECT_EQ(closed, std::vector<std::string>{"first of the new kind"});
    EXPECT_EQ(Notice()["text"], "second of the new kind");
    EXPECT_EQ(Notice()["waiting"], 0);
    EXPECT_TRUE(game.IsShown("SkusobnyOznam"));

    TapButton();
    EXPECT_EQ(closed, (std::vector<std::string>{"first of the new kind", "second of the new kind"}));
    EXPECT_EQ(Notice(), (GameHarness::Json{{"shown", false}, {"waiting", 0}}));
    EXPECT_FALSE(game.IsShown("SkusobnyOznam"));
    EXPECT_FALSE(game.WindowOpen("modalSkusobnyOznam"));
    EXPECT_FALSE(game.State()["modal"].get<bool>());
    EXPECT_TRUE(game.InputHolders().empty());
}

TEST(NoticeKindTable, ARowWhoseLayoutLacksAPartStopsTheBuildNamingTheFileAndThePart) {
    engine::Scene& scena = engine::World::Instance().CreateScene("main");
    engine::GameObject& platno = scena.CreateRoot("Canvas");
    platno.AddComponent<engine::RectTransform>();
    platno.AddComponent<engine::Canvas>();
    // The short line's layout: a plank with one label, none of the parts the row hands over.
    const char* inyLayout = "layouts/kratka_sprava.json";
    try {
        game::VytvorOznam(Riadok(inyLayout), platno);
        FAIL() << "built without its parts";
    } catch (const std::runtime_error& e) {
        const std::string sprava = e.what();
        EXPECT_NE(sprava.find(inyLayout), std::string::npos) << sprava;
        EXPECT_NE(sprava.find("KratkaSprava"), std::string::npos) << sprava;
        EXPECT_NE(sprava.find("\"Popis\""), std::string::npos) << sprava;
    }
    // Nothing of the half-built screen is left under the canvas.
    EXPECT_TRUE(platno.Children().empty());
}

TEST(NoticeKindTable, ANameOrAWindowAlreadyInTheTableIsRefused) {
    auto& tabulka = game::DruhyOznamov::Instance();
    const size_t pred = tabulka.Vsetky().size();
    tabulka.Pridaj(Riadok());
    EXPECT_THROW(tabulka.Pridaj(Riadok()), std::logic_error);
    auto ineOkno = Riadok();
    ineOkno.meno = "iny";
    ineOkno.okno = "modalGenericOznam";
    EXPECT_THROW(tabulka.Pridaj(ineOkno), std::logic_error);
    EXPECT_EQ(tabulka.Vsetky().size(), pred + 1);
    EXPECT_THROW(tabulka.Druh("ziadny"), std::logic_error);
}

}  // namespace
