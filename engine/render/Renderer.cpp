// Texture identity and draw-item comparison (the render system compares frames to skip unchanged ones).
#include "engine/render/Renderer.h"

namespace engine {
namespace {
uint64_t nextTextureId = 1;
}

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), id_(nextTextureId++) {}

bool DrawItem::operator==(const DrawItem& o) const {
    uint64_t a = texture ? texture->Id() : 0, b = o.texture ? o.texture->Id() : 0;
    return a == b && source == o.source && center == o.center && size == o.size && rotation == o.rotation &&
           color == o.color && clip == o.clip && (!clip || clipRect == o.clipRect) && kind == o.kind &&
           flipX == o.flipX && flipY == o.flipY;
}

}  // namespace engine
