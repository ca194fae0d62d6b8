// Small helpers: the shuffle with the shared random source, a compact number format, the four world corners of
// a rectangle, and calendar-day tests for holidays and theme days.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Randomer.h"

namespace game {

struct Extensions {
    // Fisher-Yates from the back, drawing Randomer::Next(n) once per step; 0 or 1 elements draw nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            std::int32_t k = Randomer::Instance().Next(n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // 99999 -> "99999", 100000..999999 -> "100K".."999K", from 1000000 -> "1M" (truncated, no separators).
    static std::string FormatniCisloNaTisicky(std::int32_t i);

    // A number text as the player's language writes it: the decimal point becomes the language's decimal mark
    // ("0.46" -> "0,46" in Slovak). The mark is the language file's `desatinnaCiarka`; "." without texts.
    static std::string CisloPreHraca(std::string cislo);
    static std::string DesatinnaCiarka();

    // The world corners of a rectangle given in its own space (x, y = its bottom-left, y up), through its
    // local-to-world transform; in the order bottom-left, top-left, top-right, bottom-right, at depth z.
    static std::array<engine::Vec3, 4> CustomGetWorldCorners(const engine::Affine& localToWorld,
                                                             const engine::Rect& rect, float z = 0);
    // The same for a screen element: its own rectangle through its world matrix, at its object's depth.
    static std::array<engine::Vec3, 4> CustomGetWorldCorners(const engine::RectTransform& r);

    // True on the named days, from the value's own day, month (and day of week); no time-zone conversion.
    static bool JeVianoce(const engine::DateTime& d);
    static bool JeNovyRok(const engine::DateTime& d);
    static bool JeDenSvValentina(const engine::DateTime& d);
    static bool JeDenZien(const engine::DateTime& d);
    static bool JeDenSvPatrika(const engine::DateTime& d);
    static bool JeSvDenStastia(const engine::DateTime& d);
    static bool JeSvDenZdravia(const engine::DateTime& d);
    static bool JeSvDenZeme(const engine::DateTime& d);
    static bool JeIndependenceDay(const engine::DateTime& d);
    static bool JeSvDenPriatelstva(const engine::DateTime& d);
    static bool JeBrukoveNarodeniny(const engine::DateTime& d);
    static bool JeSvDenMieru(const engine::DateTime& d);
    static bool JeHalloween(const engine::DateTime& d);
    static bool JeVeteransDay(const engine::DateTime& d);
    static bool JeDenMuzov(const engine::DateTime& d);
    // The fourth Thursday of November.
    static bool JeThanksgiving(const engine::DateTime& d);
};

}  // namespace game
