#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/math/Random.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonComponent.h"
#include "game/foundation/UserDataBasic.h"
#include "game/screens/description/DescriptionResource.h"
#include "game/ui/widgets/UILayoutUpdate.h"

namespace game {

class UI_Description;

// One speech bubble: a text box with an arrow pointing at the speaker, placed at the speaker's
// screen point, closing by itself after its life time or on a tap once skipping is allowed.
class DescriptionTalkElement : public engine::Behaviour {
 public:
  // Which third of the screen width a point lies in.
  enum class ObjectContentPositionOnHorizontal : std::int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

  // Seconds after which any bubble may be skipped by a tap.
  static constexpr float kSkipAfter = 2.0f;

  ENGINE_COMPONENT(DescriptionTalkElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DescriptionTalkElement>& t) {
    t.Field("txtContent", &DescriptionTalkElement::txtContent)
        .Field("transfArrow", &DescriptionTalkElement::transfArrow)
        .Field("transfContentObject", &DescriptionTalkElement::transfContentObject)
        .Field("contentTalk", &DescriptionTalkElement::contentTalk)
        .Field("isCharacterTalk", &DescriptionTalkElement::isCharacterTalk);
  }

  // ---- authored
  engine::Ref<engine::Text> txtContent;
  engine::Ref<engine::RectTransform> transfArrow;
  engine::Ref<engine::RectTransform> transfContentObject;  // the text box
  engine::Ref<engine::Transform> contentTalk;              // moved to the speaker's point
  bool isCharacterTalk = false;                            // the box always sits above its point
  // ---- state
  bool isActiving = false;
  engine::Ref<UILayoutUpdate> _uiLayoutUpdate;
  engine::Ref<engine::RectTransform> parentRect;
  float lifeTimeOfContent = 0.0f;
  float counterLifeTime = 0.0f;
  engine::Ref<engine::Transform> followTransform;
  glm::vec2 offset{0.0f};
  glm::vec3 positionToFollow{0.0f};
  engine::Ref<UI_Description> _uiDescription;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The string-table key of the text shown (empty for a text given as it is): redrawn when the
  // language changes.
  std::string contentKey;

  bool IsAllowSkip() const { return _allowSkip; }

  // Takes the layout updater, canvas group, own rectangle and canvas, and hides itself.
  void Init(UI_Description* owner);
  void SetActiveState(bool active);
  // Text, life time and skip flag; the counter starts again at 0.
  void SetContent(const std::string& content, bool isSkip, float liveTime);
  // Places contentTalk at the world point's place on the screen.
  void SetPosition(const glm::vec3& worldPosition);
  // Follows `follow` (its world position plus offset) from now on.
  void SetFollowTransf(engine::Transform* follow, const glm::vec2& followOffset);
  // Once a frame while shown: follow, a tap, the life time. `tapped`: a touch went down this frame.
  void UpdateLivingState(bool tapped, float deltaTime);
  // Clears the text, hides, forgets the followed object and tells the owner.
  void DisableDescription();
  // The same without telling the owner (the owner hides them all).
  void ClearAndHide();
  void RefreshLayout();
  // Puts the text box beside or above/below the point by where it lies on the screen.
  void UpdateShapeTalkPanel(const glm::vec3& worldPosition);
  ObjectContentPositionOnHorizontal GetContentPosition(float screenX) const;
  bool IsContentPositionUpper(float screenY) const;

 private:
  bool _allowSkip = false;
};

// The speech bubbles over the world (a scene singleton, outside the layer manager): its object is on
// while a bubble shows. One bubble per speaker slot; texts from the resource's lists (string-table
// keys) or given as they are.
class UI_Description : public SingletonComponent<UI_Description> {
 public:
  enum class IndexTalkStaff : std::int32_t { Receptionist = 0, Supervisor = 1, General = 2 };
  enum class ContentDefault : std::int32_t {
    COIN = 0,
    DIAMOND = 1,
    SPEED_BOOSTER = 2,
    WORK_BOOSTER = 3,
    X2_COIN_BOOSTER = 4,
    MAGIC_WANT_HELPER = 5,
    DISCO_HELPER = 6,
    INFINITY_HEART = 7,
    DESCRIPTION_HOT_SEASON = 8,
    DESCRIPTION_GREETING = 9,
    DESCRIPTION_RANDOM_TALK_SUP = 10,
    DESCRIPTION_RANDOM_TALK_REC = 11,
    DESCRIPTION_ENDING_TALK_SUP = 12,
    DESCRIPTION_ENDING_TALK_REC = 13,
    DESCRIPTION_WIN = 14,
    DESCRIPTION_LOSE = 15,
  };

  // Seconds of the fade-in.
  static constexpr float kFadeIn = 0.35f;

  ENGINE_COMPONENT(UI_Description, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UI_Description>& t) {
    t.Field("_resource", &UI_Description::_resource)
        .Field("_descriptionTalkElements", &UI_Description::_descriptionTalkElements)
        .Field("randomSeed", &UI_Description::randomSeed);
  }

  // ---- authored
  engine::AssetRef<DescriptionResource> _resource;
  std::vector<engine::Ref<DescriptionTalkElement>> _descriptionTalkElements;  // by IndexTalkStaff
  std::uint64_t randomSeed = 0x5EEDu;
  // ---- state
  int currentContentIndex = -1;
  engine::TweenHandle tweenCanvasGroup;
  bool isShowingContent = false;
  std::map<USER_DATA_BASIC, int> mapContent;  // reward type -> list index (nothing fills it)

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A text as it is, at a world point.
  void ShowContent(const std::string& content, const glm::vec3& position, float lifeTime, bool isSkippable,
                   IndexTalkStaff indexTalk);
  // A random entry of a list, at a world point.
  void ShowContent(ContentDefault contentDefault, const glm::vec3& position, float lifeTime, bool isSkippable,
                   IndexTalkStaff indexTalk);
  // The list mapContent gives for the reward type; asked again for the list shown last, a skippable
  // bubble closes instead.
  void ShowContent(USER_DATA_BASIC rewardType, const glm::vec3& position, float lifeTime, bool isSkippable,
                   IndexTalkStaff indexTalk);
  // Entry indexContent of a list (random when out of range), following an object; nothing while
  // that bubble shows and may not be skipped.
  void ShowContent(ContentDefault contentDefault, engine::Transform* followTrans, const glm::vec2& offset,
                   float lifeTime, bool isSkippable, IndexTalkStaff indexTalk, int indexContent);

  void DisableAllDescription();
  // The bubble exists and is hidden or may be skipped.
  bool IsAvailableContentIndex(IndexTalkStaff indexTalk) const;
  // The resource's list for the value (null when there is none).
  const DescriptionData* GetTalkContent(ContentDefault contentDefault) const;
  DescriptionTalkElement* GetAvailableDescriptionTalkElement(IndexTalkStaff indexTalk) const;

  // A bubble closed: the owner switches off when none shows any more.
  void OnElementClosed();

 private:
  // Where a bubble goes once its text is laid out.
  struct Placement {
    glm::vec3 position{0.0f};
    engine::Ref<engine::Transform> follow;
    glm::vec2 offset{0.0f};
  };
  // Steps shared by every form once the text is known: show, fill, lay out, fade in, place.
  void Present(DescriptionTalkElement* element, const std::string& key, const std::string& text,
               float lifeTime, bool isSkippable, Placement placement);
  engine::Task FadeInWhenLaidOut(engine::Ref<DescriptionTalkElement> element, Placement placement);
  std::string PickKey(ContentDefault contentDefault, int index);
  void RedrawTexts();

  engine::Random _random;
  std::uint64_t _seenPointerDowns = 0;
  engine::EventSubscription _languageChanged;
};

}  // namespace game
