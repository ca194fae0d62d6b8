// The daily gift's notice: an eco tip or a did-you-know fact, the amount, and the confirm button that closes it
// and then runs the claim. A modal window ("modalDailyGiftOznam") while it is up.
#pragma once

#include <cstdint>
#include <string>

#include "game/shell/Callback.h"
#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class DailyGiftOznamGO : public ObrazovkaGO<DailyGiftOznamGO> {
public:
    engine::Label* nadpis = nullptr;
    engine::Label* popis = nullptr;
    engine::Label* pokracovat = nullptr;
    engine::Label* pocetDolarov = nullptr;
    // Run once, after the notice has closed.
    Callback onClick;

    void NastavDailyGiftOznam(const std::string& nadpisText, const std::string& popisText, std::int32_t dolare,
                              const std::string& pokracovatText, Callback akcia);
    // The confirm button.
    void Click();

protected:
    void NastavAnimZaciatok() override;

private:
    bool zatvara_ = false;
};

}  // namespace game
