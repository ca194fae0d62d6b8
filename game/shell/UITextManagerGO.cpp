// Loading the language files into the holder and keeping one holder per process.
#include "game/shell/UITextManagerGO.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "game/core/GV.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "game/shell/UITextManager.h"

namespace game {

// Fills a shared list of languages from a folder of .json files and keeps one registered component
// as its owner. Waking registers the holder, loads the folder if the list is still empty, joins
// the faults into one fatal message and then gives GV two callbacks into the texts. The folder
// loader gathers and sorts paths, then hands them to the list loader, which reads the files and
// checks for duplicates and for English. Destruction takes the holder out of the registry.
UITextManagerGO* UITextManagerGO::Instance() {
    return RegistrovanyDrzitel<UITextManagerGO>::RegistrovanyAleboZapamatanyPrvy();
}

void UITextManagerGO::Awake() {
    // The first holder wins; a second one (a scene loaded twice) takes itself away.
    if (!RegistrovanyDrzitel<UITextManagerGO>::Zaregistruj(this)) return;
    if (languages.empty()) {
        const std::vector<ChybaJazyka> chyby = NacitajJazyky(priecinok);
        if (!chyby.empty()) {
            std::string sprava = "the language files have " + std::to_string(chyby.size()) +
                                 (chyby.size() == 1 ? " fault:" : " faults:");
            // The faults go into one message, one indented line apiece, so that a translator sees
            // them together instead of one per start.
            for (const ChybaJazyka& c : chyby) sprava += "\n  " + c.Sprava();
            engine::World::Instance().ReportFatal(sprava);
        }
    }
    // The constants' lookups that need the texts: the languages in scan order (for the first-run default
    // language) and a field of the language the player reads.
    GV& gv = GV::Instance();
    // The holder is looked up when the callback runs, not captured here, so the callback keeps no
    // pointer to a destroyed holder. With no holder the list is empty.
    gv.languageList = [] {
        std::vector<engine::SystemLanguage> kody;
        if (const UITextManagerGO* holder = Instance())
            for (const auto& l : holder->languages) kody.push_back(l->jazyk);
        return kody;
    };
    gv.textField = [](const std::string& pole) { return UITextManager::Instance().CL().TextPola(pole); };
}

void UITextManagerGO::OnDestroy() { RegistrovanyDrzitel<UITextManagerGO>::Odregistruj(this); }

std::string UITextManagerGO::PriecinokJazykov() { return engine::Paths::Asset("lang"); }

std::vector<ChybaJazyka> UITextManagerGO::NacitajJazyky(const std::string& priecinok) {
    std::vector<std::string> subory;
    std::error_code ec;
    // The error_code forms report through ec instead of throwing; a failure to open or to advance
    // ends the loop.
    for (std::filesystem::directory_iterator it(priecinok, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) subory.push_back(it->path().string());
    }
    if (ec) {
        ChybaJazyka chyba{priecinok, "", "the language folder cannot be read: " + ec.message()};
        engine::Log::Error(chyba.Sprava());
        // A folder that fails halfway leaves no languages, not those of the files seen so far.
        languages.clear();
        return {chyba};
    }
    // Directory order is unspecified. Sorting fixes which of two files for one language wins, and
    // the order languageList reports.
    std::sort(subory.begin(), subory.end());
    return NacitajJazykyZoSuborov(subory);
}

std::vector<ChybaJazyka> UITextManagerGO::NacitajJazykyZoSuborov(const std::vector<std::string>& subory) {
    std::vector<ChybaJazyka> chyby;
    std::vector<std::string> zdroje;  // the file each loaded language came from, for duplicate reports
    languages.clear();
    for (const std::string& subor : subory) {
        VysledokNacitaniaJazyka vysledok = NacitajJazykZoSuboru(subor);
        if (!vysledok.Ok()) {
            chyby.insert(chyby.end(), vysledok.chyby.begin(), vysledok.chyby.end());
            continue;
        }
        auto same = std::find_if(languages.begin(), languages.end(),
                                 [&](const auto& l) { return l->jazyk == vysledok.jazyk.jazyk; });
        // The earlier file wins: if a.json and b.json both give English, b.json is dropped and the
        // fault names a.json.
        if (same != languages.end()) {
            chyby.push_back({subor, "jazyk",
                             engine::SystemLanguageName(vysledok.jazyk.jazyk) + " is already given by " +
                                 zdroje[static_cast<size_t>(same - languages.begin())] + "; this file is left out"});
            continue;
        }
        languages.push_back(std::make_shared<const UILanguageSO>(std::move(vysledok.jazyk)));
        // Pushed in step with languages, so that an index into one is valid in the other; the
        // duplicate message relies on this.
        zdroje.push_back(subor);
    }
    bool maAnglictinu = std::any_of(languages.begin(), languages.end(),
                                    [](const auto& l) { return l->jazyk == engine::SystemLanguage::English; });
    // An English file that failed to load does not count, so its own fault is followed by this
    // one.
    if (!maAnglictinu) {
        std::string kde = subory.empty() ? std::string("no language files")
                                         : std::filesystem::path(subory.front()).parent_path().string();
        chyby.push_back({kde, "jazyk", "no usable English language file: English is the fallback language"});
    }
    for (const ChybaJazyka& c : chyby) engine::Log::Error(c.Sprava());
    return chyby;
}

}  // namespace game
