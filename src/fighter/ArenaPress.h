#pragma once
// Whether the held left mouse button may aim the user's attack: only a press that began on the
// arena. A press that began over the interface (a stick, the camera, stop-time or pick button)
// never aims, however far the pointer then travels, until the button is let go.
namespace rb {

class ArenaPress {
 public:
  /// One frame: `wentDown` the button went down this frame, `held` it is down now,
  /// `overInterface` an interface element is under the pointer (or holds it). True: aim.
  bool Update(bool wentDown, bool held, bool overInterface) {
    if (wentDown) onArena_ = !overInterface;
    if (!held) onArena_ = false;
    return held && onArena_;
  }

 private:
  bool onArena_ = false;
};

}  // namespace rb
