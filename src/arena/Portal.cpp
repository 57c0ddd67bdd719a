#include "arena/Portal.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "arena/ArenaFighters.h"
#include "arena/HazardRules.h"
#include "fighter/RagdollHand.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/system/Random.h"

namespace rb {

namespace {
// A stage whose spawn points all stand near the portal gets a partner at the nearest one found
// rather than an endless search.
constexpr int kSpawnTries = 64;
}  // namespace

void Portal::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  navBlocker = gameObject().GetComponent<NavMeshObstacle>();
  Random& random = GlobalRandom();
  transform().SetLocalEulerAngles(Vec3(0.0f, random.Range(0.0f, 360.0f), 0.0f));
  if (targetPortal) return;

  const Vec3 here = transform().Position();
  isOffset = glm::length(Vec3(here.x, 0.0f, here.z)) >= kOffsetDistance;
  if (!PlaceNearSpawn(newPos) || !portalPrefab) return;
  GameObject& partner = world().Copy(*portalPrefab.Get(), newPos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  targetPortal = &partner;
  if (Portal* other = partner.GetComponent<Portal>()) other->targetPortal = &gameObject();
  if (isOffset) StartRoutine(Reset());
  StartRoutine(NavBlocker());
}

bool Portal::PlaceNearSpawn(Vec3& out) {
  MainScript* m = mainScript.Get();
  if (!m) return false;
  Random& random = GlobalRandom();
  const Vec3 here = transform().Position();
  const Spawner* chosen = nullptr;
  float best = -1.0f;
  for (int i = 0; i < kSpawnTries; ++i) {
    const Spawner* s = m->FindSpawner();
    if (!s) return false;
    const float d = glm::length(s->transform().Position() - here);
    if (d > best) {
      best = d;
      chosen = s;
    }
    if (d >= kPartnerDistance) break;
  }
  const float x = random.Range(-3.0f, 3.0f);
  const int z = random.Range(-3, 3);
  out = chosen->transform().Position() + Vec3(x, 0.0f, static_cast<float>(z));
  // Spawn points mark where a fighter's root stands; the portal stands on the ground below.
  if (const std::optional<float> ground = GroundBelow(out + Vec3(0.0f, kSpawnProbeAbove, 0.0f), kExitProbeDepth))
    out.y = *ground;
  return true;
}

Routine Portal::Reset() {
  co_await WaitSeconds{1.0f};
  if (PlaceNearSpawn(newPos)) transform().SetPosition(newPos);
}

Routine Portal::NavBlocker() {
  const WaitSeconds second{1.0f};
  for (;;) {
    if (NavMeshObstacle* o = navBlocker.Get()) o->SetEnabled(GlobalRandom().Range(0, 2) == 0);
    co_await second;
  }
}

bool Portal::Blocked(const Vec3& at) const {
  PhysicsSystem* physics = engine().Service<PhysicsSystem>();
  if (!physics) return false;
  for (const Collider* c : physics->OverlapSphere(at, kExitClearance))
    if (!c->AttachedRigidbody()) return true;
  return false;
}

std::optional<float> Portal::GroundBelow(const Vec3& from, float depth) const {
  PhysicsSystem* physics = engine().Service<PhysicsSystem>();
  if (!physics) return std::nullopt;
  Vec3 start = from;
  const float bottom = from.y - depth;
  // Bodies (fighters, crates) in the way are looked past: only the arena itself is ground.
  for (int i = 0; i < kGroundProbeBodies && start.y > bottom; ++i) {
    const std::optional<RaycastHit> hit = physics->LineCast(start, Vec3(start.x, bottom, start.z));
    if (!hit) return std::nullopt;
    if (!hit->rigidbody) return hit->point.y;
    start.y = hit->point.y - 0.01f;
  }
  return std::nullopt;
}

bool Portal::Stands(const Vec3& at, std::optional<float> floor, float baseY) const {
  const std::optional<float> ground = GroundBelow(Vec3(at.x, baseY + kExitProbeAbove, at.z), kExitProbeDepth);
  return ground && (!floor || std::abs(*ground - *floor) <= kExitStep) && !Blocked(at);
}

std::optional<Vec3> Portal::Exit(const Transform& partner, float lift, const std::vector<Vec3>& carried) const {
  const Vec3 base = partner.Position();
  const std::optional<float> floor = GroundBelow(base + Vec3(0.0f, kExitProbeAbove, 0.0f), kExitProbeDepth);
  Random& random = GlobalRandom();
  const int side = random.Range(0, 2) * 2 - 1;
  const float along = random.Range(-3.0f, 3.0f);
  // The drawn exit first, then the other side, then straight beside the partner. The fighter and
  // everything it carries must stand on the partner's own floor with room: a point past a barrier,
  // over the edge of a deck or inside scenery would put a body under the arena.
  const std::pair<int, float> tries[] = {{side, along}, {-side, along}, {side, 0.0f}, {-side, 0.0f}};
  for (const auto& [s, a] : tries) {
    Vec3 at = hazard::PortalExit(base, partner.Right(), partner.Forward(), s, a);
    const std::optional<float> ground = GroundBelow(Vec3(at.x, base.y + kExitProbeAbove, at.z), kExitProbeDepth);
    if (!ground || (floor && std::abs(*ground - *floor) > kExitStep)) continue;
    at.y = *ground + lift;
    if (Blocked(at)) continue;
    const bool roomForAll = std::all_of(carried.begin(), carried.end(),
                                        [&](const Vec3& offset) { return Stands(at + offset, floor, base.y); });
    if (roomForAll) return at;
  }
  return std::nullopt;
}

namespace {

bool InParty(const std::vector<GameObject*>& party, GameObject& object) {
  return std::find(party.begin(), party.end(), &object) != party.end() ||
         std::find(party.begin(), party.end(), &object.Root()) != party.end();
}

// The fighter and whatever its hands hold close by, and what the hands of a carried fighter hold in
// turn: a grip whose two ends are not moved together is stretched across the arena in one step.
std::vector<GameObject*> Party(RagdollPlayer& fighter, float reach) {
  const Vec3 root = fighter.transform().Position();
  std::vector<GameObject*> party{&fighter.gameObject()};
  std::vector<RagdollPlayer*> carriers{&fighter};
  while (!carriers.empty()) {
    RagdollPlayer* carrier = carriers.back();
    carriers.pop_back();
    for (const Ref<RagdollHand>* hand : {&carrier->fistL, &carrier->fistR}) {
      const RagdollHand* h = hand->Get();
      GameObject* item = h ? h->pickedItem.Get() : nullptr;
      if (!item || InParty(party, *item) || glm::length(item->transform().Position() - root) > reach) continue;
      party.push_back(item);
      if (RagdollPlayer* carried = item->GetComponent<RagdollPlayer>()) carriers.push_back(carried);
    }
  }
  return party;
}

}  // namespace

void Portal::OnTriggerEnter(Collider& other) {
  RagdollPlayer* fighter = FighterOfBody(other);
  GameObject* partner = targetPortal.Get();
  if (!fighter || fighter->isSleeping || !partner) return;
  GameObject& body = other.gameObject();
  if (&body != &fighter->gameObject()) return;  // the root carries the rest of the body with it
  const std::vector<GameObject*> party = Party(*fighter, kCarryReach);
  // The body comes out as high above the ground as it went in, so it neither drops into the
  // floor nor from a height; what it carries keeps its place around it.
  const Vec3 root = body.transform().Position();
  const std::optional<float> entryGround = GroundBelow(root, kExitProbeDepth);
  const float lift = entryGround ? std::clamp(root.y - *entryGround, kMinLift, kMaxLift) : kMinLift;
  std::vector<Vec3> carried;
  for (const GameObject* item : party)
    if (item != &body) carried.push_back(item->transform().Position() - root);
  const std::optional<Vec3> exit = Exit(partner->transform(), lift, carried);
  if (!exit) return;  // nowhere to stand beside the partner: the fighter just walks through
  newPos = *exit;
  // A grip with one end going through and the other staying lets go: it would fling both ends.
  for (RagdollHand* hand : world().FindComponents<RagdollHand>()) {
    GameObject* item = hand->pickedItem.Get();
    GameObject* part = hand->holdedPart.Get();
    const bool holderGoes = InParty(party, hand->gameObject());
    const bool heldGoes = (item && InParty(party, *item)) || (part && InParty(party, *part));
    if ((item || part) && holderGoes != heldGoes) hand->LetGo();
  }
  for (GameObject* item : party)
    if (item != &body) item->SetParent(&body, true);
  body.transform().SetPosition(newPos);
  for (GameObject* item : party)
    if (item != &body) item->SetParent(nullptr, true);
  if (AudioSource* au = gameObject().GetComponent<AudioSource>()) au->Play();
}

}  // namespace rb
