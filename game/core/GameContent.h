// Loading the authored content that GVGameObj holds, from the JSON files under assets/config/
// (materials.json, ui.json, avatars.json, fields.json, projects.json; formats in docs/content.md).
// Anything missing, malformed or pointing at a missing picture is a ContentError naming the file and the entry;
// start-up catches it and stops with that one message.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/NastaveniaSO.h"
#include "game/core/TypMaterialuEnum.h"

namespace game {

struct MaterialContent {
    std::vector<SpritePath> icons;  // the first is the material's main icon
    SpritePath emptyBin;
    engine::Color cubeTint;
};

struct GameContent {
    engine::Color cervenaFarbaTextu, standardnaHnedaFarbaTextu, standardnaHnedaFarbaTextuPolopriesvitna;
    SpritePath toggleOn, toggleOff;
    std::array<MaterialContent, kPocetMaterialov> materials;  // in TypMaterialuEnum order
    std::vector<GameAvatar> avatars;
    PolickaNastaveniaSO nastaveniaPolicok;
    ProjektyNastaveniaSO nastaveniaProjektov;
};

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string entry, const std::string& problem);
    const std::string& File() const { return file_; }
    const std::string& Entry() const { return entry_; }

private:
    std::string file_, entry_;
};

// Reads <configDir>/*.json and checks each picture under <svgDir>. Throws ContentError.
GameContent LoadGameContent(const std::string& configDir, const std::string& svgDir);
// The same from the asset folder (engine::Paths::AssetPath(): config/ and svg/).
GameContent LoadGameContent();

// "#RRGGBB" or "#RRGGBBAA"; false when the text is not one.
bool ParseColor(const std::string& text, engine::Color& out);

}  // namespace game
