// The scene manager's window list.
#include "game/shell/SceneManager.h"

#include <algorithm>

#include "engine/core/Singleton.h"

namespace game {

SceneManager& SceneManager::Instance() { return engine::Singleton<SceneManager>::Get(); }

std::string NaMaleInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void SceneManager::AddActiveWindow(std::string_view name) {
    if (std::find(activeWindows.begin(), activeWindows.end(), name) == activeWindows.end())
        activeWindows.emplace_back(name);
}

void SceneManager::RemoveActiveWindow(std::string_view name) {
    auto it = std::find(activeWindows.begin(), activeWindows.end(), name);
    if (it != activeWindows.end()) activeWindows.erase(it);
}

bool SceneManager::IsModalWindowShowing() const {
    for (const auto& w : activeWindows)
        if (NaMaleInvariant(w).find("modal") != std::string::npos) return true;
    return false;
}

bool SceneManager::IsWindowShowing(std::string_view windowName) const {
    const std::string wanted = NaMaleInvariant(windowName);
    for (const auto& w : activeWindows)
        if (NaMaleInvariant(w) == wanted) return true;
    return false;
}

}  // namespace game
