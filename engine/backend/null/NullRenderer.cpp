// The recording renderer: textures are sizes only, frames are lists of what would have been drawn.
#include "engine/backend/null/NullRenderer.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

class NullTexture : public Texture {
public:
    NullTexture(int w, int h, std::string name) : Texture(w, h, std::move(name)) {}
};

}  // namespace

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {}

void NullRenderer::Install() {
    Screen::SetSize(width_, height_);
    Input::Instance().SetWindowSize(width_, height_);
    // The render system is handed a plain pointer to this object, so uninstall it before it is
    // destroyed.
    RenderSystem::Instance().SetRenderer(this);
}

void NullRenderer::Uninstall() {
    // Does nothing when another renderer has been set since, so that one stays in place.
    if (RenderSystem::Instance().GetRenderer() == this) RenderSystem::Instance().SetRenderer(nullptr);
}

void NullRenderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Screen and Input are each told the size, as in Install, so both must change together with
    // the members.
    Screen::SetSize(width, height);
    Input::Instance().SetWindowSize(width, height);
    RenderSystem::Instance().Invalidate();
}

std::unique_ptr<Texture> NullRenderer::LoadPicture(const PictureRequest& r) {
    int w = r.width, h = r.height;
    // One missing dimension is enough to take both from the file: a request for 200 by 0 ignores
    // the 200. Fractions are cut off, and an unreadable size gives no texture.
    if (w <= 0 || h <= 0) {
        Vec2 size;
        bool vec = false;
        if (!ReadPictureSize(r.path, size, vec)) return nullptr;
        w = static_cast<int>(size.x);
        h = static_cast<int>(size.y);
    }
    return std::make_unique<NullTexture>(w, h, r.path);
}

std::unique_ptr<Texture> NullRenderer::RenderText(const TextRequest& r) {
    const FontMetrics& fm = Fonts::Metrics(r.style);
    float px = static_cast<float>(r.pixelSize);
    // Rounded up to whole pixels and at least 1, so text that measures 0 wide still gets a valid
    // size. The text itself becomes the texture's name, which lets Find look up drawn words.
    int w = std::max(1, static_cast<int>(std::ceil(fm.Measure(r.text, px))));
    int h = std::max(1, static_cast<int>(std::ceil(fm.Ascent(px) + fm.Descent(px))));
    return std::make_unique<NullTexture>(w, h, r.text);
}

// The records of the frame before last are written over, so their names keep their memory: a long run draws
// without allocating.
void NullRenderer::BeginFrame(Color) { built_ = 0; }

void NullRenderer::Draw(const DrawItem& item) {
    ++drawCalls_;
    if (!recording_) return;
    float bw = item.size.x, bh = item.size.y;
    // The record holds the upright box around the turned item: 100 by 20 turned by 90 degrees
    // becomes about 20 by 100. The absolute values keep the box positive at any angle.
    if (item.rotation != 0) {
        float rad = item.rotation * 3.14159265358979f / 180.0f;
        float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        bw = item.size.x * c + item.size.y * s;
        bh = item.size.x * s + item.size.y * c;
    }
    // The list grows only when this frame has more draws than there are old records to reuse.
    if (built_ == building_.size()) building_.emplace_back();
    DrawRecord& rec = building_[built_++];
    rec.kind = item.kind;
    // The same texture as in this record's frame before last (the usual case): its name is there already.
    const uint64_t id = item.texture ? item.texture->Id() : 0;
    if (id == 0)
        rec.name.clear();
    else if (rec.textureId != id)
        rec.name = item.texture->Name();
    // Stored only after the comparison above, which needs the id left by the record's earlier use.
    rec.textureId = id;
    // From centre to top-left corner: a 40 by 20 box centred at (100, 50) starts at (80, 40).
    rec.screenRect = {item.center.x - bw / 2, item.center.y - bh / 2, bw, bh};
    rec.rotation = item.rotation;
    rec.color = item.color;
}

void NullRenderer::Present() {
    ++presents_;
    if (!recording_) return;
    // Cuts off records left from a longer earlier frame: after 5 draws over 8 old records, the
    // last 3 go. The swap then publishes the finished frame and hands the previous one back for
    // reuse.
    building_.resize(built_);
    frame_.swap(building_);
    built_ = building_.size();
}

// Searches the last presented frame, not the one being drawn, and returns copies in draw order
// that later frames do not overwrite.
std::vector<DrawRecord> NullRenderer::Find(const std::string& fragment) const {
    std::vector<DrawRecord> out;
    for (auto& r : frame_)
        if (r.name.find(fragment) != std::string::npos) out.push_back(r);
    return out;
}

}  // namespace engine
