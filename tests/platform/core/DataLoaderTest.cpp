#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Query.h"

namespace rb::test {
namespace {

class Loading : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
  World& world() { return engine.world(); }
  Engine engine;
  DataLoader loader{engine.world(), RB_TEST_DATA_DIR "/data"};
};

TEST_F(Loading, SceneWithTemplatesOverridesAndReferences) {
  const char* scene = R"({
    "objects": [
      { "name": "Player", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Holder", "number": 3, "speed": 2.5, "flag": true, "label": "hi",
                          "offset": [1, 2, 3], "tint": "#FF000080", "counts": [1, 2, 3],
                          "target": "World/Floor", "recorder": "World/Floor:Recorder",
                          "prefab": { "template": "templates/bigcrate" } } ] },
      { "name": "World", "children": [ { "name": "Floor", "components": [ { "type": "Recorder" } ] } ] },
      { "name": "Box", "template": "templates/crate", "position": [4, 0, 0],
        "components": [ { "type": "Holder", "label": "steel" } ] }
    ]
  })";
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Test.json", scene, error)) << error;

  GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const Holder* h = player->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->number, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_TRUE(h->flag);
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h->target.Get(), world().FindByName("Floor"));
  EXPECT_EQ(h->recorder.Get(), world().FindByName("Floor")->GetComponent<Recorder>());
  EXPECT_NEAR(player->transform().Forward().x, 1, 1e-5);

  // The instance keeps the template's fields it does not override; its internal reference points
  // at its own child.
  GameObject* box = world().FindByName("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Tag(), "Grabbable");
  const Holder* bh = box->GetComponent<Holder>();
  EXPECT_EQ(bh->label, "steel");
  EXPECT_EQ(bh->number, 1);
  EXPECT_EQ(bh->target.Get(), box->FindChild("Lid"));

  // A template that extends another, copied like a running game would.
  GameObject* proto = h->prefab.Get();
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->IsPrototype());
  EXPECT_EQ(world().FindByName("BigCrate"), nullptr) << "prototypes are never found in the scene";
  GameObject& big = world().Copy(*proto, Vec3(0, 0, 9), Quat(1, 0, 0, 0));
  EXPECT_EQ(big.Name(), "BigCrate");
  EXPECT_FLOAT_EQ(big.transform().LocalScale().x, 2);
  EXPECT_EQ(big.GetComponent<Holder>()->number, 10);
  EXPECT_EQ(big.GetComponent<Holder>()->label, "wood");
  EXPECT_EQ(big.GetComponent<Holder>()->target.Get(), big.FindChild("Lid"));
  EXPECT_EQ(big.FindChild("Lid")->GetComponent<Recorder>()->value, 50);
  EXPECT_NE(big.FindChild("Handle"), nullptr);
  EXPECT_TRUE(big.ActiveInHierarchy());
}

TEST_F(Loading, AnInstancesChildrenMergeOnlyIntoTheTemplatesOwn) {
  // A child named like one of the template's overrides it; children the instance adds are its
  // own, even when two of them share a name.
  const char* scene = R"({
    "objects": [
      { "name": "Box", "template": "templates/crate",
        "children": [ { "name": "Hinge", "components": [ { "type": "Recorder", "value": 1 } ] },
                      { "name": "Lid", "components": [ { "type": "Recorder", "value": 7 } ] },
                      { "name": "Hinge", "components": [ { "type": "Recorder", "value": 2 } ] } ] }
    ]
  })";
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Test.json", scene, error)) << error;
  GameObject* box = world().FindByName("Box");
  ASSERT_NE(box, nullptr);
  std::vector<std::pair<std::string, int>> children;
  for (const GameObject* child : box->Children()) {
    const Recorder* r = child->GetComponent<Recorder>();
    children.emplace_back(child->Name(), r ? r->value : -1);
  }
  const std::vector<std::pair<std::string, int>> expected = {{"Lid", 7}, {"Hinge", 1}, {"Hinge", 2}};
  EXPECT_EQ(children, expected);
}

TEST_F(Loading, BadDataNamesFileLineAndField) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;  // must appear in the error
  };
  const std::vector<Case> cases = {
      {"bad JSON", "{\n  \"objects\": [\n    { \"name\": \"A\" \n  ]\n}", "scenes/Bad.json:4:"},
      {"unknown component", "{\"objects\": [\n {\"name\": \"A\",\n  \"components\": [\n   {\"type\": \"Nope\"}]}]}",
       "scenes/Bad.json:4: A: unknown component type \"Nope\""},
      {"unknown field", "{\"objects\": [{\"name\": \"A\", \"components\": [\n {\"type\": \"Holder\",\n  \"speeed\": 1}]}]}",
       "scenes/Bad.json:3: A: Holder.speeed: unknown field"},
      {"wrong type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"number\": \"three\"}]}]}",
       "scenes/Bad.json:2: A: Holder.number: expected an integer"},
      {"wrong element type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"counts\": [1, true]}]}]}",
       "scenes/Bad.json:2: A: Holder.counts: [1]: expected an integer"},
      {"dangling reference",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n\n \"target\": \"Missing/Child\"}]}]}",
       "scenes/Bad.json:3: A: Holder.target: no object at \"Missing/Child\""},
      {"reference to the wrong component",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"recorder\": \"A\"}]}]}",
       "scenes/Bad.json:1: A: Holder.recorder: \"A\" has no component of the wanted type"},
      {"cycle of extends", "{\"objects\": [\n{\"template\": \"templates/loopA\"}]}", "templates extend each other in a cycle"},
      {"missing template", "{\"objects\": [\n{\"template\": \"templates/none\"}]}",
       "scenes/Bad.json:2: template \"templates/none\": templates/none.json: file not found"},
      {"unknown object key", "{\"objects\": [\n{\"nmae\": \"A\"}]}", "scenes/Bad.json:2: unknown object key \"nmae\""},
      {"bad layer", "{\"objects\": [\n{\"name\": \"A\", \"layer\": 40}]}", "scenes/Bad.json:2: layer: expected an integer 0 to 31"},
      {"not a scene", "[1, 2]", "scenes/Bad.json:1: a scene is"},
      // Found by fuzzing: a number no type can hold made the parser throw past the loader.
      {"number too large", "{\"objects\": [\n{\"name\": \"A\", \"layer\": 555E55555555555555555555}]}",
       "scenes/Bad.json:1: invalid JSON: number overflow"},
  };
  for (const auto& c : cases) {
    Engine e;
    DataLoader l(e.world(), RB_TEST_DATA_DIR "/data");
    std::string error;
    EXPECT_FALSE(l.LoadSceneText("scenes/Bad.json", c.text, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
    EXPECT_EQ(e.world().LiveObjectCount(), 0u) << c.what << ": nothing half-loaded stays";
    e.RunFrame(kFrame);
  }
}

TEST_F(Loading, QueriesReadWriteAndCall) {
  const char* scene = R"({"objects": [
      {"name": "A", "components": [{"type": "Holder", "number": 4, "spawns": [{"count": 2}, {"count": 5}],
                                     "targets": ["B"]}]},
      {"name": "B", "active": false, "components": [{"type": "Recorder", "value": 9}]}]})";
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Q.json", scene, error)) << error;
  struct Case {
    const char* query;
    Json expected;
  };
  const std::vector<Case> reads = {
      {"Holder.number", 4},
      {"Holder.spawns.count", 2},
      {"Holder.spawns[1].count", 5},
      {"Holder.targets[0].active", false},
      {"#A.Holder.number", 4},
      {"#B.active", false},
      {"#B.Recorder.value", 9},
      {"#A.position", Json::array({0.0, 0.0, 0.0})},
      {"#A.position[1]", 0.0},
      {"#A.exists", true},
      {"#Z.exists", false},
  };
  for (const auto& c : reads) {
    QueryResult r = ReadQuery(world(), c.query);
    ASSERT_TRUE(r.ok) << c.query << ": " << r.error;
    EXPECT_EQ(r.value, c.expected) << c.query;
  }
  for (const char* bad : {"Holder.nothing", "Nope.x", "Holder.spawns[7].count", "Recorder.value", "#Z.active",
                          "#A.position[3]"}) {
    EXPECT_FALSE(ReadQuery(world(), bad).ok) << bad << " (Recorder is on an inactive object)";
  }
  EXPECT_TRUE(WriteQuery(world(), "Holder.number", "12").ok);
  EXPECT_TRUE(WriteQuery(world(), "Holder.label", "two words").ok);
  EXPECT_TRUE(WriteQuery(world(), "#B.active", "true").ok);
  EXPECT_FALSE(WriteQuery(world(), "Holder.number", "many").ok);
  EXPECT_TRUE(CallQuery(world(), "Holder.Bump").ok);
  EXPECT_FALSE(CallQuery(world(), "Holder.Nothing").ok);
  const Holder* h = world().FindComponent<Holder>();
  EXPECT_EQ(h->number, 12);
  EXPECT_EQ(h->label, "two words");
  EXPECT_EQ(h->calls, 1);
  EXPECT_EQ(ReadQuery(world(), "Recorder.value").value, 9);
}

}  // namespace
}  // namespace rb::test
