/*
 * Turns accessory names into primitives and hangs them on a skin's body parts. DressSkin walks the
 * names in the skin's SkinLook, AccessoryPieces picks a body region from the words in each name,
 * and that region's helper picks the shapes. Both choices are substring tests where the first hit
 * wins, so the order of the tests is part of the result. The parts have to be direct children of
 * the skin by the time DressSkin runs, which is why SkinFitter::Fit moves them up first.
 */
#include "fighter/SkinDresser.h"

#include <array>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "state/SkinLook.h"

namespace rb {
namespace {

using PS = PrimitiveShape;

// A plain, case-sensitive substring test with no word boundaries: "cape" also contains "cap", and
// "headband" contains both "head" and "band". The callers settle such overlaps by the order in
// which they ask.
bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

// Head radius 0.3 m: pieces sit on a sphere of that size.
std::vector<AccessoryPiece> HeadPieces(std::string_view n) {
  // A brim with a cone above it. "bell_hat" is matched as a whole phrase, and a "pointy" name also
  // tips its cone 12 degrees about x while the others stand upright.
  if (Has(n, "pointy") || Has(n, "crescent") || Has(n, "chef") || Has(n, "bell_hat"))
    return {{"Head", PS::Cylinder, {0, 0.24f, 0}, {}, {0.72f, 0.05f, 0.72f}},
            {"Head", PS::Cone, {0, 0.52f, 0}, {Has(n, "pointy") ? 12.0f : 0.0f, 0, 0}, {0.42f, 0.55f, 0.42f}}};
  if (Has(n, "wide") || Has(n, "sun") || Has(n, "straw") || Has(n, "tricorn") || Has(n, "deerstalker"))
    return {{"Head", PS::Cylinder, {0, 0.22f, 0}, {}, {0.9f, 0.04f, 0.9f}},
            {"Head", PS::Cylinder, {0, 0.33f, 0}, {}, {0.46f, 0.2f, 0.46f}}};
  // A ring with three spikes, 0.14 out from the centre to either side and to the front.
  if (Has(n, "crown") || Has(n, "laurel"))
    return {{"Head", PS::Cylinder, {0, 0.3f, 0}, {}, {0.44f, 0.14f, 0.44f}},
            {"Head", PS::Cone, {0.14f, 0.42f, 0}, {}, {0.08f, 0.12f, 0.08f}},
            {"Head", PS::Cone, {-0.14f, 0.42f, 0}, {}, {0.08f, 0.12f, 0.08f}},
            {"Head", PS::Cone, {0, 0.42f, 0.14f}, {}, {0.08f, 0.12f, 0.08f}}};
  // The two cones mirror each other: the one at +x is rolled by -30 degrees and the one at -x by
  // +30, so both tips lean outward.
  if (Has(n, "horns") || Has(n, "coral"))
    return {{"Head", PS::Cone, {0.2f, 0.26f, 0}, {0, 0, -30}, {0.1f, 0.3f, 0.1f}},
            {"Head", PS::Cone, {-0.2f, 0.26f, 0}, {0, 0, 30}, {0.1f, 0.3f, 0.1f}}};
  // Asked before the helmets, so "plumed_helmet" gets this stalk and ball without the dome.
  if (Has(n, "antenna") || Has(n, "plume"))
    return {{"Head", PS::Cylinder, {0, 0.4f, 0}, {}, {0.04f, 0.25f, 0.04f}}, {"Head", PS::Sphere, {0, 0.56f, 0}, {}, {0.1f, 0.1f, 0.1f}}};
  if (Has(n, "mohawk") || Has(n, "spiky"))
    return {{"Head", PS::Box, {0, 0.3f, -0.02f}, {}, {0.07f, 0.18f, 0.5f}}};
  if (Has(n, "afro") || Has(n, "wig") || Has(n, "tufts") || Has(n, "moss"))
    return {{"Head", PS::Sphere, {0, 0.14f, -0.04f}, {}, {0.74f, 0.66f, 0.74f}}};
  // Has to come before the "head" test below: "headband" contains both words and would otherwise
  // become a full hood.
  if (Has(n, "band") || Has(n, "sweat"))
    return {{"Head", PS::Cylinder, {0, 0.1f, 0}, {}, {0.63f, 0.08f, 0.63f}}};
  if (Has(n, "helm") || Has(n, "kabuto") || Has(n, "hard_hat") || Has(n, "bubble") || Has(n, "space"))
    return {{"Head", PS::Sphere, {0, 0.08f, 0}, {}, {0.7f, 0.6f, 0.7f}},
            {"Head", PS::Cylinder, {0, 0.05f, 0.05f}, {}, {0.76f, 0.04f, 0.76f}}};
  // These pieces carry the role "body", so a hood or animal head takes the skin's body colour
  // instead of the accent.
  if (Has(n, "hood") || Has(n, "head") || Has(n, "nemes") || Has(n, "bear") || Has(n, "tiger") || Has(n, "beak"))
    return {{"Head", PS::Sphere, {0, 0.04f, -0.06f}, {}, {0.7f, 0.7f, 0.7f}, "body"}};
  // cap, beanie, beret and other hats
  return {{"Head", PS::Sphere, {0, 0.16f, 0}, {}, {0.64f, 0.4f, 0.64f}},
          {"Head", PS::Box, {0, 0.16f, 0.26f}, {}, {0.4f, 0.04f, 0.22f}}};
}

std::vector<AccessoryPiece> FacePieces(std::string_view n) {
  if (Has(n, "beard")) return {{"Head", PS::Sphere, {0, -0.16f, 0.16f}, {}, {0.4f, 0.36f, 0.3f}}};
  if (Has(n, "nose")) return {{"Head", PS::Sphere, {0, 0, 0.3f}, {}, {0.14f, 0.14f, 0.14f}}};
  if (Has(n, "patch")) return {{"Head", PS::Box, {0.1f, 0.06f, 0.28f}, {}, {0.12f, 0.1f, 0.04f}, "dark"}};
  if (Has(n, "mask") || Has(n, "guard"))
    return {{"Head", PS::Sphere, {0, 0.0f, 0.1f}, {}, {0.6f, 0.5f, 0.5f}}};
  // glasses, shades, goggles, visors
  return {{"Head", PS::RoundedBox, {0, 0.06f, 0.27f}, {}, {0.44f, 0.1f, 0.06f}, "dark"}};
}

std::vector<AccessoryPiece> BackPieces(std::string_view n) {
  if (Has(n, "pack") || Has(n, "guitar") || Has(n, "camera"))
    return {{"UpperBody", PS::RoundedBox, {0, -0.02f, -0.26f}, {}, {0.42f, 0.44f, 0.18f}}};
  // The stick is 1.0 long and rolled 40 degrees about z, which lays it slantwise across the back.
  if (Has(n, "broom")) return {{"UpperBody", PS::Cylinder, {0, 0.0f, -0.22f}, {0, 0, 40}, {0.05f, 1.0f, 0.05f}, "dark"}};
  if (Has(n, "scarf") || Has(n, "collar") || Has(n, "mantle"))
    return {{"UpperBody", PS::Cylinder, {0, 0.2f, 0}, {}, {0.6f, 0.1f, 0.42f}}};
  // capes and cloaks hang from the shoulders
  return {{"UpperBody", PS::Box, {0, -0.3f, -0.2f}, {8, 0, 0}, {0.66f, 1.05f, 0.03f}}};
}

std::vector<AccessoryPiece> TorsoPieces(std::string_view n) {
  // Belt and sash share one box; a "sash" is rolled 35 degrees to run diagonally, a belt stays
  // level.
  if (Has(n, "belt") || Has(n, "sash"))
    return {{"UpperBody", PS::Box, {0, -0.16f, 0}, {0, 0, Has(n, "sash") ? 35.0f : 0.0f}, {0.64f, 0.07f, 0.36f}}};
  if (Has(n, "necklace") || Has(n, "beads") || Has(n, "chain") || Has(n, "bow"))
    return {{"UpperBody", PS::Sphere, {0, 0.12f, 0.17f}, {}, {0.12f, 0.1f, 0.06f}}};
  if (Has(n, "plates") || Has(n, "pads") || Has(n, "armor"))
    return {{"UpperBody", PS::Sphere, {0.33f, 0.16f, 0}, {}, {0.26f, 0.18f, 0.3f}},
            {"UpperBody", PS::Sphere, {-0.33f, 0.16f, 0}, {}, {0.26f, 0.18f, 0.3f}}};
  // shirts, coats, vests, badges, numbers, lights: a front panel
  return {{"UpperBody", PS::Box, {0, 0.0f, 0.17f}, {}, {0.26f, 0.2f, 0.02f}}};
}

std::vector<AccessoryPiece> HandPieces(std::string_view n) {
  // A shield goes on the left hand alone. The quarter turn about z brings the disc's thin axis
  // from y to x.
  if (Has(n, "shield")) return {{"HandL", PS::Cylinder, {-0.1f, 0, 0}, {0, 0, 90}, {0.42f, 0.04f, 0.42f}}};
  return {{"HandL", PS::Sphere, {}, {}, {0.32f, 0.32f, 0.32f}}, {"HandR", PS::Sphere, {}, {}, {0.32f, 0.32f, 0.32f}}};
}

}  // namespace

std::vector<AccessoryPiece> AccessoryPieces(std::string_view n) {
  // Without this an empty name would fall through to TorsoPieces and put a panel on the chest.
  if (n.empty()) return {};
  // The regions are tried in the order face, back, hands, head. A new word must be checked against
  // the earlier lists, as a name that contains one of their words does not get further.
  for (std::string_view w : {"mask", "glasses", "shades", "goggles", "visor", "patch", "nose", "beard", "guard"})
    if (Has(n, w)) return FacePieces(n);
  // Has to precede the head words: "cape" contains "cap" and would otherwise be fitted as a hat.
  for (std::string_view w : {"cape", "cloak", "mantle", "scarf", "collar", "pack", "guitar", "broom", "wing", "camera"})
    if (Has(n, w)) return BackPieces(n);
  for (std::string_view w : {"glove", "shield", "flipper"})
    if (Has(n, w)) return HandPieces(n);
  // A head word that HeadPieces has no test for, such as "beanie", ends in its default cap with a
  // peak.
  for (std::string_view w : {"hat", "helm", "crown", "hood", "cap", "beanie", "beret", "kabuto", "headdress", "wig",
                             "afro", "mohawk", "hair", "laurel", "band", "horns", "antenna", "plume", "tufts", "nemes",
                             "deerstalker", "tricorn", "head", "moss", "coral"})
    if (Has(n, w)) return HeadPieces(n);
  return TorsoPieces(n);
}

// Each call creates new objects and removes none, so a second call on the same skin would stack a
// second set over the first.
void DressSkin(GameObject& skin) {
  const SkinLook* look = skin.GetComponent<SkinLook>();
  if (!look) return;
  World& w = skin.world();
  for (const std::string& name : look->accessories) {
    for (const AccessoryPiece& piece : AccessoryPieces(name)) {
      GameObject* part = nullptr;
      // The loop has no break, so if several children share the name, the last one gets the piece.
      for (GameObject* child : skin.Children())
        if (child->Name() == piece.part) part = child;
      if (!part) continue;
      // The piece is created under the part, not under the skin, so it follows the part's motion
      // and the skin's list of direct children stays as it was. The local pose set next is
      // relative to that part.
      GameObject& o = w.CreateObject(name, part);
      o.transform().SetLocalPosition(piece.position);
      o.transform().SetLocalEulerAngles(piece.euler);
      o.transform().SetLocalScale(piece.scale);
      MeshRenderer& r = o.AddComponent<MeshRenderer>();
      r.shape = piece.shape;
      // A role that matches none of the tests falls to the accent colour, which also serves the
      // default role "accent".
      if (piece.role == "skin") r.color = look->skinTone;
      else if (piece.role == "body") r.color = look->bodyColor;
      else if (piece.role == "limb") r.color = look->limbColor;
      else if (piece.role == "dark") r.color = Color(0.08f, 0.08f, 0.1f, 1.0f);
      else r.color = look->accentColor;
    }
  }
}

}  // namespace rb
