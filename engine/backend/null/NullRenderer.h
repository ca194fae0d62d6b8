// The recording renderer: no window, no pixels. It remembers what each frame would have drawn (pictures,
// texts and fills with their screen rectangles) so tests and simulations can look at the screen, and it knows
// picture sizes from their headers without decoding them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawRecord {
    DrawKind kind = DrawKind::Picture;
    std::string name;   // picture path (as on disk) or text; empty for fills
    Rect screenRect{};  // bounding box in window pixels (top-left, y down)
    float rotation = 0;
    Color color;
    uint64_t textureId = 0;  // Texture::Id of what it shows; 0 for fills
};

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1080, int height = 1920);

    // Sets the size the screen, Input, the render system and the asset cache see; installs this renderer.
    void Install();
    void Uninstall();
    void Resize(int width, int height);

    int OutputWidth() const override { return width_; }
    int OutputHeight() const override { return height_; }
    std::unique_ptr<Texture> LoadPicture(const PictureRequest& request) override;
    std::unique_ptr<Texture> RenderText(const TextRequest& request) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawItem& item) override;
    void Present() override;

    // The last presented frame.
    const std::vector<DrawRecord>& Frame() const { return frame_; }
    // Records whose name contains the fragment (a picture's file name, a text).
    std::vector<DrawRecord> Find(const std::string& fragment) const;
    bool Shows(const std::string& fragment) const { return !Find(fragment).empty(); }
    long long Presents() const { return presents_; }
    long long DrawCallsTotal() const { return drawCalls_; }
    // Keep records (off for benchmarks: then only counts are kept).
    void SetRecording(bool on) { recording_ = on; }

private:
    int width_, height_;
    std::vector<DrawRecord> building_, frame_;
    size_t built_ = 0;  // records of building_ written this frame
    long long presents_ = 0, drawCalls_ = 0;
    bool recording_ = true;
};

}  // namespace engine
