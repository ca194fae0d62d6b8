// Vibration in the browser: the page's vibration call, where the browser has one (phones' browsers mostly do;
// desktops' do nothing).
#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "engine/backend/web/WebPlatform.h"
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

EM_JS(void, PageVibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

class WebHaptics : public HapticsSink {
public:
    void Vibrate(float seconds, float strength) override {
        if (strength <= 0 || seconds <= 0) return;
        PageVibrate(std::clamp(static_cast<int>(seconds * 1000.0f + 0.5f), 1, 5000));
    }
};

}  // namespace

void InstallWebHaptics() { Haptics::SetSink(std::make_unique<WebHaptics>()); }

}  // namespace engine
