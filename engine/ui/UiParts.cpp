// Finding an object's screen parts: one pass over its components with the casts, only when they changed.
#include "engine/ui/UiParts.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

// Fills the record of screen parts kept on an object, in one walk over its components, and stamps
// it with the components' version so that UiPartsOf knows when to ask again.
template <class T>
void First(T*& slot, Component* k) {
    if (!slot) slot = dynamic_cast<T*>(k);
}

}  // namespace

// The record is reset in place, so references handed out earlier now show the new parts. The reset
// also clears `drawn`: its gen becomes 0, which no built list carries.
const UiParts& BuildUiParts(const GameObject& o) {
    auto* p = static_cast<UiParts*>(o.Cache());
    if (!p) {
        auto made = std::make_unique<UiParts>();
        p = made.get();
        o.SetCache(std::move(made));
    }
    *p = UiParts{};
    for (auto& c : o.Components()) {
        Component* k = c.get();
        if (!k->IsDestroying()) {
            First(p->firstRect, k);
            First(p->firstGroup, k);
            First(p->firstCanvas, k);
            First(p->firstButton, k);
            First(p->firstInput, k);
            First(p->firstGraphic, k);
        }
        // A disabled rectangle only fills an empty slot, while an enabled one overwrites it:
        // disabled A then enabled B gives B, in either order.
        if (!k->Enabled()) {
            if (!p->rect) p->rect = dynamic_cast<RectTransform*>(k);
            continue;
        }
        if (auto* g = dynamic_cast<Graphic*>(k)) {
            // A fifth enabled graphic is left out, of drawing and of hit tests alike.
            if (p->graphicCount < 4) p->graphics[p->graphicCount++] = g;
        } else if (auto* r = dynamic_cast<RectTransform*>(k)) {
            p->rect = r;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(k)) {
            p->group = cg;
        } else if (auto* cv = dynamic_cast<Canvas*>(k)) {
            p->canvas = cv;
        } else if (auto* b = dynamic_cast<Button*>(k)) {
            p->button = b;
        } else if (auto* t = dynamic_cast<TextInput*>(k)) {
            p->input = t;
        }
    }
    p->version = o.ComponentsVersion();
    return *p;
}

}  // namespace engine
