#pragma once
// A list of code listeners a control calls when something happens to it (a click, a new value):
//   button->onClick.Add([this] { StartMatch(); });
// Listeners bound in code are not copied with a template: screens bind their buttons on their
// first frame. Calls set up in data are UiCall lists beside the event.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns an id for Remove. An empty function is ignored (id 0).
  int Add(Listener listener) {
    if (!listener) return 0;
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  /// Removes the listener with that id (nothing for an unknown id).
  void Remove(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
  }
  /// Removes every listener.
  void RemoveAll() { listeners_.clear(); }
  /// Number of listeners.
  std::size_t Count() const { return listeners_.size(); }

  /// Calls every listener in the order they were added. Listeners added or removed by a call
  /// take part from the next Invoke on.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace rb
