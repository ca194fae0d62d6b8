// The raster disk cache: one file per entry, a fixed header that repeats the key and checks the pixels, written
// to a temporary name and renamed into place so that a reader never sees half an entry.
#include "engine/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'B', 'F', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t kVersion = 1;
constexpr const char* kSuffix = ".raster";

// Little-endian on every machine the game runs on (x86, ARM phones, WebAssembly).
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t width, height, format;
    uint32_t askedWidth, askedHeight;
    uint32_t producer;
    uint64_t contentHash, contentSize;
    uint64_t pixelHash;
};
static_assert(sizeof(Header) == 64, "the header's layout is part of the file format");

inline uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

RasterCache& RasterCache::Instance() { return Singleton<RasterCache>::Get(); }

std::string RasterCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/binfall/rasters";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/binfall/rasters";
    return {};
}

uint64_t RasterCache::Hash(const void* data, size_t size) {
    // Four independent lanes of 8-byte words (fast enough for a full-screen raster), then the tail byte by byte.
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull, 0x2545f4914f6cdd1dull};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * 0x100000001b3ull;
            lane[k] ^= lane[k] >> 29;
        }
    uint64_t h = size;
    for (uint64_t l : lane) h = Mix(h ^ l);
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return Mix(h);
}

void RasterCache::SetFolder(const std::string& folder) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    folder_ = folder;
    counted_ = false;
    held_ = 0;
}

std::string RasterCache::PathOf(const RasterKey& key) const {
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%08x%s", static_cast<unsigned long long>(key.contentHash),
                  key.width, key.height, key.producer, kSuffix);
    return folder_ + "/" + name;
}

bool RasterCache::Load(const RasterKey& key, RasterImage& out) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!Enabled()) return false;
    const std::string path = PathOf(key);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ++counts_.misses;
        return false;
    }
    Header h{};
    bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
              h.version == kVersion && h.askedWidth == uint32_t(key.width) && h.askedHeight == uint32_t(key.height) &&
              h.producer == key.producer && h.contentHash == key.contentHash && h.contentSize == key.contentSize &&
              h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384;
    if (ok) {
        const size_t bytes = size_t(h.width) * h.height * 4;
        out.pixels.resize(bytes);
        ok = std::fread(out.pixels.data(), 1, bytes, f) == bytes && std::fgetc(f) == EOF &&
             Hash(out.pixels.data(), bytes) == h.pixelHash;
    }
    std::fclose(f);
    std::error_code ec;
    if (!ok) {
        // Cut short, damaged, or made from other bytes under the same name: drawn again and written anew.
        ++counts_.rejected;
        ++counts_.misses;
        out.pixels.clear();
        const uint64_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec) && counted_ && !ec) held_ -= std::min(held_, size);
        Log::Warning("raster cache: a bad entry was removed and the picture is drawn again: " + path);
        return false;
    }
    out.width = int(h.width);
    out.height = int(h.height);
    out.format = h.format;
    // Used now: the last to go when the folder is trimmed.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    ++counts_.hits;
    return true;
}

bool RasterCache::Store(const RasterKey& key, const RasterImage& image) {
    if (image.pixels.size() != size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0)) * 4) return false;
    return Store(key, image.width, image.height, image.format, image.pixels.data());
}

bool RasterCache::Store(const RasterKey& key, int width, int height, uint32_t format, const uint8_t* pixels) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!Enabled() || width <= 0 || height <= 0 || !pixels) return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!counted_) Count();
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.width = uint32_t(width);
    h.height = uint32_t(height);
    h.format = format;
    h.askedWidth = uint32_t(key.width);
    h.askedHeight = uint32_t(key.height);
    h.producer = key.producer;
    h.contentHash = key.contentHash;
    h.contentSize = key.contentSize;
    h.pixelHash = Hash(pixels, bytes);
    // One writer's file of its own: another thread of this process may be writing the same entry.
    static std::atomic<unsigned> writes{0};
    const std::string path = PathOf(key),
                      temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;  // a read-only or missing cache folder only costs the next start its rasterising
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(pixels, 1, bytes, f) == bytes;
    ok = std::fclose(f) == 0 && ok;
    const uint64_t before = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    if (!ok || (fs::rename(temp, path, ec), ec)) {
        fs::remove(temp, ec);
        return false;
    }
    held_ += sizeof h + bytes;
    held_ -= std::min(held_, before);
    ++counts_.stored;
    if (held_ > budget_) Trim();
    // Trimming goes by the oldest use: an entry just written is the last to go, unless it alone is over the bound.
    return fs::exists(path, ec);
}

bool RasterCache::Has(const RasterKey& key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!Enabled()) return false;
    std::error_code ec;
    return fs::is_regular_file(PathOf(key), ec);
}

uint64_t RasterCache::BytesHeld() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Count();
    return held_;
}

void RasterCache::Count() {
    held_ = 0;
    counted_ = true;
    std::error_code ec;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->path().extension() == kSuffix) {
            held_ += it->file_size(e2);
        } else if (it->path().filename().string().find(std::string(kSuffix) + ".tmp-") != std::string::npos &&
                   it->last_write_time(e2) < stale) {
            fs::remove(it->path(), e2);  // left by a run that was killed while writing
        }
    }
}

void RasterCache::Trim() {
    struct Item {
        fs::file_time_type used;
        uint64_t size;
        fs::path path;
    };
    std::vector<Item> items;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != kSuffix) continue;
        std::error_code e2;
        items.push_back({it->last_write_time(e2), it->file_size(e2), it->path()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.used < b.used; });
    uint64_t total = 0;
    for (const Item& i : items) total += i.size;
    for (const Item& i : items) {
        if (total <= budget_) break;
        if (fs::remove(i.path, ec)) {
            total -= i.size;
            ++counts_.evicted;
        }
    }
    held_ = total;
}

}  // namespace engine
