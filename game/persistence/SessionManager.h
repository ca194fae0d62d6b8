// The player's progress and economy in memory: eco-dollars, completed fields, age, warehouse stock and capacity
// per material, high score and the daily-gift bookkeeping. Read once from the player-data store when created;
// every setter writes its value through at once. Dollars and the completed-field counter are announced on the bus.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/platform/Clock.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

class SessionManager {
public:
    static SessionManager& Instance();
    friend class engine::Singleton<SessionManager>;

    std::int32_t Dollars() const { return dollars; }
    // Negative values are stored as 0. Announces OnDollarsChange, then OnDollarsIncrDecr (new minus old).
    void Dollars(std::int32_t value);
    std::int32_t PocetZodpovedanychPolicok() const { return pocetZodpovedanychPolicok; }
    // Announces OnPocetBasicOtazokChange.
    void PocetZodpovedanychPolicok(std::int32_t value);
    std::int32_t Vek() const { return vek; }
    void Vek(std::int32_t value);
    const engine::DateTime& DatumUplatneniaDailyGiftu() const { return datumUplatneniaDailyGiftu; }
    void DatumUplatneniaDailyGiftu(const engine::DateTime& value);
    std::int32_t PocetUplatneniDailyGiftu() const { return pocetUplatneniDailyGiftu; }
    void PocetUplatneniDailyGiftu(std::int32_t value);
    float HighScoreVZbierani() const { return highScoreVZbierani; }
    void HighScoreVZbierani(float value);

    // Stock per material, kg.
    float HodnotaSkladuPapier() const { return Sklad(TypMaterialuEnum::PAPIER); }
    void HodnotaSkladuPapier(float v) { NastavSklad(TypMaterialuEnum::PAPIER, v); }
    float HodnotaSkladuPlast() const { return Sklad(TypMaterialuEnum::PLAST); }
    void HodnotaSkladuPlast(float v) { NastavSklad(TypMaterialuEnum::PLAST, v); }
    float HodnotaSkladuKov() const { return Sklad(TypMaterialuEnum::KOV); }
    void HodnotaSkladuKov(float v) { NastavSklad(TypMaterialuEnum::KOV, v); }
    float HodnotaSkladuSklo() const { return Sklad(TypMaterialuEnum::SKLO); }
    void HodnotaSkladuSklo(float v) { NastavSklad(TypMaterialuEnum::SKLO, v); }
    float HodnotaSkladuBio() const { return Sklad(TypMaterialuEnum::BIO); }
    void HodnotaSkladuBio(float v) { NastavSklad(TypMaterialuEnum::BIO, v); }
    float HodnotaSkladuEwaste() const { return Sklad(TypMaterialuEnum::EWASTE); }
    void HodnotaSkladuEwaste(float v) { NastavSklad(TypMaterialuEnum::EWASTE, v); }
    float HodnotaSkladuZmes() const { return Sklad(TypMaterialuEnum::ZMES); }
    void HodnotaSkladuZmes(float v) { NastavSklad(TypMaterialuEnum::ZMES, v); }
    float HodnotaSkladuTextil() const { return Sklad(TypMaterialuEnum::OBLECENIE); }
    void HodnotaSkladuTextil(float v) { NastavSklad(TypMaterialuEnum::OBLECENIE, v); }
    // Capacity per material, kg.
    float HodnotaMaxSkladuPapier() const { return MaxSklad(TypMaterialuEnum::PAPIER); }
    void HodnotaMaxSkladuPapier(float v) { NastavMaxSklad(TypMaterialuEnum::PAPIER, v); }
    float HodnotaMaxSkladuPlast() const { return MaxSklad(TypMaterialuEnum::PLAST); }
    void HodnotaMaxSkladuPlast(float v) { NastavMaxSklad(TypMaterialuEnum::PLAST, v); }
    float HodnotaMaxSkladuKov() const { return MaxSklad(TypMaterialuEnum::KOV); }
    void HodnotaMaxSkladuKov(float v) { NastavMaxSklad(TypMaterialuEnum::KOV, v); }
    float HodnotaMaxSkladuSklo() const { return MaxSklad(TypMaterialuEnum::SKLO); }
    void HodnotaMaxSkladuSklo(float v) { NastavMaxSklad(TypMaterialuEnum::SKLO, v); }
    float HodnotaMaxSkladuBio() const { return MaxSklad(TypMaterialuEnum::BIO); }
    void HodnotaMaxSkladuBio(float v) { NastavMaxSklad(TypMaterialuEnum::BIO, v); }
    float HodnotaMaxSkladuEwaste() const { return MaxSklad(TypMaterialuEnum::EWASTE); }
    void HodnotaMaxSkladuEwaste(float v) { NastavMaxSklad(TypMaterialuEnum::EWASTE, v); }
    float HodnotaMaxSkladuZmes() const { return MaxSklad(TypMaterialuEnum::ZMES); }
    void HodnotaMaxSkladuZmes(float v) { NastavMaxSklad(TypMaterialuEnum::ZMES, v); }
    float HodnotaMaxSkladuTextil() const { return MaxSklad(TypMaterialuEnum::OBLECENIE); }
    void HodnotaMaxSkladuTextil(float v) { NastavMaxSklad(TypMaterialuEnum::OBLECENIE, v); }

    // The same by material (what the named ones call); getters give 0 and setters do nothing outside the range.
    float Sklad(TypMaterialuEnum material) const;
    void NastavSklad(TypMaterialuEnum material, float kg);
    float MaxSklad(TypMaterialuEnum material) const;
    void NastavMaxSklad(TypMaterialuEnum material, float kg);

    // Now (UTC) strictly later than the last claim plus 24 hours.
    bool DaSaUplatnitDailyGift() const;
    // Adds kg (negative takes out) to a material's stock, capped at its capacity; kg above it are lost.
    void PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum typMaterialu, float hodnotaDoSkoladu);
    float ZistiStavSkladuPodlaTypuMaterialu(TypMaterialuEnum typMaterialu) const { return Sklad(typMaterialu); }
    bool JeMaterialVProjekteSplneny(std::int32_t projektId, TypMaterialuEnum typMaterialu) const;
    void ZaznacSplnenieMaterialuVProjekte(std::int32_t projektId, TypMaterialuEnum typMaterialu);

    // Typed reads of one stored value: the default when the key is absent, empty or unreadable.
    static std::int32_t LoadData(const std::string& key, std::int32_t defaultValue);
    static float LoadData(const std::string& key, float defaultValue);
    static engine::DateTime LoadData(const std::string& key, const engine::DateTime& defaultValue);
    static bool LoadData(const std::string& key, bool defaultValue);

    // Reads every value from the store again (the store took over a file another program held at start) and
    // announces the dollars and the completed fields.
    void NacitajZnova();

    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

private:
    SessionManager();
    void Nacitaj();

    std::int32_t dollars = 0;
    std::int32_t pocetZodpovedanychPolicok = 0;
    std::int32_t vek = 0;
    std::array<float, kPocetMaterialov> sklad{};     // by TypMaterialuEnum
    std::array<float, kPocetMaterialov> skladMax{};  // by TypMaterialuEnum
    float highScoreVZbierani = 0;
    engine::DateTime datumUplatneniaDailyGiftu;
    std::int32_t pocetUplatneniDailyGiftu = 0;
};

}  // namespace game
