// The scene manager: shipped scenes, loading with callbacks, the current level, the field registry and the
// window list.
#include "game/core/GV.h"
#include "game/shell/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Memory.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/EventManager.h"

namespace game {

// Each access passes through the subscription check, so the first call after an engine has been
// replaced hooks this object up to the new world. Code that reached the manager another way would
// miss that world's scene notices.
SceneManager& SceneManager::Instance() {
    SceneManager& m = engine::Singleton<SceneManager>::Get();
    m.PrihlasSaKSvetu();
    return m;
}

SceneManager::SceneManager() { GetAllScenesInBuild(); }

// The listener numbers mean something only to the world they came from. With no engine running, or
// a different one, there is nothing of ours to remove, and the same numbers could belong to other
// listeners.
SceneManager::~SceneManager() {
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().Id() != engine_) return;
    engine::World::Instance().RemoveSceneListener(loadedListener_);
    engine::World::Instance().RemoveSceneListener(unloadedListener_);
}

// Does its work once per engine: the engine's id is compared with the remembered one. After a
// change the old listener numbers are simply overwritten, since they belonged to the earlier
// world.
void SceneManager::PrihlasSaKSvetu() {
    const unsigned id = engine::Engine::Current().Id();
    if (id == engine_) return;
    engine_ = id;
    auto& world = engine::World::Instance();
    loadedListener_ = world.AddSceneLoadedListener([this](const std::string& name) { OnSceneLoaded(name); });
    unloadedListener_ = world.AddSceneUnloadedListener([this](const std::string& name) { OnSceneUnloaded(name); });
}

// Only the bytes A to Z change, whatever the locale; the bytes of accented UTF-8 letters pass
// through as they are.
std::string NaMaleInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Lower-cases the name, cuts out the marker and reads what is left: "12_Level" becomes "12" and
// gives 12, while "3_level_b" leaves "3_b" and is refused. On false, `level` keeps the caller's
// value.
bool CisloLeveluZNazvuSceny(std::string_view sceneName, std::int32_t& level) {
    std::string meno = NaMaleInvariant(sceneName);
    static constexpr std::string_view kLevel = "_level";
    if (meno.find(kLevel) == std::string::npos) return false;
    for (size_t p; (p = meno.find(kLevel)) != std::string::npos;) meno.erase(p, kLevel.size());
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(meno.data(), meno.data() + meno.size(), n);
    // The parse stops at the first character that is no digit, so the end must be reached for the
    // rest to be a whole number; a number too large for 32 bits is refused through `ec`.
    if (ec != std::errc() || end != meno.data() + meno.size() || meno.empty()) return false;
    level = n;
    return true;
}

std::string NazovLevelovejSceny(std::int32_t level) { return std::to_string(level) + "_level"; }

// ---- Level side ----

void SceneManager::GetAllScenesInBuild() {
    allSceneNames.clear();
    for (const std::string& path : engine::SceneRegistry::Names()) {
        // For example, "maps/3_level.scene" is entered as "3_level". Only the last dot and what
        // follows it are cut.
        size_t slash = path.find_last_of('/');
        std::string meno = slash == std::string::npos ? path : path.substr(slash + 1);
        size_t bodka = meno.find_last_of('.');
        if (bodka != std::string::npos) meno.erase(bodka);
        allSceneNames.insert(meno);
    }
}

bool SceneManager::SceneExists(std::string_view sceneName) const {
    return allSceneNames.count(std::string(sceneName)) != 0;
}

// The name and the callback are taken by value because the routine outlives the call that started
// it.
engine::Routine SceneManager::LoadSceneAsyncC(std::string sceneName, LoadSceneMode mode, AsyncDelegate func) {
    auto& world = engine::World::Instance();
    if (mode == LoadSceneMode::Single)
        for (const std::string& nacitana : world.LoadedSceneNames()) world.UnloadSceneAsync(nacitana);
    // The flag is shared with the callback, so it stays valid even if the routine is destroyed
    // before the world reports back.
    auto hotovo = std::make_shared<bool>(false);
    // A load the world turns down ends the routine here, and `func` is not called.
    if (!world.LoadSceneAsync(sceneName, [hotovo] { *hotovo = true; })) co_return;
    while (!*hotovo) co_await engine::NextFrame();
    if (func) func();
}

engine::Routine SceneManager::UnloadSceneAsyncC(std::string sceneName, AsyncDelegate func) {
    auto hotovo = std::make_shared<bool>(false);
    engine::World::Instance().UnloadSceneAsync(sceneName, [hotovo] { *hotovo = true; });
    while (!*hotovo) co_await engine::NextFrame();
    // A level's pictures go with it, before the next level (the usual callback) draws its own: the two never
    // take memory at once, which the heap would otherwise keep as its high mark.
    std::int32_t level = 0;
    if (CisloLeveluZNazvuSceny(sceneName, level)) UvolniNepouziteProstriedky();
    if (func) func();
}

engine::Routine SceneManager::UnloadUnusedAssets() {
    // Wait for scene work in progress: a scene still being destroyed holds pictures that are about to go.
    while (engine::World::Instance().IsBusyLoading()) co_await engine::NextFrame();
    UvolniNepouziteProstriedky();
}

// Collects the picture paths still in use and releases the rest. Inactive objects count as users,
// so a hidden screen keeps its pictures.
size_t SceneManager::UvolniNepouziteProstriedky() {
    std::unordered_set<std::string> pouzite;
    auto& world = engine::World::Instance();
    for (auto* s : world.FindAll<engine::SpriteRenderer>(/*includeInactive=*/true))
        if (s->GetSprite().Valid()) pouzite.insert(s->GetSprite().Path());
    for (auto* i : world.FindAll<engine::Image>(/*includeInactive=*/true))
        if (i->GetSprite().Valid()) pouzite.insert(i->GetSprite().Path());
    const size_t uvolnene = engine::AssetCache::Instance().ReleasePicturesExcept(pouzite);
    // The counterpart of a full collection: the allocator hands the pages freed with the old level back.
    engine::ReleaseFreeMemory();
    return uvolnene;
}

// A scene that is not a level leaves the number alone, so it stays that of the level loaded last.
void SceneManager::OnSceneLoaded(const std::string& sceneName) {
    std::int32_t level = 0;
    if (CisloLeveluZNazvuSceny(sceneName, level)) aktualnyLevel = level;
}

// The level number stays while a level is away: the next level's load reads it.
void SceneManager::OnSceneUnloaded(const std::string&) {}

// The set is sorted ascending, so its last element is the highest number; 0 when no field is
// registered.
std::int32_t SceneManager::NajvyssieNacitanePole() const {
    if (nacitanePolia.empty() || nacitanePoliaHashSet.empty()) return 0;
    return *nacitanePoliaHashSet.rbegin();
}

bool SceneManager::JePoleNacitane(std::int32_t nazov) const { return nacitanePoliaHashSet.count(nazov) != 0; }

// Null also when the number is still registered but its object has been destroyed.
engine::GameObject* SceneManager::ZiskajTransformPola(std::int32_t nazov) const {
    auto it = nacitanePolia.find(nazov);
    return it == nacitanePolia.end() ? nullptr : it->second.Get();
}

void SceneManager::PripojSaDoZoznamuPoli(std::int32_t cisloPola, engine::GameObject* t) {
    auto it = nacitanePolia.find(cisloPola);
    if (it == nacitanePolia.end())
        nacitanePolia.emplace(cisloPola, engine::Weak<engine::GameObject>(t));
    else if (!it->second.Get())
        it->second = engine::Weak<engine::GameObject>(t);  // the first one is gone without leaving
    // Raised after the map is updated, so a listener can already look the field up. Replacing a
    // vanished object under a known number raises nothing.
    if (nacitanePoliaHashSet.insert(cisloPola).second) EventManager::Instance().PocetNacitanychPolicokChanged();
}

void SceneManager::OdpojSaZoZoznamuPoli(std::int32_t cisloPola, engine::GameObject*) {
    nacitanePolia.erase(cisloPola);
    // Both containers have dropped the number before the event goes out, so listeners see the
    // reduced count.
    if (nacitanePoliaHashSet.erase(cisloPola) != 0) EventManager::Instance().PocetNacitanychPolicokChanged();
}

void SceneManager::PripojPrechodDoDalsiehoLevelu(engine::GameObject* prechod) {
    aktualnyPrechodDoDalsiehoLevelu = engine::Weak<engine::GameObject>(prechod);
}

void SceneManager::OdpojPrechodDoDalsiehoLevelu(engine::GameObject* prechod) {
    // When the next level's link has registered before the old one leaves, the late departure must
    // not clear the new link.
    if (aktualnyPrechodDoDalsiehoLevelu.Get() == prechod) aktualnyPrechodDoDalsiehoLevelu.Reset();
}

// ---- Window side ----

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

// The whole name must match, unlike the modal test, which looks for a part: "Menu" finds "menu"
// but not "menu2".
bool SceneManager::IsWindowShowing(std::string_view windowName) const {
    const std::string wanted = NaMaleInvariant(windowName);
    for (const auto& w : activeWindows)
        if (NaMaleInvariant(w) == wanted) return true;
    return false;
}

// The highest level counts, not how many there are: with levels 1 and 3 shipped and 16 fields
// each, the result is 48. Without any level scene it is 0.
std::int32_t SceneManager::PocetPolicokNaMape() const {
    std::int32_t najvyssi = 0;
    for (const auto& meno : allSceneNames) {
        std::int32_t level = 0;
        if (CisloLeveluZNazvuSceny(meno, level) && level > najvyssi) najvyssi = level;
    }
    return najvyssi * GV::kPocetPolicokVLeveli;
}

}  // namespace game
