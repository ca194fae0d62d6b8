// The texts of warehouse weights and the reading of a project object's name.
#include <gtest/gtest.h>

#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/economy/EkonomikaCisla.h"
#include "game/economy/KosGO.h"
#include "game/economy/ProjektGO.h"

namespace {

// The general format, and the decimal mark of the player's language put in by the screens.
TEST(WarehouseNumbers, GeneralFormatWithTheLanguagesDecimalMark) {
    // Negative zero must lose its sign. A float holds 1234567.5 exactly, so the last case shows
    // the text being cut to seven significant digits, without an exponent.
    struct Case {
        float kg;
        const char* point;
        const char* comma;
    } cases[] = {{12.5f, "12.5", "12,5"},
                 {35, "35", "35"},
                 {0, "0", "0"},
                 {-0.0f, "0", "0"},
                 {2.12f, "2.12", "2,12"},
                 {0.3f, "0.3", "0,3"},
                 {1e6f, "1000000", "1000000"},
                 {1234567.5f, "1234568", "1234568"}};
    auto& gv = game::GV::Instance();
    for (const char* mark : {"", ".", ","}) {
        // The mark is captured by value because the stored function outlives this loop pass. An
        // empty mark must leave the point, just as "." does.
        gv.textField = [mark](const std::string& field) { return field == "desatinnaCiarka" ? mark : ""; };
        for (const Case& c : cases)
            EXPECT_EQ(game::Extensions::CisloPreHraca(game::VseobecneCislo(c.kg)),
                      std::string(mark) == "," ? c.comma : c.point)
                << c.kg << " with the mark \"" << mark << "\"";
    }
    // Without texts (a language not loaded yet) the point stays.
    gv.textField = nullptr;
    EXPECT_EQ(game::Extensions::CisloPreHraca("0.46"), "0.46");
}

// 2.125 is exact in binary, so it is a true tie: 212.5 hundredths go to the even 212, where
// rounding half up would give 2.13. 2.375 is 237.5 hundredths and goes to 238 under either rule.
TEST(WarehouseNumbers, RoundingGoesHalfToEven) {
    EXPECT_FLOAT_EQ(game::KosGO::ZaokruhliMnozstvo(2.125f), 2.12f);
    EXPECT_FLOAT_EQ(game::KosGO::ZaokruhliMnozstvo(2.375f), 2.38f);
    EXPECT_FLOAT_EQ(game::KosGO::ZaokruhliMnozstvo(0.005f), 0.0f);
}

// Both numbers must be there, with one underscore between them and nothing after; a limit of 0 is
// valid.
TEST(ProjectName, IdThenFieldsNeeded) {
    struct Case {
        const char* name;
        bool ok;
        int id, limit;
    } cases[] = {{"3_40", true, 3, 40}, {"12_0", true, 12, 0},  {"1_4", true, 1, 4},
                 {"3_", false, 0, 0},   {"_40", false, 0, 0},   {"3-40", false, 0, 0},
                 {"3_4x", false, 0, 0}, {"3_4_0", false, 0, 0}, {"", false, 0, 0}};
    for (const Case& c : cases) {
        std::int32_t id = 0, limit = 0;
        EXPECT_EQ(game::ProjektGO::RozlozNazov(c.name, id, limit), c.ok) << c.name;
        // The outputs are compared only after a successful read, so their values after a refused
        // name are left open.
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.name;
            EXPECT_EQ(limit, c.limit) << c.name;
        }
    }
}

}  // namespace
