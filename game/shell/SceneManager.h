// The scene manager. Its window side lives here: the list of open windows that decides whether the map takes
// input (only while the list is empty) and whether the back key counts (not while a modal window is open).
// The level side (scene loading, the current level, the loaded fields) belongs to the map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"

namespace game {

class SceneManager {
public:
    static SceneManager& Instance();
    friend class engine::Singleton<SceneManager>;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- Window side ----
    // Enters a window; a name already open (exact comparison) is not entered twice.
    void AddActiveWindow(std::string_view name);
    // Leaves a window: removes the first equal name; a name that is not open changes nothing.
    void RemoveActiveWindow(std::string_view name);
    // At least one window is open.
    bool AreAnyWindowsActive() const { return !activeWindows.empty(); }
    // Some open window's name, lower-cased, contains "modal".
    bool IsModalWindowShowing() const;
    // A window of this name is open, ignoring case.
    bool IsWindowShowing(std::string_view windowName) const;
    // The open windows in the order they were entered.
    const std::vector<std::string>& ActiveWindows() const { return activeWindows; }

private:
    SceneManager() = default;
    std::vector<std::string> activeWindows;
};

// Lower case by the invariant (ASCII) rules the window names are compared with.
std::string NaMaleInvariant(std::string_view text);

}  // namespace game
