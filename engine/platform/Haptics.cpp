// The vibration front: forwards to the installed sink.
#include "engine/platform/Haptics.h"

namespace engine {
namespace {
std::unique_ptr<HapticsSink>& Slot() {
    static std::unique_ptr<HapticsSink> sink;
    return sink;
}
}  // namespace

void Haptics::SetSink(std::unique_ptr<HapticsSink> sink) { Slot() = std::move(sink); }

HapticsSink* Haptics::Sink() { return Slot().get(); }

void Haptics::Vibrate(float seconds, float strength) {
    if (auto* s = Slot().get()) s->Vibrate(seconds, strength);
}

}  // namespace engine
