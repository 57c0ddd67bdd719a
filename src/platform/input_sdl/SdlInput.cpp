/*
 * Translates SDL events one at a time into calls on the InputState passed in, converting codes,
 * coordinates and axis directions on the way. The adapter itself remembers just what the
 * translation needs: the window size in points and pixels, the open controllers, and the fingers
 * that are down. Controllers and fingers are looked up by SDL's own ids and reach InputState under
 * small slots and source numbers handed out here. Events must therefore keep going through the
 * same adapter, since a release or removal is matched against what an earlier event stored.
 */
#include "platform/input_sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace rb {
namespace {

struct ControllerCloser {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerCloser>;

// Ties SDL's instance id, which button, axis and removal events carry, to the slot InputState
// knows the controller by. The entry owns the open handle, so erasing it closes the controller.
struct OpenController {
  SDL_JoystickID instance = -1;
  int slot = 0;
  ControllerPtr handle;
};

// SDL identifies a finger by device and finger id together, while InputState takes a single
// number, so each pair is given a source of its own.
struct FingerKey {
  SDL_TouchID device = 0;
  SDL_FingerID finger = 0;
  int64_t source = 0;
};

std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::Back;
    case SDL_BUTTON_X2: return MouseButton::Forward;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

// SDL's stick y grows downward and its values are int16; ours are up-positive floats.
std::optional<std::pair<GamepadAxis, float>> GamepadAxisFromSdl(Uint8 axis, Sint16 raw) {
  // Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, and the clamp
  // brings it back to -1.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return std::pair{GamepadAxis::LeftX, value};
    case SDL_CONTROLLER_AXIS_LEFTY: return std::pair{GamepadAxis::LeftY, -value};
    case SDL_CONTROLLER_AXIS_RIGHTX: return std::pair{GamepadAxis::RightX, value};
    case SDL_CONTROLLER_AXIS_RIGHTY: return std::pair{GamepadAxis::RightY, -value};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return std::pair{GamepadAxis::LeftTrigger, value};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return std::pair{GamepadAxis::RightTrigger, value};
    default: return std::nullopt;
  }
}

}  // namespace

Key KeyFromSdlScancode(int scancode) {
  // The offset arithmetic in these ranges needs both enums to list the keys consecutively and in
  // the same order: SDL_SCANCODE_C is A + 2 and gives Key::C. Inserting a key inside such a run of
  // Key would shift the result.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

struct SdlInput::Impl {
  glm::ivec2 windowPoints{1920, 1080};
  glm::ivec2 pixels{1920, 1080};
  std::vector<OpenController> controllers;
  std::vector<FingerKey> fingers;
  int64_t nextFingerSource = 1;

  // Pixels per window point on each axis, for example 2 when 1920 points cover 3840 pixels. The
  // division relies on windowPoints never being zero, which SetScreenSize and HandleWindow ensure
  // by rejecting non-positive sizes.
  glm::vec2 Scale() const {
    return glm::vec2(pixels) / glm::vec2(windowPoints);
  }

  // Window points, top-left origin -> pixels, bottom-left origin.
  glm::vec2 ToPixels(float x, float y) const {
    const glm::vec2 s = Scale();
    // With a scale of 2 and a height of 2160 pixels, the point (100, 50) becomes (200, 2160 - 100)
    // = (200, 2060).
    return {x * s.x, static_cast<float>(pixels.y) - y * s.y};
  }

  // Returns the finger's source number, or 0 when it is unknown and create is false. Numbering
  // starts at 1 to keep 0 free for that answer. A finger already listed keeps its number even when
  // create is true.
  int64_t FingerSource(SDL_TouchID device, SDL_FingerID finger, bool create) {
    for (const FingerKey& key : fingers) {
      if (key.device == device && key.finger == finger) return key.source;
    }
    if (!create) return 0;
    fingers.push_back(FingerKey{device, finger, nextFingerSource});
    return nextFingerSource++;
  }

  // Drops the mapping once a finger is up, so the same SDL ids get a fresh source on their next
  // touch.
  void ForgetFinger(SDL_TouchID device, SDL_FingerID finger) {
    std::erase_if(fingers, [&](const FingerKey& k) { return k.device == device && k.finger == finger; });
  }

  // The pointer is into the vector, so adding or removing a controller invalidates it.
  OpenController* FindController(SDL_JoystickID instance) {
    for (OpenController& c : controllers) {
      if (c.instance == instance) return &c;
    }
    return nullptr;
  }

  // Fills gaps first: with slots 0 and 2 in use it returns 1. The loop ends because a finite list
  // cannot occupy every number.
  int LowestFreeSlot() const {
    for (int slot = 0;; ++slot) {
      const bool used = std::any_of(controllers.begin(), controllers.end(),
                                    [slot](const OpenController& c) { return c.slot == slot; });
      if (!used) return slot;
    }
  }

  // Takes a device index, the kind of number SDL sends when a device is added, and exchanges it
  // for the instance id that later events use.
  void AddController(int deviceIndex, InputState& input) {
    ControllerPtr handle(SDL_GameControllerOpen(deviceIndex));
    if (!handle) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle.get()));
    // SDL may announce a device twice (once at start-up, once for the open); opening again only
    // raised its reference count, which the handle going out of scope drops.
    if (instance < 0 || FindController(instance)) return;
    // Must be read before the handle is moved into the list and the local one becomes null. SDL
    // may have no name for the device, in which case an empty one is passed on.
    const char* name = SDL_GameControllerName(handle.get());
    const int slot = LowestFreeSlot();
    controllers.push_back(OpenController{instance, slot, std::move(handle)});
    input.OnGamepadConnected(slot, name ? name : "");
  }

  void RemoveController(SDL_JoystickID instance, InputState& input) {
    const auto it = std::find_if(controllers.begin(), controllers.end(),
                                 [instance](const OpenController& c) { return c.instance == instance; });
    if (it == controllers.end()) return;
    // The slot has to be reported before the erase, which destroys the entry and closes its
    // handle.
    input.OnGamepadDisconnected(it->slot);
    controllers.erase(it);
  }

  void HandleWindow(const SDL_WindowEvent& e, InputState& input) {
    switch (e.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED: {
        SDL_Window* window = SDL_GetWindowFromID(e.windowID);
        if (window == nullptr) break;
        glm::ivec2 points{0};
        glm::ivec2 px{0};
        SDL_GetWindowSize(window, &points.x, &points.y);
        SDL_GetWindowSizeInPixels(window, &px.x, &px.y);
        // Both sizes are replaced together or not at all, so a window reporting a zero size keeps
        // the last usable scale.
        if (points.x > 0 && points.y > 0 && px.x > 0 && px.y > 0) {
          windowPoints = points;
          pixels = px;
        }
        break;
      }
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The finger list is left alone: the cancelled touches are no longer down in InputState,
        // which ignores their later moves and lifts, and the lift still clears the entry here.
        input.ReleaseAll();
        break;
      default:
        break;
    }
  }
};

// The special members are defined here, where Impl is complete, because unique_ptr needs the full
// type to destroy it.
SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) {}
SdlInput::~SdlInput() = default;
// The moved-from adapter is left without an Impl, so it may only be destroyed or assigned to
// afterwards.
SdlInput::SdlInput(SdlInput&&) noexcept = default;
SdlInput& SdlInput::operator=(SdlInput&&) noexcept = default;

void SdlInput::SetScreenSize(glm::ivec2 windowPoints, glm::ivec2 pixels) {
  if (windowPoints.x <= 0 || windowPoints.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return;
  impl_->windowPoints = windowPoints;
  impl_->pixels = pixels;
}

glm::ivec2 SdlInput::ScreenPixels() const { return impl_->pixels; }

int SdlInput::OpenGamepadCount() const { return static_cast<int>(impl_->controllers.size()); }

// Reports every slot first, then clears the list, which closes the handles. Window size and finger
// entries are kept.
void SdlInput::CloseGamepads(InputState& input) {
  for (const OpenController& c : impl_->controllers) input.OnGamepadDisconnected(c.slot);
  impl_->controllers.clear();
}

void SdlInput::Handle(const SDL_Event& event, InputState& input) {
  Impl& impl = *impl_;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped here; repeated characters still arrive through the text events.
      if (event.key.repeat == 0) {
        input.OnKey(KeyFromSdlScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_TEXTINPUT:
      input.OnText(event.text.text);
      break;
    case SDL_MOUSEMOTION: {
      // Movement is a difference, so it takes the scale and the y flip but not the height offset:
      // yrel = 3 at scale 2 becomes -6.
      const glm::vec2 s = impl.Scale();
      input.OnMouseMove(impl.ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                        glm::vec2(static_cast<float>(event.motion.xrel) * s.x,
                                  -static_cast<float>(event.motion.yrel) * s.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = MouseButtonFromSdl(event.button.button)) {
        input.OnMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // SDL negates the wheel values when the system scrolls in the flipped direction; multiplying
      // by -1 restores the usual signs.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.OnMouseWheel(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger coordinates are fractions of the window, so they are multiplied by the pixel size
      // directly: y = 0.25 on 1080 pixels gives 0.75 * 1080 = 810 from the bottom.
      const glm::vec2 position(f.x * static_cast<float>(impl.pixels.x),
                               (1.0f - f.y) * static_cast<float>(impl.pixels.y));
      // Only a finger-down may create an entry. A motion or lift of a finger never seen going down
      // yields 0 and is dropped.
      const int64_t source = impl.FingerSource(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
      if (source == 0) break;
      const TouchAction action = event.type == SDL_FINGERDOWN ? TouchAction::Down
                                 : event.type == SDL_FINGERUP ? TouchAction::Up
                                                              : TouchAction::Move;
      input.OnTouch(source, action, position);
      // Has to follow OnTouch, which needs the source for the final event.
      if (action == TouchAction::Up) impl.ForgetFinger(f.touchId, f.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, whereas in the removal, button and axis events below it is
      // an instance id.
      impl.AddController(event.cdevice.which, input);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      impl.RemoveController(event.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const OpenController* c = impl.FindController(event.cbutton.which)) {
        if (const auto button = GamepadButtonFromSdl(event.cbutton.button)) {
          input.OnGamepadButton(c->slot, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const OpenController* c = impl.FindController(event.caxis.which)) {
        if (const auto axis = GamepadAxisFromSdl(event.caxis.axis, event.caxis.value)) {
          input.OnGamepadAxis(c->slot, axis->first, axis->second);
        }
      }
      break;
    case SDL_WINDOWEVENT:
      impl.HandleWindow(event.window, input);
      break;
    default:
      break;
  }
}

}  // namespace rb
