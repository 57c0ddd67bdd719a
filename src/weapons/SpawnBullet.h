#pragma once
// A gun: while the fighter holding it attacks along the ground, it fires the bullets of the pool
// its template brings, one after another at a random interval, pushes each out of the muzzle and
// takes each back after its life time. The gun never decides to shoot: it watches its holder's
// `isAttacking` and `attackDir`. The store and the bots read only the intervals and the pool.
//
// A bullet's return and the blink are deadlines checked each frame rather than a routine per
// shot, so firing allocates nothing.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "fighter/RagdollPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "state/WeaponMainInfo.h"

namespace rb {


class SpawnBullet : public Component {
 public:
  static constexpr const char* kTypeName = "SpawnBullet";
  /// Seconds the blinking part stays hidden after a shot.
  static constexpr float kBlinkSeconds = 0.25f;
  /// Above this muzzle speed (m/s ÷ 5) a gun that needs focus does not start firing.
  static constexpr float kFocusSpeed = 0.8f;
  /// The ground part of the attack direction (|x| + |z|) must exceed this to fire.
  static constexpr float kAimDeflection = 0.8f;

  Ref<RagdollPlayer> rp;               ///< the owner at the weapon's first frame
  Ref<WeaponMainInfo> weaponMainInfo;  ///< the stats record on the same object
  Ref<AudioSource> au;                 ///< the shot sound, on `spawnPoint`
  bool requireFocus = false;           ///< fire only while the muzzle is almost still
  bool isBlinker = false;              ///< hide `blinkerRenderer` for a quarter second at each shot
  bool isBazooka = false;              ///< each projectile's `BazookaBomb` is armed at launch
  Ref<MeshRenderer> blinkerRenderer;
  Ref<GameObject> spawnPoint;          ///< the muzzle: bullets start there and fly along its forward
  float destroyTimer = 1.0f;           ///< life time of a fired bullet, seconds
  bool noTrail = false;                ///< the bullets have no trail to clear
  bool audioResetter = false;          ///< restart the shot sound at every shot
  bool audioStopper = false;           ///< stop the shot sound as soon as firing stops
  float strength = 0.0f;               ///< launch force (continuous-force mode, one step)
  float noise = 0.0f;                  ///< spread in degrees of pitch and yaw per shot
  float MinSpeed = 0.5f;               ///< shortest interval before a shot, seconds
  float MaxSpeed = 0.5f;               ///< longest interval before a shot, seconds
  bool spawningBullet = false;         ///< the firing routine runs
  std::vector<Ref<GameObject>> bullets;
  Vec3 bulletSize{1.0f};
  Vec3 pos{0.0f};
  float velocity = 0.0f;
  Vec3 defSpawnRot{0.0f};
  /// Turn the muzzle along the holder's attack direction (level) before the spread of each shot,
  /// so a gun that hangs crooked in the hand still shoots where its holder aims.
  bool aimAlongAttack = false;
  /// Optional flash played at the muzzle at each shot.
  Ref<ParticleSystem> muzzleFlash;
  /// Shots fired by this copy, and those of them that struck a fighter of another team.
  int shotsFired = 0;
  int shotsHit = 0;

  /// The owning fighter now (the stats record's `ownedBy`), or null.
  RagdollPlayer* Owner() const;
  /// A bullet of this gun struck a fighter of another team (counted once per flight).
  void CountHit();
  /// How far the holder aims along the ground: |x| + |z| of its attack direction, or of its
  /// attack stick for the user's fighter.
  static float AimDeflection(const RagdollPlayer& holder);

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<SpawnBullet>& f) {
    f("rp", &SpawnBullet::rp)("weaponMainInfo", &SpawnBullet::weaponMainInfo)("au", &SpawnBullet::au)(
        "requireFocus", &SpawnBullet::requireFocus)("isBlinker", &SpawnBullet::isBlinker)(
        "isBazooka", &SpawnBullet::isBazooka)("blinkerRenderer", &SpawnBullet::blinkerRenderer)(
        "spawnPoint", &SpawnBullet::spawnPoint)("destroyTimer", &SpawnBullet::destroyTimer)(
        "noTrail", &SpawnBullet::noTrail)("audioResetter", &SpawnBullet::audioResetter)(
        "audioStopper", &SpawnBullet::audioStopper)("strength", &SpawnBullet::strength)("noise", &SpawnBullet::noise)(
        "MinSpeed", &SpawnBullet::MinSpeed)("MaxSpeed", &SpawnBullet::MaxSpeed)(
        "spawningBullet", &SpawnBullet::spawningBullet)("bullets", &SpawnBullet::bullets)(
        "bulletSize", &SpawnBullet::bulletSize)("pos", &SpawnBullet::pos)("velocity", &SpawnBullet::velocity)(
        "defSpawnRot", &SpawnBullet::defSpawnRot)("aimAlongAttack", &SpawnBullet::aimAlongAttack)("muzzleFlash", &SpawnBullet::muzzleFlash)(
        "shotsFired", &SpawnBullet::shotsFired)("shotsHit", &SpawnBullet::shotsHit);
  }

 private:
  Routine Shooting();
  /// The holder attacks and a hand holds the gun (what keeps the firing loop going).
  bool HolderFires() const;
  void Fire(size_t index);
  /// Bullets whose life time is over go back to the pool; the blinking part shows again.
  void ReturnBullets(double now);
  void ReturnBullet(GameObject& bullet);
  std::vector<double> returnAt_;
  double blinkUntil_ = -1.0;
};

}  // namespace rb
