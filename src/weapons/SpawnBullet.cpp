/*
 * Runs a gun on a fixed pool of bullets, where an inactive bullet is a free one. Each frame takes
 * back the bullets whose time is up, measures the muzzle's speed if focus is required, and may
 * start the firing routine. That routine waits a random interval before each shot, then has Fire
 * aim the muzzle, ready the bullet and push it. Fire also writes the bullet's deadline into
 * `returnAt_`, which runs parallel to `bullets` and is read by ReturnBullets.
 */
#include "weapons/SpawnBullet.h"

#include "fighter/RagdollPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/system/Random.h"
#include "state/WeaponMainInfo.h"
#include "weapons/BazookaBomb.h"
#include "weapons/BulletImpact.h"
#include "weapons/ShotTally.h"
#include "weapons/WeaponOwner.h"

namespace rb {

RagdollPlayer* SpawnBullet::Owner() const { return OwnerOf(weaponMainInfo.Get()); }

bool SpawnBullet::HolderFires() const {
  const RagdollPlayer* owner = Owner();
  const WeaponMainInfo* info = weaponMainInfo.Get();
  return owner && info && owner->isAttacking && info->isHolding;
}

// A sum and not a length, so diagonals count for more: (0.5, 0.5) gives 1.0 and passes
// kAimDeflection, though its length is about 0.71.
float SpawnBullet::AimDeflection(const RagdollPlayer& holder) {
  // The user's attack direction is the stick turned by the camera with its height dropped, which
  // shortens a push away from the camera (to 0.75 under the match camera's 41 degrees): the stick
  // itself says how far it is pushed.
  if (holder.isPlayer) {
    const Vec4 stick = holder.StickInput();
    return std::abs(stick.z) + std::abs(stick.w);
  }
  return std::abs(holder.attackDir.x) + std::abs(holder.attackDir.z);
}

void SpawnBullet::CountHit() {
  shotsHit += 1;
  if (ShotTally* tally = engine().Service<ShotTally>()) tally->Hit(gameObject().Name());
}

void SpawnBullet::OnFirstFrame() {
  weaponMainInfo = gameObject().GetComponent<WeaponMainInfo>();
  rp = Owner();
  if (GameObject* muzzle = spawnPoint.Get()) {
    au = muzzle->GetComponent<AudioSource>();
    defSpawnRot = muzzle->transform().LocalEulerAngles();
    // Gives the speed measure in OnFrame a starting point, so the first reading is not a jump from
    // the origin.
    pos = muzzle->transform().Position();
  }
  if (!bullets.empty()) {
    if (const GameObject* first = bullets.front().Get()) bulletSize = first->transform().LocalScale();
  }
  velocity = 0.0f;
  // A negative entry means that the bullet has no return pending.
  returnAt_.assign(bullets.size(), -1.0);
}

void SpawnBullet::OnFrame() {
  const Time& time = engine().time();
  ReturnBullets(time.GameTime());
  if (requireFocus) {
    if (const GameObject* muzzle = spawnPoint.Get()) {
      const Vec3 now = muzzle->transform().Position();
      const float dt = time.DeltaTime();
      // Moving 0.1 m in 0.02 s is 5 m/s, stored as 1.0, which is above kFocusSpeed and holds fire.
      // A frame of zero length counts as still.
      velocity = dt > 0.0f ? glm::length(now - pos) / dt / 5.0f : 0.0f;
      pos = now;
    }
  }
  const RagdollPlayer* owner = Owner();
  // Focus and deflection matter only for starting: once the routine runs, it goes on for as long
  // as HolderFires is true.
  if (owner && !spawningBullet && HolderFires() && velocity < kFocusSpeed && AimDeflection(*owner) > kAimDeflection)
    StartRoutine(Shooting());
  if (AudioSource* sound = au.Get(); sound && audioStopper && !spawningBullet && sound->IsPlaying()) sound->Stop();
}

Routine SpawnBullet::Shooting() {
  spawningBullet = true;
  Random& random = GlobalRandom();
  while (HolderFires()) {
    // Bullets still in flight are skipped, so with none free the gun waits until ReturnBullets
    // puts one away.
    for (size_t i = 0; i < bullets.size(); ++i) {
      const GameObject* b = bullets[i].Get();
      const RagdollPlayer* owner = Owner();
      if (!b || b->ActiveSelf() || !owner || !owner->isAttacking) continue;
      co_await WaitSeconds{random.Range(MinSpeed, MaxSpeed)};
      // Read again after the wait, during which the bullet may have gone or the gun changed hands.
      b = bullets[i].Get();
      owner = Owner();
      if (b && !b->ActiveSelf() && owner && owner->isAttacking) Fire(i);
    }
    // A pass that finds no free bullet never waits above; without this yield it would loop forever
    // within one frame.
    co_await EndOfFrame{};
  }
  spawningBullet = false;
}

void SpawnBullet::Fire(size_t index) {
  GameObject& b = *bullets[index].Get();
  GameObject* muzzle = spawnPoint.Get();
  if (!muzzle) return;
  const RagdollPlayer* holder = Owner();
  const Vec3 aim = holder ? Vec3(holder->attackDir.x, 0.0f, holder->attackDir.z) : Vec3(0.0f);
  // Too short an aim gives no heading; any spread is then laid over the muzzle's rest angles
  // instead.
  if (aimAlongAttack && glm::length(aim) > 1e-4f) {
    const Vec3 spread = noise > 0.0f ? Vec3(GlobalRandom().Range(-noise, noise), GlobalRandom().Range(-noise, noise), 0.0f)
                                     : Vec3(0.0f);
    // atan2(x, z) measures from +z: an aim along +z gives 0 degrees, along +x 90.
    const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
    muzzle->transform().SetRotation(EulerToQuat(Vec3(spread.x, yaw + spread.y, 0.0f)));
  } else if (noise > 0.0f) {
    Random& random = GlobalRandom();
    // Starts from the stored rest angles each time, so the spread does not add up from shot to
    // shot.
    const Vec3 shaken = defSpawnRot + Vec3(random.Range(-noise, noise), random.Range(-noise, noise), 0.0f);
    muzzle->transform().SetLocalEulerAngles(shaken);
  }
  Rigidbody* body = b.GetComponent<Rigidbody>();
  if (body) {
    // ReturnBullet left the body kinematic; it must be dynamic again for the push to move it, with
    // nothing left of its last flight.
    body->isKinematic = false;
    body->velocity = Vec3(0.0f);
    body->angularVelocity = Vec3(0.0f);
  }
  b.transform().SetLocalScale(bulletSize);
  const GameObject* first = gameObject().Children().empty() ? nullptr : gameObject().Children().front();
  // A level-aimed round points where it flies, so its collider (a step's flight long) trails it.
  const Quat along = aimAlongAttack ? muzzle->transform().Rotation()
                                    : (first ? first->transform().Rotation() : gameObject().transform().Rotation());
  b.transform().SetRotation(along);
  b.transform().SetPosition(muzzle->transform().Position());
  if (BulletImpact* impact = b.GetComponent<BulletImpact>()) impact->Arm();
  b.SetActive(true);
  // The push follows the muzzle's forward, which can differ from the bullet's own rotation when
  // aimAlongAttack is off.
  if (body) body->AddForce(muzzle->transform().Forward() * strength, ForceMode::Force);

  // Without audioResetter, a sound still playing runs on and no new one starts for this shot.
  if (AudioSource* sound = au.Get(); sound && (audioResetter || !sound->IsPlaying())) {
    sound->Stop();
    sound->Play();
  }
  if (ParticleSystem* flash = muzzleFlash.Get()) flash->Play();
  if (isBazooka) {
    if (BazookaBomb* rocket = b.GetComponent<BazookaBomb>()) rocket->Explode();
  }
  const double now = engine().time().GameTime();
  if (isBlinker) {
    if (MeshRenderer* part = blinkerRenderer.Get()) part->SetEnabled(false);
    blinkUntil_ = now + kBlinkSeconds;
  }
  // The pool may have changed size since the first frame, and the write below needs a slot for
  // this index.
  if (returnAt_.size() != bullets.size()) returnAt_.resize(bullets.size(), -1.0);
  // Fired at 12.0 with a destroyTimer of 1, the bullet goes back on the first frame at or after
  // 13.0.
  returnAt_[index] = now + destroyTimer;
  shotsFired += 1;
  if (ShotTally* tally = engine().Service<ShotTally>()) tally->Shot(gameObject().Name());
}

void SpawnBullet::ReturnBullets(double now) {
  if (blinkUntil_ >= 0.0 && now >= blinkUntil_) {
    blinkUntil_ = -1.0;
    if (MeshRenderer* part = blinkerRenderer.Get()) part->SetEnabled(true);
  }
  for (size_t i = 0; i < returnAt_.size() && i < bullets.size(); ++i) {
    if (returnAt_[i] < 0.0 || now < returnAt_[i]) continue;
    returnAt_[i] = -1.0;
    if (GameObject* b = bullets[i].Get()) ReturnBullet(*b);
  }
}

void SpawnBullet::ReturnBullet(GameObject& bullet) {
  if (!noTrail && !bullet.Children().empty()) {
    // Drops the points of this flight so they do not show at the next launch.
    if (TrailRenderer* trail = bullet.Children().front()->GetComponentInChildren<TrailRenderer>(true)) trail->Clear();
  }
  if (Rigidbody* body = bullet.GetComponent<Rigidbody>()) body->isKinematic = true;
  bullet.SetActive(false);
}

}  // namespace rb
