#pragma once
// The catalogue's skin pictures: a skin template holds only its look (colours, accessories), so
// its picture is the fighter's shared body dressed in that look, exactly as a match dresses it.
namespace rb {

/// Adds the skin dresser to the template pictures ("render:templates/skins/skin3"). Safe to call
/// more than once.
void AddSkinIconDresser();

}  // namespace rb
