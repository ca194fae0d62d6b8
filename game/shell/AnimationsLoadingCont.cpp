// The loading screen's slides, fades and logo spins.
#include "game/shell/AnimationsLoadingCont.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Animates three scene parts: the background and the title through their colour's alpha, the logo
// container through its position and rotation. NastavAnimZaciatok has to run first, while the
// title still shows its scene colour, because the later calls start from the colours and places it
// records. A part that is null gets no tween; its callbacks run at once through BezAnimacie.
// PlaySpinLogoIn builds a longer move by starting each turn from the end callback of the one
// before.
void AnimationsLoadingCont::NastavAnimZaciatok() {
    if (logoKontainerTransform) NastavPanelZaPravyOkraj(*logoKontainerTransform, pravaStrana, lavaStrana);
    if (zoraNazov) {
        zoraNazovOriginalFarba = zoraNazov->GetColor();
        zoraNazovOriginalFarbaPriesvitna = zoraNazovOriginalFarba;
        zoraNazovOriginalFarbaPriesvitna.a = 0;
        zoraNazov->SetColor(zoraNazovOriginalFarbaPriesvitna);
    }
    if (pozadie) pozadie->SetColor(priesvitna);
}

namespace {
// The tween changes alpha alone, so `od` also decides the hue shown during the whole fade. `kto`
// serves only to name the animator in the log when the picture is null.
void Prelni(engine::Image* img, engine::Color od, float alpha, float trvanie, const engine::Component& kto,
            Callback onStart, Callback onEnd) {
    if (!img) return BezAnimacie(kto, std::move(onStart), std::move(onEnd));
    img->SetColor(od);
    engine::tween::Fade(*img, alpha, trvanie).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}
}  // namespace

void AnimationsLoadingCont::PlayBGVisible(Callback onStart, Callback onEnd) {
    Prelni(pozadie, priesvitna, 1, trvanie::kPozadie, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlayBGInvisible(Callback onStart, Callback onEnd) {
    Prelni(pozadie, engine::Color::White(), 0, trvanie::kPozadie, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlayNazovVisible(Callback onStart, Callback onEnd) {
    Prelni(zoraNazov, zoraNazovOriginalFarbaPriesvitna, 1, trvanie::kNazovIn, *this, std::move(onStart),
           std::move(onEnd));
}

void AnimationsLoadingCont::PlayNazovInvisible(Callback onStart, Callback onEnd) {
    Prelni(zoraNazov, zoraNazovOriginalFarba, 0, trvanie::kNazovOut, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlayLoadingScreenInFromRight(Callback onStart, Callback onEnd) {
    if (!logoKontainerTransform) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    VysunZPrava(*logoKontainerTransform, pravaStrana, trvanie::kLoadingSlide, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlayLoadingScreenOutToLeft(Callback onStart, Callback onEnd) {
    if (!logoKontainerTransform) return BezAnimacie(*this, std::move(onStart), std::move(onEnd));
    const engine::Vec2 stred{0, 0};
    // Leaves from the centre even if the slide in was cut short, unlike a panel's slide out, which
    // starts wherever the panel is.
    if (!(logoKontainerTransform->AnchoredPosition() == stred)) logoKontainerTransform->SetAnchoredPosition(stred);
    VysunDolava(*logoKontainerTransform, lavaStrana, trvanie::kLoadingSlide, std::move(onStart), std::move(onEnd));
}

namespace {
void Otoc(engine::RectTransform* logo, float o, float trvanie, const engine::Component& kto, Callback onStart,
          Callback onEnd) {
    if (!logo) return BezAnimacie(kto, std::move(onStart), std::move(onEnd));
    // The turn is relative to the current rotation, so successive turns add up.
    engine::tween::RotateZBy(*logo, o, trvanie).OnStart(std::move(onStart)).OnEnd(std::move(onEnd));
}
}  // namespace

void AnimationsLoadingCont::PlaySpinLogoKusokClock(Callback onStart, Callback onEnd) {
    Otoc(logoKontainerTransform, -10, trvanie::kKusok, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlaySpinLogoKusokCounterClock(Callback onStart, Callback onEnd) {
    Otoc(logoKontainerTransform, 10, trvanie::kKusok, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlaySpingLogo360Clock(Callback onStart, Callback onEnd) {
    // 380 is a full turn plus 20°: from 10° the logo ends at -370°, which looks like -10°.
    Otoc(logoKontainerTransform, -380, trvanie::kOtocka, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlaySpingLogo360CounterClock(Callback onStart, Callback onEnd) {
    Otoc(logoKontainerTransform, 380, trvanie::kOtocka, *this, std::move(onStart), std::move(onEnd));
}

void AnimationsLoadingCont::PlaySpinLogoIn(Callback onStart, Callback onEnd, bool ajPrvotnyKusok) {
    // Each step starts when the previous one completes; the animator outlives them (it lives with the screen),
    // but a step never reaches through a dead animator.
    engine::Weak<engine::Component> ja(this);
    // The steps are built last first, since each turn needs its follower ready as its end
    // callback. Later turns get a null start callback, so `onStart` goes to the first turn alone.
    auto poslednyKusok = [this, ja, onEnd = std::move(onEnd)] {
        if (ja) PlaySpinLogoKusokCounterClock(nullptr, onEnd);
    };
    if (ajPrvotnyKusok) {
        // The fixed start makes the sum come out upright: 0 + 10 - 380 + 10 = -360.
        SetZRotation(0);
        PlaySpinLogoKusokCounterClock(std::move(onStart), [this, ja, poslednyKusok] {
            if (ja) PlaySpingLogo360Clock(nullptr, poslednyKusok);
        });
    } else {
        // Here the turns add up to -370° from the current rotation, so the logo ends upright only
        // if it starts at 10°.
        PlaySpingLogo360Clock(std::move(onStart), poslednyKusok);
    }
}

void AnimationsLoadingCont::SetZRotation(engine::RectTransform& r, float z) { r.SetRotation(z); }

void AnimationsLoadingCont::SetZRotation(float z) {
    if (logoKontainerTransform) SetZRotation(*logoKontainerTransform, z);
}

}  // namespace game
