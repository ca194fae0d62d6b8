// The small wooden sign (svg/ui/sign_small.svg) hangs on two nails; an icon put on it must leave both in view.
// Checked over every layout, from the files as shipped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

constexpr const char* kSign = "svg/ui/sign_small.svg";
// The nails' centres as fractions of the picture (400 × 160, y from the top), and their radius with the rim.
constexpr float kNailX[] = {104 / 400.0f, 296 / 400.0f};
constexpr float kNailY = 66 / 160.0f;
constexpr float kNailR = 8.6f / 400.0f;

// The child's rectangle in the sign's own units (origin at the sign's centre, y up) for the point anchors the
// layouts use on signs; false for another anchor.
bool Rect(const json& rect, float w, float h, float& x0, float& y0, float& x1, float& y1) {
    const std::string anchor = rect.value("anchor", "center");
    float ax = 0, ay = 0;
    if (anchor == "left") ax = -w / 2;
    else if (anchor == "right") ax = w / 2;
    else if (anchor == "top") ay = h / 2;
    else if (anchor == "bottom") ay = -h / 2;
    else if (anchor != "center") return false;
    const auto pos = rect.value("pos", json::array({0, 0}));
    const auto size = rect.value("size", json::array({100, 100}));
    const auto pivot = rect.value("pivot", json::array({0.5, 0.5}));
    x0 = ax + pos[0].get<float>() - pivot[0].get<float>() * size[0].get<float>();
    y0 = ay + pos[1].get<float>() - pivot[1].get<float>() * size[1].get<float>();
    x1 = x0 + size[0].get<float>();
    y1 = y0 + size[1].get<float>();
    return true;
}

void CheckSigns(const json& e, const std::string& file, int& signs) {
    if (e.value("picture", "") == kSign && e.contains("rect") && e["rect"].contains("size")) {
        ++signs;
        const float w = e["rect"]["size"][0].get<float>(), h = e["rect"]["size"][1].get<float>();
        for (const auto& c : e.value("children", json::array())) {
            if (c.value("type", "") != "image" || !c.contains("picture")) continue;
            float x0, y0, x1, y1;
            if (!Rect(c.value("rect", json::object()), w, h, x0, y0, x1, y1)) continue;
            for (float nx : kNailX) {
                const float cx = (nx - 0.5f) * w, cy = (0.5f - kNailY) * h, r = kNailR * w;
                // The nearest point of the icon's rectangle to the nail's centre.
                const float px = std::clamp(cx, x0, x1), py = std::clamp(cy, y0, y1);
                EXPECT_GT(std::hypot(px - cx, py - cy), r)
                    << file << ": \"" << c.value("name", "") << "\" on \"" << e.value("name", "") << "\" covers a nail";
            }
        }
    }
    for (const auto& c : e.value("children", json::array())) CheckSigns(c, file, signs);
}

TEST(SignNails, NoIconOnASmallSignCoversItsNails) {
    int signs = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::string(BINFALL_SOURCE_DIR) + "/assets/layouts")) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        const json layout = json::parse(in);
        CheckSigns(layout, f.path().filename().string(), signs);
    }
    EXPECT_GE(signs, 4);
}

}  // namespace
