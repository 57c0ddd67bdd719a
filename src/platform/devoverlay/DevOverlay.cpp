/*
 * Draws the developer overlay with ImGui: frame statistics, the scene tree, an inspector for the
 * selected object, and debug lines over the picture. Update handles the F1 toggle, feeds input,
 * and builds all windows into ImGui's draw data; Render later sends that data to GL. The two are
 * tied by built_, so Render draws nothing unless the latest Update completed a build. The tree
 * sets the selection that the inspector reads, and the checkboxes of the statistics window set the
 * options that the debug lines use.
 */
#include "platform/devoverlay/DevOverlay.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <optional>

#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GuideLines.h"
#include "platform/core/JsonText.h"
#include "platform/core/Reflection.h"
#include "platform/devoverlay/DevInspector.h"
#include "platform/devoverlay/FrameTimer.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace rb {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImU32 ToImColor(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

struct DevOverlay::Impl {
  ImGuiContext* context = nullptr;
  // True only once the GL backend has started; the destructor must not shut down a backend that
  // never did.
  bool backend = false;
  Ref<GameObject> selected;
  std::string lastError;
  // Texts being edited as JSON, by "component slot/field".
  std::map<std::string, std::string> jsonEdits;
};

DevOverlay::DevOverlay() : impl_(std::make_unique<Impl>()) {}

// Needs a current GL context, because the backend starts here. On failure it returns null with
// `error` set, and the half-built overlay's destructor still frees the ImGui context.
std::unique_ptr<DevOverlay> DevOverlay::Create(std::string& error) {
  std::unique_ptr<DevOverlay> overlay(new DevOverlay());
  Impl& impl = *overlay->impl_;
  impl.context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is not saved next to the game
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  // KeyMap tells ImGui which index of KeysDown holds each key it knows. FeedInput fills KeysDown
  // by Key value, so the entries here must be Key values too; -1 marks a key as unmapped.
  for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = -1;
  io.KeyMap[ImGuiKey_Tab] = static_cast<int>(Key::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(Key::Left);
  io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(Key::Right);
  io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(Key::Up);
  io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(Key::Down);
  io.KeyMap[ImGuiKey_PageUp] = static_cast<int>(Key::PageUp);
  io.KeyMap[ImGuiKey_PageDown] = static_cast<int>(Key::PageDown);
  io.KeyMap[ImGuiKey_Home] = static_cast<int>(Key::Home);
  io.KeyMap[ImGuiKey_End] = static_cast<int>(Key::End);
  io.KeyMap[ImGuiKey_Insert] = static_cast<int>(Key::Insert);
  io.KeyMap[ImGuiKey_Delete] = static_cast<int>(Key::Delete);
  io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(Key::Backspace);
  io.KeyMap[ImGuiKey_Space] = static_cast<int>(Key::Space);
  io.KeyMap[ImGuiKey_Enter] = static_cast<int>(Key::Enter);
  io.KeyMap[ImGuiKey_Escape] = static_cast<int>(Key::Escape);
  io.KeyMap[ImGuiKey_A] = static_cast<int>(Key::A);
  io.KeyMap[ImGuiKey_C] = static_cast<int>(Key::C);
  io.KeyMap[ImGuiKey_V] = static_cast<int>(Key::V);
  io.KeyMap[ImGuiKey_X] = static_cast<int>(Key::X);
  io.KeyMap[ImGuiKey_Y] = static_cast<int>(Key::Y);
  io.KeyMap[ImGuiKey_Z] = static_cast<int>(Key::Z);
  // Without this file ImGui falls back to its built-in font, so a missing font is no failure.
  if (std::filesystem::exists(kFontPath)) io.Fonts->AddFontFromFileTTF(kFontPath, 16.0f);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 6.0f;
  ImGui::GetStyle().FrameRounding = 4.0f;
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    error = "the developer overlay cannot start on this GL context";
    return nullptr;
  }
  impl.backend = true;
  return overlay;
}

// The backend goes first, since its shutdown still works on the ImGui context that is destroyed
// after it.
DevOverlay::~DevOverlay() {
  if (!impl_->context) return;
  ImGui::SetCurrentContext(impl_->context);
  if (impl_->backend) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(impl_->context);
}

// ImGui works out its capture flags in NewFrame, so this answers for the last frame built. The
// flags keep their last value while the overlay is hidden, hence the test of visible_; without it
// a hidden overlay could go on claiming the mouse.
bool DevOverlay::WantsPointer() const {
  ImGui::SetCurrentContext(impl_->context);
  return visible_ && ImGui::GetIO().WantCaptureMouse;
}

bool DevOverlay::WantsKeyboard() const {
  ImGui::SetCurrentContext(impl_->context);
  return visible_ && ImGui::GetIO().WantCaptureKeyboard;
}

// Copies the input state into ImGui's IO. It has to run before NewFrame, which reads these values,
// and with the overlay's context current.
void DevOverlay::FeedInput(const InputState& input, glm::ivec2 drawable, float dt) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  // ImGui requires a positive time step, so a zero or tiny one is raised to 0.1 ms.
  io.DeltaTime = dt > 1e-4f ? dt : 1e-4f;
  const glm::vec2 mouse = input.MousePosition();
  // In a drawable 720 high, a mouse y of 700 becomes 20, near the top edge.
  io.MousePos = ImVec2(mouse.x, static_cast<float>(drawable.y) - mouse.y);  // ImGui's y runs down
  // The press edge counts as well, so a click pressed and released between two updates still
  // reaches ImGui as a press.
  io.MouseDown[0] = input.GetMouseButton(MouseButton::Left) || input.GetMouseButtonDown(MouseButton::Left);
  io.MouseDown[1] = input.GetMouseButton(MouseButton::Right);
  io.MouseDown[2] = input.GetMouseButton(MouseButton::Middle);
  io.MouseWheel = input.MouseWheel().y;
  io.MouseWheelH = input.MouseWheel().x;
  // The bound of 512 is the size of ImGui's KeysDown array.
  for (int k = 0; k < kKeyCount && k < 512; ++k) io.KeysDown[k] = input.GetKey(static_cast<Key>(k));
  io.KeyCtrl = input.GetKey(Key::LeftCtrl) || input.GetKey(Key::RightCtrl);
  io.KeyShift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
  io.KeyAlt = input.GetKey(Key::LeftAlt) || input.GetKey(Key::RightAlt);
  // The text is copied into a string because ImGui expects a terminating zero; the copy lives
  // until the call returns.
  if (!input.TextInput().empty()) io.AddInputCharactersUTF8(std::string(input.TextInput()).c_str());
}

void DevOverlay::StatsWindow(Engine& engine) {
  // FirstUseEver places the window once and then leaves it where the user drags it. As no layout
  // file is kept, each run starts from these positions.
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(330, 226), ImGuiCond_FirstUseEver);
  ImGui::Begin("Frame");
  const Time& time = engine.time();
  // Timer, interface and renderer are looked up on every build, and the lines of an absent one are
  // left out; without a timer the frame's real duration stands in.
  if (const FrameTimer* timer = FrameTimer::Of(engine)) {
    const float ms = timer->FrameMilliseconds();
    // 16.67 ms shows as 60 fps; a time of zero shows 0 rather than dividing by it.
    ImGui::Text("frame   %.2f ms  (%.0f fps)", ms, ms > 0.0f ? 1000.0f / ms : 0.0f);
    ImGui::Text("physics %.2f ms a step, %d this frame", timer->StepMilliseconds(), timer->StepsLastFrame());
  } else {
    ImGui::Text("frame   %.2f ms", time.UnscaledDeltaTime() * 1000.0f);
  }
  if (const UiSystem* ui = UiSystem::Of(engine)) {
    ImGui::Text("interface %.3f ms, %zu canvases", ui->LastOverlaySeconds() * 1000.0, ui->Canvases().size());
    ImGui::Text("pointer over interface: %s", ui->Events().IsAnyPointerOverUI() ? "yes" : "no");
  }
  if (RenderSystem* render = RenderSystem::Of(engine)) {
    const FrameStats& s = render->LastFrameStats();
    ImGui::Text("draw calls %d, instances %d, shadows %d", s.drawCalls, s.instancesDrawn, s.shadowCasters);
    ImGui::Text("particles %d, trails %d, overlay %d", s.particlesDrawn, s.trailsDrawn, s.overlayCommands);
  }
  ImGui::Text("objects %zu, time scale %.2f", engine.world().LiveObjectCount(), time.TimeScale());
  ImGui::Separator();
  // The checkboxes write debugDraw_ directly. Update draws the debug lines after this window, so a
  // change shows in the same frame.
  ImGui::Checkbox("colliders", &debugDraw_.colliders);
  ImGui::SameLine();
  ImGui::Checkbox("contacts", &debugDraw_.contacts);
  ImGui::Checkbox("joints", &debugDraw_.joints);
  ImGui::SameLine();
  ImGui::Checkbox("navigation mesh", &debugDraw_.navMesh);
  ImGui::End();
}

namespace {

// Draws one object and, if its node is open, its children, recursively. The object's address
// serves as the node's ID, so siblings of the same name open and close independently.
void TreeOf(GameObject& o, Ref<GameObject>& selected) {
  // With OpenOnArrow a click on the name only selects; the arrow opens the node.
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected.Get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
  const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.Name().c_str());
  // Push and pop must balance, so both test the same flag, and nothing between them changes it.
  if (!o.ActiveInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected.Reset(&o);
  if (open) {
    for (GameObject* child : o.Children()) TreeOf(*child, selected);
    // TreePop belongs only to a node that TreeNodeEx reported open; an extra one would unbalance
    // ImGui's ID stack.
    ImGui::TreePop();
  }
}

}  // namespace

void DevOverlay::SceneWindow(Engine& engine) {
  ImGui::SetNextWindowPos(ImVec2(12, 250), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(330, 420), ImGuiCond_FirstUseEver);
  ImGui::Begin("Scene");
  for (GameObject* root : engine.world().Roots()) TreeOf(*root, impl_->selected);
  ImGui::End();
}

// Shows the selected object and applies edits as they are made. Every widget is filled from the
// object's present state on each build, so changes made by the game show up too; setters run only
// when a widget reports a change. With nothing selected there is no window.
void DevOverlay::InspectorWindow() {
  GameObject* o = impl_->selected.Get();
  if (!o) return;
  ImGui::SetNextWindowPos(ImVec2(356, 12), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
  ImGui::Begin("Inspector");
  ImGui::Text("%s", ObjectPathName(*o).c_str());
  bool active = o->ActiveSelf();
  if (ImGui::Checkbox("active", &active)) o->SetActive(active);
  Transform& t = o->transform();
  Vec3 p = t.LocalPosition();
  // The widget edits three floats starting at p.x, relying on the vector's components lying next
  // to each other.
  if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.SetLocalPosition(p);
  Vec3 e = t.LocalEulerAngles();
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
  Vec3 s = t.LocalScale();
  if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.SetLocalScale(s);
  int slot = 0;
  for (const auto& c : o->Components()) {
    // The slot number scopes the widget IDs. Two components with a field of the same name would
    // otherwise share one ImGui ID and disturb each other's editing.
    ImGui::PushID(slot++);
    bool enabled = c->Enabled();
    // ImGui does not show what follows "##", so the box has an ID but no visible label.
    if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::CollapsingHeader(c->TypeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      for (const InspectorField& f : DevInspector::FieldsOf(*c)) {
        // Stays empty unless a widget changed the value in this build; every kind of editor hands
        // its result to the single SetField call below.
        std::optional<Json> edited;
        const char* label = f.name.c_str();
        switch (f.editor) {
          case FieldEditor::Bool: {
            bool v = f.value.get<bool>();
            if (ImGui::Checkbox(label, &v)) edited = v;
            break;
          }
          case FieldEditor::Number: {
            float v = f.value.get<float>();
            if (ImGui::DragFloat(label, &v, 0.01f)) edited = v;
            break;
          }
          case FieldEditor::Integer: {
            int v = f.value.get<int>();
            if (ImGui::InputInt(label, &v)) edited = v;
            break;
          }
          case FieldEditor::Text: {
            std::string v = f.value.get<std::string>();
            // Reports a change on each keystroke, so text is written to the field while it is
            // being typed.
            if (ImGui::InputText(label, &v)) edited = v;
            break;
          }
          case FieldEditor::Vector:
          case FieldEditor::Color: {
            float v[4] = {0, 0, 0, 0};
            // The JSON array's length picks the widget and the length written back: a two-element
            // value is padded with zeros in `v`, edited with DragFloat2 and returned as two
            // numbers.
            const int n = static_cast<int>(f.value.size());
            for (int i = 0; i < n && i < 4; ++i) v[i] = f.value[static_cast<std::size_t>(i)].get<float>();
            bool changed = false;
            if (f.editor == FieldEditor::Color) changed = ImGui::ColorEdit4(label, v);
            else if (n == 2) changed = ImGui::DragFloat2(label, v, 0.05f);
            else if (n == 3) changed = ImGui::DragFloat3(label, v, 0.05f);
            else changed = ImGui::DragFloat4(label, v, 0.05f);
            if (changed) {
              Json a = Json::array();
              for (int i = 0; i < n; ++i) a.push_back(v[i]);
              edited = a;
            }
            break;
          }
          case FieldEditor::Json: {
            // Edited as text and applied with Enter, so a half-typed value is never read.
            const std::string key = std::to_string(slot) + "/" + f.name;
            // An unfinished edit takes precedence over the field's value. `slot` has already been
            // advanced, so the first component's keys start with "1/"; this is consistent across
            // builds, which is all the lookup needs.
            auto it = impl_->jsonEdits.find(key);
            std::string text = it != impl_->jsonEdits.end() ? it->second : JsonText(f.value);
            if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
              // With exceptions turned off, bad text comes back as a discarded value instead of
              // throwing.
              const Json parsed = Json::parse(text, nullptr, false);
              if (parsed.is_discarded()) impl_->lastError = f.name + ": not JSON";
              else edited = parsed;
              // Enter ends the edit whether or not the text parsed, so the next build shows the
              // field's actual value again.
              impl_->jsonEdits.erase(key);
            } else if (ImGui::IsItemActive()) {
              // Keeps the half-typed text for the next build, as long as the box has the focus.
              impl_->jsonEdits[key] = text;
            } else {
              // Leaving the box without Enter drops the text, and the field's own value is shown
              // again.
              impl_->jsonEdits.erase(key);
            }
            break;
          }
          case FieldEditor::ReadOnly:
            ImGui::LabelText(label, "%s", f.value.is_null() ? "(none)" : JsonText(f.value).c_str());
            break;
        }
        if (edited) {
          std::string error;
          // SetField restores the old value when it refuses an edit, so a failure only has to be
          // reported.
          if (!DevInspector::SetField(*c, f.name, *edited, error)) impl_->lastError = error;
        }
      }
    }
    ImGui::PopID();
  }
  if (!impl_->lastError.empty()) {
    ImGui::Separator();
    ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", impl_->lastError.c_str());
  }
  ImGui::End();
}

// Projects world-space segments through the active camera and draws them in ImGui's coordinates.
// It must run between NewFrame and ImGui::Render; without a render world or an active camera it
// draws nothing.
void DevOverlay::DrawDebugLines(Engine& engine, glm::ivec2 drawable) {
  const RenderWorld* world = engine.Service<RenderWorld>();
  if (!world || !world->ActiveCamera().IsSet()) return;
  const CameraId camera = world->ActiveCamera();
  const glm::vec2 screen(world->ScreenSize());
  // The camera works in the render world's screen size, which may differ from the drawable:
  // 1280x720 on a 2560x1440 drawable gives a factor of 2 each way.
  const glm::vec2 toDrawable = glm::vec2(drawable) / screen;
  // The background list lies beneath all ImGui windows, so lines never cover the panels.
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  auto project = [&](glm::vec3 p, ImVec2& out) {
    const std::optional<glm::vec3> viewport = world->WorldToViewport(camera, p);
    if (!viewport || viewport->z <= 0.05f) return false;  // behind the camera
    const glm::vec3 s = world->ViewportToScreen(*viewport);
    // Screen y runs up and ImGui's runs down: with a factor of 2 and a drawable 1440 high, y = 100
    // lands at 1240.
    out = ImVec2(s.x * toDrawable.x, static_cast<float>(drawable.y) - s.y * toDrawable.y);
    return true;
  };
  for (const DebugLine& line : DebugLines::Collect(engine, debugDraw_)) {
    ImVec2 a;
    ImVec2 b;
    // Both ends must project. A segment with one end behind the camera is left out whole, not
    // clipped.
    if (project(line.from, a) && project(line.to, b)) list->AddLine(a, b, ToImColor(line.color), 1.5f);
  }
  // The game's own guide lines of the frame that ran last.
  if (const GuideLines* guides = engine.Service<GuideLines>()) {
    // CurrentFrame gives the running frame inside one and the last finished one between frames:
    // after ten frames, with FrameCount at 10, it gives 9.
    for (const GuideLine& line : guides->Of(engine.time().CurrentFrame())) {
      ImVec2 a;
      ImVec2 b;
      if (project(line.from, a) && project(line.to, b)) list->AddLine(a, b, ToImColor(line.color), 1.5f);
    }
  }
}

// Builds one overlay frame. The F1 test comes before the early return, since a hidden overlay
// could otherwise never be switched on.
void DevOverlay::Update(Engine& engine, const InputState& input, glm::ivec2 drawable, float dt) {
  // The key's rising edge, seen in the held state too: the frame's edges may be gone already.
  const bool f1 = input.GetKey(Key::F1) || input.GetKeyDown(Key::F1);
  if (f1 && !f1Held_) visible_ = !visible_;
  // Remembers the held state so that keeping F1 down toggles once, not on every update.
  f1Held_ = input.GetKey(Key::F1);
  // Cleared before anything can return, so that Render cannot show an earlier build's draw data
  // when this update builds nothing.
  built_ = false;
  if (!visible_ || drawable.x <= 0 || drawable.y <= 0) return;
  ImGui::SetCurrentContext(impl_->context);
  FeedInput(input, drawable, dt);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  StatsWindow(engine);
  SceneWindow(engine);
  InspectorWindow();
  DrawDebugLines(engine, drawable);
  // Closes the ImGui frame and finishes its draw data; no GL drawing happens until the overlay's
  // own Render.
  ImGui::Render();
  built_ = true;
}

// Needs the GL context current and the target framebuffer bound; it draws over what is already
// there. Calling it again without a new Update repeats the same picture.
void DevOverlay::Render(glm::ivec2 drawable) {
  if (!visible_ || !built_ || drawable.x <= 0 || drawable.y <= 0) return;
  ImGui::SetCurrentContext(impl_->context);
  glViewport(0, 0, drawable.x, drawable.y);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Reads the currently bound read framebuffer as RGBA, so it must be called while that still holds
// the finished picture. An empty drawable gives an empty image.
Image DevOverlay::ReadWindowPixels(glm::ivec2 drawable) {
  Image image;
  if (drawable.x <= 0 || drawable.y <= 0) return image;
  image.width = drawable.x;
  image.height = drawable.y;
  // Widened before multiplying, so the byte count is not computed in int.
  image.rgba.resize(static_cast<std::size_t>(drawable.x) * static_cast<std::size_t>(drawable.y) * 4);
  // An alignment of 1 means GL adds no padding to rows, matching the tightly packed buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads bottom row first; pictures run from the top.
  const std::size_t row = static_cast<std::size_t>(drawable.x) * 4;
  // Swaps rows pairwise from the outside in: with a height of 5, rows 0 and 4, then 1 and 3, while
  // the middle row stays.
  for (int y = 0; y < drawable.y / 2; ++y) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(drawable.y - 1 - y)));
  }
  return image;
}

}  // namespace rb
