// The game's fixed numbers and the small rules derived from them. A process-wide singleton that holds no scene
// data and can be used before any screen exists; the per-material pictures it hands out come from GVGameObj.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/NastaveniaSO.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

class GV {
public:
    static GV& Instance();
    friend class engine::Singleton<GV>;

    // Durations in seconds.
    const float TrvanieAnimaciiMatch3 = 0.15f;
    const float WaitOneTenthS = 0.1f;
    const float WaitQuarterS = 0.25f;
    const float Wait60S = 60.0f;
    const engine::Vec3 VelkostAvataraZobacikuNaMape{0.43f, 0.43f, 0.43f};

    // Fields per level: the one place this number is written.
    static constexpr std::int32_t kPocetPolicokVLeveli = 16;
    const std::int32_t PocetPolicokVLeveli = kPocetPolicokVLeveli;
    const std::int32_t InitialPocetPolicokNaOdomknutieQuickPlayu = 4;
    const std::int32_t InitialPocetDolarov = 100;
    const std::int32_t InitialPocetGiftovanychDolarov = 100;
    const std::int32_t PrirastokGiftovanychDolarov = 5;
    const std::int32_t PocetKociekNaZmenuGame2ProgressMusic = 15;
    const float PomerStranSafeAreaVociKocke = 0.71f;
    const float QuickGameCasNaHru = 60.0f;
    const float QuickGameMinimumCasBlikanie = 15.0f;
    const std::int32_t QuickGamePocetMaterialov = 5;

    // Setting defaults.
    const bool DefaultInvertedScrolling = true;
    const bool DefaultWasEcoTipShownLastTime = false;
    const bool DefaultSoundEnabled = true;
    const bool DefaultMusicEnabled = true;
    const bool DefaultVibrationEnabled = true;
    const bool DefaultHintsEnabled = true;
    const bool DefaultSwipeControlEnabled = false;
    const bool DefaultTapControlEnabled = true;
    const std::int32_t DefaultAvatarId = 1;
    // The device's system language when the game has a text set for it, else English.
    engine::SystemLanguage DefaultDisplayLanguage() const;

    // Per material, kg.
    const float InitialMaxKapacitaSkladuPapier = 10, InitialMaxKapacitaSkladuPlast = 20,
                InitialMaxKapacitaSkladuSklo = 35, InitialMaxKapacitaSkladuKov = 90, InitialMaxKapacitaSkladuBio = 20,
                InitialMaxKapacitaSkladuZmes = 50, InitialMaxKapacitaSkladuEwaste = 44,
                InitialMaxKapacitaSkladuTextil = 35;
    const float UpgradeSkladuPapier = 2.5f, UpgradeSkladuPlast = 7.5f, UpgradeSkladuSklo = 12.5f, UpgradeSkladuKov = 25,
                UpgradeSkladuBio = 5, UpgradeSkladuZmes = 15, UpgradeSkladuEwaste = 20, UpgradeSkladuTextil = 10;
    const std::int32_t CenaUpgraduSkladuPapier = 50, CenaUpgraduSkladuPlast = 50, CenaUpgraduSkladuSklo = 50,
                       CenaUpgraduSkladuKov = 50, CenaUpgraduSkladuBio = 50, CenaUpgraduSkladuZmes = 50,
                       CenaUpgraduSkladuEwaste = 50, CenaUpgraduSkladuTextil = 50;
    const float HodnotaMatchnutejKockyPapier = 0.01f, HodnotaMatchnutejKockyPlast = 0.03f,
                HodnotaMatchnutejKockySklo = 0.05f, HodnotaMatchnutejKockyKov = 0.1f, HodnotaMatchnutejKockyBio = 0.02f,
                HodnotaMatchnutejKockyZmes = 0.06f, HodnotaMatchnutejKockyEwaste = 0.08f,
                HodnotaMatchnutejKockyTextil = 0.04f;

    // Kilograms per matched cube; 0 outside PLAST..OBLECENIE.
    float HodnotaMatchnutejKockyPodlaTypuMaterialu(TypMaterialuEnum material) const;
    // The same in whole hundredths (3, 10, 1, 5, 2, 6, 8, 4), for exact sums; 0 outside the range.
    std::int32_t StotinyKilNaKocku(TypMaterialuEnum material) const;
    // The current language's label of the material; empty outside the range.
    std::string TypMaterialuNaUITextString(TypMaterialuEnum material) const;
    // Pictures and tint from the scene holder; none (null / empty / white) outside the range or without a holder.
    const std::vector<SpritePath>* TypMaterialuNaIkony(TypMaterialuEnum material) const;
    SpritePath ZiskajSpriteKosaPodlaTypuMaterialu(TypMaterialuEnum material) const;
    engine::Color ZiskajPodfarbenieKockyPodlaTypuMaterialu(TypMaterialuEnum material) const;
    // The current language's instruction text of a field: paper up to 10, bio 11-20, ... metal 71-80, empty above.
    std::string PoleInstrukciePodlaId(std::int32_t id) const;
    // The instruction text of this field: its record's own key when it names one, else the one its id gives.
    std::string PoleInstrukcie(const NastaveniePola& pole) const;
    // The name of that instruction field in the language asset ("poleInstrukciePapier"), empty above 80.
    static std::string PoleInstrukcieFieldName(std::int32_t id);
    // The level holding the player's next field, from the session's completed-field counter (defined in
    // game/persistence, beside the session).
    std::int32_t LevelToLoad() const;
    static std::int32_t LevelToLoad(std::int32_t pocetZodpovedanychPolicok);

    // Hooks the text manager installs: a field of the current language's text set, and the codes of the
    // languages that have a text set, in the text manager's order. Unset: empty texts and no language list.
    std::function<std::string(const std::string& field)> textField;
    std::function<std::vector<engine::SystemLanguage>()> languageList;

    GV(const GV&) = delete;
    GV& operator=(const GV&) = delete;

private:
    GV() = default;
};

}  // namespace game
