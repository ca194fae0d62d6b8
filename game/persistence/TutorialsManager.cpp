// Reading and writing the tutorial flags.
#include "game/persistence/TutorialsManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"
#include "game/persistence/SettingsData.h"

namespace game {

// Keeps the one-time tutorial flags in an array indexed alike by the header's enum, the key table
// in FlagKey and the numbers from MaterialFlag. The constructor reads each flag from the
// preference store and writes true for a missing one; later changes go through Set, which updates
// memory and store together. Material accessors translate a material into an index first. Adding
// or reordering a flag means changing all of these places together.
const std::string& TutorialsManager::FlagKey(int index) {
    const TutorialsData& k = TutorialsData::Instance();
    const std::string* keys[kFlagCount] = {
        &k.MozemUkazatTutorialUvodnaObrazovkaString, &k.MozemUkazatTutorialMaterialPapierString,
        &k.MozemUkazatTutorialMaterialPlastString,   &k.MozemUkazatTutorialMaterialSkloString,
        &k.MozemUkazatTutorialMaterialKovString,     &k.MozemUkazatTutorialMaterialBioString,
        &k.MozemUkazatTutorialMaterialZmesString,    &k.MozemUkazatTutorialMaterialEwasteString,
        &k.MozemUkazatTutorialMaterialTextilString,  &k.MozemUkazatTutorialProjektString,
        &k.MozemUkazatTutorialQuickGameString,       &k.MozemUkazatTutorialMatch3InstrukcieString,
    };
    // The index is not checked; it must lie between 0 and kFlagCount - 1.
    return *keys[index];
}

TutorialsManager& TutorialsManager::Instance() { return engine::Singleton<TutorialsManager>::Get(); }

TutorialsManager::TutorialsManager() {
    auto& prefs = engine::Prefs::Instance();
    bool wrote = false;
    // Makes Set skip its own save while missing flags are written.
    loading_ = true;
    for (int i = 0; i < kFlagCount; ++i) {
        if (prefs.HasKey(FlagKey(i))) {
            // Any non-zero integer means the tutorial can still be shown.
            flags[i] = prefs.GetInt(FlagKey(i), 1) != 0;
        } else {
            Set(i, true);
            wrote = true;
        }
    }
    loading_ = false;
    // The first run's twelve writes reach the disk in one save.
    if (wrote) prefs.Save();
}

void TutorialsManager::Set(int index, bool value) {
    flags[index] = value;
    auto& prefs = engine::Prefs::Instance();
    prefs.SetInt(FlagKey(index), value ? 1 : 0);
    // Outside the constructor each change is saved immediately.
    if (!loading_) prefs.Save();
}

namespace {
// The numbers must match kPapier to kTextil in the class's private enum, which this free function
// cannot name.
int MaterialFlag(TypMaterialuEnum m) {
    switch (m) {
        case TypMaterialuEnum::PAPIER:
            return 1;
        case TypMaterialuEnum::PLAST:
            return 2;
        case TypMaterialuEnum::SKLO:
            return 3;
        case TypMaterialuEnum::KOV:
            return 4;
        case TypMaterialuEnum::BIO:
            return 5;
        case TypMaterialuEnum::ZMES:
            return 6;
        case TypMaterialuEnum::EWASTE:
            return 7;
        case TypMaterialuEnum::OBLECENIE:
            // OBLECENIE uses the slot that the class calls kTextil.
            return 8;
        default:
            // Marks a material without a tutorial; callers must test for it before indexing.
            return -1;
    }
}
}  // namespace

bool TutorialsManager::MozemUkazatTutorialMaterial(TypMaterialuEnum material) const {
    int i = MaterialFlag(material);
    // The sign test runs first, so -1 never reaches the array and reads as false.
    return i >= 0 && flags[i];
}

void TutorialsManager::MozemUkazatTutorialMaterial(TypMaterialuEnum material, bool value) {
    int i = MaterialFlag(material);
    // A material without a flag is ignored, with no write and no save.
    if (i >= 0) Set(i, value);
}

}  // namespace game
