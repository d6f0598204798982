/*
 * Shows speech bubbles over the world and closes them on a timeout, a tap or a request. The
 * ShowContent forms find a slot's bubble and a text, then hand over to Present, which fills the
 * bubble while it is transparent and starts FadeInWhenLaidOut to reveal and place it once its
 * layout has settled. Meanwhile Update drives the active bubbles through UpdateLivingState. A
 * bubble that closes itself reports to OnElementClosed, which switches the shared object off after
 * the last one. Awake has to come first, since it gives the bubbles their components and owner.
 */
#include "game/screens/description/UI_Description.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/ui/text/Localization.h"

namespace game {

namespace {

// Where the text box sits against its point.
constexpr float kSideShare = 0.8f;  // of half the box width, towards the screen's middle
constexpr float kAboveY = 22.0f;    // box bottom above the point
constexpr float kBelowY = -12.0f;   // box top below the point
constexpr float kArrowUpDegrees = 90.0f;

glm::vec2 ScreenPointOf(const glm::vec3& worldPosition) {
  return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), worldPosition);
}

}  // namespace

// ---- DescriptionTalkElement

void DescriptionTalkElement::Init(UI_Description* owner) {
  _uiDescription = owner;
  _uiLayoutUpdate = GetComponent<UILayoutUpdate>();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  parentRect = GetComponent<engine::RectTransform>();
  canvas = GetComponent<engine::Canvas>();
  SetActiveState(false);
}

void DescriptionTalkElement::SetActiveState(bool active) {
  isActiving = active;
  gameObject()->SetActive(active);
}

// Counter and skip flag are reset together with the text because a bubble may be refilled while it
// shows; otherwise the new text would inherit the old one's elapsed time and its right to be
// skipped.
void DescriptionTalkElement::SetContent(const std::string& content, bool isSkip, float liveTime) {
  if (engine::Text* text = txtContent.Get()) text->text = content;
  lifeTimeOfContent = liveTime;
  _allowSkip = isSkip;
  counterLifeTime = 0.0f;
}

// Goes from world to screen with the main camera, then from screen to the bubble's own rectangle
// with its canvas's event camera. When that conversion fails, contentTalk keeps its last place.
void DescriptionTalkElement::SetPosition(const glm::vec3& worldPosition) {
  engine::Transform* talk = contentTalk.Get();
  engine::RectTransform* own = parentRect.Get();
  if (!talk || !own) return;
  const engine::Canvas* c = canvas.Get();
  const engine::Camera* eventCamera = c ? c->eventCamera() : nullptr;
  glm::vec2 local(0.0f);
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, ScreenPointOf(worldPosition),
                                                                        eventCamera, local))
    return;
  talk->SetLocalPosition(glm::vec3(local, 0.0f));
}

// Chooses the box's side once, from where the followed object is now; contentTalk itself moves at
// the next UpdateLivingState. The side is not chosen again while the object crosses the screen.
void DescriptionTalkElement::SetFollowTransf(engine::Transform* follow, const glm::vec2& followOffset) {
  followTransform = follow;
  offset = followOffset;
  if (follow) {
    positionToFollow = follow->position() + glm::vec3(followOffset, 0.0f);
    UpdateShapeTalkPanel(positionToFollow);
  }
}

// The tap is judged before the clock, so a skip earned by time in this frame serves a later
// frame's tap. With a life time of 3, taps count after 2 seconds and the bubble closes on the
// first frame past 3.
void DescriptionTalkElement::UpdateLivingState(bool tapped, float deltaTime) {
  if (engine::Transform* follow = followTransform.Get()) {
    positionToFollow = follow->position() + glm::vec3(offset, 0.0f);
    SetPosition(positionToFollow);
  }
  if (tapped && _allowSkip) {
    DisableDescription();
    return;
  }
  // A negative life time stops here on every frame: the counter stays at 0, so the bubble neither
  // times out nor earns the timed skip.
  if (counterLifeTime > lifeTimeOfContent) return;
  counterLifeTime += deltaTime;
  if (counterLifeTime >= kSkipAfter) _allowSkip = true;
  if (counterLifeTime > lifeTimeOfContent) DisableDescription();
}

// Hiding comes first because OnElementClosed looks for active bubbles; told earlier, it would
// still find this one and leave the owner on.
void DescriptionTalkElement::DisableDescription() {
  ClearAndHide();
  if (UI_Description* owner = _uiDescription.Get()) owner->OnElementClosed();
}

void DescriptionTalkElement::ClearAndHide() {
  if (engine::Text* text = txtContent.Get()) text->text.clear();
  contentKey.clear();
  SetActiveState(false);
  followTransform = nullptr;
}

void DescriptionTalkElement::RefreshLayout() {
  if (UILayoutUpdate* layout = _uiLayoutUpdate.Get()) layout->RefreshLayout(0);
}

// Anchor and pivot share one value, so the offset moves the box's bottom edge, or its top edge
// when the box hangs below. A box 300 wide shifts by 150 * 0.8 = 120: right for a point in the
// left third, left for one in the right third. It reads the laid-out width, so it must run after
// the layout refresh.
void DescriptionTalkElement::UpdateShapeTalkPanel(const glm::vec3& worldPosition) {
  engine::RectTransform* box = transfContentObject.Get();
  if (!box) return;
  const glm::vec2 screen = ScreenPointOf(worldPosition);
  const float halfWidth = box->rect().width * 0.5f;
  float x = 0.0f;
  switch (GetContentPosition(screen.x)) {
    case ObjectContentPositionOnHorizontal::LEFT: x = halfWidth * kSideShare; break;
    case ObjectContentPositionOnHorizontal::MIDDLE: x = 0.0f; break;
    case ObjectContentPositionOnHorizontal::RIGHT: x = -halfWidth * kSideShare; break;
  }
  const bool below = !isCharacterTalk && IsContentPositionUpper(screen.y);
  const glm::vec2 anchor(0.5f, below ? 1.0f : 0.0f);
  box->anchorMin = anchor;
  box->anchorMax = anchor;
  box->pivot = anchor;
  box->anchoredPosition = glm::vec2(x, below ? kBelowY : kAboveY);
  if (engine::RectTransform* arrow = transfArrow.Get())
    arrow->transform()->SetLocalEulerAngles(
        glm::vec3(0.0f, 0.0f, below ? -kArrowUpDegrees : kArrowUpDegrees));
}

// On a screen 1080 wide the thirds begin at 0, 360 and 720; a point exactly on 360 counts as
// middle, one on 720 as right.
DescriptionTalkElement::ObjectContentPositionOnHorizontal DescriptionTalkElement::GetContentPosition(
    float screenX) const {
  const float third = static_cast<float>(engine::Screen::width()) / 3.0f;
  if (screenX >= 0.0f && screenX < third) return ObjectContentPositionOnHorizontal::LEFT;
  if (screenX >= third && screenX < 2.0f * third) return ObjectContentPositionOnHorizontal::MIDDLE;
  return ObjectContentPositionOnHorizontal::RIGHT;
}

bool DescriptionTalkElement::IsContentPositionUpper(float screenY) const {
  return screenY > static_cast<float>(engine::Screen::height()) * 0.5f;
}

// ---- UI_Description

void UI_Description::Awake() {
  SingletonComponent<UI_Description>::Awake();
  // The base Awake may have destroyed this object, which must then not set up bubbles or
  // subscribe.
  if (IsDestroyed()) return;
  _random.Seed(randomSeed);
  currentContentIndex = -1;
  for (engine::Ref<DescriptionTalkElement>& element : _descriptionTalkElements)
    if (DescriptionTalkElement* e = element.Get()) e->Init(this);
  engine::Ref<UI_Description> self = this;
  _languageChanged = Localization::Instance().OnLanguageChanged.Subscribe([self] {
    if (UI_Description* owner = self.Get()) owner->RedrawTexts();
  });
  if (const engine::EventSystem* events = engine::EventSystem::current())
    _seenPointerDowns = events->pointerDownCount();
  gameObject()->SetActive(false);
}

void UI_Description::OnDestroy() {
  _languageChanged.Reset();
  tweenCanvasGroup.Kill();
}

void UI_Description::Update() {
  bool tapped = false;
  if (const engine::EventSystem* events = engine::EventSystem::current()) {
    // A changed count means a new press, wherever it landed. The one flag goes to each active
    // bubble, so a single tap can close several.
    tapped = events->pointerDownCount() != _seenPointerDowns;
    _seenPointerDowns = events->pointerDownCount();
  }
  if (!isShowingContent) return;
  const float delta = engine::Time::deltaTime();
  for (engine::Ref<DescriptionTalkElement>& element : _descriptionTalkElements)
    if (DescriptionTalkElement* e = element.Get())
      if (e->isActiving) e->UpdateLivingState(tapped, delta);
}

// Despite the name, a busy bubble is returned too; null means the slot is out of range or its
// handle is empty.
DescriptionTalkElement* UI_Description::GetAvailableDescriptionTalkElement(IndexTalkStaff indexTalk) const {
  const auto index = static_cast<size_t>(indexTalk);
  if (static_cast<int>(indexTalk) < 0 || index >= _descriptionTalkElements.size()) return nullptr;
  return _descriptionTalkElements[index].Get();
}

bool UI_Description::IsAvailableContentIndex(IndexTalkStaff indexTalk) const {
  const DescriptionTalkElement* element = GetAvailableDescriptionTalkElement(indexTalk);
  return element && (!element->isActiving || element->IsAllowSkip());
}

const DescriptionData* UI_Description::GetTalkContent(ContentDefault contentDefault) const {
  const DescriptionResource* resource = _resource.Get();
  const auto index = static_cast<size_t>(contentDefault);
  if (!resource || static_cast<int>(contentDefault) < 0 || index >= resource->listData.size()) return nullptr;
  return &resource->listData[index];
}

// A missing list is logged and gives an empty key; a list that exists but holds no entries gives
// an empty key without the warning.
std::string UI_Description::PickKey(ContentDefault contentDefault, int index) {
  const DescriptionData* list = GetTalkContent(contentDefault);
  if (!list) {
    engine::Log::Warning("Speech bubble texts have no list " +
                         std::to_string(static_cast<int>(contentDefault)));
    return {};
  }
  return list->content(index, _random);
}

// The empty key makes RedrawTexts leave this text alone. A bubble already showing is replaced,
// even one that may not be skipped yet.
void UI_Description::ShowContent(const std::string& content, const glm::vec3& position, float lifeTime,
                                 bool isSkippable, IndexTalkStaff indexTalk) {
  DescriptionTalkElement* element = GetAvailableDescriptionTalkElement(indexTalk);
  if (!element) return;
  Present(element, {}, content, lifeTime, isSkippable, Placement{position, nullptr, {}});
}

void UI_Description::ShowContent(ContentDefault contentDefault, const glm::vec3& position, float lifeTime,
                                 bool isSkippable, IndexTalkStaff indexTalk) {
  DescriptionTalkElement* element = GetAvailableDescriptionTalkElement(indexTalk);
  if (!element) return;
  const std::string key = PickKey(contentDefault, -1);
  Present(element, key, Localization::Text(key), lifeTime, isSkippable, Placement{position, nullptr, {}});
}

void UI_Description::ShowContent(USER_DATA_BASIC rewardType, const glm::vec3& position, float lifeTime,
                                 bool isSkippable, IndexTalkStaff indexTalk) {
  DescriptionTalkElement* element = GetAvailableDescriptionTalkElement(indexTalk);
  if (!element) return;
  auto found = mapContent.find(rewardType);
  if (found == mapContent.end()) {
    engine::Log::Warning("Speech bubble has no text list for " + ToString(rewardType));
    return;
  }
  // Asking again for the same list closes the bubble only once it may be skipped; before that the
  // request goes on and shows a new random pick with the life time restarted.
  if (found->second == currentContentIndex && element->isActiving && element->IsAllowSkip()) {
    element->DisableDescription();
    return;
  }
  currentContentIndex = found->second;
  const std::string key = PickKey(static_cast<ContentDefault>(found->second), -1);
  Present(element, key, Localization::Text(key), lifeTime, isSkippable, Placement{position, nullptr, {}});
}

void UI_Description::ShowContent(ContentDefault contentDefault, engine::Transform* followTrans,
                                 const glm::vec2& offset, float lifeTime, bool isSkippable,
                                 IndexTalkStaff indexTalk, int indexContent) {
  DescriptionTalkElement* element = GetAvailableDescriptionTalkElement(indexTalk);
  // Tested before PickKey, so a refused request does not use up a random number.
  if (!element || (element->isActiving && !element->IsAllowSkip())) return;
  const std::string key = PickKey(contentDefault, indexContent);
  Present(element, key, Localization::Text(key), lifeTime, isSkippable, Placement{{}, followTrans, offset});
}

void UI_Description::Present(DescriptionTalkElement* element, const std::string& key, const std::string& text,
                             float lifeTime, bool isSkippable, Placement placement) {
  element->SetActiveState(true);
  gameObject()->SetActive(true);
  isShowingContent = true;
  // Kept transparent until FadeInWhenLaidOut sees the layout done, so the box is not shown at its
  // previous size.
  if (engine::CanvasGroup* group = element->canvasGroup.Get()) group->alpha = 0.0f;
  tweenCanvasGroup.Kill();
  // Dropped now so that the bubble stops tracking its previous speaker while the new layout is
  // pending.
  element->followTransform = nullptr;
  element->SetContent(text, isSkippable, lifeTime);
  element->contentKey = key;
  element->RefreshLayout();
  StartCoroutine(FadeInWhenLaidOut(element, std::move(placement)));
}

engine::Task UI_Description::FadeInWhenLaidOut(engine::Ref<DescriptionTalkElement> element,
                                               Placement placement) {
  // The layout updater reports done only after the refresh just asked for has run its frames.
  co_await engine::NextFrame();
  co_await engine::WaitUntil([element] {
    const DescriptionTalkElement* e = element.Get();
    const UILayoutUpdate* layout = e ? e->_uiLayoutUpdate.Get() : nullptr;
    return !e || !layout || layout->isRefreshDone;
  });
  // Looked up again after the waits: the bubble may have been destroyed or closed meanwhile, and
  // must then be neither faded in nor moved.
  DescriptionTalkElement* e = element.Get();
  if (!e || !e->isActiving) co_return;
  if (engine::CanvasGroup* group = e->canvasGroup.Get()) {
    engine::Ref<engine::CanvasGroup> target = group;
    tweenCanvasGroup = engine::TweenAlpha(
        group, [target] { return target ? target->alpha : 1.0f; },
        [target](float value) {
          if (engine::CanvasGroup* g = target.Get()) g->alpha = value;
        },
        1.0f, kFadeIn);
  }
  if (engine::Transform* follow = placement.follow.Get()) {
    e->SetFollowTransf(follow, placement.offset);
  } else {
    e->UpdateShapeTalkPanel(placement.position);
    e->SetPosition(placement.position);
  }
}

// Uses ClearAndHide so that OnElementClosed is not called for each bubble; the owner's state is
// reset once, below.
void UI_Description::DisableAllDescription() {
  for (engine::Ref<DescriptionTalkElement>& element : _descriptionTalkElements)
    if (DescriptionTalkElement* e = element.Get()) e->ClearAndHide();
  isShowingContent = false;
  currentContentIndex = -1;
  gameObject()->SetActive(false);
}

// With two bubbles showing, the first to close changes nothing here; the second switches the
// object off and forgets the list shown last.
void UI_Description::OnElementClosed() {
  for (engine::Ref<DescriptionTalkElement>& element : _descriptionTalkElements)
    if (const DescriptionTalkElement* e = element.Get())
      if (e->isActiving) return;
  isShowingContent = false;
  gameObject()->SetActive(false);
  currentContentIndex = -1;
}

// Only the wording is swapped, and the life counter runs on. Bubbles given plain text have no key
// and keep it.
void UI_Description::RedrawTexts() {
  for (engine::Ref<DescriptionTalkElement>& element : _descriptionTalkElements)
    if (DescriptionTalkElement* e = element.Get())
      if (e->isActiving && !e->contentKey.empty())
        if (engine::Text* text = e->txtContent.Get()) text->text = Localization::Text(e->contentKey);
}

}  // namespace game
