// A text entry: a tap focuses it, typed text and backspace edit it, a placeholder shows while it is empty.
// Numeric entries take digits only and show an on-screen keypad (buttons 0–9, delete, OK) while focused.
// Its text and placeholder are Label children named "Text" and "Placeholder" (made when absent).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Label;
struct KeyEvent;

class TextInput : public Component {
public:
    const std::string& Text() const { return text_; }
    // Sets the text (cut to maxLength, filtered in numeric mode); runs the change listeners if it changed.
    void SetText(std::string_view text);
    const std::string& Placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string_view text);

    size_t maxLength = 0;  // code points; 0: no limit
    bool numeric = false;
    bool interactable = true;

    int AddOnChange(std::function<void(const std::string&)> f);
    int AddOnSubmit(std::function<void(const std::string&)> f);
    void RemoveListener(int id);

    bool IsFocused() const;
    // `byTouch`: the press that focuses it came from a finger on a touch screen (not the mouse, not the keyboard).
    void Focus(bool byTouch = false);
    // Whether the last focus came from a finger (kept after Blur, so a caller can focus it again the same way).
    bool LastFocusByTouch() const { return lastFocusByTouch_; }
    void Blur();
    static TextInput* Focused();

    Label* TextLabel() const { return textLabel_; }
    Label* PlaceholderLabel() const { return placeholderLabel_; }
    // The keypad's root object while it exists (made at the first focus of a numeric entry, or the one given).
    GameObject* Keypad() const { return keypad_.Get(); }
    // A keypad of the game's own (built from a layout) shown while the entry is focused, in place of the built-in
    // one; with `touchOnly` only when a finger on a touch screen focused it, so a desktop's keyboard and mouse
    // see none. Presses on it keep the focus.
    void UseKeypad(GameObject* keypad, bool touchOnly);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Used by the UI input handler.
    bool HandleKey(const KeyEvent& e);
    void Type(std::string_view utf8);
    void Backspace();
    void Submit();

private:
    void Refresh();
    void ShowKeypad(bool show);
    void BuildKeypad();
    std::string text_, placeholder_;
    Label* textLabel_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    Weak<GameObject> keypad_;
    bool ownKeypad_ = false;   // given by UseKeypad
    bool touchOnlyKeypad_ = false;
    bool lastFocusByTouch_ = false;
    struct Listener {
        int id;
        bool submit;
        std::function<void(const std::string&)> f;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    double focusTime_ = 0;
};

}  // namespace engine
