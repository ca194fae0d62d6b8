// Pictures rasterised before they are needed. A screen that comes in draws every picture of its panel in its
// first frame; on the software renderer rasterising them all at once makes that frame several times too long.
// So the hidden screens' pictures are rasterised ahead, one a frame, while the menu waits — into the raster
// cache on disk, not into memory, where there is one — and a screen about to come in has its own pictures made
// ready in memory first, in the frames before it moves (a share of pixels a frame).
#pragma once

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/shell/Callback.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class PredkreslenieGO : public engine::Component {
public:
    static PredkreslenieGO* Instance();

    // Rasterises the screen's pictures first, then runs `ready` (at once when they are all done already, or
    // when there is no holder: the screen then just draws them itself). Input is held off ("a screen's pictures")
    // from the call until `ready` has run, which starts the screen's entrance under its own hold.
    static void Priprav(engine::GameObject& obrazovka, Callback ready);
    // Every hidden screen under the canvas joins the queue behind what is there.
    static void PredkresliSkryte(engine::GameObject& platno);
    // This screen's pictures go first among the work done while nothing moves (it is the one coming next).
    static void PredkresliNajprv(engine::GameObject& obrazovka);

    // Where pictures are rasterised on threads: this screen's are handed to them now, before it first shows
    // (nothing is held in memory; the screen's first frame then reads them back). Elsewhere nothing happens.
    static void PredkresliHned(engine::GameObject& obrazovka);

    // The raster size (long side, pixels) the picture of this image would be drawn at now; 0 for none.
    static int VelkostRastra(const engine::Image& image);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Input stays off while a screen waits to come in, even when a transition ends meanwhile and turns it on:
    // the waiting one will start moving in a moment.
    void LateUpdate() override;

private:
    struct Uloha {
        std::vector<engine::Weak<engine::Image>> obrazky;
        size_t dalsi = 0;
        Callback ready;
    };
    static Uloha Zober(engine::GameObject& obrazovka, Callback ready);
    // Pixels made ready in a frame for a screen about to come in (about 4 MB; a full-screen background is ~0.8 M).
    static constexpr size_t kPixelovZaSnimku = 1'000'000;
    // Goes on with the task's pictures until one needed real work; true when the task is done. Ahead: made
    // ready for later (on disk); otherwise: held in memory for a screen about to come in.
    bool Pokracuj(Uloha& u, bool dopredu);
    // Whether every picture of the task is held in memory now (no lookup, nothing drawn).
    bool Hotova(const Uloha& u) const;
    // Screens waiting to come in, in the order they asked; all of them go on in the same frame once the last
    // is ready, so entrances asked for together still start together (and end together).
    std::vector<Uloha> cakajuce_;
    std::deque<Uloha> fronta_;  // work ahead, while nothing moves
    // Frames in a row in which nothing moved; the work ahead starts after this many.
    static constexpr int kTichychSnimok = 30;
    int tichych_ = 0;
    std::set<std::pair<std::string, int>> hotove_;  // picture path, raster size: made ready ahead already
    bool registered_ = false;
};

}  // namespace game
