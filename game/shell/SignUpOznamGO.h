// The sign-up notice of the first run: the player picks an avatar and types an age; confirming stores the age,
// reports age and gender, and goes on with the last two welcome notices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/ObrazovkaGO.h"

namespace engine {
class Image;
class Label;
class TextInput;
}  // namespace engine

namespace game {

class SignUpOznamGO : public ObrazovkaGO<SignUpOznamGO> {
public:
    // Parts, handed over by the screen's builder (which also binds the button "Pokracovat"): "VelkyAvatar",
    // "VekInput" (a text entry), "AvatarText", "VekText", "NepovinnyVek", "PokracovatText". The entry's
    // "Placeholder" label is the placeholder text.
    engine::Image* velkyAvatar = nullptr;
    engine::TextInput* vekInputField = nullptr;
    engine::Label *avatar = nullptr, *vekText = nullptr, *nepovinnyVek = nullptr, *vekPlaceholderText = nullptr;
    engine::Label* pokracovat = nullptr;
    std::int32_t vek = -1;

    // The age a text stands for (1 to 99), or none: empty or over 6 characters, not a whole decimal number
    // (blanks around it and a leading sign are allowed), or out of range.
    static std::optional<std::int32_t> PrecitajVek(std::string_view text);
    // What the age entry keeps of a text typed or pasted into it (by the keyboard or a keypad): its ASCII digits,
    // at most kCifryVeku of them; everything else is dropped.
    static constexpr size_t kCifryVeku = 3;
    static std::string LenCifryVeku(std::string_view text);
    // Gender from an avatar id: 1–4 female, 5–8 male, anything else neither.
    static void PohlavieAvatara(std::int32_t avatarId, bool& f, bool& m);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshniStrings();
    void ZmenaAvatara();
    void VekZadany();
    void UpdateZadanyVek();
    void Click();

protected:
    void NastavAnimZaciatok() override;

private:
    bool potvrdzuje_ = false;  // confirmed: the closing notices are under way
    bool odmietnuty_ = false;  // the last confirmation was refused: the line under the entry says why
    void UkazOdmietnutie(bool ukaz);
};

}  // namespace game
