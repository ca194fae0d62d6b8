// The tutorials' sequences of notices (the flags themselves are in game/persistence/TutorialsManager.cpp).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/TutorialsManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/NotificationManager.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SignUpOznamGO.h"
#include "game/shell/UITextManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

// Shows tutorial notices through NotificationManager, and calls onEnd at once when a tutorial is
// not due, so a caller can chain on it either way. The welcome runs as a chain of callbacks: first
// notice, preparation of the sign-up's pictures, slide-in, then the instructions; the sign-up is
// looked up through skript again as the chain goes on. Material notices and single notices go
// through one shared method each, and only the latter clears its flag here.
void TutorialsManager::ZobrazPrvotneTutorialUvitanie(Koniec onEnd) {
    if (!MozemUkazatTutorialUvodnaObrazovka()) return Zavolaj(onEnd);
    const auto& cl = UITextManager::Instance().CL();
    // Copied, since the callbacks run later and must not depend on the catalogue behind cl still
    // holding the same language.
    std::string instrukcie = cl.tutorialSignUpInstrukcie;
    // The sign-up comes next: its pictures are made while the player reads the welcome.
    if (SignUpOznamGO* s = SignUpOznamGO::skript) PredkreslenieGO::PredkresliNajprv(s->Owner());
    NotificationManager::Instance().ShowGenericMessageToUser(
        cl.tutorialPrvotneUvitanie1, [onEnd = std::move(onEnd), instrukcie] {
            // Looked up again instead of captured: time passes before this callback runs, and
            // skript is emptied if the registered notice is destroyed meanwhile.
            SignUpOznamGO* signUp = SignUpOznamGO::skript;
            if (!signUp) {
                engine::Log::Error("no sign-up notice: the welcome stops after its first notice");
                return Zavolaj(onEnd);
            }
            // Shown once its pictures are ready (beyond the edge it would still rasterise them in one frame).
            PredkreslenieGO::Priprav(signUp->Owner(), [onEnd, instrukcie] {
                // Switched on before the slide-in starts, so its OnEnable has already set the
                // avatar and the texts when it begins to move.
                if (SignUpOznamGO* s = SignUpOznamGO::skript) s->Owner().SetActive(true);
                AnimationManager::Instance().PlaySignInOznamIn(
                    nullptr, ZapniVstupAPotom([instrukcie] {
                        NotificationManager::Instance().ShowGenericMessageToUser(instrukcie);
                    }),
                    kVypniVstup, kNechajVypnuty);
                // The welcome's caller goes on as soon as the sign-up starts to come in.
                Zavolaj(onEnd);
            });
        });
}

// Shared by the material tutorials. The caller has already read the flag into due, so this method
// neither knows which flag it was nor clears it. Only the heading goes through NaVelkeInvariant;
// the text is passed on as it is.
void TutorialsManager::MaterialovyTutorial(bool due, const std::string& nadpis, const std::string& text,
                                           const engine::Sprite& hlavnaIkona, const engine::Sprite& ikona1,
                                           const engine::Sprite& ikona2, const engine::Sprite& ikona3, Koniec onEnd) {
    if (!due) return Zavolaj(onEnd);
    NotificationManager::Instance().ShowMaterialMessageToUser(NaVelkeInvariant(nadpis), text, hlavnaIkona, ikona1,
                                                              ikona2, ikona3, std::move(onEnd));
}

// Each use defines one method that reads its own flag and forwards the rest, so a further material
// takes one more line here plus its declaration in the class.
#define BINFALL_MATERIAL_TUTORIAL(Op, Flag)                                                                     \
    void TutorialsManager::Op(const std::string& nadpis, const std::string& text, const engine::Sprite& hlavna, \
                              const engine::Sprite& i1, const engine::Sprite& i2, const engine::Sprite& i3,     \
                              Koniec onEnd) {                                                                   \
        MaterialovyTutorial(Flag(), nadpis, text, hlavna, i1, i2, i3, std::move(onEnd));                        \
    }
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaPapier, MozemUkazatTutorialMaterialPapier)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaPlast, MozemUkazatTutorialMaterialPlast)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaSklo, MozemUkazatTutorialMaterialSklo)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaKov, MozemUkazatTutorialMaterialKov)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaBio, MozemUkazatTutorialMaterialBio)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaZmes, MozemUkazatTutorialMaterialZmes)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaEwaste, MozemUkazatTutorialMaterialEwaste)
BINFALL_MATERIAL_TUTORIAL(ZobrazTutorialPolaTextil, MozemUkazatTutorialMaterialTextil)
#undef BINFALL_MATERIAL_TUTORIAL

void TutorialsManager::JedenOznam(int flag, const std::string& text, Koniec onEnd) {
    if (!flags[flag]) return Zavolaj(onEnd);
    // The flag is cleared only when the notice calls back, so a tutorial cut off before that stays
    // due. Clearing comes before onEnd, so whatever onEnd starts already finds this tutorial done.
    NotificationManager::Instance().ShowGenericMessageToUser(text, [this, flag, onEnd = std::move(onEnd)] {
        Set(flag, false);
        Zavolaj(onEnd);
    });
}

void TutorialsManager::ZobrazTutorialProjektu(Koniec onEnd) {
    JedenOznam(kProjekt, UITextManager::Instance().CL().tutorialProjektu, std::move(onEnd));
}

void TutorialsManager::ZobrazTutorialQuickGame(Koniec onEnd) {
    JedenOznam(kQuickGame, UITextManager::Instance().CL().tutorialQuickGame, std::move(onEnd));
}

void TutorialsManager::ZobrazTutorialMatch3Instrukcie(Koniec onEnd) {
    JedenOznam(kMatch3Instrukcie, UITextManager::Instance().CL().tutorialMatch3Instrukcie, std::move(onEnd));
}

}  // namespace game
