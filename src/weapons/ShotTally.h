#pragma once
// The match's count of gun shots and of those that struck a fighter of another team, by weapon
// name, for the run's report (a service the application installs; absent, nothing is counted).
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rb {

class ShotTally {
 public:
  struct Count {
    int shots = 0;
    int hits = 0;
  };
  void Shot(const std::string& weapon) { counts_[weapon].shots += 1; }
  void Hit(const std::string& weapon) { counts_[weapon].hits += 1; }
  void Clear() { counts_.clear(); }
  [[nodiscard]] const std::map<std::string, Count>& Counts() const { return counts_; }
  /// {"Pistol": {"shots": n, "hits": h, "hitShare": h / n}, ...}
  [[nodiscard]] nlohmann::json ToJson() const;

 private:
  std::map<std::string, Count> counts_;
};

}  // namespace rb
