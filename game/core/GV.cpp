// Per-material lookups and the derived rules of GV.
#include "game/core/GV.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/core/GVGameObj.h"

namespace game {
namespace {

// Answers per-material questions by using the enum value as an index into small tables, and
// derives instruction texts, levels and the starting language by rule. Texts and the language list
// come through the hooks textField and languageList, pictures and tints from the GVGameObj holder;
// while either source is absent, the lookups return neutral values. The index is unchecked, so
// callers test JeZnamyMaterial first, and every table must keep the order of TypMaterialuEnum.
int Index(TypMaterialuEnum m) { return static_cast<int>(m); }

// Language-asset fields of the material labels, in TypMaterialuEnum order.
const char* const kLabelFields[kPocetMaterialov] = {"skladPlast", "skladKov",  "skladPapier", "skladSklo",
                                                    "skladBio",   "skladZmes", "skladEwaste", "skladTextil"};

}  // namespace

GV& GV::Instance() { return engine::Singleton<GV>::Get(); }

// Chosen by enumerator name, so unlike the tables this does not depend on the enum's order.
float GV::HodnotaMatchnutejKockyPodlaTypuMaterialu(TypMaterialuEnum m) const {
    switch (m) {
        case TypMaterialuEnum::PLAST:
            return HodnotaMatchnutejKockyPlast;
        case TypMaterialuEnum::KOV:
            return HodnotaMatchnutejKockyKov;
        case TypMaterialuEnum::PAPIER:
            return HodnotaMatchnutejKockyPapier;
        case TypMaterialuEnum::SKLO:
            return HodnotaMatchnutejKockySklo;
        case TypMaterialuEnum::BIO:
            return HodnotaMatchnutejKockyBio;
        case TypMaterialuEnum::ZMES:
            return HodnotaMatchnutejKockyZmes;
        case TypMaterialuEnum::EWASTE:
            return HodnotaMatchnutejKockyEwaste;
        case TypMaterialuEnum::OBLECENIE:
            return HodnotaMatchnutejKockyTextil;
        default:
            return 0.0f;
    }
}

std::int32_t GV::StotinyKilNaKocku(TypMaterialuEnum m) const {
    // These repeat the HodnotaMatchnutejKocky constants times 100 (0.03 kg is 3), so a change to
    // one must be made in the other. Whole numbers add up without the rounding drift of floats.
    static const std::int32_t hundredths[kPocetMaterialov] = {3, 10, 1, 5, 2, 6, 8, 4};
    return JeZnamyMaterial(m) ? hundredths[Index(m)] : 0;
}

std::string GV::TypMaterialuNaUITextString(TypMaterialuEnum m) const {
    if (!JeZnamyMaterial(m) || !textField) return "";
    return textField(kLabelFields[Index(m)]);
}

// The pointer refers to the holder's own vector: it must not outlive the holder, and a later
// GVGameObj::Apply changes what it shows.
const std::vector<SpritePath>* GV::TypMaterialuNaIkony(TypMaterialuEnum m) const {
    const GVGameObj* h = GVGameObj::Instance();
    if (!h || !JeZnamyMaterial(m)) return nullptr;
    const std::vector<SpritePath>* sets[kPocetMaterialov] = {&h->plastSprites,  &h->kovSprites,   &h->papierSprites,
                                                             &h->skloSprites,   &h->bioSprites,   &h->zmesSprites,
                                                             &h->ewasteSprites, &h->textilSprites};
    return sets[Index(m)];
}

// Returns a copy, so unlike the icon set the result does not depend on the holder's lifetime.
SpritePath GV::ZiskajSpriteKosaPodlaTypuMaterialu(TypMaterialuEnum m) const {
    const GVGameObj* h = GVGameObj::Instance();
    if (!h || !JeZnamyMaterial(m)) return {};
    const SpritePath* bins[kPocetMaterialov] = {&h->prazdnyKosPlast,  &h->prazdnyKosKov,   &h->prazdnyKosPapier,
                                                &h->prazdnyKosSklo,   &h->prazdnyKosBio,   &h->prazdnyKosZmes,
                                                &h->prazdnyKosEwaste, &h->prazdnyKosTextil};
    return *bins[Index(m)];
}

engine::Color GV::ZiskajPodfarbenieKockyPodlaTypuMaterialu(TypMaterialuEnum m) const {
    const GVGameObj* h = GVGameObj::Instance();
    if (!h || !JeZnamyMaterial(m)) return engine::Color::White();
    const engine::Color* tints[kPocetMaterialov] = {
        &h->podfarbenieKockyPlast, &h->podfarbenieKockyKov,  &h->podfarbenieKockyPapier, &h->podfarbenieKockySklo,
        &h->podfarbenieKockyBio,   &h->podfarbenieKockyZmes, &h->podfarbenieKockyEwaste, &h->podfarbenieKockyTextil};
    return *tints[Index(m)];
}

std::string GV::PoleInstrukcieFieldName(std::int32_t id) {
    // Ten fields per material, in the order the map introduces them; any id up to 10 is paper.
    static const char* const fields[] = {"poleInstrukciePapier", "poleInstrukcieBio",  "poleInstrukciePlast",
                                         "poleInstrukcieTextil", "poleInstrukcieSklo", "poleInstrukcieZmes",
                                         "poleInstrukcieEwaste", "poleInstrukcieKov"};
    if (id > 80) return "";
    // Also catches zero and negative ids, which could otherwise give a negative index: -15 would
    // lead to -16 / 10 = -1.
    if (id <= 10) return fields[0];
    // Subtracting 1 keeps each multiple of ten in its own group: 20 gives 19 / 10 = 1 (bio), 21
    // gives 2 (plastic) and 80 gives 7 (metal), the last entry.
    return fields[(id - 1) / 10];
}

std::string GV::PoleInstrukciePodlaId(std::int32_t id) const {
    std::string field = PoleInstrukcieFieldName(id);
    if (field.empty() || !textField) return "";
    return textField(field);
}

std::string GV::PoleInstrukcie(const NastaveniePola& pole) const {
    // A record without a key of its own falls back to the text of its id's group of ten.
    if (pole.instrukcie.empty()) return PoleInstrukciePodlaId(pole.id);
    return textField ? textField(pole.instrukcie) : "";
}

std::int32_t GV::LevelToLoad(std::int32_t p) {
    if (p <= 0) return 1;
    std::int32_t level = (p - 1) / kPocetPolicokVLeveli + 1;
    // A full level moves the player on to the next one: with 16 fields per level, 15 gives 1, 16
    // gives 1 and is raised to 2, and 17 gives 2 directly.
    if (p % kPocetPolicokVLeveli == 0) ++level;
    return level;
}

engine::SystemLanguage GV::DefaultDisplayLanguage() const {
    const engine::SystemLanguage device = engine::DeviceLanguage::Get();
    // An exception from the hook is logged and ends in English, so a failing language list does
    // not stop the caller from getting a language.
    try {
        if (languageList)
            for (engine::SystemLanguage code : languageList())
                if (code == device) return code;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("chyba pri nastavovani jazyka: ") + e.what());
    }
    return engine::SystemLanguage::English;
}

}  // namespace game
