// The hint of an idle board: a board left untouched for a while, as long as it takes the player's swaps, shows
// one swap that makes a run by wiggling its two cubes, until the player touches the board. Never while input is
// off, a notice or the summary is up, the round stands still or the player has turned hints off.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/genericboard/HernaDoskaModel.h"

namespace game {

class HernaDoskaGO;
class HernaKockaGO;

using TahDosky = std::array<BunkaDosky, 2>;

// The first swap of neighbours (in reading order, to the right before downwards) after which one of the two
// swapped cells stands in a run of three or more of one material; none when the board has no such swap.
// Rows from the top, material names, "" for a cell without a cube (never part of a run).
std::optional<TahDosky> NajdiTahSRadou(const std::vector<std::vector<std::string>>& mriezka);

class NapovedaGO : public engine::Component {
public:
    static inline NapovedaGO* Skript = nullptr;
    // Seconds of an untouched board that takes input before the hint shows.
    static constexpr float kCakanie = 5.0f;

    HernaDoskaGO* doska = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The two cells shown now, or none.
    const std::optional<TahDosky>& Ukazany() const { return ukazany_; }

private:
    // Whether the board waits for the player's swap with nothing over it.
    bool DoskaCakaNaHraca() const;
    void Ukaz(const TahDosky& tah);
    void Skry();
    void Kyvaj();

    int dotykId_ = -1;
    float necinnost_ = 0;
    float cas_ = 0;
    std::optional<TahDosky> ukazany_;
    // The cubes that wiggle: the ones in those cells when the hint came (a re-deal may put others there).
    std::array<engine::Weak<HernaKockaGO>, 2> kocky_;
};

}  // namespace game
