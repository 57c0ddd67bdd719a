#pragma once
// One entry of a stage list: the stage's picture and number, a lock while it is closed, a tick on
// the campaign panel once it is finished. Selecting it makes it the stage the panel plays.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class ImageGraphic;
class StagePanel;
class Text;

class StageItem : public Component {
 public:
  static constexpr const char* kTypeName = "StageItem";

  int dataIndex = 0;  ///< the stage's catalogue index (0: the random arena)
  Ref<StagePanel> stagePanel;
  Ref<Text> stageNumber;
  Ref<Text> nameTxt;  ///< the stage's name (optional)
  bool isLocked = false;
  bool isCompleted = false;
  Ref<Button> btn;
  Ref<GameObject> lockedImage;
  Ref<GameObject> selectedImage;
  Ref<GameObject> tickImage;
  Ref<ImageGraphic> Image;  ///< the stage's picture
  bool started = false;

  /// Makes this the selected stage of its panel.
  void Select();

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnFrame() override;
  static void Reflect(Fields<StageItem>& f);

 private:
  [[nodiscard]] bool IsRemembered() const;
};

}  // namespace rb
