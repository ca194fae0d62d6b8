// The five shipped map levels as authored: every field's round can be set up and teaches the right material, and
// nothing on the map hides a field's sign or marker from the player's tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Materials in the order the map introduces them, ten fields each.
const std::vector<std::string> kPoradie = {"papier", "bio", "plast", "textil", "sklo", "zmes", "ewaste", "kov"};

json NacitajLevel(int n) {
    std::ifstream in(engine::Paths::Asset("levels/" + std::to_string(n) + "_level.json"));
    EXPECT_TRUE(in.good()) << "level " << n;
    return json::parse(in);
}

int Poradie(const std::string& material) {
    auto it = std::find(kPoradie.begin(), kPoradie.end(), material);
    return it == kPoradie.end() ? -1 : static_cast<int>(it - kPoradie.begin());
}

struct Obdlznik {
    double x0, y0, x1, y1;
    bool Prekryva(const Obdlznik& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

TEST(ShippedLevels, EveryFieldTeachesItsMaterialOnABoardTheRoundCanHold) {
    for (int n = 1; n <= 5; ++n) {
        const json level = NacitajLevel(n);
        ASSERT_EQ(level["fields"].size(), 16u) << "level " << n;
        for (size_t i = 0; i < 16; ++i) {
            const json& f = level["fields"][i];
            const int cislo = 16 * (n - 1) + static_cast<int>(i) + 1;
            SCOPED_TRACE("field " + std::to_string(cislo));
            EXPECT_EQ(f["name"], std::to_string(cislo));
            const json& s = f["settings"];
            const int blok = (cislo - 1) / 10;
            EXPECT_EQ(s["vyhernyMaterial"], kPoradie[blok]);
            std::set<std::string> materialy;
            for (const json& m : s["herneMaterialy"]) {
                const std::string typ = m["typ"];
                EXPECT_TRUE(materialy.insert(typ).second) << typ << " twice";
                // Only materials already met, and while fewer than three are known, the next ones in line.
                EXPECT_LE(Poradie(typ), std::max(blok, 2)) << typ;
                EXPECT_GE(Poradie(typ), 0) << typ;
            }
            EXPECT_TRUE(materialy.count(s["vyhernyMaterial"]));
            // The round screen has five bins and a pool of 64 cubes.
            EXPECT_GE(materialy.size(), 3u);
            EXPECT_LE(materialy.size(), 5u);
            const int w = s["sirkaDosky"], h = s["vyskaDosky"];
            EXPECT_GE(std::min(w, h), 5);
            EXPECT_LE(w * h, 64);
        }
    }
}

TEST(ShippedLevels, ProjectsAndLinksLeaveEveryFieldTappableAndEveryPictureExists) {
    std::vector<std::string> nazvyProjektov;
    for (int n = 1; n <= 5; ++n) {
        const json level = NacitajLevel(n);
        SCOPED_TRACE("level " + std::to_string(n));
        // A field's tap area: its 1.6-unit sign from the foot up, and the marker pin standing on it.
        std::vector<Obdlznik> polia;
        double najmensieX = 1e9, najvacsieX = -1e9;
        for (const json& f : level["fields"]) {
            const double x = f["x"], y = f["y"];
            polia.push_back({x - 0.8, y, x + 0.8, y + 3.65});
            najmensieX = std::min(najmensieX, x);
            najvacsieX = std::max(najvacsieX, x);
        }
        for (const json& p : level["projects"]) {
            nazvyProjektov.push_back(p["name"]);
            const double x = p["x"], y = p["y"], w = p["w"], h = p["h"];
            const Obdlznik r{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
            for (size_t i = 0; i < polia.size(); ++i)
                EXPECT_FALSE(r.Prekryva(polia[i])) << p["name"] << " over field " << i + 1;
            EXPECT_GT(r.y0, -9.6);
            EXPECT_LT(r.y1, 9.6);
        }
        ASSERT_EQ(level["links"].size(), 2u);
        for (const json& l : level["links"]) {
            EXPECT_NE(l["nizsiLevel"].get<bool>(), l["vyssiLevel"].get<bool>());
            if (l["nizsiLevel"]) EXPECT_LT(l["x"].get<double>(), najmensieX);
            if (l["vyssiLevel"]) EXPECT_GT(l["x"].get<double>(), najvacsieX);
        }
        EXPECT_LT(level["limits"][0]["x"].get<double>(), level["limits"][1]["x"].get<double>());
        std::vector<std::string> obrazky;
        for (const char* zoznam : {"background", "decorations"})
            for (const json& o : level[zoznam]) obrazky.push_back(o["picture"]);
        for (const json& p : level["projects"]) {
            obrazky.push_back(p["pred"]);
            obrazky.push_back(p["po"]);
        }
        for (const std::string& o : obrazky) EXPECT_TRUE(fs::exists(engine::Paths::Asset("svg/" + o))) << o;
    }
    const std::vector<std::string> ocakavane = {"1_4",  "2_8",   "3_12",  "4_20",  "5_24",  "6_28",  "7_36", "8_40",
                                                "9_44", "10_52", "11_56", "12_60", "13_68", "14_72", "15_76"};
    EXPECT_EQ(nazvyProjektov, ocakavane);
}

}  // namespace
