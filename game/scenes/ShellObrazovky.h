// The shell's screens in "main": the queued notices (one builder for every kind of the table of notice kinds),
// the sign-up notice, the settings screen and the loading screen, each loaded from its layout with its
// components attached. A layout that lacks a part the components need throws std::runtime_error naming the
// file, the element and the part.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct DruhOznamu;

inline constexpr const char* kObrazovkaSignUp = "layouts/signup.json";
inline constexpr const char* kObrazovkaNastavenia = "layouts/nastavenia.json";
inline constexpr const char* kObrazovkaLoading = "layouts/loading.json";
inline constexpr const char* kObrazovkaKratkaSprava = "layouts/kratka_sprava.json";

engine::GameObject& VytvorNastavenia(engine::GameObject& platno);
engine::GameObject& VytvorSignUp(engine::GameObject& platno);
// A queued notice of any kind: its row's layout, the set-up every screen gets, its slide animator on "Panel" and
// its component with the parts its row hands over.
engine::GameObject& VytvorOznam(const DruhOznamu& druh, engine::GameObject& platno);
engine::GameObject& VytvorGenericOznam(engine::GameObject& platno);
engine::GameObject& VytvorMaterialOznam(engine::GameObject& platno);
engine::GameObject& VytvorPoleOznam(engine::GameObject& platno);
engine::GameObject& VytvorLoading(engine::GameObject& platno);
// The short line that answers a tap on something locked.
engine::GameObject& VytvorKratkuSpravu(engine::GameObject& platno);

}  // namespace game
