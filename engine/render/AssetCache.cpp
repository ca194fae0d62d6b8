// The picture and text cache: SVG rasters by size bucket, PNGs at their own size, text lines by their key;
// least recently used textures are dropped when over budget, unused text lines after a while.
#include "engine/render/AssetCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

constexpr int kBuckets[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};
constexpr int kBucketCount = sizeof(kBuckets) / sizeof(kBuckets[0]);
constexpr long long kTextIdleFrames = 600;  // a text line not drawn for this long is let go

int BucketIndex(float pixels) {
    for (int i = 0; i < kBucketCount; ++i)
        if (pixels <= kBuckets[i]) return i;
    return kBucketCount - 1;
}

std::string PictureKey(const std::string& path, int bucket) { return "P\x1f" + path + "\x1f" + std::to_string(bucket); }

}  // namespace

const Texture* CachedTexture::Get(const PictureInfo& pic, float pixelW, float pixelH) {
    AssetCache& cache = AssetCache::Instance();
    if (steady && info == &pic && pixelW == lastW && pixelH == lastH && epoch == cache.Epoch()) {
        cache.Touch(texture);
        return texture;
    }
    steady = false;
    lastW = pixelW;
    lastH = pixelH;
    const bool first = info != &pic;
    float need = 0;
    if (pic.vector) {
        float scale = std::max(std::fabs(pixelW) / pic.pixelSize.x, std::fabs(pixelH) / pic.pixelSize.y);
        need = scale * std::max(pic.pixelSize.x, pic.pixelSize.y);
        int size = static_cast<int>(std::ceil(need - 0.01f));
        if (size == settleSize && !first) {
            if (settleFrames < kSettleFrames) ++settleFrames;
        } else {
            settleSize = size;
            settleFrames = 0;
        }
    }
    const bool settled = settleFrames == kSettleFrames;
    if (texture && !first && epoch == cache.Epoch()) {
        bool ok = true;
        if (pic.vector) {
            float have = float(std::max(texture->Width(), texture->Height()));
            ok = need <= have + 0.5f && need * 2.25f >= have;
            if (ok && settled && static_cast<int>(have) != settleSize) {
                // Settled at a size its raster was not made for: one raster of exactly that size.
                if (const Texture* exact = cache.PictureTextureExact(pic, settleSize)) {
                    texture = exact;
                    epoch = cache.Epoch();
                    return texture;
                }
            }
        }
        if (ok) {
            cache.Touch(texture);
            steady = !pic.vector ||
                     (settled && static_cast<int>(std::max(texture->Width(), texture->Height())) == settleSize);
            return texture;
        }
    }
    // A picture drawn for the first time, or one that has kept its size, is rasterised at exactly that size;
    // one whose size is changing is drawn from the size buckets.
    const Texture* t = nullptr;
    if (pic.vector && (first || settled)) t = cache.PictureTextureExact(pic, settleSize);
    texture = t ? t : cache.PictureTexture(pic, pixelW, pixelH);
    info = &pic;
    epoch = cache.Epoch();
    return texture;
}

// One asset root for everything the game reads: the platform's (Paths::AssetPath).
const std::string& AssetCache::AssetRoot() {
    static std::string root;
    root = Paths::AssetPath();
    return root;
}
void AssetCache::SetAssetRoot(const std::string& dir) { Paths::SetAssetPath(dir); }
void AssetCache::ResetAssetRoot() { Paths::ClearAssetPath(); }

std::string AssetCache::FullPath(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return std::string(relative);
    std::string root = AssetRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    return root + std::string(relative);
}

int AssetCache::SizeBucket(float pixels) { return kBuckets[BucketIndex(pixels)]; }

void AssetCache::SetRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    Clear();
    renderer_ = renderer;
}

void AssetCache::Clear() {
    entries_.clear();
    failed_.clear();
    pixelsHeld_ = 0;
    ++epoch_;
}

size_t AssetCache::ReleasePicturesExcept(const std::unordered_set<std::string>& keep) {
    size_t dropped = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const std::string& key = it->first;
        bool picture = key.size() > 2 && key[0] == 'P' && key[1] == '\x1f';
        if (!picture) {
            ++it;
            continue;
        }
        size_t end = key.find('\x1f', 2);
        if (keep.count(key.substr(2, end == std::string::npos ? std::string::npos : end - 2))) {
            ++it;
            continue;
        }
        const Texture* t = it->second.texture.get();
        if (t) pixelsHeld_ -= std::min(pixelsHeld_, size_t(t->Width()) * size_t(t->Height()));
        it = entries_.erase(it);
        ++dropped;
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture whose info is still held elsewhere (a hidden holder) keeps it, so it is not read twice.
        if (!keep.count(it->first) && it->second.use_count() == 1)
            it = pictures_.erase(it);
        else
            ++it;
    }
    if (dropped) ++epoch_;
    return dropped;
}

std::shared_ptr<const PictureInfo> AssetCache::Picture(std::string_view path) {
    std::string key(path);
    auto it = pictures_.find(key);
    if (it != pictures_.end()) return it->second;
    auto info = std::make_shared<PictureInfo>();
    info->path = key;
    info->fullPath = FullPath(path);
    info->found = ReadPictureSize(info->fullPath, info->pixelSize, info->vector);
    if (!info->found) Log::Error("picture is missing or unreadable: " + info->fullPath);
    pictures_.emplace(key, info);
    return info;
}

const Texture* AssetCache::Use(Entry& e) {
    e.texture->lastUsed_ = frame_;
    return e.texture.get();
}

const Texture* AssetCache::PictureTexture(const PictureInfo& info, float pixelW, float pixelH) {
    if (!renderer_ || !info.found) return nullptr;
    int bucket = 0;
    if (info.vector) {
        // Rasterise so that the drawn size needs no upscaling, along whichever axis is stretched more.
        float scale = std::max(std::fabs(pixelW) / info.pixelSize.x, std::fabs(pixelH) / info.pixelSize.y);
        float longSide = scale * std::max(info.pixelSize.x, info.pixelSize.y);
        if (longSide < 1) return nullptr;
        int bi = BucketIndex(longSide);
        // A raster up to two buckets larger serves as well (drawn smaller, it stays sharp).
        for (int k = bi; k < std::min(bi + 3, kBucketCount); ++k) {
            auto it = entries_.find(PictureKey(info.path, kBuckets[k]));
            if (it != entries_.end()) return Use(it->second);
        }
        bucket = kBuckets[bi];
    }
    return Rasterise(info, bucket, info.vector);
}

const Texture* AssetCache::PictureTextureExact(const PictureInfo& info, int longSide) {
    if (!renderer_ || !info.found || !info.vector || longSide < 1) return nullptr;
    const int size = std::min(longSide, kBuckets[kBucketCount - 1]);
    const bool made = !entries_.count(PictureKey(info.path, size));
    const Texture* t = Rasterise(info, size);
    if (t && made) DropOtherSizes(info.path, size);
    return t;
}

bool AssetCache::HoldsExact(const PictureInfo& info, int longSide) const {
    if (!info.vector || longSide < 1) return false;
    return entries_.count(PictureKey(info.path, std::min(longSide, kBuckets[kBucketCount - 1]))) != 0;
}

AssetCache::Ahead AssetCache::PrepareAhead(const PictureInfo& info, int longSide) {
    if (!renderer_ || !info.found || !info.vector || longSide < 1) return Ahead::Ready;
    const int size = std::min(longSide, kBuckets[kBucketCount - 1]);
    if (entries_.count(PictureKey(info.path, size)) || failed_.count(PictureKey(info.path, size))) return Ahead::Ready;
    const float k = size / std::max(info.pixelSize.x, info.pixelSize.y);
    const int rw = std::max(1, static_cast<int>(std::lround(info.pixelSize.x * k)));
    const int rh = std::max(1, static_cast<int>(std::lround(info.pixelSize.y * k)));
    aheadFrame_ = frame_;
    switch (renderer_->WarmPicture({info.fullPath, rw, rh})) {
        case Renderer::Warmed::AlreadyOnDisk:
            return Ahead::OnDisk;
        case Renderer::Warmed::Drawn:
            return Ahead::Drawn;
        case Renderer::Warmed::Queued:
            return Ahead::Queued;
        case Renderer::Warmed::Missing:
            break;
    }
    const size_t before = entries_.size();
    PictureTextureExact(info, size);
    return entries_.size() != before ? Ahead::Made : Ahead::Ready;
}

void AssetCache::DropOtherSizes(const std::string& path, int keep) {
    // A picture that settled at a size of its own no longer needs the bucket rasters it passed through on the
    // way; one drawn elsewhere at another size in this frame keeps its raster, and exact ones (another holder's
    // settled size, a hidden screen's picture rasterised ahead) always stay. (The frame drawn last may show one that
    // goes: the epoch rises, so that frame's list is not compared with, it is simply drawn anew.)
    const std::string prefix = "P\x1f" + path + "\x1f";
    bool dropped = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if (e.passing && e.bucket != keep && e.texture->lastUsed_ < frame_ &&
            it->first.compare(0, prefix.size(), prefix) == 0) {
            pixelsHeld_ -= size_t(e.texture->Width()) * size_t(e.texture->Height());
            it = entries_.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (dropped) ++epoch_;
}

const Texture* AssetCache::Rasterise(const PictureInfo& info, int bucket, bool passing) {
    // bucket: the raster's long side for SVGs, 0 for pictures drawn at their own size.
    int rw = 0, rh = 0;
    if (info.vector) {
        float k = bucket / std::max(info.pixelSize.x, info.pixelSize.y);
        rw = std::max(1, static_cast<int>(std::lround(info.pixelSize.x * k)));
        rh = std::max(1, static_cast<int>(std::lround(info.pixelSize.y * k)));
    }
    std::string key = PictureKey(info.path, bucket);
    auto it = entries_.find(key);
    if (it != entries_.end()) return Use(it->second);
    if (failed_.count(key)) return nullptr;
    auto tex = renderer_->LoadPicture({info.fullPath, rw, rh});
    if (!tex) {
        failed_[key] = true;
        Log::Error("picture could not be loaded: " + info.fullPath);
        return nullptr;
    }
    pixelsHeld_ += size_t(tex->Width()) * size_t(tex->Height());
    renderer_->Stats().texturesCreated++;
    Entry& e = entries_[key];
    e.texture = std::move(tex);
    e.bucket = bucket;
    e.passing = passing;
    return Use(e);
}

std::vector<AssetCache::HeldTexture> AssetCache::Held() const {
    std::vector<HeldTexture> out;
    out.reserve(entries_.size());
    for (const auto& [key, e] : entries_) {
        if (!e.texture) continue;
        HeldTexture h;
        h.text = e.bucket < 0;
        const size_t end = key.find('\x1f', 2);
        h.path = key.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        h.width = e.texture->Width();
        h.height = e.texture->Height();
        h.lastUsed = e.texture->lastUsed_;
        out.push_back(std::move(h));
    }
    std::sort(out.begin(), out.end(), [](const HeldTexture& a, const HeldTexture& b) {
        return size_t(a.width) * a.height > size_t(b.width) * b.height;
    });
    return out;
}

const Texture* AssetCache::TextTexture(const TextRequest& r) {
    if (!renderer_ || r.text.empty()) return nullptr;
    char tail[64];
    std::snprintf(tail, sizeof tail, "\x1f%d\x1f%d\x1f%02x%02x%02x", int(r.style), r.pixelSize,
                  int(std::lround(r.color.r * 255)), int(std::lround(r.color.g * 255)),
                  int(std::lround(r.color.b * 255)));
    std::string key = "T\x1f" + r.text + tail;
    auto it = entries_.find(key);
    if (it != entries_.end()) return Use(it->second);
    if (failed_.count(key)) return nullptr;
    auto tex = renderer_->RenderText(r);
    if (!tex) {
        failed_[key] = true;
        Log::Error("text could not be drawn: " + r.text);
        return nullptr;
    }
    pixelsHeld_ += size_t(tex->Width()) * size_t(tex->Height());
    renderer_->Stats().texturesCreated++;
    Entry& e = entries_[key];
    e.texture = std::move(tex);
    e.bucket = -1;
    return Use(e);
}

void AssetCache::EndFrame() {
    ++frame_;
    bool dropped = false;
    for (auto it = entries_.begin(); frame_ % 30 == 0 && it != entries_.end();) {
        const Texture& t = *it->second.texture;
        const long long idle = frame_ - t.lastUsed_;
        // Text lines not drawn for a while; pictures off screen for a while whose raster waits on disk (a
        // screen left, one prepared ahead): the memory goes back, and showing them again is a quick read.
        if ((it->second.bucket < 0 && idle > kTextIdleFrames) ||
            (it->second.bucket >= 0 && t.OnDisk() && idle > kPictureIdleFrames)) {
            pixelsHeld_ -= size_t(it->second.texture->Width()) * size_t(it->second.texture->Height());
            it = entries_.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (pixelsHeld_ > budgetPixels_) {
        std::vector<std::pair<long long, std::string>> order;
        for (auto& [k, e] : entries_)
            if (e.texture->lastUsed_ < frame_ - 1) order.emplace_back(e.texture->lastUsed_, k);
        std::sort(order.begin(), order.end());
        for (auto& [used, k] : order) {
            if (pixelsHeld_ <= budgetPixels_) break;
            auto it = entries_.find(k);
            pixelsHeld_ -= size_t(it->second.texture->Width()) * size_t(it->second.texture->Height());
            entries_.erase(it);
            dropped = true;
        }
    }
    if (dropped) ++epoch_;
}

}  // namespace engine
