"""Generator of the game's SVG pictures (material icons, bins, avatars, shell art)."""
