// The shell's screens: layouts loaded, parts checked, components attached.
#include "game/scenes/ShellObrazovky.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsLoadingCont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/AvatarGO.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/GenericOznamGO.h"
#include "game/shell/JazykGO.h"
#include "game/shell/KlavesnicaGO.h"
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
    o.AddComponent<A>().oznam = &s.Suciastka<engine::RectTransform>("Panel");
}

// The avatar buttons under `kde`: every child named by a number.
void AvatarTlacidla(engine::GameObject& kde) {
    for (auto& dieta : kde.Children()) {
        const std::string& meno = dieta->Name();
        if (!meno.empty() && meno.find_first_not_of("0123456789") == std::string::npos) dieta->AddComponent<AvatarGO>();
    }
}

}  // namespace

engine::GameObject& VytvorNastavenia(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaNastavenia, platno);
    s.Musi({"VelkyAvatar", "Verzia", "NastaveniaText", "AvatarText", "JazykText", "HraText", "HudbaText", "ZvukText",
            "VibracieText", "Avatary", "JazykEN", "JazykSK", "Hudba", "Zvuk", "Vibracie", "Posun", "Napovedy", "NapovedyText", "Spat"});
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    AvatarTlacidla(s.Cast("Avatary"));
    struct Prepinac {
        const char* meno;
        bool SysNastaveniaGO::*flag;
    };
    for (Prepinac p :
         {Prepinac{"Hudba", &SysNastaveniaGO::hudba}, Prepinac{"Zvuk", &SysNastaveniaGO::zvuk},
          Prepinac{"Vibracie", &SysNastaveniaGO::vibracie}, Prepinac{"Posun", &SysNastaveniaGO::invertovanyPosun},
          Prepinac{"Napovedy", &SysNastaveniaGO::napovedy}}) {
        // The picture follows the flag each time the screen is shown.
        s.Cast(p.meno).AddComponent<SysNastaveniaGO>().*(p.flag) = true;
    }
    for (auto [meno, jazyk] : {std::pair{"JazykEN", engine::SystemLanguage::English},
                               std::pair{"JazykSK", engine::SystemLanguage::Slovak}}) {
        s.Cast(meno).AddComponent<JazykGO>().jazyk = jazyk;
    }
    o.AddComponent<NastaveniaGO>();
    o.AddComponent<AnimationsNastaveniaCont>();
    auto& back = o.AddComponent<NastaveniaBack>();
    s.Suciastka<engine::Button>("Spat").AddOnClick([&back] { back.Click(); });
    return s.Hotovo();
}

engine::GameObject& VytvorSignUp(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaSignUp, platno);
    s.Musi(
        {"Panel", "VelkyAvatar", "AvatarText", "VekText", "NepovinnyVek", "PokracovatText", "Pokracovat", "Avatary"});
    s.Suciastka<engine::TextInput>("VekInput");
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    AvatarTlacidla(s.Cast("Avatary"));
    Posuvac<AnimationsSignUpOznamCont>(s, o);
    o.AddComponent<SignUpOznamGO>();
    // The keypad for a touch screen lies over the notice's lower part, under its own layout.
    engine::GameObject& klavesnica = engine::LoadLayout(KlavesnicaGO::kRozlozenie, o);
    klavesnica.AddComponent<KlavesnicaGO>().Pripoj(s.Suciastka<engine::TextInput>("VekInput"));
    return s.Hotovo();
}

engine::GameObject& VytvorGenericOznam(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaGenericOznam, platno);
    s.Musi({"Panel", "Popis", "PokracovatText", "Pokracovat"});
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    Posuvac<AnimationsGenericOznamCont>(s, o);
    o.AddComponent<GenericOznamGO>();
    return s.Hotovo();
}

engine::GameObject& VytvorMaterialOznam(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaMaterialOznam, platno);
    s.Musi({"Panel", "Nadpis", "Popis", "PokracovatText", "Pokracovat"});
    engine::GameObject& o = s.Koren();
    for (const char* meno : {"HlavnaIkona", "Ikona1", "Ikona2", "Ikona3"}) {
        engine::GameObject& ikona = s.Cast(meno);
        auto& fitter = ikona.AddComponent<FitImageToRect>();
        fitter.imgToFit = &s.Suciastka<engine::Image>(meno);
        fitter.rectToFitInto = ikona.Parent() ? ikona.Parent()->GetComponent<engine::RectTransform>() : nullptr;
    }
    ZakladObrazovky(o);
    Posuvac<AnimationsMaterialOznamCont>(s, o);
    o.AddComponent<MaterialOznamGO>();
    return s.Hotovo();
}

engine::GameObject& VytvorPoleOznam(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaPoleOznam, platno);
    s.Musi({"Panel", "Nadpis", "Popis", "CielText", "CielPocetKil", "OdmenaText", "OdmenaPocet", "PokracovatText",
            "Pokracovat"});
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    Posuvac<AnimationsPoleOznamCont>(s, o);
    o.AddComponent<PoleOznamGO>();
    return s.Hotovo();
}

engine::GameObject& VytvorLoading(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaLoading, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& a = o.AddComponent<AnimationsLoadingCont>();
    a.logoKontainerTransform = &s.Suciastka<engine::RectTransform>("LogoKontainer");
    a.zoraNazov = &s.Suciastka<engine::Image>("Nazov");
    a.pozadie = &s.Suciastka<engine::Image>("Pozadie");
    o.AddComponent<LoadingGO>();
    return s.Hotovo();
}

}  // namespace game
