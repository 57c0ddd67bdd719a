#pragma once
// How a stage's static geometry is baked into a navigation mesh. Every length is in metres (world
// units), every angle in degrees. The mesh is a voxel approximation: it is only as fine as the
// cell size, and agents of the baked radius keep their centre that far from walls and ledges.
#include <string>

namespace rb {

struct NavMeshBuildSettings {
  /// Radius of the agents the mesh is baked for: walkable area stays this far from walls.
  float agentRadius = 1.0f;
  /// Clearance an agent needs above the floor; lower overhangs are not walkable.
  float agentHeight = 2.0f;
  /// Highest step an agent climbs without jumping.
  float agentMaxClimb = 0.4f;
  /// Steepest walkable slope, in degrees from horizontal.
  float agentMaxSlope = 45.0f;
  /// Horizontal voxel size. 0.2 m resolves the 1 m agent radius in 5 cells, enough to keep
  /// doorways of arena props passable, while a 60 m arena stays near 90 000 columns.
  float cellSize = 0.2f;
  /// Vertical voxel size. 0.1 m makes the 0.4 m climb exactly 4 cells and the height 20.
  float cellHeight = 0.1f;
  /// Tile edge in cells (9.6 m at the default cell size). Obstacles rebuild only the tiles they
  /// touch, so smaller tiles make switching an obstacle cheaper; an obstacle carves at most 8 tiles.
  int tileSize = 48;
  /// How far simplified polygon edges may stray from the voxel outline, in metres.
  float maxSimplificationError = 1.3f;

  /// Empty when every field is usable; otherwise a message naming the first bad field.
  [[nodiscard]] std::string Validate() const;
};

}  // namespace rb
