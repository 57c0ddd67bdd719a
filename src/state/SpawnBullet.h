#pragma once
// The store and the bots read a gun's intervals and bullet pool; the gun itself is a weapon.
#include "weapons/SpawnBullet.h"
