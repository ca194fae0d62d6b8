// Pictures rasterised before they are needed. A screen that comes in draws every picture of its panel in its
// first frame; on the software renderer rasterising them all at once makes that frame several times too long.
// So the hidden screens' pictures are rasterised ahead, one a frame, while the menu waits; and a screen about to
// come in before that work reached it has its own pictures done first, in the frames before it moves.
#pragma once

#include <deque>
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
    // when there is no holder: the screen then just draws them itself).
    static void Priprav(engine::GameObject& obrazovka, Callback ready);
    // Every hidden screen under the canvas joins the queue behind what is there.
    static void PredkresliSkryte(engine::GameObject& platno);

    // The raster size (long side, pixels) the picture of this image would be drawn at now; 0 for none.
    static int VelkostRastra(const engine::Image& image);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Uloha {
        std::vector<engine::Weak<engine::Image>> obrazky;
        size_t dalsi = 0;
        Callback ready;
    };
    static Uloha Zober(engine::GameObject& obrazovka, Callback ready);
    // Rasterises pictures of the task until one needed real work; true when the task is done.
    static bool Pokracuj(Uloha& u);
    std::deque<Uloha> fronta_;
    bool registered_ = false;
};

}  // namespace game
