/*
 * Checks how accessory names turn into shapes on a fighter's body. AccessoryPieces maps a name to
 * pieces, each with a body part and a shape, and a spawned fighter must carry exactly the pieces
 * its skin's SkinLook lists. The skin and body templates are shared, so the tests also make sure
 * that dressing touches only the fighter's own copy.
 */
#include "fighter/SkinDresser.h"

#include <gtest/gtest.h>

#include "FighterScene.h"
#include "state/SkinLook.h"

namespace rb::fighter_test {
namespace {

TEST(SkinDresser, AccessoryNamesPickThePartTheySitOn) {
  struct Case {
    const char* name;
    const char* part;
    PrimitiveShape first;
  };
  const Case cases[] = {
      {"pointy_hat", "Head", PrimitiveShape::Cylinder}, {"horns", "Head", PrimitiveShape::Cone},
      {"crown", "Head", PrimitiveShape::Cylinder},      {"space_helmet", "Head", PrimitiveShape::Sphere},
      {"cape", "UpperBody", PrimitiveShape::Box},        {"jetpack", "UpperBody", PrimitiveShape::RoundedBox},
      {"luchador_mask", "Head", PrimitiveShape::Sphere}, {"star_glasses", "Head", PrimitiveShape::RoundedBox},
      {"gloves", "HandL", PrimitiveShape::Sphere},       {"race_number", "UpperBody", PrimitiveShape::Box},
  };
  // Only the first piece is pinned, so the order matters: further pieces may be added behind it,
  // but not in front.
  for (const Case& c : cases) {
    const std::vector<AccessoryPiece> pieces = AccessoryPieces(c.name);
    ASSERT_FALSE(pieces.empty()) << c.name;
    EXPECT_EQ(pieces.front().part, c.part) << c.name;
    EXPECT_EQ(pieces.front().shape, c.first) << c.name;
  }
  EXPECT_TRUE(AccessoryPieces("").empty());
  EXPECT_FALSE(AccessoryPieces("something_new").empty()) << "an unknown name still shows";
}

TEST(SkinDresser, EverySkinWearsItsAccessoriesOnItsCopyOnly) {
  // Each skin gets a fresh scene whose catalogue holds just that one path, which is why index 0 is
  // always the skin under test.
  for (int i = 0; i < 64; ++i) {
    const std::string path = "templates/skins/skin" + std::to_string(i);
    FighterScene w;
    w.Catalogue({path});
    const GameObject* prototype = w.data->skin[0].Get();
    const SkinLook* look = prototype->GetComponent<SkinLook>();
    ASSERT_NE(look, nullptr) << path;
    RagdollPlayer& rp = w.Spawn(0);
    w.Steps(1);
    int worn = 0;
    for (const GameObject* part : rp.activeSkin->Children())
      for (const GameObject* child : part->Children())
        for (const std::string& a : look->accessories) worn += child->Name() == a ? 1 : 0;
    int expected = 0;
    // Worn pieces carry their accessory's name, so an accessory made of two pieces counts twice on
    // both sides.
    for (const std::string& a : look->accessories) expected += static_cast<int>(AccessoryPieces(a).size());
    EXPECT_EQ(worn, expected) << path;
    // The templates never run: neither the skin (whose own children, like a zombie's bite, are
    // no body parts) nor the shared body gets dressed.
    const GameObject* body = w.Template("templates/fighter/humanoid_body");
    for (const GameObject* own : prototype->Children()) EXPECT_EQ(body->FindChild(own->Name()), nullptr) << path;
    for (const GameObject* part : body->Children())
      for (const GameObject* child : part->Children()) EXPECT_EQ(child->Name(), "Look") << path;
  }
}

}  // namespace
}  // namespace rb::fighter_test
