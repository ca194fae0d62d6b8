// The frame's drawing: the world's sprites (through the main camera) and then the screen canvases are
// collected into a draw list in the Render phase of each World step. When the list is the same as the one
// last presented (and nothing asked for a redraw), nothing is drawn: an idle screen costs no drawing work.
// On a backend whose picture stays between frames, a list that differs in a few items is drawn only where it
// changed: the boxes of the items that differ (old and new) are cleared and drawn again from every item over
// them, and only they are presented; the whole frame is drawn when most of it changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawList {
public:
    void Clear() { items_.clear(); }
    void Add(const DrawItem& item) { items_.push_back(item); }
    void AddRange(const DrawItem* first, const DrawItem* last) { items_.insert(items_.end(), first, last); }
    void Swap(std::vector<DrawItem>& items) { items_.swap(items); }
    const std::vector<DrawItem>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }
    bool operator==(const DrawList& o) const { return items_ == o.items_; }

private:
    std::vector<DrawItem> items_;
};

// Puts a rectangle given in local units into a draw item's geometry: `toPixels` maps local units to window
// pixels with y up; the item gets the centre (y down), size, rotation and mirroring.
void PlaceQuad(const Affine& toPixels, const Rect& local, float screenHeight, DrawItem& item);

class RenderSystem {
public:
    static RenderSystem& Instance();

    // The backend's renderer (null: nothing is drawn, the lists are still built). Not owned.
    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return renderer_; }

    // Layers draw in ascending order: the world is 0, screen canvases 100.
    using LayerFn = std::function<void(DrawList&)>;
    int AddLayer(int order, LayerFn collect);
    void RemoveLayer(int id);

    // Colour the frame is cleared with (the main camera's background when there is one).
    void SetClearColor(Color c) { clear_ = c; }

    // Forces the next frame to be drawn (window exposed or resized, a texture arrived).
    void Invalidate() { invalid_ = true; }

    // When no one looks at the frames (an offscreen run), a frame is built every step (textures are asked for as
    // they would be) but drawn only when a screenshot is taken.
    void SetDrawOnlyForScreenshots(bool on) { screenshotsOnly_ = on; }
    bool DrawsOnlyForScreenshots() const { return screenshotsOnly_; }
    // Frames held back for a moment (a window's start-up until its first screen is there): built every step but
    // neither drawn nor presented, and none of them waits for a picture still being rasterised on the backend's
    // threads (its holder gets null and asks again in the next frame), so that such work is spread over the
    // held frames instead of lengthening one. The first frame built after the hold waits for every picture, as
    // every frame does; a screenshot always does.
    void HoldFrames(bool on) { held_ = on; }
    bool FramesHeld() const { return held_; }
    // Whether the last frame built left pictures to those threads (it would have waited for them, not held).
    bool LastFrameLeftPictures() const { return leftLastFrame_; }

    // Builds the draw list and, if anything changed, draws and presents it. Runs in the Render phase.
    void RenderFrame();
    // Draws the current frame now (whatever changed) and saves it as a PNG before presenting.
    bool Screenshot(const std::string& path);

    // The list of the last frame built (drawn or not).
    const DrawList& LastList() const { return lists_[current_]; }
    long long FramesDrawn() const { return framesDrawn_; }
    long long FramesSkipped() const { return framesSkipped_; }
    // The areas the last partial frame drew (empty after a whole one).
    const std::vector<PixelRect>& LastAreas() const { return areas_; }
    // Asked by a layer while it collects: whether everything it gave in the last frame lay under a picture
    // covering the whole output (a screen over the world), so that what it shows now will most likely not be
    // seen either. A frame that turns out to be seen after all is collected again, waiting for every picture.
    bool LayerHiddenLastFrame() const;
    // Partial frames allowed where the backend can draw them (on by default; off draws every frame whole).
    void SetPartialFrames(bool on) { partialAllowed_ = on; }

private:
    friend class Engine;
    RenderSystem() = default;
    void Collect(DrawList& list);
    void Draw(const DrawList& list);
    // Draws only where `list` differs from the one presented; false (nothing drawn) when most of it changed.
    bool DrawChanges(const DrawList& list);
    // The first item that is not hidden under a later one covering the whole output.
    size_t FirstVisible(const DrawList& list) const;

    Renderer* renderer_ = nullptr;
    struct Layer {
        int id, order;
        LayerFn fn;
    };
    std::vector<Layer> layers_;
    int collecting_ = 0;               // id of the layer collecting now
    bool recollecting_ = false;        // the frame's second collect, waiting for every picture
    std::vector<int> hidden_;          // ids of the layers hidden under a cover in the last frame built
    std::vector<size_t> layerEnds_;    // after Collect: each layer's end in the list
    std::vector<bool> layerLeft_;      // after Collect: whether the layer left pictures to their threads
    int nextLayerId_ = 1;
    // Two lists taking turns: the one built this frame, and the one last presented (the one to compare with).
    // When a frame is drawn they swap roles, so nothing is copied.
    DrawList lists_[2];
    int current_ = 0;
    int presented_ = 1;
    Color clear_ = Color::Hex(0x2b2b2b);
    Color presentedClear_;
    uint64_t presentedEpoch_ = 0;  // the asset cache's epoch when presented_ was drawn
    bool invalid_ = true;
    bool screenshotsOnly_ = false;
    bool held_ = false;
    bool leftLastFrame_ = false;
    bool partialAllowed_ = true;
    std::vector<PixelRect> areas_;
    std::vector<PixelRect> bounds_;  // of the items of the list being drawn partly
    long long framesDrawn_ = 0, framesSkipped_ = 0;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline RenderSystem& RenderSystem::Instance() { return Engine::Current().Render(); }

}  // namespace engine
