// Plays map fields in a booted game as a player does, through the harness's input path only: taps the field,
// confirms the notices that come (material tutorial, field notice, round instructions), swaps cubes until the
// round is won, and closes the summary. The swap aims at the round's target material when it can.
#pragma once

#include <map>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"
#include "tests/support/RunMoves.h"

namespace testsupport {

class FieldPlayer {
public:
    using Json = GameHarness::Json;
    explicit FieldPlayer(GameHarness& game) : game_(game) {}

    // The notice of a kind ("generic", "material", "pole") is on screen and waits for the player.
    bool NoticeShown(const std::string& kind) {
        Json n = game_.State()["notices"][kind];
        return n.is_object() && n["shown"].get<bool>();
    }
    // Waits for the notice, then taps its continue button; false when it never came.
    bool Confirm(const std::string& kind) {
        static const std::map<std::string, std::string> kPanel = {
            {"generic", "GenericOznam"}, {"material", "MaterialOznam"}, {"pole", "PoleOznam"}};
        if (!game_.StepUntil([&] { return NoticeShown(kind); }, 10) || !game_.StepUntilIdle(10)) return false;
        return TapPath("Canvas/" + kPanel.at(kind) + "/Panel/Pokracovat") && game_.StepUntilIdle(10);
    }

    bool RoundReady() {
        Json r = game_.Round();
        return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
    }

    // Swaps until the round is over; the swaps it took, or -1 when it could not finish in `limit`.
    int PlayRound(int limit = 200) {
        if (!game_.StepUntil([&] { return RoundReady(); }, 10)) return -1;
        // The first round shows its instructions once, over the board.
        if (NoticeShown("generic") && !Confirm("generic")) return -1;
        const std::string target = game_.Round()["target"]["material"].get<std::string>();
        int swaps = 0;
        while (!game_.Round()["over"].get<bool>() && swaps < limit) {
            if (!game_.StepUntil([&] { return RoundReady() || game_.Round()["over"].get<bool>(); }, 20)) return -1;
            if (game_.Round()["over"].get<bool>()) break;
            if (Swap(target)) ++swaps;
            game_.StepFrames(2);
        }
        return game_.Round()["over"].get<bool>() ? swaps : -1;
    }

    // Waits for the summary and taps its continue button (does not wait for what follows).
    bool CloseSummary() {
        return game_.StepUntil([&] { return game_.IsShown("Match3Sumar"); }, 15) && game_.StepUntilIdle(10) &&
               TapPath("Canvas/Match3Sumar/Panel/Pokracovat");
    }

    // Taps an object by its path and delivers the whole tap (press and release).
    bool TapPath(const std::string& path) {
        Json a = game_.Command({{"cmd", "tap"}, {"path", path}});
        if (!a["ok"].get<bool>()) return false;
        game_.StepFrames(a["frames"].get<int>());
        return true;
    }

private:
    bool Swap(const std::string& target) {
        Json r = game_.Round();
        RoundBot::Grid g = RoundBot::BoardOf(r);
        auto moves = RunMoves(g);
        if (moves.empty()) return false;
        auto chosen = moves.front();
        for (const auto& t : moves) {
            RoundBot::Grid h = g;
            std::swap(h[t[0]][t[1]], h[t[2]][t[3]]);
            if ((StojiVRade(h, t[0], t[1]) && h[t[0]][t[1]] == target) ||
                (StojiVRade(h, t[2], t[3]) && h[t[2]][t[3]] == target)) {
                chosen = t;
                break;
            }
        }
        BotMove m{{chosen[0], chosen[1]}, {chosen[2], chosen[3]}};
        auto [x, y] = RoundBot::CentreOf(r, m.from);
        return game_.SwipeAt(x, y, m.Direction());
    }

    GameHarness& game_;
};

}  // namespace testsupport
