// Captions, titles and button texts are shown in upper case by culture-independent rules: ASCII, Latin-1 and
// Latin Extended-A letters (every letter of Slovak and English) are raised, anything else stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace game {

std::string NaVelkeInvariant(std::string_view utf8);

}  // namespace game
