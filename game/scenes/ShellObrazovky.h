// The shell's screens in "main": the three notices, the sign-up notice, the settings screen and the loading
// screen, each loaded from its layout with its components attached. A layout that lacks a part the components
// need throws std::runtime_error naming the file and the part.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kObrazovkaGenericOznam = "layouts/oznam_generic.json";
inline constexpr const char* kObrazovkaMaterialOznam = "layouts/oznam_material.json";
inline constexpr const char* kObrazovkaPoleOznam = "layouts/oznam_pole.json";
inline constexpr const char* kObrazovkaSignUp = "layouts/signup.json";
inline constexpr const char* kObrazovkaNastavenia = "layouts/nastavenia.json";
inline constexpr const char* kObrazovkaLoading = "layouts/loading.json";

engine::GameObject& VytvorNastavenia(engine::GameObject& platno);
engine::GameObject& VytvorSignUp(engine::GameObject& platno);
engine::GameObject& VytvorGenericOznam(engine::GameObject& platno);
engine::GameObject& VytvorMaterialOznam(engine::GameObject& platno);
engine::GameObject& VytvorPoleOznam(engine::GameObject& platno);
engine::GameObject& VytvorLoading(engine::GameObject& platno);

}  // namespace game
