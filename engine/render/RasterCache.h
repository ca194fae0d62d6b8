// Rasterised pictures kept on disk between runs, so that a start does not draw its SVGs again: one file per
// picture and size under the cache folder, named by a hash of the picture file's bytes, the size asked for and
// the rasteriser's version. Each file repeats its key and carries a checksum of its pixels: an entry that is
// damaged, cut short or made for other bytes is removed and reported as missing, never handed out. The folder is
// kept under a size bound by removing the entries used longest ago. Safe to use from more than one thread (the
// backend rasterises ahead on a thread of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {

struct RasterKey {
    uint64_t contentHash = 0;  // RasterCache::Hash of the picture file's bytes
    uint64_t contentSize = 0;
    int width = 0, height = 0;  // the size asked of the rasteriser
    uint32_t producer = 0;      // the rasteriser's version: another one may draw other pixels
};

struct RasterImage {
    int width = 0, height = 0;
    uint32_t format = 0;          // the backend's pixel format code, handed back as it was stored
    std::vector<uint8_t> pixels;  // rows of width × 4 bytes, no padding
};

class RasterCache {
public:
    static RasterCache& Instance();
    friend class Singleton<RasterCache>;

    // $XDG_CACHE_HOME/binfall/rasters, else ~/.cache/binfall/rasters; empty when neither is known.
    static std::string DefaultFolder();
    static uint64_t Hash(const void* data, size_t size);

    // An empty folder turns the cache off (the default: only the program turns it on).
    void SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    bool Enabled() const { return !folder_.empty(); }
    void SetBudgetBytes(uint64_t bytes) { budget_ = bytes; }
    uint64_t BudgetBytes() const { return budget_; }

    // True with the stored pixels when a sound entry exists; a bad entry is removed (and counted) on the way.
    bool Load(const RasterKey& key, RasterImage& out);
    // Writes the entry (whole or not at all), then trims the folder to the budget; true when it was written.
    bool Store(const RasterKey& key, const RasterImage& image);
    // The same from pixels held elsewhere (rows of width × 4 bytes, no padding), written without a copy.
    bool Store(const RasterKey& key, int width, int height, uint32_t format, const uint8_t* pixels);
    // Whether an entry of the key is there (it is checked only when it is loaded).
    bool Has(const RasterKey& key) const;

    // The entry's file name for a key (tests damage entries through it).
    std::string PathOf(const RasterKey& key) const;
    // Bytes in the folder's entries, as last counted.
    uint64_t BytesHeld();

    struct Counts {
        long long hits = 0, misses = 0, rejected = 0, stored = 0, evicted = 0;
    };
    Counts Stats() const {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return counts_;
    }

private:
    RasterCache() = default;
    void Count();
    void Trim();
    std::string folder_;
    uint64_t budget_ = 64ull * 1024 * 1024;
    uint64_t held_ = 0;
    bool counted_ = false;
    Counts counts_;
    mutable std::recursive_mutex mutex_;
};

}  // namespace engine
