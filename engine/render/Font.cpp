// TTF metrics read from the font files themselves (cmap, hmtx, hhea, head), and the text layout of labels:
// line breaking at spaces (words longer than a line break between letters), and shrink-to-fit sizing.
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/AssetCache.h"

namespace engine {
namespace {

// TrueType numbers are big-endian, so the high byte comes first. A read that would run past the
// end gives 0, which Load then meets as a zero count, a missing glyph or a failed check.
uint16_t U16(const std::vector<unsigned char>& d, size_t o) {
    return o + 2 <= d.size() ? uint16_t((d[o] << 8) | d[o + 1]) : 0;
}
int16_t S16(const std::vector<unsigned char>& d, size_t o) { return static_cast<int16_t>(U16(d, o)); }
uint32_t U32(const std::vector<unsigned char>& d, size_t o) {
    return o + 4 <= d.size()
               ? (uint32_t(d[o]) << 24) | (uint32_t(d[o + 1]) << 16) | (uint32_t(d[o + 2]) << 8) | uint32_t(d[o + 3])
               : 0;
}

constexpr float kFallbackAdvance = 0.55f;  // em, when a font could not be read

}  // namespace

bool FontMetrics::Load(const std::string& path) {
    // Opened at the end, so that tellg gives the file size before the one big read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // In one read (the font is most of a megabyte; a character at a time it took a start-up milliseconds).
    const std::streamoff size = in.tellg();
    // The table directory starts at byte 12, so a shorter file cannot hold one; a failed tellg
    // (-1) is refused here too. The upper bound is 64 MB.
    if (size < 12 || size > (64 << 20)) return false;
    std::vector<unsigned char> d(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(d.data()), size)) return false;
    uint16_t numTables = U16(d, 4);
    size_t head = 0, hhea = 0, hmtx = 0, cmap = 0, maxp = 0, kern = 0;
    for (uint16_t t = 0; t < numTables; ++t) {
        // Each directory record is 16 bytes: the tag at 0, the table's offset from the start of
        // the file at 8.
        size_t rec = 12 + size_t(t) * 16;
        if (rec + 16 > d.size()) return false;
        std::string tag(reinterpret_cast<const char*>(&d[rec]), 4);
        size_t off = U32(d, rec + 8);
        if (off >= d.size()) return false;
        if (tag == "head")
            head = off;
        else if (tag == "hhea")
            hhea = off;
        else if (tag == "hmtx")
            hmtx = off;
        else if (tag == "cmap")
            cmap = off;
        else if (tag == "maxp")
            maxp = off;
        else if (tag == "kern")
            kern = off;
    }
    // Offset 0 stands for "not found", since the file's own header lies there. The kern table is
    // optional: without it Kerning gives 0.
    if (!head || !hhea || !hmtx || !cmap || !maxp) return false;
    int upem = U16(d, head + 18);
    if (upem <= 0) return false;
    ascent_ = S16(d, hhea + 4);
    descent_ = S16(d, hhea + 6);
    lineGap_ = S16(d, hhea + 8);
    uint16_t nMetrics = U16(d, hhea + 34);
    uint16_t nGlyphs = U16(d, maxp + 4);
    if (nMetrics == 0) return false;
    advances_.assign(nGlyphs ? nGlyphs : nMetrics, 0);
    uint16_t last = 0;
    // hmtx may list fewer widths than there are glyphs; the rest repeat the last one. With widths
    // 500, 600, 700 and five glyphs, advances_ becomes 500, 600, 700, 700, 700.
    for (size_t g = 0; g < advances_.size(); ++g) {
        if (g < nMetrics) last = U16(d, hmtx + g * 4);
        advances_[g] = last;
    }
    // Unicode cmap: format 12 (full range) preferred, else format 4 (basic plane).
    uint16_t nSub = U16(d, cmap + 2);
    size_t best4 = 0, best12 = 0;
    for (uint16_t s = 0; s < nSub; ++s) {
        size_t rec = cmap + 4 + size_t(s) * 8;
        uint16_t platform = U16(d, rec), encoding = U16(d, rec + 2);
        size_t sub = cmap + U32(d, rec + 4);
        uint16_t format = U16(d, sub);
        // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic plane
        // and 10 the full range.
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        if (format == 12 && !best12) best12 = sub;
        if (format == 4 && !best4) best4 = sub;
    }
    cmap_.clear();
    if (best12) {
        uint32_t groups = U32(d, best12 + 12);
        for (uint32_t g = 0; g < groups; ++g) {
            size_t o = best12 + 16 + size_t(g) * 12;
            uint32_t a = U32(d, o), b = U32(d, o + 4), glyph = U32(d, o + 8);
            // Skips a group that runs backwards or spans too far, so that one damaged record does
            // not flood the map.
            if (b < a || b - a > 0x10000) continue;
            // Glyphs run in step with the code points: in a group from 65 that starts at glyph 36,
            // code point 67 gets 36 + 2 = 38.
            for (uint32_t c = a; c <= b; ++c) cmap_[c] = static_cast<uint16_t>(glyph + (c - a));
        }
    } else if (best4) {
        uint16_t segX2 = U16(d, best4 + 6);
        // segX2 is twice the segment count, which is also the byte length of each of the four
        // parallel arrays. The extra 2 skips the padding word between the ends and the starts.
        size_t ends = best4 + 14, starts = ends + segX2 + 2, deltas = starts + segX2, ranges = deltas + segX2;
        for (uint16_t s = 0; s < segX2 / 2; ++s) {
            uint16_t end = U16(d, ends + s * 2), start = U16(d, starts + s * 2);
            int16_t delta = S16(d, deltas + s * 2);
            uint16_t range = U16(d, ranges + s * 2);
            if (start == 0xFFFF) break;
            // The counter is 32 bits wide: a 16-bit one would wrap at an end of 0xFFFF and never
            // leave the loop.
            for (uint32_t c = start; c <= end; ++c) {
                uint16_t glyph;
                if (range == 0) {
                    // The sum is taken modulo 65536: code point 65 with delta -29 gives glyph 36.
                    glyph = static_cast<uint16_t>(c + delta);
                } else {
                    // A non-zero range is a byte distance counted from its own slot in the ranges
                    // array, hence the slot's address in the sum. A 0 found there means no glyph
                    // and must stay 0, so the delta is added only to other values.
                    size_t at = ranges + s * 2 + range + (c - start) * 2;
                    glyph = U16(d, at);
                    if (glyph) glyph = static_cast<uint16_t>(glyph + delta);
                }
                if (glyph) cmap_[c] = glyph;
            }
        }
    } else {
        return false;
    }
    kern_.clear();
    if (kern && U16(d, kern) == 0) {
        // Version 0: horizontal format-0 subtables of glyph pairs.
        uint16_t nSubtables = U16(d, kern + 2);
        size_t sub = kern + 4;
        for (uint16_t t = 0; t < nSubtables && sub + 6 <= d.size(); ++t) {
            uint16_t length = U16(d, sub + 2), coverage = U16(d, sub + 4);
            // The high byte of the coverage is the subtable format; bit 0 marks horizontal
            // kerning, and bit 2 cross-stream kerning, which is left out.
            if ((coverage >> 8) == 0 && (coverage & 1) && !(coverage & 4)) {
                uint16_t nPairs = U16(d, sub + 6);
                for (uint16_t i = 0; i < nPairs; ++i) {
                    // Pairs start 14 bytes into the subtable, after its header and search fields;
                    // each holds left glyph, right glyph and a signed adjustment.
                    size_t o = sub + 14 + size_t(i) * 6;
                    if (o + 6 > d.size()) break;
                    kern_[(uint32_t(U16(d, o)) << 16) | U16(d, o + 2)] = S16(d, o + 4);
                }
            }
            // A zero length would read the same subtable again on the next pass.
            if (length == 0) break;
            sub += length;
        }
    }
    // Set last, as Loaded() tests it: on a fresh object a load that fails half-way still counts as
    // not loaded, though other fields may be filled.
    unitsPerEm_ = upem;
    return true;
}

// An adjustment of -128 units at size 32 in a 2048-unit em gives -2. An unloaded font has no pairs
// and returns before the division by unitsPerEm_.
float FontMetrics::Kerning(uint32_t left, uint32_t right, float size) const {
    if (kern_.empty()) return 0;
    auto it = kern_.find((uint32_t(Glyph(left)) << 16) | Glyph(right));
    return it == kern_.end() ? 0 : it->second * size / unitsPerEm_;
}

uint16_t FontMetrics::Glyph(uint32_t cp) const {
    auto it = cmap_.find(cp);
    return it == cmap_.end() ? 0 : it->second;
}

bool FontMetrics::HasGlyph(uint32_t cp) const { return Glyph(cp) != 0; }

float FontMetrics::Advance(uint32_t cp, float size) const {
    if (!Loaded()) return kFallbackAdvance * size;
    uint16_t g = Glyph(cp);
    // A code point the font lacks maps to glyph 0 and takes that glyph's width.
    uint16_t adv = g < advances_.size() ? advances_[g] : (advances_.empty() ? 0 : advances_[0]);
    return adv * size / unitsPerEm_;
}

float FontMetrics::Measure(std::string_view utf8, float size) const {
    // Advances only: the text library that draws our lines does not kern, and a label must be laid out as
    // wide as it is drawn (kerned measures ran up to 6 % short, so wrapped lines overflowed their box).
    float w = 0;
    size_t i = 0;
    while (i < utf8.size()) w += Advance(NextCodepoint(utf8, i), size);
    return w;
}

// Both paths are fixed at the first call; a change of the asset root after that does not reach
// them.
const std::string& Fonts::Path(FontStyle style) {
    static const std::string regular = AssetCache::FullPath("fonts/DejaVuSans.ttf");
    static const std::string bold = AssetCache::FullPath("fonts/DejaVuSans-Bold.ttf");
    return style == FontStyle::Bold ? bold : regular;
}

const FontMetrics& Fonts::Metrics(FontStyle style) {
    static FontMetrics m[2];
    // Each style is tried once. After a failure the error is logged once and the unloaded metrics
    // are handed out, so Advance falls back to its fixed width.
    static bool tried[2] = {false, false};
    int k = style == FontStyle::Bold ? 1 : 0;
    if (!tried[k]) {
        tried[k] = true;
        if (!m[k].Load(Path(style))) Log::Error("font could not be read: " + Path(style));
    }
    return m[k];
}

// Needs i < s.size(). It moves i on by at least one byte, even on bad input, so loops over a text
// come to an end.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the bytes after it are read afresh and a valid
        // character among them is kept.
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (n & 0x3F);
    }
    i += len;
    return cp;
}

void PopLastCodepoint(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a character of several bytes goes as
    // a whole.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

size_t CodepointCount(std::string_view s) {
    size_t n = 0, i = 0;
    while (i < s.size()) {
        NextCodepoint(s, i);
        ++n;
    }
    return n;
}

namespace {

// Breaks one paragraph (no newlines) into lines no wider than maxWidth (when wrapping).
void BreakParagraph(std::string_view para, const FontMetrics& fm, float size, float maxWidth, bool wrap,
                    std::vector<TextLine>& out) {
    if (!wrap || maxWidth <= 0) {
        out.push_back({std::string(para), fm.Measure(para, size)});
        return;
    }
    const float space = fm.Advance(' ', size);
    const size_t before = out.size();
    std::string line;
    float lineW = 0;
    size_t i = 0;
    auto flush = [&] {
        out.push_back({line, lineW});
        line.clear();
        lineW = 0;
    };
    // The <= lets an empty paragraph, or the end after a trailing space, pass once with an empty
    // word.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(i, sp - i);
        float wordW = fm.Measure(word, size);
        float needed = line.empty() ? wordW : lineW + space + wordW;
        // The small allowance keeps rounding in the summed widths from breaking a line that
        // exactly fits.
        if (needed <= maxWidth + 0.01f) {
            if (!line.empty()) line += ' ';
            line.append(word);
            lineW = needed;
        } else {
            // The space at the break is dropped: it is neither drawn nor counted in either line.
            if (!line.empty()) flush();
            if (wordW <= maxWidth + 0.01f) {
                line.assign(word);
                lineW = wordW;
            } else {
                // Longer than a whole line: break between letters.
                size_t j = 0;
                while (j < word.size()) {
                    size_t k = j;
                    uint32_t cp = NextCodepoint(word, k);
                    float a = fm.Advance(cp, size);
                    // A line takes at least one letter, even one wider than the box. With width 50
                    // and letters of 20, a five-letter word splits 2, 2, 1, and the next word may
                    // join the last letter.
                    if (!line.empty() && lineW + a > maxWidth + 0.01f) flush();
                    line.append(word.substr(j, k - j));
                    lineW += a;
                    j = k;
                }
            }
        }
        i = sp + 1;
    }
    // An empty paragraph still gives one empty line, so blank lines keep their height.
    if (!line.empty() || out.size() == before) flush();
}

TextLayout LayOutAt(const TextLayoutRequest& r, float size) {
    const FontMetrics& fm = Fonts::Metrics(r.style);
    TextLayout L;
    L.fontSize = size;
    // Without a loaded font the metrics would divide by a zero unitsPerEm_, so fixed proportions
    // of the size stand in.
    L.lineHeight = fm.Loaded() ? fm.LineHeight(size) * r.lineSpacing : size * 1.17f * r.lineSpacing;
    L.ascent = fm.Loaded() ? fm.Ascent(size) : size * 0.93f;
    size_t i = 0;
    while (true) {
        size_t nl = r.text.find('\n', i);
        std::string_view para = r.text.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i);
        BreakParagraph(para, fm, size, r.boxWidth, r.wrap, L.lines);
        if (nl == std::string_view::npos) break;
        i = nl + 1;
    }
    for (auto& l : L.lines) L.width = std::max(L.width, l.width);
    L.height = L.lineHeight * static_cast<float>(L.lines.size());
    // A box side of 0 or less sets no limit; otherwise half a unit of overflow is tolerated.
    L.fits = (r.boxWidth <= 0 || L.width <= r.boxWidth + 0.5f) && (r.boxHeight <= 0 || L.height <= r.boxHeight + 0.5f);
    return L;
}

}  // namespace

TextLayout LayOutText(const TextLayoutRequest& r) {
    if (!r.shrinkToFit) return LayOutAt(r, r.fontSize);
    // The bounds are rounded inwards to whole sizes, and hi is never below lo: 10.2 to 40.7
    // searches 11 to 40.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, r.minSize)));
    int hi = static_cast<int>(std::floor(std::max(r.maxSize, static_cast<float>(lo))));
    TextLayout best = LayOutAt(r, static_cast<float>(hi));
    if (best.fits) return best;
    // The largest whole size that fits; at the minimum it stands whether it fits or not.
    TextLayout atMin = LayOutAt(r, static_cast<float>(lo));
    if (!atMin.fits) return atMin;
    best = atMin;
    int a = lo, b = hi;  // a fits, b does not
    // Halves the gap, taking it that a text which fits at one size fits at smaller ones; best is
    // kept as the layout at a. From 10 and 40 with 27 the largest that fits, it tries 25, 32, 28,
    // 26, 27.
    while (b - a > 1) {
        int m = (a + b) / 2;
        TextLayout t = LayOutAt(r, static_cast<float>(m));
        if (t.fits) {
            a = m;
            best = std::move(t);
        } else {
            b = m;
        }
    }
    return best;
}

}  // namespace engine
