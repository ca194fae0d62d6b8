// A picture in the world, centred on its object, drawn through the main camera below the screen UI. Its size
// is given in world units, or comes from the picture's pixels (100 pixels per unit). Lower sorting orders draw
// first; equal orders draw in the order the sprites were enabled.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AssetCache.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawList;

class SpriteRenderer : public Component {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { sprite_ = s; }
    void SetPicture(std::string_view path);

    Color color = Color::White();
    int sortingOrder = 0;
    // World units; (0, 0): the picture's own size at 100 pixels per unit.
    Vec2 size{};
    bool flipX = false, flipY = false;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    Vec2 WorldSizeLocal() const;  // before the object's scale
    // The axis-aligned world box it covers.
    Rect Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    static void CollectAll(DrawList& out);
    // Adds the world layer to the render system (once).
    static void InstallLayer();

private:
    Sprite sprite_;
    CachedTexture cached_;
    long long serial_ = 0;
    static inline std::vector<SpriteRenderer*> all_;
    static inline long long nextSerial_ = 1;
};

}  // namespace engine
