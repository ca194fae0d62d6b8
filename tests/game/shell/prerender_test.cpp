// The screens' pictures are rasterised ahead while the menu waits, so that a notice or the settings screen does
// not rasterise them all in the frame it first shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Image.h"
#include "game/shell/PredkreslenieGO.h"
#include "tests/support/GameHarness.h"

namespace {

void Images(engine::GameObject& o, std::vector<engine::Image*>& out) {
    if (auto* i = o.GetComponent<engine::Image>()) out.push_back(i);
    for (auto& c : o.Children()) Images(*c, out);
}

class PrerenderTest : public testsupport::GameTest {};

TEST_F(PrerenderTest, WhileTheMenuWaitsEveryHiddenScreensPicturesAreRasterisedAtTheirSize) {
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    game.Step(3);
    auto& cache = engine::AssetCache::Instance();
    for (const char* screen : {"GenericOznam", "MaterialOznam", "PoleOznam", "SignUpOznam", "NastaveniaObrazovka",
                               "Loading", "Match3Sumar"}) {
        engine::GameObject* root = engine::World::Instance().FindByPath(std::string("Canvas/") + screen);
        ASSERT_NE(root, nullptr) << screen;
        EXPECT_FALSE(root->ActiveSelf()) << screen;
        std::vector<engine::Image*> images;
        Images(*root, images);
        for (engine::Image* img : images) {
            const int size = game::PredkreslenieGO::VelkostRastra(*img);
            if (size <= 0) continue;
            const size_t before = cache.TextureCount();
            cache.PictureTextureExact(*img->GetSprite().Info(), size);
            EXPECT_EQ(cache.TextureCount(), before) << img->Owner().Path() << " at " << size << " px";
        }
    }
}

}  // namespace
