// The shell's screens: layouts loaded, parts checked, components attached.
#include "game/scenes/ShellObrazovky.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsLoadingCont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/AvatarGO.h"
#include "game/shell/DruhyOznamov.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/JazykGO.h"
#include "game/shell/KlavesnicaGO.h"
#include "game/shell/KratkaSpravaGO.h"
#include "game/shell/LoadingGO.h"
#include "game/shell/MaterialOznamGO.h"
#include "game/shell/NastaveniaGO.h"
#include "game/shell/PoleOznamGO.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/shell/SignUpOznamGO.h"
#include "game/shell/SysNastaveniaGO.h"
#include "game/scenes/ZakladObrazovky.h"

namespace game {
namespace {

// The slide animator of a notice, on its panel "Panel".
template <class A>
void Posuvac(const RozostavanaObrazovka& s, engine::GameObject& o) {
    // The right side of an assignment is evaluated first, so a lacking "Panel" throws before the
    // animator is added. A must have an `oznam` member that takes a rectangle.
    o.AddComponent<A>().oznam = &s.Suciastka<engine::RectTransform>("Panel");
}

// Gives a pointer that does not own the label, ready for a component's field; a lacking label
// throws, so the result is not null.
engine::Label* Popis(const RozostavanaObrazovka& s, const char* meno) {
    return &s.Suciastka<engine::Label>(meno, "a label");
}

// The avatar buttons under `kde`: every child named by a number, with its picture "Ikona" when it has one.
void AvatarTlacidla(engine::GameObject& kde) {
    // Only direct children are looked at, so numbered objects deeper down get no component.
    for (auto& dieta : kde.Children()) {
        const std::string& meno = dieta->Name();
        // "12" passes, "3b" and "Ikona" do not. The empty name needs its own test, because a
        // search for a non-digit finds nothing in it and would let it through.
        if (meno.empty() || meno.find_first_not_of("0123456789") != std::string::npos) continue;
        auto avatar = std::make_unique<AvatarGO>();
        if (engine::GameObject* ikona = dieta->FindDeep("Ikona")) avatar->ikona = ikona->GetComponent<engine::Image>();
        dieta->AttachComponent(std::move(avatar), engine::TicksOf<AvatarGO>());
    }
}

}  // namespace

// Gathers the labels first, then sets up avatars, switches and languages, and attaches the main
// component only after its list of switches is full.
engine::GameObject& VytvorNastavenia(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaNastavenia, platno);
    // The parts are handed over before the screen first wakes (it wakes when added to a live object).
    auto nastavenia = std::make_unique<NastaveniaGO>();
    nastavenia->velkyAvatar = &s.Suciastka<engine::Image>("VelkyAvatar", "an image");
    nastavenia->verzia = Popis(s, "Verzia");
    nastavenia->nastavenia = Popis(s, "NastaveniaText");
    nastavenia->avatar = Popis(s, "AvatarText");
    nastavenia->jazyk = Popis(s, "JazykText");
    nastavenia->hra = Popis(s, "HraText");
    nastavenia->hudba = Popis(s, "HudbaText");
    nastavenia->zvuk = Popis(s, "ZvukText");
    nastavenia->vibracie = Popis(s, "VibracieText");
    // This label is optional, unlike the others: without it the field keeps its default, while the
    // "Posun" switch itself is still required below.
    if (auto* p = s.Koren().FindDeep("PosunText")) nastavenia->posun = p->GetComponent<engine::Label>();
    nastavenia->napovedy = Popis(s, "NapovedyText");
    // Checks the names used further down in one go, before a component is attached to the screen.
    s.Musi({"Avatary", "JazykEN", "JazykSK", "Hudba", "Zvuk", "Vibracie", "Posun", "Napovedy", "Spat"});
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    AvatarTlacidla(s.Cast("Avatary"));
    // Pairs an element's name with the member that marks its setting, so that one loop can set up
    // switches that differ only in which flag is raised.
    struct Prepinac {
        const char* meno;
        bool SysNastaveniaGO::*flag;
    };
    for (Prepinac p :
         {Prepinac{"Hudba", &SysNastaveniaGO::hudba}, Prepinac{"Zvuk", &SysNastaveniaGO::zvuk},
          Prepinac{"Vibracie", &SysNastaveniaGO::vibracie}, Prepinac{"Posun", &SysNastaveniaGO::invertovanyPosun},
          Prepinac{"Napovedy", &SysNastaveniaGO::napovedy}}) {
        // The picture follows the flag each time the screen is shown.
        auto& prepinac = s.Cast(p.meno).AddComponent<SysNastaveniaGO>();
        // Each switch has its own component, and the flag raised here tells which setting it
        // stands for: "Zvuk" raises zvuk, "Posun" raises invertovanyPosun.
        prepinac.*(p.flag) = true;
        // Must happen before nastavenia is moved into the root below, as the pointer is null from
        // then on.
        nastavenia->prepinace.push_back({p.meno, &prepinac});
    }
    for (auto [meno, jazyk] : {std::pair{"JazykEN", engine::SystemLanguage::English},
                               std::pair{"JazykSK", engine::SystemLanguage::Slovak}}) {
        engine::GameObject& vlajka = s.Cast(meno);
        auto j = std::make_unique<JazykGO>();
        j->jazyk = jazyk;
        // Both languages use the same two picture names, so the search is limited to this flag's
        // own object.
        j->oznacenyJazyk = &s.Suciastka<engine::Image>(vlajka, "Oznaceny", "an image");
        j->neoznacenyJazyk = &s.Suciastka<engine::Image>(vlajka, "Neoznaceny", "an image");
        vlajka.AttachComponent(std::move(j), engine::TicksOf<JazykGO>());
    }
    o.AttachComponent(std::move(nastavenia), engine::TicksOf<NastaveniaGO>());
    o.AddComponent<AnimationsNastaveniaCont>();
    // The handler keeps a reference to this component, which lives on the root above the button,
    // so the two belong to one screen.
    auto& back = o.AddComponent<NastaveniaBack>();
    s.Suciastka<engine::Button>("Spat").AddOnClick([&back] { back.Click(); });
    return s.Hotovo();
}

// Builds the notice from its layout, ties its button and avatars to it, then lays the keypad over
// it. The keypad comes last because it is loaded as a child of the finished root.
engine::GameObject& VytvorSignUp(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaSignUp, platno);
    // The parts are handed over before the notice first wakes (it wakes when added to a live object).
    auto signUp = std::make_unique<SignUpOznamGO>();
    signUp->velkyAvatar = &s.Suciastka<engine::Image>("VelkyAvatar", "an image");
    signUp->vekInputField = &s.Suciastka<engine::TextInput>("VekInput", "a text entry");
    signUp->avatar = Popis(s, "AvatarText");
    signUp->vekText = Popis(s, "VekText");
    signUp->nepovinnyVek = Popis(s, "NepovinnyVek");
    signUp->pokracovat = Popis(s, "PokracovatText");
    // Taken before the move below: the object stays at the same address when its ownership passes
    // to the root, so the click handler can keep this pointer.
    SignUpOznamGO* su = signUp.get();
    s.Tlacidlo(s.Koren(), "Pokracovat", [su] { su->Click(); });
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    AvatarTlacidla(s.Cast("Avatary"));
    Posuvac<AnimationsSignUpOznamCont>(s, o);
    o.AttachComponent(std::move(signUp), engine::TicksOf<SignUpOznamGO>());
    // The keypad for a touch screen lies over the notice's lower part, under its own layout.
    engine::GameObject& klavesnica = engine::LoadLayout(KlavesnicaGO::kRozlozenie, o);
    // The keypad is joined to the same entry that vekInputField points at, so both work on one
    // text.
    klavesnica.AddComponent<KlavesnicaGO>().Pripoj(s.Suciastka<engine::TextInput>("VekInput"));
    return s.Hotovo();
}

// The row supplies what differs between kinds: the layout, the function that makes the component
// with its parts, and the one that adds the animator. The order of the steps is the same for each
// kind.
engine::GameObject& VytvorOznam(const DruhOznamu& druh, engine::GameObject& platno) {
    RozostavanaObrazovka s(druh.rozlozenie.c_str(), platno);
    // The parts are handed over before the component first wakes (it wakes when added to a live object).
    PripravenaSuciastka oznam = druh.suciastka(s);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    // The row's function returns the animator through a type that has `oznam`, so the panel can be
    // set without knowing the concrete animator.
    druh.pridajAnimator(o).oznam = &s.Suciastka<engine::RectTransform>("Panel");
    // The concrete component type is not known here, so its ticks come along with it from the row
    // instead of from TicksOf.
    o.AttachComponent(std::move(oznam.suciastka), oznam.ticks);
    return s.Hotovo();
}

// This builder and the two after it differ only in the key they look up in the table of kinds; the
// building is left to VytvorOznam.
engine::GameObject& VytvorGenericOznam(engine::GameObject& platno) {
    return VytvorOznam(DruhyOznamov::Instance().Druh(GenericOznamGO::kDruh), platno);
}

engine::GameObject& VytvorMaterialOznam(engine::GameObject& platno) {
    return VytvorOznam(DruhyOznamov::Instance().Druh(MaterialOznamGO::kDruh), platno);
}

engine::GameObject& VytvorPoleOznam(engine::GameObject& platno) {
    return VytvorOznam(DruhyOznamov::Instance().Druh(PoleOznamGO::kDruh), platno);
}

// Needs a single label and gets neither the shared screen set-up nor an animator here.
engine::GameObject& VytvorKratkuSpravu(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaKratkaSprava, platno);
    auto sprava = std::make_unique<KratkaSpravaGO>();
    sprava->text = Popis(s, "KratkaSpravaText");
    s.Koren().AttachComponent(std::move(sprava), engine::TicksOf<KratkaSpravaGO>());
    return s.Hotovo();
}

engine::GameObject& VytvorLoading(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaLoading, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    // The animator has its three parts set before LoadingGO joins it on the root; keep that order
    // when adding parts.
    auto& a = o.AddComponent<AnimationsLoadingCont>();
    a.logoKontainerTransform = &s.Suciastka<engine::RectTransform>("LogoKontainer");
    a.zoraNazov = &s.Suciastka<engine::Image>("Nazov");
    a.pozadie = &s.Suciastka<engine::Image>("Pozadie");
    o.AddComponent<LoadingGO>();
    return s.Hotovo();
}

}  // namespace game
