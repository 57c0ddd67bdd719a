/*
 * Composes a skin's picture from two templates: the skin supplies colours and accessory names, the
 * fighter template supplies the body. DressSkinPicture adds the recoloured body renderers first
 * and then a primitive for each accessory piece, with RoleColor choosing colours for both.
 * AddSkinIconDresser hooks it into the template pictures.
 */
#include "fighter/FighterIcons.h"

#include "fighter/SkinDresser.h"
#include "fighter/SkinFitter.h"
#include "fighter/SkinTint.h"
#include "platform/ui/TemplateIcons.h"
#include "state/SkinLook.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rb {
namespace {

// The template every fighter is copied from; its SkinFitter names the body skins wear.
constexpr const char* kFighterTemplate = "templates/fighter/fighter";

// An unknown role falls back to the colour passed in: the renderer's own for body parts, the
// accent colour for accessories.
Color RoleColor(const SkinLook& look, const std::string& role, Color own) {
  if (role == "skin") return look.skinTone;
  if (role == "body") return look.bodyColor;
  if (role == "limb") return look.limbColor;
  if (role == "accent") return look.accentColor;
  if (role == "dark") return Color(0.08f, 0.08f, 0.1f, 1.0f);
  return own;
}

bool DressSkinPicture(const GameObject& prototype, TemplateIconScene& scene) {
  const SkinLook* look = prototype.GetComponent<SkinLook>();
  // All the checks that return false come before anything is added to the scene, so a refusal
  // leaves no half-built picture.
  if (!look) return false;
  const GameObject* fighter = scene.Template(kFighterTemplate);
  const SkinFitter* fitter = fighter ? fighter->GetComponent<SkinFitter>() : nullptr;
  const GameObject* body = fitter ? fitter->body.Get() : nullptr;
  if (!body) return false;
  scene.AddRenderers(*body, Mat4(1.0f), [look](const GameObject& part, Color own) {
    const SkinTint* tint = part.GetComponent<SkinTint>();
    return tint ? RoleColor(*look, tint->role, own) : own;
  });
  for (const std::string& name : look->accessories) {
    for (const AccessoryPiece& piece : AccessoryPieces(name)) {
      for (const GameObject* part : body->Children()) {
        // Only direct children of the body are compared, and a piece whose part name matches none
        // of them is left out.
        if (part->Name() != piece.part) continue;
        // Read right to left: the piece is scaled, turned, then moved within its part. The part's
        // pose relative to the body then puts it in the same frame as the renderers added above.
        const Mat4 local = glm::translate(Mat4(1.0f), piece.position) * glm::mat4_cast(EulerToQuat(piece.euler)) *
                           glm::scale(Mat4(1.0f), piece.scale);
        scene.AddPrimitive(piece.shape, PoseRelativeTo(*part, *body) * local, RoleColor(*look, piece.role, look->accentColor));
      }
    }
  }
  return true;
}

}  // namespace

void AddSkinIconDresser() {
  // Without this flag a repeated call would add the same dresser again.
  static bool added = false;
  if (added) return;
  added = true;
  AddTemplateIconDresser(DressSkinPicture);
}

}  // namespace rb
