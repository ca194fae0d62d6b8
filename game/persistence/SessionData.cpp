// Material text forms and keys.
#include "game/persistence/SessionData.h"

#include <cctype>

#include "engine/core/Singleton.h"

namespace game {
namespace {

// Converts materials to text and back, and builds the store keys that contain a material's name.
// The enum value is the index into kTextoveNazvyMaterialov, so the public methods check
// JeZnamyMaterial before they index the table.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "Papier" for "papier": the part of a material's key names.
std::string KeyWord(TypMaterialuEnum m) {
    // There is no range check here; callers must have tested m with JeZnamyMaterial.
    std::string s = kTextoveNazvyMaterialov[static_cast<int>(m)];
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

SessionData& SessionData::Instance() { return engine::Singleton<SessionData>::Get(); }

std::string SessionData::SkladString(TypMaterialuEnum m) const {
    return JeZnamyMaterial(m) ? "sklad" + KeyWord(m) : std::string();
}

std::string SessionData::SkladMaxString(TypMaterialuEnum m) const {
    // For the name "papier" the result is "skladPapierMax".
    return JeZnamyMaterial(m) ? "sklad" + KeyWord(m) + "Max" : std::string();
}

std::string SessionData::TypMaterialuNaString(TypMaterialuEnum m) const {
    return JeZnamyMaterial(m) ? kTextoveNazvyMaterialov[static_cast<int>(m)] : "";
}

TypMaterialuEnum SessionData::StringNaTypMaterialu(const std::string& material) const {
    // Both sides go through Upper, so "Plast" and "PLAST" find the same material; the first match
    // in table order wins.
    const std::string wanted = Upper(material);
    for (int i = 0; i < kPocetMaterialov; ++i)
        if (wanted == Upper(kTextoveNazvyMaterialov[i])) return static_cast<TypMaterialuEnum>(i);
    return TypMaterialuEnum::NEZNAMY;
}

std::string SessionData::VytvorIdckoMaterialuVProjekte(std::int32_t projektId, TypMaterialuEnum material) const {
    // The name is in upper case here, unlike in the stock keys: "7_PAPIER" beside "skladPapier".
    return std::to_string(projektId) + "_" + Upper(TypMaterialuNaString(material));
}

}  // namespace game
