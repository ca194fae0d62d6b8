// Number format, corners and calendar days.
#include "game/core/Extensions.h"

#include "engine/core/Transform.h"
#include "game/core/GV.h"

namespace game {

// Turns numbers into text for display, computes the world corners of rectangles and tests dates
// against fixed calendar days. The only outside state read here is the text hook of GV, from which
// the decimal mark comes; the other helpers work purely from their arguments. The date tests
// compare month and day and ignore the year.
std::string Extensions::FormatniCisloNaTisicky(std::int32_t i) {
    if (i >= 1000000) return std::to_string(i / 1000000) + "M";
    if (i >= 100000) return std::to_string(i / 1000) + "K";
    return std::to_string(i);
}

std::string Extensions::DesatinnaCiarka() {
    const GV& gv = GV::Instance();
    // Calling an empty std::function throws, so the hook is tested first; a missing or empty text
    // ends as ".".
    std::string ciarka = gv.textField ? gv.textField("desatinnaCiarka") : std::string();
    return ciarka.empty() ? "." : ciarka;
}

std::string Extensions::CisloPreHraca(std::string cislo) {
    const size_t bodka = cislo.find('.');
    if (bodka == std::string::npos) return cislo;
    const std::string ciarka = DesatinnaCiarka();
    // Only the first point is replaced, and the mark may be longer than one byte.
    if (ciarka != ".") cislo.replace(bodka, 1, ciarka);
    return cislo;
}

std::array<engine::Vec3, 4> Extensions::CustomGetWorldCorners(const engine::Affine& m, const engine::Rect& r, float z) {
    // Only x and y go through the matrix; z is copied unchanged into each corner.
    auto at = [&](float x, float y) {
        engine::Vec2 p = m.Apply({x, y});
        return engine::Vec3(p.x, p.y, z);
    };
    return {at(r.x, r.y), at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y)};
}

std::array<engine::Vec3, 4> Extensions::CustomGetWorldCorners(const engine::RectTransform& r) {
    return CustomGetWorldCorners(r.WorldMatrix(), r.GetRect(), r.GetTransform().Position().z);
}

namespace {
bool On(const engine::DateTime& d, int month, int day) { return d.month == month && d.day == day; }
}  // namespace

bool Extensions::JeVianoce(const engine::DateTime& d) { return d.month == 12 && d.day >= 24 && d.day <= 26; }
// Covers both sides of the year's turn, 31 December and 1 January.
bool Extensions::JeNovyRok(const engine::DateTime& d) { return On(d, 12, 31) || On(d, 1, 1); }
bool Extensions::JeDenSvValentina(const engine::DateTime& d) { return On(d, 2, 14); }
bool Extensions::JeDenZien(const engine::DateTime& d) { return On(d, 3, 8); }
bool Extensions::JeDenSvPatrika(const engine::DateTime& d) { return On(d, 3, 17); }
bool Extensions::JeSvDenStastia(const engine::DateTime& d) { return On(d, 3, 20); }
bool Extensions::JeSvDenZdravia(const engine::DateTime& d) { return On(d, 4, 7); }
bool Extensions::JeSvDenZeme(const engine::DateTime& d) { return On(d, 4, 22); }
bool Extensions::JeIndependenceDay(const engine::DateTime& d) { return On(d, 7, 4); }
bool Extensions::JeSvDenPriatelstva(const engine::DateTime& d) { return On(d, 7, 30); }
bool Extensions::JeBrukoveNarodeniny(const engine::DateTime& d) { return On(d, 9, 6); }
bool Extensions::JeSvDenMieru(const engine::DateTime& d) { return On(d, 9, 21); }
bool Extensions::JeHalloween(const engine::DateTime& d) { return On(d, 10, 31); }
bool Extensions::JeVeteransDay(const engine::DateTime& d) { return On(d, 11, 11); }
bool Extensions::JeDenMuzov(const engine::DateTime& d) { return On(d, 11, 19); }

bool Extensions::JeThanksgiving(const engine::DateTime& d) {
    // Days 22 to 28 give 4: (22 + 6) / 7 = 4 and (28 + 6) / 7 = 4, while 21 gives 3 and 29 gives
    // 5.
    const int weekOfMonth = (d.day + 6) / 7;  // the day divided by 7, rounded up
    return d.month == 11 && weekOfMonth == 4 && d.DayOfWeek() == 4;
}

}  // namespace game
