// Session state: reading at creation, write-through setters, the warehouse rule and the daily-gift rule.
#include "game/persistence/SessionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/core/EventManager.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/DatabasePlayerManager.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/ValueText.h"

namespace game {
namespace {

// Holds the player's session values in memory, loaded from the player-data store as text and
// written back by each setter. Loading happens at creation and again through NacitajZnova, which
// also raises the events a running game needs to catch up. Numbers are brought into range as they
// are read, and capacities are read before the stocks they limit. Setters change the field first,
// then the store, then raise their events if they have them, so a listener finds the new value in
// both places. Project material flags have no field and go straight to the store.
void Write(const std::string& key, const std::string& text) { DatabaseManager::Instance().SetPlayerData(key, text); }

// The enum value is the position in sklad and skladMax, so a material from outside must pass
// JeZnamyMaterial first.
int Index(TypMaterialuEnum m) { return static_cast<int>(m); }

// Far beyond anything play produces, and far enough below the type's limit that adding to it cannot overflow.
constexpr std::int32_t kMaxDolarov = 1000000000;
constexpr std::int32_t kMaxPocet = 1000000;
// Neighbouring floats just below this bound are 0.0625 apart, so small additions to a stock still
// register.
constexpr float kMaxKil = 1000000.0f;

// Stored values are checked against what the game can have produced: a value outside its range is brought to
// the nearest bound, one that does not read at all takes the default; either is logged, and the store keeps
// the text until the value next changes.
std::int32_t NacitajCele(const std::string& key, std::int32_t defaultValue, std::int32_t min, std::int32_t max) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    // An absent value is normal and takes the default without a log line.
    if (text.empty()) return defaultValue;
    if (auto v = ValueText::ToInt(text)) {
        if (*v >= min && *v <= max) return *v;
        std::int32_t mended = *v < min ? min : max;
        engine::Log::Warning("stored \"" + key + "\" = \"" + text + "\" is out of range; read as " +
                             std::to_string(mended));
        return mended;
    }
    // Digits beyond 32 bits are still a number: too large, not unreadable.
    if (auto f = ValueText::ToFloat(text); f && std::floor(*f) == *f) {
        // For dollars, "5000000000" is not below 0 and so reads as 1000000000, while "-5000000000"
        // reads as 0.
        std::int32_t mended = *f < static_cast<float>(min) ? min : max;
        engine::Log::Warning("stored \"" + key + "\" = \"" + text + "\" is out of range; read as " +
                             std::to_string(mended));
        return mended;
    }
    engine::Log::Warning("stored \"" + key + "\" = \"" + text + "\" is not a whole number; read as " +
                         std::to_string(defaultValue));
    return defaultValue;
}

float NacitajKila(const std::string& key, float defaultValue, float min, float max) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    auto v = ValueText::ToFloat(text);
    if (!v) {
        // "NaN", "inf", letters, or a number beyond any float (which is only too large).
        std::istringstream in(text);
        // The classic locale fixes the decimal point as a dot, whatever locale the program runs
        // under.
        in.imbue(std::locale::classic());
        double d = 0;
        in >> d;
        // "1e50" fits a double but not a float, so it counts as huge and gives max, "-1e50" min.
        // "1e50x" leaves a character behind and takes the default. fail() is asked before std::ws,
        // because skipping spaces on a stream already at its end can set the fail bit.
        const bool huge = !in.fail() && (in >> std::ws).eof() && std::isfinite(d);
        float mended = huge ? (d < 0 ? min : max) : defaultValue;
        engine::Log::Warning("stored \"" + key + "\" = \"" + text + "\" is not a usable number; read as " +
                             ValueText::FromFloat(mended));
        return mended;
    }
    if (*v >= min && *v <= max) return *v;
    // With a capacity of 50 as max, a stored stock of "80" reads as 50 and "-3" as 0.
    float mended = *v < min ? min : max;
    engine::Log::Warning("stored \"" + key + "\" = \"" + text + "\" is out of range; read as " +
                         ValueText::FromFloat(mended));
    return mended;
}

// A new player's value of a key (its default row), as a number.
float PociatocnaHodnota(const std::string& key) {
    // A linear search through a list built anew at each call, which is acceptable for the few
    // lookups made while loading.
    for (const auto& [k, v] : DatabasePlayerManager::DefaultRows())
        if (k == key) return ValueText::ToFloat(v).value_or(0.0f);
    // Reached when the key has no default row.
    return 0.0f;
}

}  // namespace

SessionManager& SessionManager::Instance() { return engine::Singleton<SessionManager>::Get(); }

// Loads without raising events, unlike NacitajZnova.
SessionManager::SessionManager() { Nacitaj(); }

// For when the store's contents were replaced underneath the session. The old balance is kept
// before loading, and the events come last so that listeners read the new values.
void SessionManager::NacitajZnova() {
    const std::int64_t old = dollars;
    Nacitaj();
    auto& bus = EventManager::Instance();
    bus.DollarsChanged();
    // Had the session played with 50 dollars and the file brought 1200, listeners are told of a
    // change of 1150.
    bus.DollarsIncredDecred(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(dollars - old, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max())));
    bus.PocetBasicOtazokChanged();
}

void SessionManager::Nacitaj() {
    const SessionData& k = SessionData::Instance();
    dollars = NacitajCele(k.DollarsString, 0, 0, kMaxDolarov);
    pocetZodpovedanychPolicok = NacitajCele(k.PocetZodpovedanychPolicokString, 0, 0, kMaxPocet);
    // A stored age of "150" reads as 99.
    vek = NacitajCele(k.AgeString, 0, 0, 99);
    const TypMaterialuEnum order[] = {TypMaterialuEnum::PAPIER, TypMaterialuEnum::PLAST,    TypMaterialuEnum::KOV,
                                      TypMaterialuEnum::SKLO,   TypMaterialuEnum::BIO,      TypMaterialuEnum::EWASTE,
                                      TypMaterialuEnum::ZMES,   TypMaterialuEnum::OBLECENIE};
    // Capacities first: a stock is bounded by its capacity. A capacity that cannot be read takes the initial
    // one rather than 0, which would drop every kilogram the player collects.
    for (auto m : order)
        skladMax[Index(m)] = NacitajKila(k.SkladMaxString(m), PociatocnaHodnota(k.SkladMaxString(m)), 0.0f, kMaxKil);
    // Uses the capacities filled in just above; run earlier, it would cap each stock with the
    // previous contents of skladMax.
    for (auto m : order) sklad[Index(m)] = NacitajKila(k.SkladString(m), 0.0f, 0.0f, skladMax[Index(m)]);
    highScoreVZbierani = NacitajKila(k.HighScoreVZbieraniString, 0.0f, 0.0f, kMaxKil);
    // A missing or unreadable date takes the default of 86401 seconds ago, which leaves the gift
    // open at once.
    datumUplatneniaDailyGiftu =
        LoadData(k.DatumUplatneniaDailyGiftuString, DatabasePlayerManager::DefaultDatumUplatneniaDailyGiftu());
    pocetUplatneniDailyGiftu = NacitajCele(k.PocetUplatneniDailyGiftuString, 0, 0, kMaxPocet);
}

// Unlike NacitajCele, the LoadData overloads check no range and log nothing: absent and unreadable
// text both quietly give the default. The type of the default chooses the overload.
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

// The default must be a real bool; an integer 0 would choose the int32 overload and read the text
// as a number.
bool SessionManager::LoadData(const std::string& key, bool defaultValue) {
    std::string text = DatabaseManager::Instance().GetPlayerData(key);
    if (text.empty()) return defaultValue;
    return ValueText::ToBool(text).value_or(defaultValue);
}

// The change is counted from the stored balance, not the requested one: setting -30 when 50 are
// held leaves 0 and reports -50. DollarsChanged goes out before the amount.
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

// The value is stored as given; kMaxPocet is applied only when it is read back.
void SessionManager::PocetZodpovedanychPolicok(std::int32_t value) {
    pocetZodpovedanychPolicok = value;
    Write(SessionData::Instance().PocetZodpovedanychPolicokString, ValueText::FromInt(value));
    EventManager::Instance().PocetBasicOtazokChanged();
}

void SessionManager::Vek(std::int32_t value) {
    vek = value;
    Write(SessionData::Instance().AgeString, ValueText::FromInt(value));
}

// Moving this date is what shuts the gift again, since DaSaUplatnitDailyGift counts from it. The
// claim counter is a separate value with its own setter.
void SessionManager::DatumUplatneniaDailyGiftu(const engine::DateTime& value) {
    datumUplatneniaDailyGiftu = value;
    Write(SessionData::Instance().DatumUplatneniaDailyGiftuString, ValueText::FromDate(value));
}

void SessionManager::PocetUplatneniDailyGiftu(std::int32_t value) {
    pocetUplatneniDailyGiftu = value;
    Write(SessionData::Instance().PocetUplatneniDailyGiftuString, ValueText::FromInt(value));
}

// Does not compare with the old score, so the caller decides whether the new one is a record.
void SessionManager::HighScoreVZbierani(float value) {
    highScoreVZbierani = value;
    Write(SessionData::Instance().HighScoreVZbieraniString, ValueText::FromFloat(value));
}

// An unknown material reads as 0 kg, which keeps its value from being used as an array position.
float SessionManager::Sklad(TypMaterialuEnum m) const { return JeZnamyMaterial(m) ? sklad[Index(m)] : 0.0f; }

// Sets the stock outright, without looking at the capacity;
// PriratajHodnotuDoSkladuPodlaTypuMaterialu is the one that applies the limit. An unknown material
// is ignored and nothing is written.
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

// Strictly later than one day of 86400 seconds: a claim at second 1000000 opens the gift at
// 1086401, not at 1086400.
bool SessionManager::DaSaUplatnitDailyGift() const {
    return engine::Clock::UtcNowUnix() > datumUplatneniaDailyGiftu.ToUnix() + 86400;
}

void SessionManager::PriratajHodnotuDoSkladuPodlaTypuMaterialu(TypMaterialuEnum typ, float kg) {
    if (!JeZnamyMaterial(typ)) return;
    const float s = Sklad(typ), m = MaxSklad(typ);
    // What does not fit is dropped: with 48 kg in stock and room for 50, adding 5 gives an amount
    // of 2 and a stock of 50.
    const float amount = s + kg > m ? m - s : kg;
    NastavSklad(typ, s + amount);
}

// A flag that was never written counts as not fulfilled. The literal false selects the bool
// overload of LoadData.
bool SessionManager::JeMaterialVProjekteSplneny(std::int32_t projektId, TypMaterialuEnum typ) const {
    return LoadData(SessionData::Instance().VytvorIdckoMaterialuVProjekte(projektId, typ), false);
}

// Only true is ever written here, under the same key the question above reads, so marking a
// material twice changes nothing.
void SessionManager::ZaznacSplnenieMaterialuVProjekte(std::int32_t projektId, TypMaterialuEnum typ) {
    Write(SessionData::Instance().VytvorIdckoMaterialuVProjekte(projektId, typ), ValueText::FromBool(true));
}

}  // namespace game
