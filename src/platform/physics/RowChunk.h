#pragma once
// Platform-private: rows of one schedule level, W at a time, laid out one component per array
// so that a vector register holds that component of all W rows (see RowSchedule.h), and the
// sweeps over them for each vector width.
//
// Kept to plain arrays and member access: the wide sweep is compiled for a newer instruction
// set than the rest of the program, and any inline function it shared with other files could
// end up, in that form, in code that runs on every machine.
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>

#include <cstdint>

namespace rb::physics_detail {

template <int W>
struct alignas(W * sizeof(float)) RowChunk {
  static constexpr int kLanes = W;
  float normal1[3][W], relpos1CrossNormal1[3][W], normal2[3][W], relpos2CrossNormal2[3][W];
  float linear1[3][W], angular1[3][W], linear2[3][W], angular2[3][W];  // what an impulse does per body
  float linearFactor1[3][W], angularFactor1[3][W], linearFactor2[3][W], angularFactor2[3][W];
  float appliedImpulse[W], cfm[W], rhs[W], jacDiagABInv[W], lowerLimit[W], upperLimit[W], friction[W];
  double inverseDiagonal[W];  // 1 / jacDiagABInv, for the residual
  int32_t iterations[W];      // joint lanes: how many iterations solve them
  int32_t joint[W], contact[W], frictional[W];  // lane masks by kind (-1; empty lanes are in none)
  btSolverBody* a[W];
  btSolverBody* b[W];
  const float* contactImpulse[W];  // friction lanes: their contact row's impulse
  bool writesA[W], writesB[W];  // the fixed body (and an empty lane's) is read only
  bool unitFactors;  // every lane's bodies have linear and angular factors of 1
};

/// One Gauss-Seidel iteration over `count` chunks, level by level (the chunks in order): joint
/// lanes while `iteration` is under their count, contact and friction lanes when `contacts`.
/// Returns the largest squared residual, as Bullet's loop does.
btScalar SweepChunks4(RowChunk<4>* chunks, int count, int iteration, bool contacts);
/// The same eight lanes at a time; only to be called where the CPU has AVX2 and
/// WideSweepBuilt() is true.
btScalar SweepChunks8(RowChunk<8>* chunks, int count, int iteration, bool contacts);
/// Whether the compiler could build the eight-lane sweep.
bool WideSweepBuilt();

}  // namespace rb::physics_detail
