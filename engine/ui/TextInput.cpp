// Text entries: focus, typing, backspace, placeholder, a blinking caret, and the numeric keypad.
#include "engine/ui/TextInput.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The one entry that has the focus, shared by all entries.
Weak<TextInput> focused;

constexpr float kPadding = 24;
constexpr Color kTextColor = Color::Hex(0x4a3222);
constexpr Color kKeypadBack = Color::Hex(0x7a4e2d);
constexpr Color kKeyFace = Color::Hex(0xf6e7c8);
constexpr Color kKeyText = Color::Hex(0x4a2e14);

bool IsDigit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

Label& MakeLabel(GameObject& parent, const char* name, Color color) {
    GameObject& o = parent.AddChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    // On a stretched rectangle a negative delta is a margin: an entry 400 wide gives a label of
    // 400 - 48 = 352.
    rt.SetSizeDelta({-2 * kPadding, 0});
    auto& l = o.AddComponent<Label>();
    l.align = TextAlign::Left;
    l.wrap = false;
    l.SetColor(color);
    return l;
}

}  // namespace

TextInput* TextInput::Focused() { return focused.Get(); }
bool TextInput::IsFocused() const { return focused.Get() == this; }

// Adopts child labels by name, the first match winning, and makes those not found. The text label
// is settled first because a made placeholder copies its colour, at half the alpha, its size, font
// and alignment.
void TextInput::Awake() {
    for (auto& c : Owner().Children()) {
        if (c->Name() == "Text" && !textLabel_) textLabel_ = c->GetComponent<Label>();
        if (c->Name() == "Placeholder" && !placeholderLabel_) placeholderLabel_ = c->GetComponent<Label>();
    }
    if (!textLabel_) textLabel_ = &MakeLabel(Owner(), "Text", kTextColor);
    if (!placeholderLabel_) {
        Color c = textLabel_->GetColor();
        placeholderLabel_ = &MakeLabel(Owner(), "Placeholder", {c.r, c.g, c.b, c.a * 0.5f});
        placeholderLabel_->fontSize = textLabel_->fontSize;
        placeholderLabel_->font = textLabel_->font;
        placeholderLabel_->align = textLabel_->align;
    }
    if (!textLabel_->Owner().Find("Caret")) {
        GameObject& caret = textLabel_->Owner().AddChild("Caret");
        auto& rt = caret.AddComponent<RectTransform>();
        // With the pivot on the left edge the caret grows rightwards from the position Update
        // gives it.
        rt.SetPivot({0, 0.5f});
        auto& img = caret.AddComponent<Image>();
        img.raycastTarget = false;
        img.SetColor(textLabel_->GetColor());
        caret.SetActive(false);
    }
    Refresh();
}

void TextInput::SetPlaceholder(std::string_view text) {
    placeholder_ = text;
    Refresh();
}

// Filters first and counts afterwards, so dropped characters do not use up the limit: "1a23" in a
// numeric entry with maxLength 2 becomes "12".
void TextInput::SetText(std::string_view text) {
    std::string clean;
    size_t i = 0, count = 0;
    while (i < text.size()) {
        size_t from = i;
        // NextCodepoint moves i past one code point, so the bytes from `from` to i are copied
        // whole and a multi-byte letter is never split.
        uint32_t cp = NextCodepoint(text, i);
        if (numeric && !IsDigit(cp)) continue;
        if (cp == '\n' || cp == '\r') continue;
        if (maxLength > 0 && count >= maxLength) break;
        clean.append(text.substr(from, i - from));
        ++count;
    }
    // Compared after filtering, so a letter typed into a numeric entry does not run the listeners.
    if (clean == text_) {
        Refresh();
        return;
    }
    text_ = std::move(clean);
    Refresh();
    // A listener may add or remove listeners while this runs, which would invalidate a loop over
    // the member itself. One removed during the round is still called from the copy.
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.submit || !l.f) continue;
        try {
            l.f(text_);
        } catch (const std::exception& e) {
            Log::Error("text entry " + Owner().Path() + ": a change listener failed: " + e.what());
        }
    }
}

void TextInput::Type(std::string_view utf8) {
    if (!interactable) return;
    SetText(text_ + std::string(utf8));
}

void TextInput::Backspace() {
    if (!interactable || text_.empty()) return;
    std::string t = text_;
    // Takes off a whole code point, so a letter of two bytes goes with one press.
    PopLastCodepoint(t);
    SetText(t);
}

// The focus is given up before the listeners run, so one that focuses this or another entry is not
// undone afterwards.
void TextInput::Submit() {
    auto copy = listeners_;
    Blur();
    for (auto& l : copy) {
        if (!l.submit || !l.f) continue;
        try {
            l.f(text_);
        } catch (const std::exception& e) {
            Log::Error("text entry " + Owner().Path() + ": a submit listener failed: " + e.what());
        }
    }
}

// Change and submit listeners share one list and one id counter, so RemoveListener needs no kind.
int TextInput::AddOnChange(std::function<void(const std::string&)> f) {
    listeners_.push_back({nextId_, false, std::move(f)});
    return nextId_++;
}

int TextInput::AddOnSubmit(std::function<void(const std::string&)> f) {
    listeners_.push_back({nextId_, true, std::move(f)});
    return nextId_++;
}

void TextInput::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
}

void TextInput::Focus(bool byTouch) {
    if (!interactable || !IsActiveAndEnabled()) return;
    lastFocusByTouch_ = byTouch;
    if (TextInput* other = focused.Get(); other && other != this) other->Blur();
    focused = Weak<TextInput>(this);
    focusTime_ = Time::unscaledTime;
    // A keypad given by the game ignores `numeric` and depends on how the focus came; the built-in
    // one depends on `numeric` alone.
    if (ownKeypad_ ? (byTouch || !touchOnlyKeypad_) : numeric) ShowKeypad(true);
    Refresh();
}

// Passing null drops the given keypad and returns to the built-in one, built when next needed.
void TextInput::UseKeypad(GameObject* keypad, bool touchOnly) {
    if (GameObject* old = keypad_.Get(); old && !ownKeypad_) old->SetActive(false);
    keypad_ = keypad ? Weak<GameObject>(keypad) : Weak<GameObject>();
    ownKeypad_ = keypad != nullptr;
    touchOnlyKeypad_ = touchOnly;
    if (keypad) keypad->SetActive(false);
}

void TextInput::Blur() {
    // Checked so that blurring an entry without the focus does not take it from another.
    if (focused.Get() == this) focused.Reset();
    ShowKeypad(false);
    Refresh();
}

void TextInput::OnDisable() {
    if (IsFocused())
        Blur();
    else
        ShowKeypad(false);
}

// True means the key was used up, even when the entry is not interactable and its text stays as it
// was.
bool TextInput::HandleKey(const KeyEvent& e) {
    switch (e.key) {
        case KeyEvent::Key::Text:
            Type(e.text);
            return true;
        case KeyEvent::Key::Backspace:
            Backspace();
            return true;
        case KeyEvent::Key::Enter:
            Submit();
            return true;
        default:
            return false;
    }
}

void TextInput::Refresh() {
    if (!textLabel_) return;
    textLabel_->SetText(text_);
    if (placeholderLabel_) {
        placeholderLabel_->SetText(placeholder_);
        placeholderLabel_->Owner().SetActive(text_.empty());
    }
}

void TextInput::Update() {
    if (!textLabel_) return;
    GameObject* caret = textLabel_->Owner().Find("Caret");
    if (!caret) return;
    // Shown in the first half of each second since the focus: focused at 10.0, it is visible at
    // 10.3, hidden at 10.7 and visible again at 11.2. Unscaled time keeps the blink independent of
    // the game's time scale.
    bool show = IsFocused() && std::fmod(Time::unscaledTime - focusTime_, 1.0) < 0.5;
    caret->SetActive(show);
    if (!show) return;
    // At the end of the text, as the label aligns it.
    auto* labelRect = textLabel_->GetRectTransform();
    auto* rt = caret->GetComponent<RectTransform>();
    if (!labelRect || !rt) return;
    const TextLayout& L = textLabel_->Layout();
    float lastW = L.lines.empty() ? 0 : L.lines.back().width;
    Rect r = labelRect->GetRect();
    // The share of the free width that lies before the text: 0, 0.5 or 1 for the three columns of
    // alignments.
    float ax = float(int(textLabel_->align) % 3) * 0.5f;
    // The end of the last line, measured from the rectangle's centre, where the caret's default
    // anchors lie. With a width of 352, r.x of -176 and a line of 100, a share of 0 gives -76, 0.5
    // gives 50 and 1 gives 176.
    float x = r.x + (r.w - lastW) * ax + lastW - (r.x + r.w / 2);
    float size = L.fontSize > 0 ? L.fontSize : textLabel_->fontSize;
    // A size of 48 gives a caret 3.84 wide and 52.8 high; below 37.5 the width stays at 3.
    rt->SetSizeDelta({std::max(3.0f, size * 0.08f), size * 1.1f});
    rt->SetAnchoredPosition({x + 2, 0});
}

void TextInput::ShowKeypad(bool show) {
    // Built on first need. ownKeypad_ stays set when a given keypad is destroyed, so the built-in
    // one does not take its place.
    if (show && !keypad_ && !ownKeypad_) BuildKeypad();
    if (GameObject* k = keypad_.Get()) k->SetActive(show);
}

void TextInput::BuildKeypad() {
    Canvas* canvas = nullptr;
    // The walk goes on to the top, so the outermost canvas wins and the keypad spans its width
    // instead of a nested panel's. Without a canvas no keypad is made.
    for (GameObject* o = &Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return;
    GameObject& pad = canvas->Owner().AddChild("NumericKeypad");
    auto& rt = pad.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({0, 760});
    rt.SetAnchoredPosition({0, 0});
    auto& sub = pad.AddComponent<Canvas>();
    sub.overrideSorting = true;
    sub.sortOrder = 1000;
    pad.AddComponent<Image>().SetColor(kKeypadBack);

    GameObject& keys = pad.AddChild("Keys");
    auto& krt = keys.AddComponent<RectTransform>();
    krt.Stretch();
    auto& grid = keys.AddComponent<GridLayout>();
    grid.constraint = GridLayout::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    // Three columns take 3 * 300 + 2 * 30 = 960 units and four rows 4 * 160 + 3 * 24 = 712, which
    // fits the pad's height of 760. Changing a size or the number of keys means checking these
    // sums.
    grid.cellSize = {300, 160};
    grid.spacing = {30, 24};
    grid.childAlignment = TextAlign::Center;

    const FontMetrics& bold = Fonts::Metrics(FontStyle::Bold);
    // Looked up in the bold font because the captions are bold; a left arrow stands in when it
    // lacks the delete sign.
    const char* deleteGlyph = bold.HasGlyph(0x232B) ? "\u232B" : "\u2190";
    struct Key {
        const char* name;
        const char* caption;
        int kind;  // 0 digit, 1 delete, 2 ok
    };
    const Key layout[] = {
        {"Key1", "1", 0}, {"Key2", "2", 0},  {"Key3", "3", 0}, {"Key4", "4", 0}, {"Key5", "5", 0},
        {"Key6", "6", 0}, {"Key7", "7", 0},  {"Key8", "8", 0}, {"Key9", "9", 0}, {"KeyDelete", deleteGlyph, 1},
        {"Key0", "0", 0}, {"KeyOk", "OK", 2}};
    // The keys hang under the canvas, not under this entry, so they can outlive it; the weak
    // reference turns a later press into nothing.
    Weak<TextInput> self(this);
    for (const Key& k : layout) {
        GameObject& key = keys.AddChild(k.name);
        key.AddComponent<RectTransform>();
        key.AddComponent<Image>().SetColor(kKeyFace);
        auto& button = key.AddComponent<Button>();
        GameObject& cap = key.AddChild("Caption");
        cap.AddComponent<RectTransform>().Stretch();
        auto& label = cap.AddComponent<Label>();
        label.SetText(k.caption);
        label.font = FontStyle::Bold;
        label.fontSize = 72;
        label.SetColor(kKeyText);
        std::string caption = k.caption;
        int kind = k.kind;
        button.AddOnClick([self, caption, kind] {
            TextInput* t = self.Get();
            if (!t) return;
            if (kind == 0)
                t->Type(caption);
            else if (kind == 1)
                t->Backspace();
            else
                t->Submit();
        });
    }
    keypad_ = Weak<GameObject>(&pad);
}

}  // namespace engine
