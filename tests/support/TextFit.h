// Whether the texts on a screen can be read where they stand: each shown label's text fits its rectangle at a
// readable size, stays inside the window, and stays on the picture it is painted on (a title between the
// plank's nails, a warehouse name on its paper strip, a notice's text inside the parchment's inner frame).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// Where text may stand on a picture, in the picture's own pixels (x right, y down): a text block must lie
// wholly inside one of the picture's areas and clear of every nail (by `kNailMargin` picture pixels).
struct TextZone {
    float x0, y0, x1, y1;
};
struct Nail {
    float x, y, r;
};
struct Plate {
    const char* picture;
    float width, height;
    std::vector<TextZone> areas;
    std::vector<Nail> nails;
};
constexpr float kNailMargin = 6;

// The pictures texts are painted on, with the room their rims and frames leave, and their nails.
inline const std::vector<Plate>& Plates() {
    static const std::vector<Plate> plates = {
        {"svg/ui/button_wood.svg", 600, 180, {{22, 14, 578, 166}}, {{52, 86, 12}, {548, 86, 12}}},
        // The paper strip for the material's name (40..460 × 22..94, round ends) and the card's face below it.
        {"svg/ui/sklad_karta.svg", 500, 330, {{58, 24, 442, 92}, {20, 92, 480, 306}}, {{30, 32, 10}, {470, 32, 10}}},
        // The hanging plank (y 48..157).
        {"svg/ui/sign_small.svg", 400, 160, {{20, 44, 380, 160}}, {{104, 66, 9}, {296, 66, 9}}},
        // The parchment's inner frame at 48..752 × 48..552, and a margin inside it.
        {"svg/ui/panel_paper.svg", 800, 600, {{66, 60, 734, 540}}, {}},
        {"svg/ui/panel_wood.svg", 800, 600, {{14, 14, 786, 588}}, {{40, 40, 13}, {760, 40, 13}}},
        // Rounded ends (radius 46).
        {"svg/ui/button_green.svg", 600, 180, {{36, 10, 564, 160}}, {}},
        {"svg/ui/button_plank.svg", 600, 180, {{30, 10, 570, 166}}, {{50, 86, 11}, {550, 86, 11}}},
        // Inside the stitched border.
        {"svg/ui/projekt_riadok.svg", 860, 158, {{20, 18, 840, 130}}, {}},
    };
    return plates;
}

struct TextFitRules {
    // The smallest size (canvas units) a label may shrink to.
    float smallestFont = 28;
};

namespace textfit {

inline engine::Vec2 World(const engine::RectTransform& r, float x, float y) { return r.WorldMatrix().Apply({x, y}); }

// The label's text block in world units (window pixels, y up): where the lines stand in the rectangle.
inline engine::Rect TextBlock(const engine::Label& label, const engine::RectTransform& r) {
    const engine::TextLayout& l = label.Layout();
    const engine::Rect box = r.GetRect();
    const int a = static_cast<int>(label.align);
    const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
    const float x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - l.width) / 2 : box.w - l.width);
    const float y = box.y + (row == 2 ? 0 : row == 1 ? (box.h - l.height) / 2 : box.h - l.height);
    const engine::Vec2 a0 = World(r, x, y), a1 = World(r, x + l.width, y + l.height);
    return {std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::abs(a1.x - a0.x), std::abs(a1.y - a0.y)};
}

inline const Plate* PlateOf(const engine::GameObject& o) {
    const engine::Image* image = o.GetComponent<engine::Image>();
    if (!image || !o.ActiveInHierarchy()) return nullptr;
    for (const Plate& p : Plates())
        if (image->GetSprite().Path() == p.picture) return &p;
    return nullptr;
}

inline bool Contains(const engine::RectTransform& r, engine::Vec2 world) {
    const auto c = r.GetWorldCorners();
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return world.x >= x0 && world.x <= x1 && world.y >= y0 && world.y <= y1;
}

// The plate a label is painted on: itself, a parent, or an earlier sibling (of it or of a parent) under its
// centre, nearest first.
inline const engine::GameObject* PlateUnder(const engine::GameObject& label, engine::Vec2 centre) {
    for (const engine::GameObject* o = &label; o; o = o->Parent()) {
        if (o != &label && PlateOf(*o) && o->GetComponent<engine::RectTransform>() &&
            Contains(*o->GetComponent<engine::RectTransform>(), centre))
            return o;
        const engine::GameObject* parent = o->Parent();
        if (!parent) break;
        const auto& siblings = parent->Children();
        // Earlier siblings, the one drawn just before first.
        std::vector<const engine::GameObject*> before;
        for (const auto& s : siblings) {
            if (s.get() == o) break;
            before.push_back(s.get());
        }
        for (auto it = before.rbegin(); it != before.rend(); ++it)
            if (PlateOf(**it) && (*it)->GetComponent<engine::RectTransform>() &&
                Contains(*(*it)->GetComponent<engine::RectTransform>(), centre))
                return *it;
    }
    return nullptr;
}

}  // namespace textfit

// Checks every shown label under `screen`; `what` names the case in the failures.
inline void ExpectTextsFit(const engine::GameObject& screen, const std::string& what, engine::Vec2 window,
                           const TextFitRules& rules = {}) {
    std::vector<engine::Label*> labels;
    screen.GetComponentsInChildren<engine::Label>(labels, false);
    for (engine::Label* label : labels) {
        const engine::GameObject& o = label->Owner();
        const engine::RectTransform* r = o.GetComponent<engine::RectTransform>();
        if (!r || label->Text().empty() || !o.ActiveInHierarchy()) continue;
        const std::string name = what + " / " + o.Path() + ": \"" + label->Text() + "\"";
        const engine::TextLayout& l = label->Layout();
        EXPECT_TRUE(l.fits) << name << " does not fit its rectangle";
        EXPECT_GE(l.fontSize, std::min(rules.smallestFont, label->maxSize)) << name << " is too small to read";
        const engine::Rect block = textfit::TextBlock(*label, *r);
        EXPECT_TRUE(block.x >= -0.5f && block.y >= -0.5f && block.x + block.w <= window.x + 0.5f &&
                    block.y + block.h <= window.y + 0.5f)
            << name << " leaves the window";
        const engine::Vec2 centre{block.x + block.w / 2, block.y + block.h / 2};
        const engine::GameObject* plateObject = textfit::PlateUnder(o, centre);
        if (!plateObject) continue;
        const Plate& plate = *textfit::PlateOf(*plateObject);
        const engine::RectTransform& pr = *plateObject->GetComponent<engine::RectTransform>();
        const engine::Rect pb = pr.GetRect();
        // A rectangle of picture pixels in world units: scaled to the plate's rectangle, y flipped.
        auto toWorld = [&](float px0, float py0, float px1, float py1) {
            const engine::Vec2 a0 =
                textfit::World(pr, pb.x + pb.w * px0 / plate.width, pb.y + pb.h * (1 - py1 / plate.height));
            const engine::Vec2 a1 =
                textfit::World(pr, pb.x + pb.w * px1 / plate.width, pb.y + pb.h * (1 - py0 / plate.height));
            return engine::Rect{std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::abs(a1.x - a0.x),
                                std::abs(a1.y - a0.y)};
        };
        auto text = [](const engine::Rect& r) {
            return "[" + std::to_string(int(r.x)) + ".." + std::to_string(int(r.x + r.w)) + " x " +
                   std::to_string(int(r.y)) + ".." + std::to_string(int(r.y + r.h)) + "]";
        };
        bool inside = false;
        std::string zones;
        for (const TextZone& z : plate.areas) {
            const engine::Rect w = toWorld(z.x0, z.y0, z.x1, z.y1);
            if (block.x >= w.x - 0.5f && block.x + block.w <= w.x + w.w + 0.5f && block.y >= w.y - 0.5f &&
                block.y + block.h <= w.y + w.h + 0.5f)
                inside = true;
            zones += " " + text(w);
        }
        for (const Nail& n : plate.nails) {
            const float r = n.r + kNailMargin;
            const engine::Rect w = toWorld(n.x - r, n.y - r, n.x + r, n.y + r);
            const bool overlaps =
                block.x < w.x + w.w && w.x < block.x + block.w && block.y < w.y + w.h && w.y < block.y + block.h;
            EXPECT_FALSE(overlaps) << name << " covers a nail of " << plate.picture << " (" << plateObject->Path()
                                   << "): text at " << text(block) << ", nail at " << text(w);
        }
        EXPECT_TRUE(inside) << name << " runs off the free part of " << plate.picture << " (" << plateObject->Path()
                            << "): text at " << text(block) << ", room at" << zones;
    }
}

}  // namespace testsupport
