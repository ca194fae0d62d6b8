// Upper case for UTF-8 text by invariant rules.
#include "game/core/VelkePismena.h"

#include <cstdint>

namespace game {
namespace {

char32_t Velke(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // The division sign 0xF7 sits among the letters but has no upper case; subtracting would turn
    // it into the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Here capitals are even and their small letters follow them; in the ranges from 0x139 and
    // 0x179 capitals are odd, so the parity test flips. Dotless i (0x131) is left alone, since its
    // neighbour 0x130 is not its capital.
    if (c >= 0x100 && c <= 0x137 && c != 0x131) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

void Zapis(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string NaVelkeInvariant(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // Only one- and two-byte sequences hold letters that change; everything else is copied unchanged.
        if (b < 0x80) {
            Zapis(out, Velke(b));
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            // Bytes C4 BE give 0x13E, which Velke lowers to 0x13D, written back as C4 BD.
            char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            Zapis(out, Velke(c));
            i += 2;
        } else {
            // Longer sequences pass through byte by byte, as do stray or cut-off bytes, so
            // malformed input is kept.
            out += s[i];
            ++i;
        }
    }
    return out;
}

}  // namespace game
