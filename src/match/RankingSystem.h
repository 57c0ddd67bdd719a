#pragma once
// The live scoreboard of a match: the ranked fighters, sorted by score in death match after every
// hit or death; the user's place on the display; the two team scores of team battle; and the
// sorted names and scores the ranking screen shows.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class MainScript;
class RagdollPlayer;

class RankingSystem : public Component {
 public:
  static constexpr const char* kTypeName = "RankingSystem";

  std::vector<std::string> nameTxt = std::vector<std::string>(10);
  std::vector<std::string> scoreTxt = std::vector<std::string>(10);
  int playerTeamScore = 0;
  int enemyTeamScore = 0;
  int currentArray = 0;
  Ref<MainScript> mainScript;
  std::vector<Ref<RagdollPlayer>> playersList;

  /// Re-sorts the board and refreshes the user's place and the team counters; frozen once the
  /// match has ended.
  void SortData();

  void OnFirstFrame() override;
  static void Reflect(Fields<RankingSystem>& f);
};

}  // namespace rb
