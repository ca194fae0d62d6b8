// The sign-up notice.
#include "game/shell/SignUpOznamGO.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/EventManager.h"
#include "game/core/GVGameObj.h"
#include "game/persistence/AvatarHlava.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/persistence/TutorialsManager.h"
#include "game/services/RemoteAnalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"
#include "game/shell/UITextManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

// Runs the sign-up notice, from reading the typed age to handing over to the welcome messages.
// Each edit of the entry parses the text into `vek`, where -1 means no valid age. The button and
// the entry's submit both end in Click, which parses again, stores and reports the data, and
// starts the closing animation. While enabled, the notice is listed as an open window and follows
// avatar and language changes; OnDisable undoes exactly that.
std::optional<std::int32_t> SignUpOznamGO::PrecitajVek(std::string_view text) {
    // Characters, not bytes: a typed letter outside ASCII still counts as one.
    size_t znaky = 0;
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so skipping those
    // counts characters: a two-byte letter adds 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++znaky;
    // Counted before the blanks are trimmed, so "25" with four spaces passes and with five is
    // refused. The limit also bounds the sum below.
    if (znaky == 0 || znaky > 6) return std::nullopt;
    auto medzera = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t a = 0, b = text.size();
    while (a < b && medzera(text[a])) ++a;
    while (b > a && medzera(text[b - 1])) --b;
    std::string_view t = text.substr(a, b - a);
    bool zaporne = false;
    // Only one sign is taken off; in "--5" the second one reaches the digit loop and fails.
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        zaporne = t[0] == '-';
        t.remove_prefix(1);
    }
    // Reached by text of blanks only, or by a lone sign.
    if (t.empty()) return std::nullopt;
    std::int64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');  // at most six digits: no overflow
    }
    if (zaporne) n = -n;
    // Leading zeros are fine, "007" gives 7, while "0", "-5" and "100" are refused here.
    if (n < 1 || n > 99) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

std::string SignUpOznamGO::LenCifryVeku(std::string_view text) {
    std::string cifry;
    for (char c : text)
        if (c >= '0' && c <= '9' && cifry.size() < kCifryVeku) cifry.push_back(c);
    return cifry;
}

// Both flags are assigned whatever the id, so the caller's earlier values do not survive; id 0 or
// 9 leaves both false.
void SignUpOznamGO::PohlavieAvatara(std::int32_t avatarId, bool& f, bool& m) {
    f = avatarId >= 1 && avatarId <= 4;
    m = avatarId >= 5 && avatarId <= 8;
}

void SignUpOznamGO::Awake() {
    ObrazovkaGO<SignUpOznamGO>::Awake();
    vek = -1;
    if (vekInputField) {
        vekPlaceholderText = vekInputField->PlaceholderLabel();
        vekInputField->AddOnChange([this](const std::string& text) {
            // Filtered in place: the entry shows only what the age can hold (the change comes back once more,
            // with digits only, and is taken then).
            if (std::string cifry = LenCifryVeku(text); cifry != text) return vekInputField->SetText(cifry);
            VekZadany();
        });
        // Enter on the keyboard (or OK on the keypad) confirms as the button does.
        vekInputField->AddOnSubmit([this](const std::string&) { Click(); });
    }
}

void SignUpOznamGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsSignUpOznamCont::skript) a->NastavAnimZaciatok();
}

void SignUpOznamGO::OnEnable() {
    potvrdzuje_ = false;
    odmietnuty_ = false;
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().ModalSignUpOznamString());
    ZmenaAvatara();
    RefreshniStrings();
    auto& bus = EventManager::Instance();
    bus.OnAvatarChange.Subscribe(this, &SignUpOznamGO::ZmenaAvatara);
    bus.OnSystemLanguageChange.Subscribe(this, &SignUpOznamGO::RefreshniStrings);
}

void SignUpOznamGO::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().ModalSignUpOznamString());
    auto& bus = EventManager::Instance();
    bus.OnAvatarChange.Unsubscribe(this, &SignUpOznamGO::ZmenaAvatara);
    bus.OnSystemLanguageChange.Unsubscribe(this, &SignUpOznamGO::RefreshniStrings);
}

void SignUpOznamGO::RefreshniStrings() {
    const auto& cl = UITextManager::Instance().CL();
    if (avatar) avatar->SetText(NaVelkeInvariant(cl.nastaveniaAvatar));
    if (vekText) vekText->SetText(NaVelkeInvariant(cl.tutorialVek));
    UkazOdmietnutie(odmietnuty_);
    if (vekInputField) vekInputField->SetPlaceholder(NaVelkeInvariant(cl.tutorialZadajVek));
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(cl.OkText));
}

void SignUpOznamGO::ZmenaAvatara() {
    if (velkyAvatar) velkyAvatar->SetSprite(AvatarHlavaKruh());
}

void SignUpOznamGO::VekZadany() {
    UpdateZadanyVek();
    // A new try: the reason of the last refusal goes.
    if (odmietnuty_) UkazOdmietnutie(false);
}

void SignUpOznamGO::UkazOdmietnutie(bool ukaz) {
    odmietnuty_ = ukaz;
    if (!nepovinnyVek) return;
    nepovinnyVek->SetText(ukaz ? UITextManager::Instance().CL().vekChybaText : std::string());
    if (auto* farby = GVGameObj::Instance(); farby && ukaz) nepovinnyVek->SetColor(farby->cervenaFarbaTextu);
}

void SignUpOznamGO::UpdateZadanyVek() {
    auto v = PrecitajVek(vekInputField ? std::string_view(vekInputField->Text()) : std::string_view());
    // Invalid text overwrites an earlier valid age, so after "25" is changed to "250" the old 25
    // cannot be confirmed.
    vek = v ? *v : -1;
}

void SignUpOznamGO::Click() {
    UpdateZadanyVek();
    // A second press while the notice slides out would send the age twice; input is off then, but Enter on
    // the keyboard goes through the entry.
    if (potvrdzuje_) return;
    if (vek < 1 || vek > 99) {
        // Refused, without a sound: the line under the entry says what it takes, and the entry keeps (or takes) the focus so the
        // player types again at once (Enter took it away).
        UkazOdmietnutie(true);
        // Focused again the way it was: a finger's entry gets its keypad back.
        if (vekInputField) vekInputField->Focus(vekInputField->LastFocusByTouch());
        return;
    }
    potvrdzuje_ = true;
    SoundManager::Instance().XClick();
    const std::int32_t avatarId = SettingsManager::Instance().Avatar().id;
    SessionManager::Instance().Vek(vek);
    auto& analytika = RemoteAnalyticsManager::Instance();
    analytika.ZadanieVekuHraca(vek);
    bool f = false, m = false;
    PohlavieAvatara(avatarId, f, m);
    analytika.ZadaniePohlaviaHraca(f, m);
    if (vekInputField) vekInputField->Blur();
    AnimationManager::Instance().PlaySignInOznamOut(
        nullptr, ZapniVstupAPotom([] {
            auto& oznamy = NotificationManager::Instance();
            oznamy.ShowGenericMessageToUser(UITextManager::Instance().CL().tutorialPrvotneUvitanie2, [] {
                NotificationManager::Instance().ShowGenericMessageToUser(
                    UITextManager::Instance().CL().tutorialPrvotneUvitanie3, [] {
                        TutorialsManager::Instance().MozemUkazatTutorialUvodnaObrazovka(false);
                        if (auto* s = SignUpOznamGO::skript) s->Owner().SetActive(false);
                    });
            });
        }),
        kVypniVstup, kNechajVypnuty);
}

}  // namespace game
