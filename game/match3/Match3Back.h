// The round screen's back button: leaves a round without any credit, and remembers which kind of game the
// round belongs to (the summary reads it when the player returns).
#pragma once

#include "engine/core/Component.h"
#include "game/shell/Skript.h"

namespace game {

enum class Match3GameType : int { QUICK = 0, MAP = 1 };

class Match3Back : public SkriptSlot<Match3Back> {
public:
    Match3GameType gameType = Match3GameType::QUICK;
    Match3GameType GameType() const { return gameType; }
    void SetGameType(Match3GameType t) { gameType = t; }

    // While the round screen is shown: its window is open and the back key leads here.
    void OnEnable() override;
    void OnDisable() override;
    // A question asked while the board moved comes once it is at rest.
    void Update() override;

    // The on-screen button and the back key.
    void Click();
    // Leaves the round, unless a modal window or the round's summary is open. With something in the bins it
    // first asks whether to leave (what was collected would be lost); with nothing collected it leaves at once.
    void NavratDoHry();
    // Whether the bins hold anything this round.
    static bool NieconazbieraneVKole();

private:
    // The round is given up and the screen leaves.
    void Odid();
    // Asks whether to leave; the round stands still until the answer.
    void Opytaj();
    // The back key came while the board moved (a swap, its cascade, a re-deal): the question waits for rest,
    // so that no animation of the board switches input off under it.
    bool otazkaCaka_ = false;
};

}  // namespace game
