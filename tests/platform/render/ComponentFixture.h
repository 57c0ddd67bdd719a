#pragma once
// An engine with the render service on the null renderer and the render components registered,
// loading scenes from JSON text, and a record of what the engine logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rb::test {

class ComponentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreComponents();
    RegisterRenderComponents();
    render = &InstallRenderSystem(engine, RB_ASSETS_DIR);
    sink_ = AddLogSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) logged.emplace_back(line);
    });
  }
  void TearDown() override { RemoveLogSink(sink_); }

  /// Loads `objects` (the text of a scene's object list) and runs one frame.
  void Load(const std::string& objects) {
    std::string error;
    ASSERT_TRUE(loader.LoadSceneText("scenes/Test.json", "{\"objects\": [" + objects + "]}", error)) << error;
    Frames(1);
  }
  /// The error of loading `objects`, empty when it loads.
  std::string LoadError(const std::string& objects) {
    std::string error;
    if (loader.LoadSceneText("scenes/Test.json", "{\"objects\": [" + objects + "]}", error)) return {};
    return error.empty() ? "(no message)" : error;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  GameObject& Object(const std::string& name) {
    GameObject* o = engine.world().FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : logged) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  RenderSystem* render = nullptr;
  std::vector<std::string> logged;

 private:
  int sink_ = 0;
};

}  // namespace rb::test
