// The platform's numbering of system languages (0..42, English = 10, Slovak = 32), their names, and the
// device's language from the locale environment (LC_ALL, LC_MESSAGES, LANG) or the --lang option.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak = 32,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional,
    Unknown = 42,
};

constexpr int kSystemLanguageCount = 43;

// "English", "Slovak", ...; the empty text outside 0..42.
std::string SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive match of a name.
std::optional<SystemLanguage> SystemLanguageFromName(const std::string& name);
// A POSIX locale ("sk_SK.UTF-8", "pt_BR", "zh_TW", "C") to a system language; Unknown when unmapped.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

class DeviceLanguage {
public:
    // The override if set, else the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static SystemLanguage Get();
    // --lang NAME: a system-language name ("Slovak") or a locale code ("sk", "sk_SK"). False when unknown.
    static bool SetOverride(const std::string& nameOrLocale);
    static void ClearOverride();
};

}  // namespace engine
