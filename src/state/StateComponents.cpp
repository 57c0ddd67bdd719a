/*
 * Adds the game state's component classes to the shared registry, then lets the advert module add
 * its own. A new state component needs its header included here and a Register line below to be
 * covered by this call.
 */
#include "state/ButtonClicker.h"
#include "state/StateComponents.h"

#include "ads/AdsComponents.h"
#include "state/GameData.h"
#include "state/I18nTextTranslator.h"
#include "state/ItemStats.h"
#include "state/SkinLook.h"
#include "state/SkinMainInfo.h"
#include "state/SpawnBullet.h"
#include "state/WeaponMainInfo.h"

namespace rb {

void RegisterStateComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<GameData>();
  r.Register<ButtonClicker>();
  r.Register<SkinMainInfo>();
  r.Register<SkinLook>();
  r.Register<WeaponMainInfo>();
  r.Register<SpawnBullet>();
  r.Register<ItemStats>();
  r.Register<I18nTextTranslator>();
  // The first scene's game-state object carries the advert manager too.
  RegisterAdsComponents();
}

}  // namespace rb
