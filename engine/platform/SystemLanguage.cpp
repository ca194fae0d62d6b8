// Language names and the locale mapping.
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

// Turns locale texts and language names into platform language numbers and answers which language
// the device uses. A locale is lower-cased, cut into language and region, then matched against a
// code table, with Chinese decided by region beforehand. An override set from a name or a locale
// takes precedence over the environment until it is cleared. The names are indexed by enum value,
// so their order must follow SystemLanguage exactly: "English" sits at 10 and "Slovak" at 32.
const char* const kNames[kSystemLanguageCount] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// Several codes may share one language: "sr", "hr", "bs" and "sh" all lead to SerboCroatian.
struct Code {
    // Must be lower case, because it is compared with text that has been through Lower.
    const char* code;
    SystemLanguage language;
};
// ISO 639 codes (and the old ones some systems still report) of the languages the platform numbers.
const Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Shared by the whole process without locking; empty means the environment decides.
std::optional<SystemLanguage> overrideLanguage;

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string SystemLanguageName(SystemLanguage language) {
    int i = static_cast<int>(language);
    // The enum can carry any int through a cast, so the index is checked before the table is read.
    return i >= 0 && i < kSystemLanguageCount ? kNames[i] : "";
}

std::optional<SystemLanguage> SystemLanguageFromName(const std::string& name) {
    // The position found is the language number itself, which relies on the table's order.
    for (int i = 0; i < kSystemLanguageCount; ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    // "ll_CC.charset@modifier": the language, then the region (which tells the two Chinese scripts apart).
    std::string s = Lower(locale);
    // "sk_SK.UTF-8" has become "sk_sk.utf-8" and is cut to "sk_sk"; with neither mark present,
    // find_first_of gives npos and the whole text stays.
    s = s.substr(0, s.find_first_of(".@"));
    // Both separators are accepted, so "zh_TW" and "zh-Hant" split alike.
    size_t sep = s.find_first_of("_-");
    std::string lang = s.substr(0, sep);
    // Without this test, npos + 1 would wrap to 0 and a bare "sk" would get itself as its region.
    std::string region = sep == std::string::npos ? "" : s.substr(sep + 1);
    if (lang == "zh") {
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        // A bare "zh" or another region does not settle the script, so the general value is
        // returned.
        return SystemLanguage::Chinese;
    }
    for (const auto& c : kCodes)
        if (lang == c.code) return c.language;
    // "C" and "POSIX" end here, as does an empty text.
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage::Get() {
    if (overrideLanguage) return *overrideLanguage;
    // POSIX precedence order. The first non-empty variable decides even if it maps to nothing:
    // LC_ALL=C with LANG=sk_SK gives Unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return SystemLanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

bool DeviceLanguage::SetOverride(const std::string& nameOrLocale) {
    // Names are tried first, since "Slovak" read as a locale matches no code. The name "Unknown"
    // is accepted too and forces that value.
    if (auto byName = SystemLanguageFromName(nameOrLocale)) {
        overrideLanguage = *byName;
        return true;
    }
    SystemLanguage l = SystemLanguageFromLocale(nameOrLocale);
    // A rejected text leaves any earlier override in force.
    if (l == SystemLanguage::Unknown) return false;
    overrideLanguage = l;
    return true;
}

void DeviceLanguage::ClearOverride() { overrideLanguage.reset(); }

}  // namespace engine
