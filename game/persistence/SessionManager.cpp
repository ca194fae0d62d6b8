// Session state: reading at creation, write-through setters, the warehouse rule and the daily-gift rule.
#include "game/persistence/SessionManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Singleton.h"
#include "game/core/EventManager.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/ValueText.h"

namespace game {
namespace {

void Write(const std::string& key, const std::string& text) { DatabaseManager::Instance().SetPlayerData(key, text); }

int Index(TypMaterialuEnum m) { return static_cast<int>(m); }

}  // namespace

SessionManager& SessionManager::Instance() { return engine::Singleton<SessionManager>::Get(); }

SessionManager::SessionManager() {
    const SessionData& k = SessionData::Instance();
    dollars = LoadData(k.DollarsString, std::int32_t{0});
    pocetZodpovedanychPolicok = LoadData(k.PocetZodpovedanychPolicokString, std::int32_t{0});
    vek = LoadData(k.AgeString, std::int32_t{0});
    const TypMaterialuEnum order[] = {TypMaterialuEnum::PAPIER, TypMaterialuEnum::PLAST,    TypMaterialuEnum::KOV,
                                      TypMaterialuEnum::SKLO,   TypMaterialuEnum::BIO,      TypMaterialuEnum::EWASTE,
                                      TypMaterialuEnum::ZMES,   TypMaterialuEnum::OBLECENIE};
    for (auto m : order) sklad[Index(m)] = LoadData(k.SkladString(m), 0.0f);
    for (auto m : order) skladMax[Index(m)] = LoadData(k.SkladMaxString(m), 0.0f);
    highScoreVZbierani = LoadData(k.HighScoreVZbieraniString, 0.0f);
    datumUplatneniaDailyGiftu =
        LoadData(k.DatumUplatneniaDailyGiftuString, DatabasePlayerManager::DefaultDatumUplatneniaDailyGiftu());
    pocetUplatneniDailyGiftu = LoadData(k.PocetUplatneniDailyGiftuString, std::int32_t{0});
}

std::int32_t SessionManager::LoadData(const std::string& key, std::int32_t defaultValue) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    return ValueText::ToInt(text).value_or(defaultValue);
}

float SessionManager::LoadData(const std::string& key, float defaultValue) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    return ValueText::ToFloat(text).value_or(defaultValue);
}

engine::DateTime SessionManager::LoadData(const std::string& key, const engine::DateTime& defaultValue) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    return ValueText::ToDate(text).value_or(defaultValue);
}

bool SessionManager::LoadData(const std::string& key, bool defaultValue) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    return ValueText::ToBool(text).value_or(defaultValue);
}

void SessionManager::Dollars(std::int32_t value) {
    const std::int64_t old = dollars;
    dollars = value < 0 ? 0 : value;
    Write(SessionData::Instance().DollarsString, ValueText::FromInt(dollars));
    EventManager::Instance().DollarsChanged();
    // A balance read back negative from an edited file must not overflow the change.
    const std::int64_t change = std::clamp<std::int64_t>(dollars - old, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    EventManager::Instance().DollarsIncredDecred(static_cast<std::int32_t>(change));
}

void SessionManager::PocetZodpovedanychPolicok(std::int32_t value) {
    pocetZodpovedanychPolicok = value;
    Write(SessionData::Instance().PocetZodpovedanychPolicokString, ValueText::FromInt(value));
    EventManager::Instance().PocetBasicOtazokChanged();
}

void SessionManager::Vek(std::int32_t value) {
    vek = value;
    Write(SessionData::Instance().AgeString, ValueText::FromInt(value));
}

void SessionManager::DatumUplatneniaDailyGiftu(const engine::DateTime& value) {
    datumUplatneniaDailyGiftu = value;
    Write(SessionData::Instance().DatumUplatneniaDailyGiftuString, ValueText::FromDate(value));
}

void SessionManager::PocetUplatneniDailyGiftu(std::int32_t value) {
    pocetUplatneniDailyGiftu = value;
    Write(SessionData::Instance().PocetUplatneniDailyGiftuString, ValueText::FromInt(value));
}

void SessionManager::HighScoreVZbierani(float value) {
    highScoreVZbierani = value;
    Write(SessionData::Instance().HighScoreVZbieraniString, ValueText::FromFloat(value));
}

float SessionManager::Sklad(TypMaterialuEnum m) const { return JeZnamyMaterial(m) ? sklad[Index(m)] : 0.0f; }

void SessionManager::NastavSklad(TypMaterialuEnum m, float kg) {
    if (!JeZnamyMaterial(m)) return;
    sklad[Index(m)] = kg;
    Write(SessionData::Instance().SkladString(m), ValueText::FromFloat(kg));
}

float SessionManager::MaxSklad(TypMaterialuEnum m) const { return JeZnamyMaterial(m) ? skladMax[Index(m)] : 0.0f; }

void SessionManager::NastavMaxSklad(TypMaterialuEnum m, float kg) {
    if (!JeZnamyMaterial(m)) return;
    skladMax[Index(m)] = kg;
    Write(SessionData::Instance().SkladMaxString(m), ValueText::FromFloat(kg));
}

bool SessionManager::DaSaUplatnitDailyGift() const {
    return engine::Clock::UtcNowUnix() > datumUplatneniaDailyGiftu.ToUnix() + 86400;
}

void SessionManager::PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum typ, float kg) {
    if (!JeZnamyMaterial(typ)) return;
    const float s = Sklad(typ), m = MaxSklad(typ);
    const float amount = s + kg > m ? m - s : kg;
    NastavSklad(typ, s + amount);
}

bool SessionManager::JeMaterialVProjekteSplneny(std::int32_t projektId, TypMaterialuEnum typ) const {
    return LoadData(SessionData::Instance().VytvorIdckoMaterialuVProjekte(projektId, typ), false);
}

void SessionManager::ZaznacSplnenieMaterialuVProjekte(std::int32_t projektId, TypMaterialuEnum typ) {
    Write(SessionData::Instance().VytvorIdckoMaterialuVProjekte(projektId, typ), ValueText::FromBool(true));
}

}  // namespace game
