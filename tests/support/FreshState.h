// What a fresh test process has: no engine (the next use creates one), no game manager, game time at zero.
#pragma once

namespace testsupport {

void StartFresh();

}  // namespace testsupport
