// The settings screen: the chosen avatar's large picture, the title and section labels, the version line, the
// toggles, the avatar buttons and the language flags (each of those a component of its own).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/shell/ObrazovkaGO.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace game {

class SysNastaveniaGO;

class NastaveniaGO : public ObrazovkaGO<NastaveniaGO> {
public:
    // Parts, handed over by the screen's builder: "VelkyAvatar", "Verzia", "NastaveniaText", "AvatarText",
    // "JazykText", "HraText", "HudbaText", "ZvukText", "VibracieText", "NapovedyText" and, for the inverted drag,
    // "PosunText" (optional).
    engine::Image* velkyAvatar = nullptr;
    engine::Label* verzia = nullptr;
    engine::Label *nastavenia = nullptr, *avatar = nullptr, *jazyk = nullptr, *hra = nullptr;
    engine::Label *hudba = nullptr, *zvuk = nullptr, *vibracie = nullptr, *posun = nullptr,
                  *napovedy = nullptr;
    engine::CanvasGroup* alphaGroup = nullptr;
    // The five toggles by their objects' names ("Hudba", "Zvuk", "Vibracie", "Posun", "Napovedy").
    std::vector<std::pair<std::string, SysNastaveniaGO*>> prepinace;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshniStrings();
    void ZmenaAvatara();
};

// Back from the settings screen: its back button and the back key, refused while a modal notice shows.
class NastaveniaBack : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Click();
    void NavratDoMenu();
};

}  // namespace game
