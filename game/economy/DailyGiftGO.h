// The daily-gift button on the map: at full strength while a gift can be claimed (more than 24 hours of UTC
// time after the last claim), faded otherwise. Tapping it while available opens the gift notice; confirming the
// notice credits the eco-dollars.
#pragma once

#include <string>

#include <cstdint>

#include "game/shell/Skript.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class DailyGiftGO : public SkriptSlot<DailyGiftGO> {
public:
    // Its own rectangle and plank, found when it wakes; its picture "DarcekIkona" (optional), handed over by its
    // builder.
    engine::RectTransform* dailyGiftRect = nullptr;
    engine::Image* doska = nullptr;
    engine::Image* piktogram = nullptr;

    static constexpr float kAlfaNedostupny = 125.0f / 255.0f;

    // The gift of the next claim: 100 + 5 per earlier claim.
    static std::int32_t SumaDalsiehoDarceka();
    // How long until the next gift is due, as "h:mm" (whole minutes, rounded up; "0:00" once it is due).
    static std::string CasDoDalsiehoDarceka();

    void Awake() override;
    void OnEnable() override;

    void UpdatniVizual();
    void Click();

private:
    // The claim, in its order: content flag, claim time, dollars, count, button, sound.
    void Uplatni(std::int32_t suma);
};

}  // namespace game
