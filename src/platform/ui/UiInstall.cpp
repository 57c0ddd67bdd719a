/*
 * Registers the interface's component types with the component registry and points the static
 * sprite and animation loaders at one assets folder. InstallUi sets up the loaders first, then
 * adds a UiSystem to the engine and publishes its EventSystem as a service. It does not register
 * component types; RegisterUiComponents is a separate step.
 */
#include "platform/ui/UiInstall.h"

#include <map>
#include <memory>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/TemplateIcons.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDemo.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace rb {

void RegisterUiComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<RectTransform>();
  r.Register<Canvas>();
  r.Register<CanvasGroup>();
  r.Register<RectMask>();
  r.Register<LayoutElement>();
  r.Register<ContentSizeFitter>();
  r.Register<HorizontalLayoutGroup>();
  r.Register<VerticalLayoutGroup>();
  r.Register<GridLayoutGroup>();
  r.Register<Text>();
  r.Register<ImageGraphic>();
  r.Register<Button>();
  r.Register<Toggle>();
  r.Register<Slider>();
  r.Register<Scrollbar>();
  r.Register<ScrollRect>();
  r.Register<Dropdown>();
  r.Register<InputField>();
  r.Register<Joystick>();
  r.Register<Animator>();
  r.Register<UiDemo>();
}

void InstallUiAssets(const std::string& assetsDir) {
  // One library per assets folder for the process: sprites and clips are shared by every scene.
  auto sprites = std::make_shared<SpriteLibrary>(assetsDir);
  AssetLoader<Sprite>::kindName = "sprite";
  // The lambda shares ownership of the library, so the library lives as long as this loader is
  // installed. A later InstallUiAssets call replaces the loader with one that has a library of its
  // own.
  AssetLoader<Sprite>::load = [sprites](const std::string& path, std::string& error) { return sprites->LoadDeferred(path, error); };
  InstallTemplateIcons(assetsDir);
  auto clips = std::make_shared<std::map<std::string, std::shared_ptr<const AnimationClip>>>();
  AssetLoader<AnimationClip>::kindName = "animation";
  AssetLoader<AnimationClip>::load = [clips, assetsDir](const std::string& path,
                                                        std::string& error) -> std::shared_ptr<const AnimationClip> {
    // The path alone is enough as a key, because each install starts a new map tied to its own
    // assetsDir.
    if (const auto it = clips->find(path); it != clips->end()) return it->second;
    auto clip = AnimationClip::Load(assetsDir, path, error);
    // Only successful loads are kept, so a path that failed is loaded afresh on the next request.
    if (clip) clips->emplace(path, clip);
    return clip;
  };
}

UiSystem& InstallUi(Engine& engine, const std::string& assetsDir) {
  InstallUiAssets(assetsDir);
  UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
  // The UiSystem owns its EventSystem, so this service pointer is good only while that system
  // lives.
  engine.SetService(&ui.Events());
  return ui;
}

}  // namespace rb
