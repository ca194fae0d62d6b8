// The scene manager. Its window side: the list of open windows that decides whether the map takes input (only
// while the list is empty) and whether the back key counts (not while a modal window is open). Its level side:
// the shipped scenes, scene loading with completion callbacks, the current level, the registry of the loaded
// fields, the level's limits for the map view and the current level's upper link.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Weak.h"

namespace game {

enum class LoadSceneMode { Additive, Single };

class SceneManager {
public:
    using AsyncDelegate = std::function<void()>;

    static SceneManager& Instance();
    friend class engine::Singleton<SceneManager>;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- Level side ----
    // Rebuilds the set of shipped scene names from the engine's registry (file names without folder and
    // extension). The constructor calls it; the scene registration calls it again once the level files are known.
    void GetAllScenesInBuild();
    // Exact, case-sensitive.
    bool SceneExists(std::string_view sceneName) const;
    const std::set<std::string>& AllSceneNames() const { return allSceneNames; }
    // The fields of the whole map: 16 for each level up to the highest shipped level scene.
    std::int32_t PocetPolicokNaMape() const;

    // Routines (start them on a host object) that load or unload a scene over frames and then call `func`
    // (which may be empty). The engine's scene notices arrive before `func`.
    engine::Routine LoadSceneAsyncC(std::string sceneName, LoadSceneMode mode, AsyncDelegate func);
    engine::Routine UnloadSceneAsyncC(std::string sceneName, AsyncDelegate func);
    // Drops the pictures' rasters that no object of a loaded scene shows any more.
    engine::Routine UnloadUnusedAssets();
    // The same release at once; returns how many rasters went.
    size_t UvolniNepouziteProstriedky();

    // The engine's notices of a finished load and unload.
    void OnSceneLoaded(const std::string& sceneName);
    void OnSceneUnloaded(const std::string& sceneName);

    std::int32_t AktualnyLevel() const { return aktualnyLevel; }
    float PravyLimitLevelu() const { return pravyLimitLevelu; }
    void PravyLimitLevelu(float x) { pravyLimitLevelu = x; }
    float LavyLimitLevelu() const { return lavyLimitLevelu; }
    void LavyLimitLevelu(float x) { lavyLimitLevelu = x; }
    // The current level's upper level link, or null.
    engine::GameObject* AktualnyPrechodDoDalsiehoLevelu() const { return aktualnyPrechodDoDalsiehoLevelu.Get(); }

    // The registry of loaded fields.
    std::int32_t NajvyssieNacitanePole() const;
    bool JePoleNacitane(std::int32_t nazov) const;
    // The registered field's object (its transform gives its place on the map), or null.
    engine::GameObject* ZiskajTransformPola(std::int32_t nazov) const;
    // A second field of the same number does not replace the first; the count event is raised only when the
    // number is new.
    void PripojSaDoZoznamuPoli(std::int32_t cisloPola, engine::GameObject* t);
    void OdpojSaZoZoznamuPoli(std::int32_t cisloPola, engine::GameObject* t);
    const std::set<std::int32_t>& NacitanePolia() const { return nacitanePoliaHashSet; }
    void PripojPrechodDoDalsiehoLevelu(engine::GameObject* prechod);
    // Only when the registered link is this one.
    void OdpojPrechodDoDalsiehoLevelu(engine::GameObject* prechod);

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

    ~SceneManager();

private:
    SceneManager();
    // Subscribes the scene notices of the current engine's world (again when a new engine has replaced it).
    void PrihlasSaKSvetu();
    unsigned engine_ = 0;
    int loadedListener_ = 0, unloadedListener_ = 0;
    std::set<std::string> allSceneNames;
    std::map<std::int32_t, engine::Weak<engine::GameObject>> nacitanePolia;
    std::set<std::int32_t> nacitanePoliaHashSet;
    std::int32_t aktualnyLevel = 0;
    float pravyLimitLevelu = 0;
    float lavyLimitLevelu = 0;
    std::vector<std::string> activeWindows;
    engine::Weak<engine::GameObject> aktualnyPrechodDoDalsiehoLevelu;
};

// Lower case by the invariant (ASCII) rules the window names are compared with.
std::string NaMaleInvariant(std::string_view text);

// The level number of a scene name that contains "_level" in any case ("3_level" and "3_LEVEL" give 3); false
// for other names and for names whose rest is not a whole number.
bool CisloLeveluZNazvuSceny(std::string_view sceneName, std::int32_t& level);

// The scene name of level n: "n_level".
std::string NazovLevelovejSceny(std::int32_t level);

}  // namespace game
