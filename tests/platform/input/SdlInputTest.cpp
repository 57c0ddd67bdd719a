/*
 * Feeds SDL events to SdlInput::Handle and checks what they leave in an InputState: keys, text,
 * mouse, touches and gamepads. The first tests build their events by hand and need neither
 * SDL_Init nor a window. The gamepad fixture starts SDL and attaches a virtual controller, whose
 * events arrive through the real queue. BeginFrame marks the border between frames: it clears
 * one-frame edges while held keys and live touches carry on, so where it is called decides what a
 * check can see.
 */
#include "platform/input_sdl/SdlInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace rb {
namespace {

// The event is zeroed first, so the layout-dependent keysym.sym stays 0 and only the scancode can
// identify the key.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat;
  return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlInput, ScancodesMapByPhysicalPosition) {
  struct Case {
    SDL_Scancode scancode;
    Key key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_1, Key::Digit1},    {SDL_SCANCODE_9, Key::Digit9},     {SDL_SCANCODE_0, Key::Digit0},
      {SDL_SCANCODE_F1, Key::F1},       {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
      {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_UP, Key::Up},      {SDL_SCANCODE_F13, Key::Unknown},
      {SDL_SCANCODE_MINUS, Key::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdlScancode(c.scancode), c.key) << c.scancode;
}

TEST(SdlInput, KeyRepeatsAddNoEdgesAndTextPassesThrough) {
  SdlInput sdl;
  InputState in;
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), in);
  // Ends the frame of the first press. Without this its down edge would still be set, and the
  // check that a repeat adds none would fail.
  in.BeginFrame();
  sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D, 1), in);  // a repeat flag on an up is still ignored
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, 1), in);
  EXPECT_TRUE(in.GetKey(Key::D));
  EXPECT_FALSE(in.GetKeyDown(Key::D));
  sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D), in);
  EXPECT_TRUE(in.GetKeyUp(Key::D));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "\xE2\x98\x85", sizeof(text.text.text));  // ★
  sdl.Handle(text, in);
  EXPECT_EQ(in.TextInput(), "\xE2\x98\x85");
}

TEST(SdlInput, MouseIsFlippedToBottomLeftAndScaledToPixels) {
  SdlInput sdl;
  sdl.SetScreenSize({960, 540}, {1920, 1080});  // a high-density display: 2 pixels per point
  InputState in;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 40;
  move.motion.xrel = 5;
  move.motion.yrel = 10;  // downward on screen
  sdl.Handle(move, in);
  // (100, 40) points become (200, 80) pixels, and SDL counts y from the top, so y ends at 1080 -
  // 80 = 1000. The relative move has no origin to shift, so it is scaled and its y negated: 10
  // points down become -20 pixels.
  EXPECT_EQ(in.MousePosition(), glm::vec2(200, 1080 - 80));
  EXPECT_EQ(in.MouseMovement(), glm::vec2(10, -20));
  // The axis is a tenth of the pixel movement: -20 pixels read as -2.0.
  EXPECT_FLOAT_EQ(in.MouseAxisY(), -2.0f);

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  sdl.Handle(button, in);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // With this direction the reported amount is negated, 1.5 to -1.5. The integer wheel.y stays 0,
  // so the fraction can only come from preciseY.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  sdl.Handle(wheel, in);
  EXPECT_EQ(in.MouseWheel(), glm::vec2(0, -1.5f));
}

TEST(SdlInput, FingersBecomePixelTouchesAndMouseMadeTouchesAreDropped) {
  SdlInput sdl;
  sdl.SetScreenSize({1000, 500}, {2000, 1000});
  InputState in;
  sdl.Handle(FingerEvent(SDL_FINGERDOWN, 1, 42, 0.25f, 0.1f), in);
  sdl.Handle(FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), in);
  // A touch is known by device and finger id together, so this motion neither moves the first
  // touch nor starts a new one.
  sdl.Handle(FingerEvent(SDL_FINGERMOTION, 2, 42, 0.9f, 0.9f), in);  // same finger id, other device
  ASSERT_EQ(in.TouchCount(), 1);
  // Finger coordinates run from 0 to 1 with y downward: 0.25 · 2000 = 500 and (1 - 0.1) · 1000 =
  // 900.
  EXPECT_EQ(in.Touches()[0].position, glm::vec2(500, 900));
  in.BeginFrame();
  sdl.Handle(FingerEvent(SDL_FINGERMOTION, 1, 42, 0.5f, 0.1f), in);
  EXPECT_EQ(in.Touches()[0].delta, glm::vec2(500, 0));
  sdl.Handle(FingerEvent(SDL_FINGERUP, 1, 42, 0.5f, 0.1f), in);
  // An ended touch stays listed for the rest of its frame, so that game code can see the phase.
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
  // The finger id may come back for a new touch.
  in.BeginFrame();
  sdl.Handle(FingerEvent(SDL_FINGERDOWN, 1, 42, 0.0f, 1.0f), in);
  // One touch, not two: BeginFrame dropped the ended one before the id came back.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.Touches()[0].position, glm::vec2(0, 0));
}

TEST(SdlInput, ControllerEventsForUnopenedDevicesAreIgnored) {
  SdlInput sdl;
  InputState in;
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  // Here, and in the removal event, `which` is a joystick instance id, and no controller with this
  // id was opened.
  e.cbutton.which = 12;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  sdl.Handle(e, in);
  e = SDL_Event{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = 12;
  sdl.Handle(e, in);
  EXPECT_TRUE(in.Gamepads().empty());
  EXPECT_EQ(sdl.OpenGamepadCount(), 0);
}

// A virtual controller goes through SDL's real open / event / close path.
class SdlVirtualPad : public ::testing::Test {
 protected:
  // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope with a
  // half-finished setup.
  void SetUp() override {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "SDL_Init: " << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  }
  void TearDown() override {
    // The open handles belong to SDL, so they are closed before the device is detached and SDL
    // shuts down.
    sdl_.CloseGamepads(input_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_Quit();
  }
  // Polling also makes SDL update its joysticks, so values set on the virtual pad become events
  // only here.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_.Handle(e, input_);
  }

  // -1 means there is nothing to detach, either because attaching failed or because the test
  // unplugged the pad itself.
  int deviceIndex_ = -1;
  SdlInput sdl_;
  InputState input_;
};

// The pad this test plugged in; a real controller on the machine may hold another slot.
const Gamepad* TestPad(const InputState& input) {
  for (const Gamepad& pad : input.Gamepads()) {
    if (pad.Name() == "Test Pad") return &pad;
  }
  return nullptr;
}

TEST_F(SdlVirtualPad, PlugMoveAndUnplug) {
  Pump();
  const Gamepad* pad = TestPad(input_);
  ASSERT_NE(pad, nullptr);
  const int id = pad->Id();
  // Not exactly 1, because a real controller on the machine may be open too.
  EXPECT_GE(sdl_.OpenGamepadCount(), 1);

  // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
  // that Handle opened the pad.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex_));
  ASSERT_NE(joystick, nullptr);
  input_.BeginFrame();
  // SDL's stick y grows downward, so the lowest raw value must come out as +1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_FLOAT_EQ(input_.GamepadLeftStick(id).y, 1.0f);
  EXPECT_FLOAT_EQ(input_.FindGamepad(id)->RightTrigger(), 1.0f);
  EXPECT_TRUE(input_.FindGamepad(id)->GetButtonDown(GamepadButton::East));

  input_.BeginFrame();
  // Counted before the unplug so that the last check is relative and holds with other controllers
  // connected.
  const int open = sdl_.OpenGamepadCount();
  ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex_), 0);
  // Stops TearDown from detaching the same index a second time.
  deviceIndex_ = -1;
  Pump();
  EXPECT_EQ(TestPad(input_), nullptr);
  ASSERT_EQ(input_.GamepadsDisconnectedThisFrame().size(), 1u);
  EXPECT_EQ(input_.GamepadsDisconnectedThisFrame()[0], id);
  EXPECT_EQ(sdl_.OpenGamepadCount(), open - 1);
}

}  // namespace
}  // namespace rb
