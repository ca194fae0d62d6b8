// Pictures by path, and their natural size read from the file header (SVG root attributes, PNG IHDR).
#include "engine/render/Sprite.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/render/AssetCache.h"

namespace engine {
namespace {

// Path() returns a reference, so a sprite without info needs a string that outlives the call.
const std::string kEmpty;

// A length attribute in SVG user units (px); false for percentages and what cannot be read.
bool ParseLength(std::string_view v, float& out) {
    // strtod needs a terminated string, which a view into the tag is not.
    std::string s(v);
    char* end = nullptr;
    double n = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    double k = 1;
    // Each factor turns the unit into px at 96 to the inch: "10mm" gives 10 × 96 / 25.4, about
    // 37.8. A bare number is px already.
    if (unit.empty() || unit == "px")
        k = 1;
    else if (unit == "pt")
        k = 96.0 / 72.0;
    else if (unit == "pc")
        k = 16;
    else if (unit == "mm")
        k = 96.0 / 25.4;
    else if (unit == "cm")
        k = 96.0 / 2.54;
    else if (unit == "in")
        k = 96;
    else
        return false;  // %, em, ...: the viewBox decides
    // A zero or negative length counts as not given, so the caller falls back to the viewBox.
    if (n <= 0) return false;
    out = static_cast<float>(n * k);
    return true;
}

// The value of an attribute inside one start tag, or npos-empty.
bool Attribute(std::string_view tag, std::string_view name, std::string_view& value) {
    size_t i = 0;
    while ((i = tag.find(name, i)) != std::string_view::npos) {
        // The name must follow white space and, below, lead to an equals sign; otherwise looking
        // for "width" would stop at "stroke-width".
        bool startOk = i > 0 && std::isspace(static_cast<unsigned char>(tag[i - 1]));
        size_t j = i + name.size();
        while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
        if (startOk && j < tag.size() && tag[j] == '=') {
            ++j;
            while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
            if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
                char q = tag[j];
                size_t e = tag.find(q, j + 1);
                if (e == std::string_view::npos) return false;
                // The value is a view into the tag's text, without its quotes, and lives only as
                // long as that text.
                value = tag.substr(j + 1, e - j - 1);
                return true;
            }
        }
        i = j;
    }
    return false;
}

}  // namespace

// Works on the start tag of the root alone. The size is written only when the result is true.
bool ParseSvgSize(std::string_view text, Vec2& size) {
    // The root element: the first "<svg" that is not inside a comment or declaration.
    size_t i = 0;
    size_t start = std::string_view::npos;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) break;
        // Comments are skipped whole, as one may hold an "<svg" of its own. One that does not
        // close within the text ends the search.
        if (text.compare(lt, 4, "<!--") == 0) {
            size_t e = text.find("-->", lt + 4);
            if (e == std::string_view::npos) return false;
            i = e + 3;
            continue;
        }
        // The character after the name is checked too, so that a longer element name beginning
        // with "svg" is not taken for the root.
        if (text.compare(lt, 4, "<svg") == 0 && lt + 4 < text.size() &&
            (std::isspace(static_cast<unsigned char>(text[lt + 4])) || text[lt + 4] == '>')) {
            start = lt;
            break;
        }
        i = lt + 1;
    }
    if (start == std::string_view::npos) return false;
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return false;
    std::string_view tag = text.substr(start, end - start);

    float vbW = 0, vbH = 0;
    std::string_view vb;
    if (Attribute(tag, "viewBox", vb)) {
        std::string s(vb);
        // strtof skips white space but not commas: "0,0,24,12" becomes "0 0 24 12", read as 24
        // wide and 12 high.
        for (char& c : s)
            if (c == ',') c = ' ';
        float n[4];
        const char* p = s.c_str();
        int k = 0;
        for (; k < 4; ++k) {
            char* e = nullptr;
            n[k] = std::strtof(p, &e);
            if (e == p) break;
            p = e;
        }
        if (k == 4 && n[2] > 0 && n[3] > 0) {
            vbW = n[2];
            vbH = n[3];
        }
    }
    float w = 0, h = 0;
    std::string_view wv, hv;
    bool hasW = Attribute(tag, "width", wv) && ParseLength(wv, w);
    bool hasH = Attribute(tag, "height", hv) && ParseLength(hv, h);
    if (hasW && hasH) {
        size = {w, h};
        return true;
    }
    // With viewBox "0 0 24 12" and only width="48", the height is 48 × 12 / 24 = 24. A single
    // length without a usable viewBox is not enough and gives false.
    if (vbW > 0) {
        // One length given: the other follows the viewBox's proportions.
        if (hasW)
            size = {w, w * vbH / vbW};
        else if (hasH)
            size = {h * vbW / vbH, h};
        else
            size = {vbW, vbH};
        return true;
    }
    return false;
}

namespace {

bool ReadPictureSizeFromFile(const std::string& fullPath, Vec2& size, bool& isVector) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    char sig[8] = {};
    in.read(sig, 8);
    if (in.gcount() == 8 && static_cast<unsigned char>(sig[0]) == 0x89 && sig[1] == 'P' && sig[2] == 'N' &&
        sig[3] == 'G') {
        // The 16 bytes after the signature: chunk length, chunk type, width and height, four bytes
        // each, hence offsets 8 and 12 below.
        unsigned char ihdr[16];
        in.read(reinterpret_cast<char*>(ihdr), 16);
        if (in.gcount() != 16 || ihdr[4] != 'I' || ihdr[5] != 'H' || ihdr[6] != 'D' || ihdr[7] != 'R') return false;
        // PNG stores numbers with the high byte first: 00 00 01 00 is 256.
        auto be = [&](int o) {
            return (uint32_t(ihdr[o]) << 24) | (uint32_t(ihdr[o + 1]) << 16) | (uint32_t(ihdr[o + 2]) << 8) |
                   uint32_t(ihdr[o + 3]);
        };
        size = {float(be(8)), float(be(12))};
        isVector = false;
        return size.x > 0 && size.y > 0;
    }
    // SVG: the root element sits near the top; read a generous head of the file.
    in.clear();
    // The signature has been consumed, so reading starts over; on a file under 8 bytes the short
    // read also set the fail state, which had to be cleared first.
    in.seekg(0);
    std::string head(16384, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    isVector = true;
    return ParseSvgSize(head, size);
}

// What a file's header said, for as long as the file is the same one (same inode, size and change time): a
// screen's layout names the same few pictures many times over (the board's cubes), and each is checked.
struct KnownSize {
    dev_t dev;
    ino_t ino;
    off_t bytes;
    timespec changed;
    // Failures are remembered as well, so an unreadable picture is not parsed again until its file
    // changes.
    bool found, isVector;
    Vec2 size;
};

// Guards the map below, which keeps one entry per path; a changed file overwrites its entry.
std::mutex knownMutex;
std::unordered_map<std::string, KnownSize> known;

}  // namespace

bool ReadPictureSize(const std::string& fullPath, Vec2& size, bool& isVector) {
    struct stat st {};
    // Without a stamp to compare, nothing is remembered and the file is tried each time.
    if (::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ReadPictureSizeFromFile(fullPath, size, isVector);
    auto same = [&st](const KnownSize& k) {
        return k.dev == st.st_dev && k.ino == st.st_ino && k.bytes == st.st_size &&
               k.changed.tv_sec == st.st_ctim.tv_sec && k.changed.tv_nsec == st.st_ctim.tv_nsec;
    };
    {
        std::lock_guard<std::mutex> lock(knownMutex);
        auto it = known.find(fullPath);
        if (it != known.end() && same(it->second)) {
            if (it->second.found) {
                size = it->second.size;
                isVector = it->second.isVector;
            }
            return it->second.found;
        }
    }
    Vec2 s;
    bool v = false;
    // Read without the lock, so a slow file does not hold up other threads. Two threads may read
    // the same file at once; the later one overwrites the entry.
    const bool found = ReadPictureSizeFromFile(fullPath, s, v);
    {
        std::lock_guard<std::mutex> lock(knownMutex);
        // The stamp was taken before the read, so a file changed in between no longer matches it
        // on the next call and is read again.
        known[fullPath] = KnownSize{st.st_dev, st.st_ino, st.st_size, st.st_ctim, found, v, s};
    }
    if (found) {
        size = s;
        isVector = v;
    }
    return found;
}

Sprite Sprite::Load(std::string_view path) {
    Sprite s;
    // An empty path gives a sprite without info and never reaches the asset cache.
    if (path.empty()) return s;
    s.info_ = AssetCache::Instance().Picture(path);
    return s;
}

const std::string& Sprite::Path() const { return info_ ? info_->path : kEmpty; }

}  // namespace engine
