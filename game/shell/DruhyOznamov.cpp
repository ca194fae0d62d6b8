// The table of queued notice kinds: the game's three.
#include "game/shell/DruhyOznamov.h"

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/PoleOznamGO.h"

namespace game {

namespace {

using Json = engine::Automation::Json;
using Obrazovka = RozostavanaObrazovka;

// Makes the three rows of the notice table and looks kinds up by name. Each row is composed by
// RiadokOznamu from a component type, an animator type, a set of names and two functions. The
// first function hands the parts of a built screen to the component and hooks up its buttons; the
// second writes the texts on show into the automation state, a null label counting as empty text.
std::string Text(const engine::Label* l) { return l ? l->Text() : std::string(); }
// The pointer comes from a reference, so it is not null: a layout without the label throws while
// the screen is being built.
engine::Label* Popis(const Obrazovka& s, const char* meno) { return &s.Suciastka<engine::Label>(meno, "a label"); }

// The picture `meno` fitted into its parent's rectangle whenever it changes.
FitImageToRect* Obrazok(const Obrazovka& s, const char* meno, engine::Image*& obrazok) {
    engine::GameObject& ikona = s.Cast(meno);
    // Fills the caller's image field through the reference parameter, while the fitter goes back
    // as the return value, so one call sets both fields of a picture.
    obrazok = &s.Suciastka<engine::Image>(meno, "an image");
    auto& fitter = ikona.AddComponent<FitImageToRect>();
    fitter.imgToFit = obrazok;
    // Without a parent, or with one that has no RectTransform, the frame is null; FitImage then
    // logs an error and leaves the picture's size alone.
    fitter.rectToFitInto = ikona.Parent() ? ikona.Parent()->GetComponent<engine::RectTransform>() : nullptr;
    return &fitter;
}

DruhOznamu Genericky() {
    return RiadokOznamu<GenericOznamGO, AnimationsGenericOznamCont>(
        {.rozlozenie = "layouts/oznam_generic.json",
         .okno = "modalGenericOznam",
         .menoAnimatora = "AnimationsGenericOznamCont"},
        [](const Obrazovka& s, GenericOznamGO& g) {
            // The result is dropped: the call is here so that a layout without the panel that
            // slides fails at build time, not when the notice is first shown.
            s.Cast("Panel");
            g.popis = Popis(s, "Popis");
            g.pokracovat = Popis(s, "PokracovatText");
            g.pokracovatTlacidlo = &s.Suciastka<engine::RectTransform>("Pokracovat");
            // The handler keeps a reference to the component, so the component must live as long
            // as the button can be pressed.
            s.Tlacidlo(s.Casti().Root(), "Pokracovat", [&g] { g.Click(); });
            // A question's second answer: a layout without it shows plain notices only.
            if (engine::GameObject* druhe = s.Casti().Root().FindDeep("Druhe")) {
                g.druhe = druhe->GetComponent<engine::Button>();
                if (g.druhe) g.druhe->AddOnClick([&g] { g.ClickDruhe(); });
                // Once "Druhe" exists, its label is required and a missing one throws, whereas a
                // missing Button only leaves g.druhe null.
                g.druheText = &s.Suciastka<engine::Label>(*druhe, "DruheText", "a label");
            }
        },
        [](const GenericOznamGO& s, Json& j) {
            j["text"] = Text(s.popis);
            // The captions as shown: one for a plain notice, the confirming answer first for a question.
            Json tlacidla = Json::array({Text(s.pokracovat)});
            // The message decides whether this is a question, not the presence of the second
            // button. A plain notice captioned "OK" gives ["OK"]; a question with "Yes" and "No"
            // gives ["Yes", "No"].
            if (!s.genericMessage.druhe.empty()) tlacidla.push_back(Text(s.druheText));
            j["buttons"] = tlacidla;
        });
}

DruhOznamu Materialovy() {
    return RiadokOznamu<MaterialOznamGO, AnimationsMaterialOznamCont>(
        {.rozlozenie = "layouts/oznam_material.json",
         .okno = "modalMaterialOznam",
         .menoAnimatora = "AnimationsMaterialOznamCont"},
        [](const Obrazovka& s, MaterialOznamGO& m) {
            s.Cast("Panel");
            m.hlavnaIkonaFitter = Obrazok(s, "HlavnaIkona", m.hlavnaIkona);
            m.ikona1Fitter = Obrazok(s, "Ikona1", m.ikona1);
            m.ikona2Fitter = Obrazok(s, "Ikona2", m.ikona2);
            m.ikona3Fitter = Obrazok(s, "Ikona3", m.ikona3);
            m.nadpis = Popis(s, "Nadpis");
            m.popis = Popis(s, "Popis");
            m.pokracovat = Popis(s, "PokracovatText");
            s.Tlacidlo(s.Casti().Root(), "Pokracovat", [&m] { m.Click(); });
        },
        [](const MaterialOznamGO& s, Json& j) {
            j["title"] = Text(s.nadpis);
            j["text"] = Text(s.popis);
        });
}

DruhOznamu PrePole() {
    return RiadokOznamu<PoleOznamGO, AnimationsPoleOznamCont>(
        {.rozlozenie = "layouts/oznam_pole.json", .okno = "modalPoleOznam", .menoAnimatora = "AnimationsPoleOznamCont"},
        [](const Obrazovka& s, PoleOznamGO& p) {
            s.Cast("Panel");
            p.nadpis = Popis(s, "Nadpis");
            p.popis = Popis(s, "Popis");
            p.cielText = Popis(s, "CielText");
            p.cielPocetKil = Popis(s, "CielPocetKil");
            p.odmenaText = Popis(s, "OdmenaText");
            p.odmenaPocet = Popis(s, "OdmenaPocet");
            p.pokracovat = Popis(s, "PokracovatText");
            s.Tlacidlo(s.Casti().Root(), "Pokracovat", [&p] { p.Click(); });
        },
        [](const PoleOznamGO& s, Json& j) {
            j["title"] = Text(s.nadpis);
            j["text"] = Text(s.popis);
            // Target and reward are the labels' texts, so a reader of the state gets strings, not
            // numbers.
            j["target"] = Text(s.cielPocetKil);
            j["reward"] = Text(s.odmenaPocet);
        });
}

}  // namespace

DruhyOznamov& DruhyOznamov::Instance() { return engine::Singleton<DruhyOznamov>::Get(); }

// The order here is the table order, which puts the generic notice on top of the other two.
DruhyOznamov::DruhyOznamov() : druhy_{Genericky(), Materialovy(), PrePole()} {}

const DruhOznamu& DruhyOznamov::Druh(std::string_view meno) const {
    for (const DruhOznamu& d : druhy_)
        if (d.meno == meno) return d;
    throw std::logic_error("no kind of notice named \"" + std::string(meno) + "\"");
}

void DruhyOznamov::Pridaj(DruhOznamu druh) {
    // Both names are checked against every row before anything is stored, so a refused kind leaves
    // the table as it was. A new name with the window "modalPoleOznam" is still refused.
    for (const DruhOznamu& d : druhy_)
        if (d.meno == druh.meno || d.okno == druh.okno)
            throw std::logic_error("the kind of notice \"" + druh.meno + "\" repeats a name of \"" + d.meno + "\"");
    // Adding at the end of a deque keeps references to rows valid but not iterators, so a kind
    // must not be added from inside a loop over Vsetky.
    druhy_.push_back(std::move(druh));
}

}  // namespace game
