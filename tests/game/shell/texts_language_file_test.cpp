// The shipped language files and the loader's reports on broken ones.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/shell/UILanguageSO.h"

namespace {

using game::NacitajJazykZoSuboru;
using game::NacitajJazykZTextu;
using game::UILanguageSO;
using json = nlohmann::json;

// BINFALL_ASSET_DIR has to arrive from the build as a string; the slash is added here, so a caller
// passes only the bare file name.
std::string LangPath(const std::string& file) { return std::string(BINFALL_ASSET_DIR) + "/lang/" + file; }

// Parses the file without the loader, so a test can look at the raw fields. json::parse throws on
// a file that cannot be opened or is malformed, which fails the calling test instead of giving it
// an empty value.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

std::string AllMessages(const game::VysledokNacitaniaJazyka& r) {
    std::string all;
    for (const auto& c : r.chyby) all += c.Sprava() + "\n";
    return all;
}

TEST(TextsLanguageFile, ShippedFilesLoadCompleteWithTheirIdentity) {
    struct Expected {
        const char* file;
        engine::SystemLanguage jazyk;
        const char* langCode;
        const char* picture;
    };
    // Holds the full content of each sign picture. Equal contents collapse into one entry, so a
    // size of 2 at the end proves that the two languages do not share a picture under two names.
    std::set<std::string> signs;
    for (const Expected& e : {Expected{"en.json", engine::SystemLanguage::English, "en", "ui/projektTabula_en.svg"},
                              Expected{"sk.json", engine::SystemLanguage::Slovak, "sk", "ui/projektTabula_sk.svg"}}) {
        SCOPED_TRACE(e.file);
        auto r = NacitajJazykZoSuboru(LangPath(e.file));
        // Fatal, because everything below reads r.jazyk, which means nothing after a failed load.
        // It ends the whole test, so a broken en.json also keeps sk.json from being looked at.
        ASSERT_TRUE(r.Ok()) << AllMessages(r);
        const UILanguageSO& l = r.jazyk;
        EXPECT_EQ(l.jazyk, e.jazyk);
        EXPECT_EQ(l.iosInfoPlistStrings.langCode, e.langCode);
        EXPECT_EQ(l.projektTabula, e.picture);
        // The sign's lettering is drawn as paths: the rasteriser draws no <text>.
        std::ifstream sign(std::string(BINFALL_ASSET_DIR) + "/svg/" + l.projektTabula);
        // Without this stop an unopened stream would read as an empty string, and the search for
        // "<text" would then pass on nothing.
        ASSERT_TRUE(sign.good()) << l.projektTabula;
        // The extra parentheses around the first iterator keep this a variable; without them the
        // line would declare a function.
        const std::string svg((std::istreambuf_iterator<char>(sign)), std::istreambuf_iterator<char>());
        EXPECT_EQ(svg.find("<text"), std::string::npos) << l.projektTabula;
        signs.insert(svg);
        EXPECT_GE(l.ecoTipy.size(), 15u);
        EXPECT_GE(l.ecoVedeliSte.size(), 15u);
        EXPECT_GE(l.pochvaly.size(), 10u);
        // A title for every project of the project table, and none left over.
        const json projects = ReadJson(std::string(BINFALL_ASSET_DIR) + "/config/projects.json");
        std::vector<int> ids;
        for (const json& p : projects["nastaveniaProjektu"]) ids.push_back(p["id"].get<int>());
        // An empty id list would leave the title check below with nothing to look up, and it would
        // pass without testing anything.
        ASSERT_FALSE(ids.empty());
        EXPECT_TRUE(game::SkontrolujNazvyProjektov(l, e.file, ids).empty());
        // The check above finds ids without a title; comparing the counts finds titles without an
        // id.
        EXPECT_EQ(l.projektyInstrukcie.size(), ids.size());

        json raw = ReadJson(LangPath(e.file));
        for (const std::string& field : UILanguageSO::NazvyPoli()) EXPECT_TRUE(raw.contains(field)) << field;
    }
    EXPECT_EQ(signs.size(), 2u) << "each language has its own lettering on the sign";
}

// A text left in English in the Slovak file is a forgotten translation; only these may read the same.
TEST(TextsLanguageFile, SlovakTranslatesEveryTextOfEnglish) {
    json en = ReadJson(LangPath("en.json"));
    json sk = ReadJson(LangPath("sk.json"));
    // These fields are skipped, not required to be equal. "jazyk" is skipped in the loop as well,
    // since it is the file's identity and the test above checks it.
    const std::set<std::string> sameInBoth = {"OkText", "nastaveniaAvatar", "iosInfoPlistStrings"};
    for (const std::string& field : UILanguageSO::NazvyPoli()) {
        if (sameInBoth.count(field) || field == "jazyk") continue;
        if (en[field].is_array()) {
            // The lists are compared entry by entry, so they need the same length before an index
            // can be used on both.
            ASSERT_EQ(en[field].size(), sk[field].size()) << field;
            for (size_t i = 0; i < en[field].size(); ++i)
                EXPECT_NE(en[field][i], sk[field][i]) << field << "[" << i << "]";
        } else {
            EXPECT_NE(en[field], sk[field]) << field;
        }
    }
    // Slovak is written with its diacritics, in UTF-8.
    auto r = NacitajJazykZoSuboru(LangPath("sk.json"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.jazyk.skladZmes, "Zmesový odpad");
    EXPECT_EQ(r.jazyk.match3Ciel, "Cieľ");
}

// Each case breaks a copy of the English file in one way; the report must name the file and the field.
TEST(TextsLanguageFile, BrokenFileNamesFileAndField) {
    // breakIt edits a parsed copy, field is the exact path expected in the report, and words is a
    // fragment its message must contain.
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* field;
        const char* words;
    };
    // A report about a list entry carries its zero-based index ("ecoVedeliSte[2]" is the third
    // entry), and one about a nested key uses a dot. Two blanks count as empty, and 43 is the
    // first value above the range. The placeholder case keeps XYKG and drops only XYED, so that a
    // single report is due.
    const std::vector<Case> cases = {
        {"missing text", [](json& j) { j.erase("mainHra"); }, "mainHra", "is missing"},
        {"missing list", [](json& j) { j.erase("pochvaly"); }, "pochvaly", "is missing"},
        {"number for a text", [](json& j) { j["OkText"] = 5; }, "OkText", "must be a text"},
        {"empty text", [](json& j) { j["skladSklo"] = "  "; }, "skladSklo", "must not be empty"},
        {"text for a list", [](json& j) { j["ecoTipy"] = "recycle"; }, "ecoTipy", "must be a list"},
        {"empty praise list", [](json& j) { j["pochvaly"] = json::array(); }, "pochvaly", "at least one"},
        {"number inside a list", [](json& j) { j["ecoVedeliSte"][2] = 3; }, "ecoVedeliSte[2]", "must be a text"},
        {"no reward placeholder", [](json& j) { j["poleInstrukcieBio"] = "Collect XYKG kg."; }, "poleInstrukcieBio",
         "\"XYED\""},
        {"language name in lower case", [](json& j) { j["jazyk"] = "slovak"; }, "jazyk", "not a system-language"},
        {"language value out of range", [](json& j) { j["jazyk"] = 43; }, "jazyk", "outside 0..42"},
        {"plist without code", [](json& j) { j["iosInfoPlistStrings"].erase("langCode"); },
         "iosInfoPlistStrings.langCode", "is missing"},
        {"picture as object", [](json& j) { j["projektTabula"] = json::object(); }, "projektTabula", "must be a text"},
    };
    const json english = ReadJson(LangPath("en.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for every case, so that the breakages do not add up.
        json broken = english;
        c.breakIt(broken);
        auto r = NacitajJazykZTextu(broken.dump(), "lang/xx.json");
        // Exactly one report: a single fault must not bring follow-up reports with it. The check
        // also guards the chyby[0] below.
        ASSERT_EQ(r.chyby.size(), 1u) << AllMessages(r);
        EXPECT_EQ(r.chyby[0].subor, "lang/xx.json");
        EXPECT_EQ(r.chyby[0].pole, c.field);
        const std::string message = r.chyby[0].Sprava();
        EXPECT_NE(message.find("lang/xx.json"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
    }
}

TEST(TextsLanguageFile, EveryFaultOfAFileIsReportedAtOnce) {
    json broken = ReadJson(LangPath("en.json"));
    broken.erase("mainMapa");
    broken.erase("ziskajDailyOdmenu");
    broken["jazyk"] = 10;  // the numeric form of a system language is accepted too
    auto r = NacitajJazykZTextu(broken.dump(), "de.json");
    // A loader that gave up at the first fault would report one. The number 10 lies within 0..42,
    // so it must not add a third.
    ASSERT_EQ(r.chyby.size(), 2u) << AllMessages(r);
    EXPECT_EQ(r.chyby[0].pole, "mainMapa");
    EXPECT_EQ(r.chyby[1].pole, "ziskajDailyOdmenu");
}

TEST(TextsLanguageFile, UnreadableOrMalformedFileIsAnErrorNotACrash) {
    auto missing = NacitajJazykZoSuboru("/nonexistent/lang/fr.json");
    ASSERT_EQ(missing.chyby.size(), 1u);
    EXPECT_NE(missing.chyby[0].Sprava().find("/nonexistent/lang/fr.json"), std::string::npos);

    // In turn: an object cut off after a comma, valid JSON that is not an object, no text at all,
    // and a string with bytes that are not UTF-8.
    for (const char* text : {"{\"jazyk\": \"English\",", "[1, 2]", "", "{\"mainHra\": \"\xff\xfe\"}"}) {
        SCOPED_TRACE(text);
        auto r = NacitajJazykZTextu(text, "broken.json");
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.chyby[0].subor, "broken.json");
    }
}

// Project ids count from 1 while the list counts from 0, so id 1 reads entry 0. Ids 0 and 3 fall
// outside the two titles and give an empty text.
TEST(TextsLanguageFile, ProjectTitleLookupAndCheck) {
    UILanguageSO l;
    l.projektyInstrukcie = {"Benches", "Compost"};
    EXPECT_EQ(l.NazovProjektu(1), "Benches");
    EXPECT_EQ(l.NazovProjektu(2), "Compost");
    EXPECT_EQ(l.NazovProjektu(0), "");
    EXPECT_EQ(l.NazovProjektu(3), "");
    // Two titles against three ids: only project 3 goes without, so one report is due and it must
    // name that project.
    auto chyby = game::SkontrolujNazvyProjektov(l, "en.json", {1, 2, 3});
    ASSERT_EQ(chyby.size(), 1u);
    EXPECT_EQ(chyby[0].pole, "projektyInstrukcie");
    EXPECT_NE(chyby[0].popis.find("project 3"), std::string::npos);
}

}  // namespace
