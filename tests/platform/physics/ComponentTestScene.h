#pragma once
// A running engine with the physics service, and a component that records the physics calls it
// receives, for the component-layer tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace rb::physics_test {

/// Every physics call, in order, with what came with it.
struct CallRecord {
  std::string call;   // "Begin", "Continue", "End", "Enter", "Stay", "Leave", "Break"
  std::string other;  // the other object's name (or "" when it is gone)
  Collision collision;
  float force = 0.0f;
  uint64_t step = 0;
};

class CallRecorder : public Component {
 public:
  static constexpr const char* kTypeName = "TestCallRecorder";
  std::vector<CallRecord> calls;

  void OnCollisionBegin(const Collision& c) override { Add("Begin", c); }
  void OnCollisionContinue(const Collision& c) override { Add("Continue", c); }
  void OnCollisionEnd(const Collision& c) override { Add("End", c); }
  void OnTriggerEnter(Collider& c) override { AddTrigger("Enter", c); }
  void OnTriggerStay(Collider& c) override { AddTrigger("Stay", c); }
  void OnTriggerLeave(Collider& c) override { AddTrigger("Leave", c); }
  void OnJointBreak(float force) override { calls.push_back({"Break", "", {}, force, Step()}); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c.call == call ? 1 : 0;
    return n;
  }
  const CallRecord* First(const std::string& call) const {
    for (const auto& c : calls)
      if (c.call == call) return &c;
    return nullptr;
  }

 private:
  uint64_t Step() const { return engine().time().PhysicsStepCount(); }
  void Add(const char* what, const Collision& c) {
    calls.push_back({what, c.gameObject ? c.gameObject->Name() : "", c, 0.0f, Step()});
  }
  void AddTrigger(const char* what, Collider& c) { calls.push_back({what, c.gameObject().Name(), {}, 0.0f, Step()}); }
};

/// An engine whose every frame is exactly one physics step.
class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  PhysicsScene() : physics(engine.AddSystem(std::make_unique<PhysicsSystem>(engine))) {}

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  GameObject& Object(const std::string& name, Vec3 position = Vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& o = engine.world().CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }
  /// A static floor whose top is y = 0.
  GameObject& Floor() {
    GameObject& f = Object("Floor", Vec3(0, -0.5f, 0));
    f.AddComponent<BoxCollider>().size = Vec3(40, 1, 40);
    return f;
  }
  /// A static trigger box centred on the origin.
  GameObject& TriggerZone(const std::string& name, Vec3 size) {
    GameObject& o = Object(name);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }
  Rigidbody& Ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
    GameObject& o = Object(name, position);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.mass = mass;
    o.AddComponent<SphereCollider>().radius = radius;
    return body;
  }

  Engine engine;  // first: the service below lives inside it
  PhysicsSystem& physics;
};

/// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() : id_(AddLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
  ~LogCapture() { RemoveLogSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool Contains(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  int id_;
};

}  // namespace rb::physics_test
