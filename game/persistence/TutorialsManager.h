// The tutorials: the twelve one-time flags over the preference store, and the sequences of notices that read
// them. A missing flag is written as true when the flags are created; setters write and save at once. The
// sequences show notices, so they are defined with the notice screens (game/shell/TutorialsSekvencie.cpp).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

// The twelve one-time tutorial flags (true: the tutorial can still be shown), over the preference store.
class TutorialsManager {
public:
    static TutorialsManager& Instance();
    friend class engine::Singleton<TutorialsManager>;

    bool MozemUkazatTutorialUvodnaObrazovka() const { return flags[kUvodnaObrazovka]; }
    void MozemUkazatTutorialUvodnaObrazovka(bool v) { Set(kUvodnaObrazovka, v); }
    bool MozemUkazatTutorialMaterialPapier() const { return flags[kPapier]; }
    void MozemUkazatTutorialMaterialPapier(bool v) { Set(kPapier, v); }
    bool MozemUkazatTutorialMaterialPlast() const { return flags[kPlast]; }
    void MozemUkazatTutorialMaterialPlast(bool v) { Set(kPlast, v); }
    bool MozemUkazatTutorialMaterialSklo() const { return flags[kSklo]; }
    void MozemUkazatTutorialMaterialSklo(bool v) { Set(kSklo, v); }
    bool MozemUkazatTutorialMaterialKov() const { return flags[kKov]; }
    void MozemUkazatTutorialMaterialKov(bool v) { Set(kKov, v); }
    bool MozemUkazatTutorialMaterialBio() const { return flags[kBio]; }
    void MozemUkazatTutorialMaterialBio(bool v) { Set(kBio, v); }
    bool MozemUkazatTutorialMaterialZmes() const { return flags[kZmes]; }
    void MozemUkazatTutorialMaterialZmes(bool v) { Set(kZmes, v); }
    bool MozemUkazatTutorialMaterialEwaste() const { return flags[kEwaste]; }
    void MozemUkazatTutorialMaterialEwaste(bool v) { Set(kEwaste, v); }
    bool MozemUkazatTutorialMaterialTextil() const { return flags[kTextil]; }
    void MozemUkazatTutorialMaterialTextil(bool v) { Set(kTextil, v); }
    bool MozemUkazatTutorialProjekt() const { return flags[kProjekt]; }
    void MozemUkazatTutorialProjekt(bool v) { Set(kProjekt, v); }
    bool MozemUkazatTutorialQuickGame() const { return flags[kQuickGame]; }
    void MozemUkazatTutorialQuickGame(bool v) { Set(kQuickGame, v); }
    bool MozemUkazatTutorialMatch3Instrukcie() const { return flags[kMatch3Instrukcie]; }
    void MozemUkazatTutorialMatch3Instrukcie(bool v) { Set(kMatch3Instrukcie, v); }

    // The material tutorial flag of a material; false / nothing outside PLAST..OBLECENIE.
    bool MozemUkazatTutorialMaterial(TypMaterialuEnum material) const;
    void MozemUkazatTutorialMaterial(TypMaterialuEnum material, bool value);

    // ---- The sequences. Each runs `onEnd` when it is over, or at once when it is not due. ----
    using Koniec = std::function<void()>;

    // The welcome, the sign-up and two more notices; the sign-up's end clears the flag, never this call, so a
    // player who leaves before signing up gets the whole welcome again.
    void ZobrazPrvotneTutorialUvitanie(Koniec onEnd = nullptr);
    // A material's notice: its title (shown in capitals), text and four pictures. The flag is the caller's to clear.
    void ZobrazTutorialPolaPapier(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                  const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                  const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    void ZobrazTutorialPolaPlast(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                 const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                 const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    void ZobrazTutorialPolaSklo(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    void ZobrazTutorialPolaKov(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                               const engine::Sprite& ikona1, const engine::Sprite& ikona2, const engine::Sprite& ikona3,
                               Koniec onEnd = nullptr);
    void ZobrazTutorialPolaBio(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                               const engine::Sprite& ikona1, const engine::Sprite& ikona2, const engine::Sprite& ikona3,
                               Koniec onEnd = nullptr);
    void ZobrazTutorialPolaZmes(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    void ZobrazTutorialPolaEwaste(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                  const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                  const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    void ZobrazTutorialPolaTextil(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavnaIkona,
                                  const engine::Sprite& ikona1, const engine::Sprite& ikona2,
                                  const engine::Sprite& ikona3, Koniec onEnd = nullptr);
    // One notice each; confirming it clears the flag, then `onEnd`.
    void ZobrazTutorialProjektu(Koniec onEnd = nullptr);
    void ZobrazTutorialQuickGame(Koniec onEnd = nullptr);
    void ZobrazTutorialMatch3Instrukcie(Koniec onEnd = nullptr);

    static constexpr int kFlagCount = 12;
    // The flags in their table order, with their keys (for the state dump).
    bool Flag(int index) const { return flags[index]; }
    static const std::string& FlagKey(int index);

    TutorialsManager(const TutorialsManager&) = delete;
    TutorialsManager& operator=(const TutorialsManager&) = delete;

private:
    TutorialsManager();
    void MaterialovyTutorial(bool due, const std::string& nadpis, const std::string& text,
                             const engine::Sprite& hlavnaIkona, const engine::Sprite& ikona1,
                             const engine::Sprite& ikona2, const engine::Sprite& ikona3, Koniec onEnd);
    void JedenOznam(int flag, const std::string& text, Koniec onEnd);
    void Set(int index, bool value);
    enum {
        kUvodnaObrazovka,
        kPapier,
        kPlast,
        kSklo,
        kKov,
        kBio,
        kZmes,
        kEwaste,
        kTextil,
        kProjekt,
        kQuickGame,
        kMatch3Instrukcie
    };
    bool flags[kFlagCount] = {};
    bool loading_ = false;
};

}  // namespace game
