/*
 * Checks how JSON scenes become objects in a World, how text queries then read, write and call
 * into those objects, and how positions in the source text reach the error messages. Most tests
 * hand scene text to a DataLoader under a path that labels its errors, then inspect the World
 * directly or through queries. Templates named in that text are read from the test data folder.
 * Component types must be registered before a load, because scenes refer to them by name. Refusals
 * are judged by their message as well as their result, so changing an error's wording or position
 * breaks tests here.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/DataLoader.h"
#include "platform/core/JsonSource.h"
#include "platform/core/Query.h"

namespace rb::test {
namespace {

// Member order matters: the loader is built from the engine's world, so the engine is declared
// first. It is therefore also destroyed last, after the loader that was given its world.
class Loading : public ::testing::Test {
 protected:
  // Registration takes no engine, so it also serves the separate engines that the bad-data test
  // builds. It is repeated for each fixture test run in the process and so has to tolerate being
  // called again.
  void SetUp() override { RegisterTestComponents(); }
  World& world() { return engine.world(); }
  Engine engine;
  DataLoader loader{engine.world(), RB_TEST_DATA_DIR "/data"};
};

// Covers three sources of a field's value: the scene itself, a template with overrides on top, and
// a prototype copied at run time.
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
  // A failed load ends the test here, since the lookups below would have nothing to find.
  ASSERT_TRUE(loader.LoadSceneText("scenes/Test.json", scene, error)) << error;

  GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const Holder* h = player->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->number, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_TRUE(h->flag);
  // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->counts, (std::vector<int>{1, 2, 3}));
  // Player is listed before World in the scene, so its reference names an object that comes later
  // in the text. Resolving references while objects are still being created in order would fail
  // here.
  EXPECT_EQ(h->target.Get(), world().FindByName("Floor"));
  // The part after the colon in "World/Floor:Recorder" picks a component on the object that the
  // path leads to.
  EXPECT_EQ(h->recorder.Get(), world().FindByName("Floor")->GetComponent<Recorder>());
  // The middle rotation value is a turn in degrees about y; 90 brings the forward direction onto
  // +x. The tolerance absorbs rounding in the trigonometry.
  EXPECT_NEAR(player->transform().Forward().x, 1, 1e-5);

  // The instance keeps the template's fields it does not override; its internal reference points
  // at its own child.
  GameObject* box = world().FindByName("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Tag(), "Grabbable");
  const Holder* bh = box->GetComponent<Holder>();
  EXPECT_EQ(bh->label, "steel");
  // The scene's Holder entry sets just the label, so finding the template's 1 in the same
  // component shows that the entry was merged into the template's Holder, not put in its place.
  EXPECT_EQ(bh->number, 1);
  EXPECT_EQ(bh->target.Get(), box->FindChild("Lid"));

  // A template that extends another, copied like a running game would.
  GameObject* proto = h->prefab.Get();
  // The prefab field holds a template, not a scene object. The loader turns it into a prototype
  // that can be copied later but stays out of name lookups.
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->IsPrototype());
  EXPECT_EQ(world().FindByName("BigCrate"), nullptr) << "prototypes are never found in the scene";
  GameObject& big = world().Copy(*proto, Vec3(0, 0, 9), Quat(1, 0, 0, 0));
  EXPECT_EQ(big.Name(), "BigCrate");
  EXPECT_FLOAT_EQ(big.transform().LocalScale().x, 2);
  // Box got 1 from templates/crate; this copy gets 10 from templates/bigcrate.
  EXPECT_EQ(big.GetComponent<Holder>()->number, 10);
  EXPECT_EQ(big.GetComponent<Holder>()->label, "wood");
  // Copying must redirect references inside the copied tree. A pointer carried over unchanged
  // would still lead to the prototype's Lid and fail this comparison.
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
    // A child without a Recorder is listed as -1, so a lost component shows up as a wrong value
    // instead of a null dereference.
    children.emplace_back(child->Name(), r ? r->value : -1);
  }
  // Order is part of the check. Lid comes first because it belongs to the template, although the
  // scene lists a Hinge before it; the two added Hinges follow in the order they were written.
  const std::vector<std::pair<std::string, int>> expected = {{"Lid", 7}, {"Hinge", 1}, {"Hinge", 2}};
  EXPECT_EQ(children, expected);
}

TEST_F(Loading, BadDataNamesFileLineAndField) {
  struct Case {
    const char* what;
    // An owning string, because the deep nesting case is assembled at run time.
    std::string text;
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
       "scenes/Bad.json:2:23: invalid JSON: number overflow"},
      {"number overflow on a later line", "{\"objects\": [\n{\"name\": \"A\",\n\n \"layer\": 1e999}]}",
       "scenes/Bad.json:4:"},
      {"integer beyond the field's type",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"number\": 99999999999999}]}]}",
       "scenes/Bad.json:2: A: Holder.number: expected an integer from -2147483648 to 2147483647"},
      {"real beyond a float", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"speed\": 1e39}]}]}",
       "scenes/Bad.json:2: A: Holder.speed: expected a finite number"},
      {"vector beyond a float",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"offset\": [0, -1e300, 0]}]}]}",
       "scenes/Bad.json:2: A: Holder.offset: [1]: expected a finite number"},
      {"field out of its bounds", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n\n \"weight\": 1e30}]}]}",
       "scenes/Bad.json:3: A: Holder.weight: 1e+30 is outside 0.001 to 1000"},
      {"position far away", "{\"objects\": [\n{\"name\": \"A\",\n \"position\": [0, 1e30, 0]}]}",
       "scenes/Bad.json:3: position: [0,1e+30,0] is outside -10000.0 to 10000.0"},
      {"scale of 0", "{\"objects\": [\n{\"name\": \"A\", \"scale\": [1, 0, 1]}]}", "scenes/Bad.json:2: scale:"},
      {"empty catalogue", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Shelf\",\n \"items\": []}]}]}",
       "scenes/Bad.json:2: A: Shelf.items: the shelf is empty"},
      {"catalogue never given", "{\"objects\": [{\"name\": \"A\", \"components\": [\n{\"type\": \"Shelf\"}]}]}",
       "scenes/Bad.json:2: A: Shelf.items: the shelf is empty"},
      {"rotation of non-numbers", "{\"objects\": [\n{\"name\": \"A\", \"rotation\": {\"x\": \"a\", \"y\": 0, \"z\": 0, \"w\": 1}}]}",
       "scenes/Bad.json:2: rotation: expected Euler angles"},
      {"a NUL byte in a key", std::string("{\"objects\": [\n{\"na\\u0000me\": \"A\"}]}"),
       "scenes/Bad.json:2: unknown object key \"na\\x00me\""},
      {"deep nesting", "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"type\": \"Holder\",\n \"counts\": " +
                           std::string(50000, '[') + std::string(50000, ']') + "}]}]}",
       "scenes/Bad.json:3:107: lists and objects nest deeper than 100 levels"},
  };
  for (const auto& c : cases) {
    // A fresh engine and loader for each case keep the object count below meaningful and stop one
    // case's leftovers from affecting the next.
    Engine e;
    DataLoader l(e.world(), RB_TEST_DATA_DIR "/data");
    std::string error;
    EXPECT_FALSE(l.LoadSceneText("scenes/Bad.json", c.text, error)) << c.what;
    // A substring match lets a case pin just the position, as "scenes/Bad.json:4:" does, where the
    // rest of the message is not under test.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
    // Rebuilding the string from c_str() stops at the first NUL byte, so the two are equal only if
    // the message holds none. The key with a NUL in it has to appear escaped, as \x00.
    EXPECT_EQ(std::string(error.c_str()), error) << c.what << ": the message prints whole";
    EXPECT_EQ(e.world().LiveObjectCount(), 0u) << c.what << ": nothing half-loaded stays";
    // The engine must still be able to run a frame after a refused load.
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
  // A path starts with a component type, or with # and an object's name. A list without an index
  // means its first element, so spawns.count gives 2 and spawns[1].count gives 5. A reference is
  // followed to its object: targets[0].active reads B's flag. Asking whether the absent Z exists
  // is a valid question with the answer false.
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
  // Index 7 is beyond the two spawns, and position[3] is one past the last of three coordinates.
  // Unlike exists, active needs an object, so it fails for Z. A bare Recorder skips the inactive
  // B, though #B.Recorder reached it above.
  for (const char* bad : {"Holder.nothing", "Nope.x", "Holder.spawns[7].count", "Recorder.value", "#Z.active",
                          "#A.position[3]"}) {
    EXPECT_FALSE(ReadQuery(world(), bad).ok) << bad << " (Recorder is on an inactive object)";
  }
  // Values arrive as text and the field's type decides how they are read: 12 becomes an integer
  // here, while two words goes into the label without quotes.
  EXPECT_TRUE(WriteQuery(world(), "Holder.number", "12").ok);
  EXPECT_TRUE(WriteQuery(world(), "Holder.label", "two words").ok);
  // Activating B is what lets the bare Recorder.value query at the end of this test succeed; the
  // same query was refused above.
  EXPECT_TRUE(WriteQuery(world(), "#B.active", "true").ok);
  EXPECT_FALSE(WriteQuery(world(), "Holder.number", "many").ok);
  EXPECT_TRUE(CallQuery(world(), "Holder.Bump").ok);
  EXPECT_FALSE(CallQuery(world(), "Holder.Nothing").ok);
  const Holder* h = world().FindComponent<Holder>();
  // Still 12, so the refused write of "many" did not disturb the value written before it.
  EXPECT_EQ(h->number, 12);
  EXPECT_EQ(h->label, "two words");
  EXPECT_EQ(h->calls, 1);
  EXPECT_EQ(ReadQuery(world(), "Recorder.value").value, 9);
}

TEST_F(Loading, CallsPassNumbersTextsAndReferences) {
  const char* scene = R"({"objects": [{"name": "A", "components": [{"type": "Holder"}]},
                                      {"name": "B", "components": [{"type": "Recorder"}]},
                                      {"name": "C"}]})";
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Call.json", scene, error)) << error;
  struct Case {
    std::vector<std::string> args;
    const char* given;  // what Give received, or empty when the call must fail
    const char* errorPart;
  };
  // Arguments are converted by the parameter's type. For a Recorder parameter, #B passes the
  // Recorder found on B, and #B.Recorder names it outright. Quotes around a text are removed. 2.5
  // is refused for an integer instead of being rounded, and null is refused because this parameter
  // needs an object.
  const std::vector<Case> cases = {
      {{"3", "gems", "#B"}, "3 gems to B", ""},
      {{"4", "\"two words\"", "#B.Recorder"}, "4 two words to B", ""},
      {{"5", "7", "#B"}, "5 7 to B", ""},  // a number given to a text stays as written
      {{"3", "gems"}, "", "Holder.Give takes 3 arguments (integer, text, Recorder reference), not 2"},
      {{"x", "gems", "#B"}, "", "Holder.Give: argument 1 (integer): expected an integer"},
      {{"2.5", "gems", "#B"}, "", "argument 1 (integer): expected an integer, not 2.5"},
      {{"3", "gems", "#Z"}, "", "argument 3 (Recorder reference): no object named Z"},
      {{"3", "gems", "#C"}, "", "argument 3 (Recorder reference): C has no component of that kind"},
      {{"3", "gems", "#A.Holder"}, "", "argument 3 (Recorder reference): A has no Holder of that kind"},
      {{"3", "gems", "null"}, "", "argument 3: needs an object, not null"},
  };
  Holder* h = world().FindComponent<Holder>();
  for (const auto& c : cases) {
    // Cleared before each call, so a refused call that still ran Give would leave text behind and
    // be caught, and an earlier case's result cannot pass for this one's.
    h->given.clear();
    QueryResult r = CallQuery(world(), "Holder.Give", c.args);
    // An empty expected text marks a call that must fail, so its first character being nonzero is
    // the expected result.
    EXPECT_EQ(r.ok, *c.given != 0) << c.errorPart << r.error;
    EXPECT_EQ(h->given, c.given);
    if (!r.ok) {
      EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
  }
  QueryResult extra = CallQuery(world(), "Holder.Bump", {"1"});
  EXPECT_FALSE(extra.ok);
  EXPECT_EQ(extra.error, "Holder.Bump takes 0 arguments, not 1");
}

TEST_F(Loading, QueriesRefuseWhatTheFieldCannotHold) {
  std::string error;
  ASSERT_TRUE(loader.LoadSceneText("scenes/Q.json", R"({"objects": [{"name": "A", "components": [
      {"type": "Holder", "number": 7, "weight": 2, "counts": [1]}]}]})", error)) << error;
  struct Case {
    const char* query;
    const char* value;  // nullptr: a read
    const char* errorPart;
  };
  // The limits are probed from just outside: -2147483649 is one below the smallest 32-bit integer,
  // and 1e39 exceeds the largest float, about 3.4e38. Index 18446744073709551616 is 2 to the power
  // 64 and does not fit 64 bits. One less does fit, so it gets past parsing and must fail against
  // the count of 1; adding 1 to it would wrap to 0.
  const std::vector<Case> cases = {
      {"Holder.number", "99999999999999", "expected an integer from -2147483648 to 2147483647"},
      {"Holder.number", "-2147483649", "expected an integer from"},
      {"Holder.weight", "1e30", "1e30 is outside 0.001 to 1000"},
      {"Holder.weight", "0", "0 is outside 0.001 to 1000"},
      {"Holder.speed", "1e39", "expected a finite number"},
      {"Holder.counts[18446744073709551616]", nullptr, "index [18446744073709551616] is too large"},
      {"Holder.counts[18446744073709551615]", nullptr, "is out of range (count 1)"},
  };
  for (const auto& c : cases) {
    QueryResult r = c.value ? WriteQuery(world(), c.query, c.value) : ReadQuery(world(), c.query);
    EXPECT_FALSE(r.ok) << c.query;
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.query << ": " << r.error;
  }
  const Holder* h = world().FindComponent<Holder>();
  EXPECT_EQ(h->number, 7) << "a refused value leaves the field as it was";
  EXPECT_EQ(h->weight, 2.0f);
  // The upper bound itself is accepted, so the range is inclusive at that end.
  EXPECT_TRUE(WriteQuery(world(), "Holder.weight", "1000").ok);
  EXPECT_EQ(h->weight, 1000.0f);
}

TEST_F(Loading, ASceneCheckRefusesTheSceneNamingItsFile) {
  // An empty return accepts the scene and any other text refuses it. The name arrives without its
  // folder, as the test for a leading "Arena" matches scenes/Arena2.json.
  loader.AddSceneCheck([](const std::string& name, const std::vector<GameObject*>& roots) -> std::string {
    if (name.rfind("Arena", 0) != 0) return {};
    return roots.empty() ? "an arena needs objects" : "";
  });
  std::string error;
  EXPECT_TRUE(loader.LoadSceneText("scenes/Menu.json", R"({"objects": []})", error)) << error;
  // The loader puts the file and line in front of the check's text. The line is 2 here because the
  // objects key follows the line break.
  EXPECT_FALSE(loader.LoadSceneText("scenes/Arena2.json", "{\n\"objects\": []}", error));
  EXPECT_EQ(error, "scenes/Arena2.json:2: an arena needs objects");
  EXPECT_TRUE(loader.LoadSceneText("scenes/Arena3.json", R"({"objects": [{"name": "Floor"}]})", error)) << error;
}

TEST(JsonLines, EveryValueKeepsItsLineHoweverItNests) {
  const std::string text = "{\"a\": [\n  1,\n  {\"b~/c\": 2,\n   \"d\":\n     3}],\n \"a\": 0}";
  JsonSource src;
  std::string error;
  // The key "a" repeats: like the parser, the lines keep the last one.
  ASSERT_TRUE(ParseJsonSource("x.json", text, src, error)) << error;
  EXPECT_EQ(src.LineOf("/a"), 6);
  const std::string nested = "{\"a\": [\n  1,\n  {\"b~/c\": 2,\n   \"d\":\n     3}]}";
  ASSERT_TRUE(ParseJsonSource("x.json", nested, src, error)) << error;
  EXPECT_EQ(src.LineOf("/a/0"), 2);
  // A key containing ~ or / has to be escaped to be one step of a JSON pointer: b~/c becomes
  // b~0~1c. Unescaped, the slash would split it into two steps.
  EXPECT_EQ(src.LineOf("/a/1/" + JsonPointerKey("b~/c")), 3);
  EXPECT_EQ(src.LineOf("/a/1/d"), 4) << "a value on the line after its key reads at the key";
  EXPECT_EQ(src.LineOf("/a/1/missing/deeper"), 3) << "the nearest parent's line";
  // The list has no element 7, so the answer falls back to the line of the list itself.
  EXPECT_EQ(src.LineOf("/a/7"), 1);
  // 100 levels load; one more is refused, at the bracket that goes too deep.
  const std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJsonSource("x.json", ok, src, error)) << error;
  const std::string deep = "\n" + std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(ParseJsonSource("x.json", deep, src, error));
  EXPECT_EQ(error, "x.json:2:101: lists and objects nest deeper than 100 levels");
  // Found by fuzzing: the parser ends a line comment at a NUL byte and the input at the next one,
  // so it takes this for {} while the line scan once read on into a list it never left.
  const std::string nul("{ //a\0}\n\0\"k\": [}", 16);
  // The length of 16 is given explicitly because building the string from the literal alone would
  // stop at its first NUL.
  EXPECT_TRUE(ParseJsonSource("x.json", nul, src, error)) << error;
  EXPECT_EQ(src.root, Json::object());
  EXPECT_EQ(src.LineOf("/k"), 1);
  // Brackets inside texts and comments do not count.
  const std::string quoted = "[\"" + std::string(500, '[') + "\" /* " + std::string(500, '{') + " */]";
  // Both runs of 500 exceed the limit of 100, yet the real depth is 1, so the depth count has to
  // recognise strings and comments.
  EXPECT_TRUE(ParseJsonSource("x.json", quoted, src, error)) << error;
}

}  // namespace
}  // namespace rb::test
