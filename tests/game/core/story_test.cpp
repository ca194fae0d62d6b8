// Texts and pictures tell one story: no cube icon shows what its material's lesson keeps out of the bin, and
// each project's title names what its pictures show, and no material or thing they do not, in every language.
// The table of what each picture shows is assets/config/story.json.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/platform/Paths.h"
#include "game/core/GV.h"
#include "game/core/GameContent.h"

namespace {

using json = nlohmann::json;

// A file that does not open is a test failure but still gives an empty object, so the caller can
// go on. EXPECT is used because a gtest ASSERT returns nothing and so works only in void
// functions. A file that opens but holds broken JSON throws from the parser instead.
json Read(const std::string& relative) {
    std::ifstream in(engine::Paths::Asset(relative));
    EXPECT_TRUE(in) << relative;
    return in ? json::parse(in) : json::object();
}

// Lower case for the letters the shipped languages use (ASCII and the Slovak capitals).
std::string Lower(const std::string& s) {
    // Keys and values are whole UTF-8 characters of two bytes each, compared byte by byte, so an
    // accented letter written as a base letter plus a combining mark is not found here.
    static const std::map<std::string, std::string> kSlovak = {
        {"Á", "á"}, {"Ä", "ä"}, {"Č", "č"}, {"Ď", "ď"}, {"É", "é"}, {"Í", "í"}, {"Ĺ", "ĺ"}, {"Ľ", "ľ"}, {"Ň", "ň"},
        {"Ó", "ó"}, {"Ô", "ô"}, {"Ŕ", "ŕ"}, {"Š", "š"}, {"Ť", "ť"}, {"Ú", "ú"}, {"Ý", "ý"}, {"Ž", "ž"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++i;
            continue;
        }
        // The lead byte tells the length of a UTF-8 character: 0xC4, which opens "Č", gives 2, and
        // 0xE2, which opens a long dash, gives 3. Taking whole characters keeps the output valid
        // and lets the table lookup work; it relies on the text being valid UTF-8.
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const std::string ch = s.substr(i, n);
        auto it = kSlovak.find(ch);
        out += it != kSlovak.end() ? it->second : ch;
        i += n;
    }
    return out;
}

// Whether `text` holds `word` at the start of one of its words (case-blind): "kvet" is in "Kvetinová lúka".
bool NamesWord(const std::string& text, const std::string& word) {
    const std::string t = Lower(text), w = Lower(word);
    // The search goes on one byte after each hit, because a hit inside a word must not hide a
    // later one at a word's start: "greenhouse, house" names "house" only at the second hit. An
    // empty word matches every text.
    for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        // At the very start a space stands in for the missing byte. A byte of 0x80 or more belongs
        // to a multi-byte character and counts as part of a word, so "ka" is not taken as a word
        // start after the "ú" of "lúka".
        const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(t[at - 1]);
        if (before < 0x80 && !std::isalnum(before)) return true;
    }
    return false;
}

// One matching form is enough. An empty or null list names nothing.
bool NamesAny(const std::string& text, const json& words) {
    for (const auto& w : words)
        if (NamesWord(text, w.get<std::string>())) return true;
    return false;
}

// gtest builds a new fixture for each test, so the files are read afresh and a changed value
// cannot leak into the next test. The members are not const, and on those the [] of a missing key
// adds a null; the tests therefore ask contains() first where a missing entry needs its own
// message.
class Story : public ::testing::Test {
protected:
    json story = Read("config/story.json");
    json materials = Read("config/materials.json")["materials"];
    // These names are also keys in story.json, under the marker, the words and the material words,
    // so a language added here needs its entries there.
    std::map<std::string, json> languages = {{"English", Read("lang/en.json")}, {"Slovak", Read("lang/sk.json")}};
    // The language file field of each material's lesson.
    static std::string LessonField(const std::string& material) {
        static const std::map<std::string, std::string> kFields = {
            {"plast", "materialInstrukciaPlast"},   {"kov", "materialInstrukciaKov"},
            {"papier", "materialInstrukciaPapier"}, {"sklo", "materialInstrukciaSklo"},
            {"bio", "materialInstrukciaBio"},       {"zmes", "materialInstrukciaZmes"},
            {"ewaste", "materialInstrukciaEwaste"}, {"textil", "materialInstrukciaTextil"}};
        // A material without an entry throws here instead of reading a null lesson.
        return kFields.at(material);
    }
};

// The check runs both ways: every icon of a material must have a tag, and every tag must belong to
// some icon, since the set starts with all tagged paths and loses each one that is used.
TEST_F(Story, EveryCubeIconIsTaggedAndNoneShowsWhatItsLessonKeepsOut) {
    std::set<std::string> tagged;
    for (const auto& [path, tag] : story["icons"].items()) tagged.insert(path);
    for (const auto& [material, m] : materials.items()) {
        SCOPED_TRACE(material);
        ASSERT_TRUE(story["keepOut"].contains(material));
        std::set<std::string> keptOut;
        for (const auto& t : story["keepOut"][material]) keptOut.insert(t.get<std::string>());
        for (const auto& icon : m["icons"]) {
            const std::string path = icon.get<std::string>();
            ASSERT_TRUE(story["icons"].contains(path)) << path << " has no tag of what it shows";
            // Erasing a path twice does no harm, so two materials may share an icon; it is still
            // checked against each one's own list.
            tagged.erase(path);
            const std::string shows = story["icons"][path].get<std::string>();
            EXPECT_FALSE(keptOut.count(shows))
                << path << " shows a " << shows << ", which the " << material << " lesson keeps out of the bin";
        }
    }
    // The message is built only when the check fails, so begin() is never dereferenced on an empty
    // set.
    EXPECT_TRUE(tagged.empty()) << "tags of icons no material uses, first: " << *tagged.begin();
}

// The keep-out table is the lessons' own: each thing it lists is named after the lesson's "keep out" words, in
// every language, so a lesson and the table cannot drift apart.
TEST_F(Story, TheKeepOutTableIsWhatTheLessonsSay) {
    for (const auto& [language, texts] : languages) {
        SCOPED_TRACE(language);
        const std::string marker = story["keepOutMarker"][language].get<std::string>();
        for (const auto& [material, things] : story["keepOut"].items()) {
            SCOPED_TRACE(material);
            const std::string lesson = texts[LessonField(material)].get<std::string>();
            const size_t at = lesson.find(marker);
            // A material that keeps nothing out needs no marker in its lesson, so this comes
            // before the check that the marker was found.
            if (things.empty()) continue;
            ASSERT_NE(at, std::string::npos) << lesson;
            // Only the text from the marker on counts; a thing named earlier in the lesson does
            // not satisfy the table.
            const std::string keptOut = lesson.substr(at);
            for (const auto& thing : things) {
                const std::string t = thing.get<std::string>();
                ASSERT_TRUE(story["words"].contains(t)) << t << " has no words";
                EXPECT_TRUE(NamesAny(keptOut, story["words"][t][language])) << t << " is not in: " << keptOut;
            }
        }
    }
}

// Content, story table and title lists are matched by position, which the size and id assertions
// guard; the level files are matched by id.
TEST_F(Story, EachProjectsTitleNamesWhatItsPicturesShowAndNothingElse) {
    const game::GameContent content = game::LoadGameContent();
    const auto& projects = content.nastaveniaProjektov.nastaveniaProjektu;
    ASSERT_EQ(story["projects"].size(), projects.size());
    // Where the level files put each project's pictures.
    std::map<int, std::pair<std::string, std::string>> pictures;
    for (int level = 1; level <= 5; ++level) {
        const json file = Read("levels/" + std::to_string(level) + "_level.json");
        // stoi stops at the underscore, so "3_12" is filed under project 3.
        for (const auto& p : file["projects"])
            pictures[std::stoi(p["name"].get<std::string>())] = {p["pred"].get<std::string>(),
                                                                 p["po"].get<std::string>()};
    }

    for (size_t i = 0; i < projects.size(); ++i) {
        const auto& project = projects[i];
        const json& entry = story["projects"][i];
        ASSERT_EQ(entry["id"], project.id);
        SCOPED_TRACE("project " + std::to_string(project.id));
        // An id no level file has gives a pair of empty strings here, not an exception.
        EXPECT_EQ(pictures[project.id].first, entry["pred"]["picture"]);
        EXPECT_EQ(pictures[project.id].second, entry["po"]["picture"]);
        // A title may name things from either picture, but at least one must be in the finished
        // one. If "pred" shows A and "po" shows B, a title naming only A passes the first check
        // and fails the second.
        std::set<std::string> shows, after;
        for (const char* side : {"pred", "po"})
            for (const auto& t : entry[side]["shows"]) shows.insert(t.get<std::string>());
        for (const auto& t : entry["po"]["shows"]) after.insert(t.get<std::string>());
        std::set<std::string> asked;
        for (const auto& m : project.materialy) asked.insert(Lower(m.typMaterialu));

        for (const auto& [language, texts] : languages) {
            SCOPED_TRACE(language);
            const auto& titles = texts["projektyInstrukcie"];
            ASSERT_GT(titles.size(), i);
            const std::string title = titles[i].get<std::string>();
            bool namesTheAfterPicture = false;
            for (const auto& [thing, words] : story["words"].items()) {
                if (!NamesAny(title, words[language])) continue;
                EXPECT_TRUE(shows.count(thing)) << "\"" << title << "\" names a " << thing << " its pictures lack";
                if (after.count(thing)) namesTheAfterPicture = true;
            }
            EXPECT_TRUE(namesTheAfterPicture) << "\"" << title << "\" names nothing its finished picture shows";
            for (const auto& [material, words] : story["materialWords"].items())
                if (NamesAny(title, words[language]))
                    EXPECT_TRUE(asked.count(material))
                        << "\"" << title << "\" names " << material << ", which the project does not ask for";
        }
    }
}

TEST(StoryWords, MatchAtTheStartOfAWordWhateverTheCase) {
    EXPECT_TRUE(NamesWord("Kvetinová lúka pre včely", "kvet"));
    EXPECT_TRUE(NamesWord("Čisté jazierko", "čist"));
    EXPECT_TRUE(NamesWord("A bike-sharing station", "sharing"));
    EXPECT_FALSE(NamesWord("A greenhouse", "house"));
    // "Zeleninová" goes on with "i" where "zelená" has "á", so the word is not found at all: every
    // letter of it must match, accents included.
    EXPECT_FALSE(NamesWord("Zeleninová záhrada", "zelená"));
}

}  // namespace
