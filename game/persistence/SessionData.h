// Key names of the session values in the player-data store, and the text forms of the materials.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

class SessionData {
public:
    static SessionData& Instance();
    friend class engine::Singleton<SessionData>;

    const std::string DollarsString = "dollars";
    const std::string PocetZodpovedanychPolicokString = "pocetZodpovedanychPolicok";
    const std::string AgeString = "age";
    const std::string SkladPapierString = "skladPapier";
    const std::string SkladPlastString = "skladPlast";
    const std::string SkladKovString = "skladKov";
    const std::string SkladSkloString = "skladSklo";
    const std::string SkladBioString = "skladBio";
    const std::string SkladEwasteString = "skladEwaste";
    const std::string SkladZmesString = "skladZmes";
    const std::string SkladTextilString = "skladTextil";
    const std::string SkladPapierMaxString = "skladPapierMax";
    const std::string SkladPlastMaxString = "skladPlastMax";
    const std::string SkladKovMaxString = "skladKovMax";
    const std::string SkladSkloMaxString = "skladSkloMax";
    const std::string SkladBioMaxString = "skladBioMax";
    const std::string SkladEwasteMaxString = "skladEwasteMax";
    const std::string SkladZmesMaxString = "skladZmesMax";
    const std::string SkladTextilMaxString = "skladTextilMax";
    const std::string HighScoreVZbieraniString = "highScoreVZbierani";
    const std::string DatumUplatneniaDailyGiftuString = "datumUplatneniaDailyGiftu";
    const std::string PocetUplatneniDailyGiftuString = "pocetUplatneniDailyGiftu";

    // The stock and capacity keys of a material; empty outside PLAST..OBLECENIE.
    std::string SkladString(TypMaterialuEnum material) const;
    std::string SkladMaxString(TypMaterialuEnum material) const;

    // "plast" ... "textil"; the empty text for any other value.
    std::string TypMaterialuNaString(TypMaterialuEnum material) const;
    // Compared in upper case; NEZNAMY when nothing matches.
    TypMaterialuEnum StringNaTypMaterialu(const std::string& material) const;
    // The project material flag key: "7_TEXTIL"; "7_" for an unknown material.
    std::string VytvorIdckoMaterialuVProjekte(std::int32_t projektId, TypMaterialuEnum material) const;

    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

private:
    SessionData() = default;
};

}  // namespace game
