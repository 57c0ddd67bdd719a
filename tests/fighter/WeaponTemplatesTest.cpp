// Every weapon of the catalogue as a thing a hand can hold: its shape in data, and what happens when
// a fighter is armed with it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FighterScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TrailRenderer.h"

namespace rb::fighter_test {
namespace {

struct CatalogueWeapon {
  std::string path;  // template path
  int tab = 0;
  const GameObject* prototype = nullptr;
};

/// The catalogue's weapons (bare fists left out) with their store tabs, read from the game state's
/// template file (loading it whole would need every module's components).
std::vector<CatalogueWeapon> CatalogueWeapons(FighterScene& s) {
  std::vector<CatalogueWeapon> out;
  std::ifstream in(std::string(RB_ASSETS_DIR) + "/templates/GameData.json");
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false, true);
  if (file.is_discarded()) return out;
  for (const nlohmann::json& c : file.value("components", nlohmann::json::array())) {
    if (c.value("type", "") != "GameData") continue;
    const nlohmann::json& weapons = c["weapon"];
    const nlohmann::json& tabs = c["weaponTab"];
    for (size_t i = 0; i < weapons.size(); ++i) {
      const std::string path = weapons[i].value("template", "");
      const GameObject* t = s.Template(path);
      if (!t || t->Name() == "None") continue;
      out.push_back({path, i < tabs.size() ? tabs[i].get<int>() : 0, t});
    }
  }
  return out;
}

void Walk(const GameObject& o, const std::function<void(const GameObject&)>& f) {
  f(o);
  for (const GameObject* c : o.Children()) Walk(*c, f);
}

/// Distance from `point` (world) to a collider's surface (negative inside), for the shapes weapons
/// use; the weapons' parts are not scaled.
float DistanceFrom(const Vec3& point, const Collider& c) {
  const Vec3 p = c.transform().InverseTransformPoint(point) - c.center;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 q = glm::abs(p) - box->size * 0.5f;
    return glm::length(glm::max(q, Vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
  }
  if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    Vec3 axis(0.0f);
    axis[cap->direction] = 1.0f;
    const float half = std::max(cap->height * 0.5f - cap->radius, 0.0f);
    const float t = std::clamp(glm::dot(p, axis), -half, half);
    return glm::length(p - axis * t) - cap->radius;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return glm::length(p) - sphere->radius;
  return 1e9f;
}

/// The radius of a fighter's hand, from the body every skin is fitted onto.
float HandRadius(FighterScene& s) {
  const GameObject* body = s.Template("templates/fighter/humanoid_body");
  const GameObject* hand = body ? body->FindChild("HandR") : nullptr;
  const SphereCollider* c = hand ? hand->GetComponent<SphereCollider>() : nullptr;
  return c ? c->radius : 0.0f;
}

TEST(WeaponTemplates, EveryCatalogueWeaponHasAHandleAtTheHandAndMeleeOnesStrikingEdgesAndATrail) {
  FighterScene s;
  const std::vector<CatalogueWeapon> weapons = CatalogueWeapons(s);
  ASSERT_GE(weapons.size(), 30u);
  const float hand = HandRadius(s);
  ASSERT_GT(hand, 0.0f);
  std::vector<CatalogueWeapon> all = weapons;
  for (const CatalogueWeapon& w : weapons) {
    const WeaponMainInfo* info = w.prototype->GetComponent<WeaponMainInfo>();
    if (info && info->secondaryWeapon) all.push_back({w.path + " (left)", w.tab, info->secondaryWeapon.Get()});
  }
  for (const CatalogueWeapon& w : all) {
    SCOPED_TRACE(w.path);
    const GameObject& root = *w.prototype;
    EXPECT_EQ(root.Tag(), "Weapon");
    EXPECT_NE(root.GetComponent<WeaponMainInfo>(), nullptr);
    const Rigidbody* body = root.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->mass, 0.0f);
    EXPECT_FALSE(body->isKinematic);

    float nearestHandle = 1e9f;
    float nearestOther = 1e9f;
    int edges = 0;
    int trails = 0;
    int solids = 0;
    Walk(root, [&](const GameObject& o) {
      if (o.GetComponent<TrailRenderer>()) ++trails;
      for (const Collider* c : o.GetComponents<Collider>()) {
        if (c->isTrigger) {
          // A damaging edge must meet a fighter's root collider: same default layer as the rest.
          if (o.CompareTag("FatalEnter") && o.Layer() == 0) ++edges;
          continue;
        }
        ++solids;
        const float d = DistanceFrom(root.transform().Position(), *c);
        if (o.CompareTag("Grabbable")) nearestHandle = std::min(nearestHandle, d);
        else nearestOther = std::min(nearestOther, d);
      }
    });
    // Armed at the hand's centre, the hand touches the handle at once, and nothing else of the
    // weapon reaches into it.
    EXPECT_LT(nearestHandle, hand) << "no handle within the hand";
    EXPECT_GT(nearestHandle, 0.0f) << "the handle runs through the hand's centre";
    EXPECT_GE(nearestOther, hand - 0.01f) << "a solid part reaches into the hand";
    EXPECT_GE(solids, 2);
    const bool gun = w.tab == 3;
    if (gun) {
      EXPECT_EQ(edges, 0) << "a gun strikes only as a club";
    } else {
      EXPECT_GE(edges, 1) << "a melee weapon needs a damaging edge";
      EXPECT_GE(trails, 1);
    }
  }
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

TEST(WeaponTemplates, AFighterArmedWithAnyCatalogueWeaponHoldsItAndKeepsHoldingIt) {
  std::vector<CatalogueWeapon> weapons;
  {
    FighterScene s;
    weapons = CatalogueWeapons(s);
  }
  ASSERT_FALSE(weapons.empty());
  // Every weapon in the standard skin; a few in a giant's and a small fighter's hands as well.
  struct Case {
    std::string weapon;
    int tab;
    const char* skin;
  };
  std::vector<Case> cases;
  for (const CatalogueWeapon& w : weapons) cases.push_back({w.path, w.tab, "templates/skins/skin0"});
  for (const char* skin : {"templates/skins/skin30", "templates/skins/skin26"})
    for (const char* w : {"templates/weapons/katana", "templates/weapons/twin_daggers", "templates/weapons/sledgehammer"})
      cases.push_back({w, 1, skin});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon + " in " + c.skin);
    FighterScene s;
    s.Catalogue({c.skin}, {"templates/weapons/none", c.weapon}, {0, c.tab});
    RagdollPlayer& rp = s.Spawn(0, Vec3(0.0f), true, 0, 1);
    s.Steps(10);
    ASSERT_NE(rp.WeaponRight(), nullptr);
    const WeaponMainInfo* info = rp.WeaponRight()->GetComponent<WeaponMainInfo>();
    const bool dual = rp.weaponMainInfo && rp.weaponMainInfo->secondaryWeapon;
    for (int second = 0; second <= 150; second += 50) {
      EXPECT_EQ(rp.fistR->pickedWeapon.Get(), info) << "at frame " << 10 + second;
      EXPECT_TRUE(info->isHolding);
      if (dual) {
        ASSERT_NE(rp.WeaponLeft(), nullptr);
        EXPECT_EQ(rp.fistL->pickedWeapon.Get(), rp.WeaponLeft()->GetComponent<WeaponMainInfo>()) << "at frame " << 10 + second;
      }
      s.Steps(50);
    }
    EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject()));
    EXPECT_TRUE(FighterScene::AllFinite(*rp.WeaponRight()));
  }
}

}  // namespace
}  // namespace rb::fighter_test
