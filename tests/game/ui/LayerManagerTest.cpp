/*
 * Drives the layer manager through a fixture that owns a world, a controller and a journal of
 * layer callbacks. A typical test shows layers by key, steps time with Frame, Frames or Seconds,
 * and then reads the result from the band lists, the canvas, the raycaster or the journal. Layers
 * live in three bands, Bottom, Middle and Top, each with its own stack, and a closed layer
 * normally goes to a cache from which the next show of that key is served. Many checks therefore
 * depend on whether enough time has passed for a transition to end before the next step. The last
 * test works on the asset cache alone, with a world of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayerFixture.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ui/UICanvasPopup.h"

namespace {

using game::AbsUICanvas;
using game::UICanvasKey;
using layertest::LayerFixture;
using layertest::RecordingLayer;
using Position = AbsUICanvas::Position;

class LayerManagerTest : public LayerFixture {
 protected:
  void SetUp() override { Frame(); }  // the manager's start
  static bool RaycastOn(const AbsUICanvas* layer) { return layer->graphicRaycaster->enabled(); }
  // Picks one layer's callbacks out of the shared journal and strips the layer name, so
  // "INGAME_1:Reload" comes back as "Reload" for INGAME_1. The colon is part of the prefix, which
  // keeps POPUP_1 from also matching entries of a POPUP_10. Order is kept, so the tests can
  // compare whole call sequences.
  static std::vector<std::string> Calls(const std::vector<std::string>& journal, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& entry : journal)
      if (entry.rfind(name + ":", 0) == 0) out.push_back(entry.substr(name.size() + 1));
    return out;
  }
};

TEST_F(LayerManagerTest, StackedLayersStepOrderAndDistanceFromTheBandsTop) {
  AbsUICanvas* first = Show(UICanvasKey::POPUP);
  AbsUICanvas* second = Show(UICanvasKey::POPUP);
  AbsUICanvas* middle = Show(UICanvasKey::SHOP);
  AbsUICanvas* top = Show(UICanvasKey::TUTORIAL);
  ASSERT_TRUE(first && second && middle && top);
  EXPECT_NE(first, second);

  // One expected row per layer. Within a band a layer adds 5 to the sorting order and takes 100
  // off the plane distance, so the second popup has 0 + 5 = 5 and 1800 - 100 = 1700. The bands
  // themselves start 60 orders and 600 units apart. The index counts from 0 in each band
  // separately.
  struct Expected {
    const AbsUICanvas* layer;
    const char* name;
    int order;
    float distance;
    int index;
  };
  for (const Expected& e :
       {Expected{first, "POPUP_1", 0, 1800, 0}, Expected{second, "POPUP_2", 5, 1700, 1},
        Expected{middle, "SHOP_1", 60, 1200, 0}, Expected{top, "TUTORIAL_1", 120, 600, 0}}) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.layer->gameObject()->name(), e.name);
    EXPECT_EQ(e.layer->canvas->sortingOrder, e.order);
    EXPECT_FLOAT_EQ(e.layer->canvas->planeDistance, e.distance);
    EXPECT_EQ(e.layer->canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(e.layer->canvas->_worldCamera.Get(), camera);
    EXPECT_EQ(e.layer->layerIndex, e.index);
  }
  // The step is taken from the band's current top, not from the count: after the first popup
  // closes, a new one goes 5 above the remaining one.
  controller->HideLayer(first);
  // The popup has to finish its close and reach the cache first, or the next show could not hand
  // back the same instance.
  Frames(30);
  // The remaining popup moves from index 1 to 0 but keeps its order 5. The next one therefore gets
  // 5 + 5 = 10 and 1700 - 100 = 1600, where a step taken from the count of one would give 5 again.
  EXPECT_EQ(second->layerIndex, 0);
  AbsUICanvas* third = Show(UICanvasKey::POPUP);
  EXPECT_EQ(third, first) << "the closed popup is reused from the cache";
  EXPECT_EQ(third->canvas->sortingOrder, 10);
  EXPECT_FLOAT_EQ(third->canvas->planeDistance, 1600);
  // This instance was POPUP_1 on its first show. The name is set anew on each show, so it can't be
  // used to identify an instance across a close.
  EXPECT_EQ(third->gameObject()->name(), "POPUP_2");

  // Lookups: the Bottom band first, each from the bottom of its stack.
  EXPECT_EQ(controller->GetLayer(UICanvasKey::POPUP), second);
  // With two popups in the band, the lookup by key returns the lower one and the lookup by band
  // returns the upper one.
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), third);
  EXPECT_TRUE(controller->IsCurrentLayer(UICanvasKey::SHOP));
  EXPECT_TRUE(controller->IsLayerExisted<game::UICanvasPopup>());
  EXPECT_EQ(controller->GetLayer(UICanvasKey::DAILY), nullptr);
  {
    // The capture is scoped to this block, so it sees just the messages of the one failing show.
    engine::LogCapture log;
    EXPECT_EQ(controller->ShowLayer(UICanvasKey::DAILY), nullptr)
        << "a key without a template builds nothing";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layer has no template, nothing opened: DAILY"));
  }
}

TEST_F(LayerManagerTest, ClosingAMiddleLayerRenumbersAndReloadsTheOneBelow) {
  AbsUICanvas* a = Show(UICanvasKey::INGAME);
  AbsUICanvas* b = Show(UICanvasKey::INGAME);
  AbsUICanvas* c = Show(UICanvasKey::INGAME);
  ASSERT_TRUE(a && b && c);
  EXPECT_FALSE(RaycastOn(a));
  EXPECT_FALSE(RaycastOn(b));
  EXPECT_TRUE(RaycastOn(c));
  // Empties the journal, so that the checks below see the calls made by the hide and none from the
  // three opens.
  TakeJournal();

  controller->HideLayer(b);
  // The layer directly below the closed one is reloaded even though another layer still covers it.
  // Enable is kept for a layer that becomes the current one.
  EXPECT_EQ(Calls(journal, "INGAME_1"), (std::vector<std::string>{"Reload"}))
      << "no EnableLayer: it is covered";
  EXPECT_EQ(Calls(journal, "INGAME_2"), (std::vector<std::string>{"BeforeHide", "Hide"}));
  // The layer above the gap moves down from index 2 to 1, without any callback being checked for
  // it here.
  EXPECT_EQ(c->layerIndex, 1);
  EXPECT_TRUE(RaycastOn(c)) << "the band's current layer keeps its input";
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "cached";
  EXPECT_TRUE(controller->IsCachedLayer(UICanvasKey::INGAME));
  TakeJournal();

  // Closing the top re-activates, reloads and re-enables the one below.
  controller->HideLayer(c);
  // Now nothing covers the first layer any more, so Enable follows Reload. The order matters: the
  // content is refreshed before the layer is told that it is in use.
  EXPECT_EQ(Calls(journal, "INGAME_1"), (std::vector<std::string>{"Reload", "Enable"}));
  EXPECT_TRUE(RaycastOn(a));
  // A second close of the same layer does nothing.
  TakeJournal();
  // The layer is already off its band, so the call must not reload or enable the layer below a
  // second time.
  controller->HideLayer(c);
  EXPECT_TRUE(journal.empty());

  // Re-opening a cached key runs ShowLayer but not StartLayer again.
  AbsUICanvas* again = Show(UICanvasKey::INGAME);
  // Both closed instances are in the cache under the same key, and the test leaves open which of
  // them is served first.
  EXPECT_TRUE(again == b || again == c);
  // Read after the show, because the journal entries carry the name the instance has by then.
  const std::string name = again->gameObject()->name();
  EXPECT_EQ(Calls(journal, name), (std::vector<std::string>{"Show", "Enable"}));
}

TEST_F(LayerManagerTest, CoveringLayersTakeInputExceptInTheMiddleBand) {
  AbsUICanvas* hud = Show(UICanvasKey::INGAME);
  AbsUICanvas* shopA = Show(UICanvasKey::SHOP);
  AbsUICanvas* shopB = Show(UICanvasKey::SHOP);
  AbsUICanvas* tutA = Show(UICanvasKey::TUTORIAL);
  AbsUICanvas* tutB = Show(UICanvasKey::TUTORIAL);
  EXPECT_TRUE(RaycastOn(hud)) << "bands never touch each other";
  EXPECT_TRUE(RaycastOn(shopA)) << "a covered Middle layer keeps its input";
  EXPECT_TRUE(RaycastOn(shopB));
  EXPECT_FALSE(RaycastOn(tutA));
  EXPECT_TRUE(RaycastOn(tutB));

  // A layer without transition that hides the layers behind it deactivates the one below while shown.
  AbsUICanvas* setting = Show(UICanvasKey::SETTING);
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  EXPECT_TRUE(shopA->gameObject()->activeSelf());
  setting->Close();
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  EXPECT_TRUE(RaycastOn(hud));
}

TEST_F(LayerManagerTest, ALayerShownBelowGoesUnderTheBandAndGetsInputWhenTheLayersAboveClose) {
  AbsUICanvas* popup = Show(UICanvasKey::POPUP);  // opened first, as the day check's warning is
  AbsUICanvas* hud = controller->ShowLayerBelow(UICanvasKey::INGAME);
  ASSERT_NE(hud, nullptr);
  // The band list runs from the bottom of the stack to its top: the layer shown below lands at
  // index 0, and the popup that was there moves up to index 1.
  const auto& bottom = controller->layersDict[Position::Bottom];
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[0].Get(), hud);
  EXPECT_EQ(bottom[1].Get(), popup);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), popup);
  // Lower in the stack means a smaller sorting order and a larger plane distance. Both must agree,
  // as both place the canvas.
  EXPECT_LT(hud->canvas->sortingOrder, popup->canvas->sortingOrder);
  EXPECT_GT(hud->canvas->planeDistance, popup->canvas->planeDistance);
  EXPECT_EQ(hud->layerIndex, 0);
  EXPECT_EQ(popup->layerIndex, 1);
  EXPECT_FALSE(RaycastOn(hud)) << "covered";
  EXPECT_TRUE(RaycastOn(popup)) << "the popup keeps its input";
  popup->Close();
  // Longer than the popup's closing zoom, so the hud is checked in the settled state.
  Seconds(1.0);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), hud);
  EXPECT_TRUE(RaycastOn(hud));

  // With nothing below it is an ordinary show.
  AbsUICanvas* tutorial = controller->ShowLayerBelow(UICanvasKey::TUTORIAL);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Top), tutorial);
  EXPECT_TRUE(RaycastOn(tutorial));
}

TEST_F(LayerManagerTest, BackKeyReachesOnlyTheBottomTopOnceItsOpenFinished) {
  engine::EventSystem& events = ui.eventSystem();
  // An empty Bottom band: nothing happens.
  events.PressBack();
  Frame();

  AbsUICanvas* popup = Show(UICanvasKey::POPUP);
  AbsUICanvas* shop = Show(UICanvasKey::SHOP);
  // Allowing back on the shop makes the last check meaningful: if the shop stays open, it is
  // because of its band and not because of its own flag.
  shop->isAllowBack = true;
  events.PressBack();
  Frame();
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), popup) << "the zoom is still running";
  EXPECT_FALSE(popup->isLayerAnimOpenDone);

  Seconds(0.4);
  EXPECT_TRUE(popup->isLayerAnimOpenDone);
  // The argument is a block flag: true switches the back key off and false switches it on again.
  controller->SetStateBackButton(true);
  events.PressBack();
  Frame();
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), popup) << "back is switched off";

  controller->SetStateBackButton(false);
  // The same press that was ignored twice now closes the popup, since its open has finished and
  // back is no longer blocked.
  events.PressBack();
  Frame();
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Middle), shop) << "Middle layers never get the back key";
}

TEST_F(LayerManagerTest, ZoomPlaysOnUnscaledTimeAndAReusedPopupKeepsItsAuthoredLook) {
  // With the game time stopped, a transition on scaled time would never move, so every change
  // below proves that unscaled time drives it.
  engine::Time::SetTimeScale(0.0);
  AbsUICanvas* popup = Show(UICanvasKey::POPUP);
  engine::Transform* panel = popup->targetTween->transform();
  const glm::vec3 authored(1.0f);
  // The zoom puts the panel at scale zero during the show itself, before any frame runs. The group
  // stays non-interactable until the zoom ends, so a half-open popup takes no clicks.
  EXPECT_EQ(panel->localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(popup->canvasGroup->interactable);
  // The zoom ends somewhere after 0.2 s and by 0.4 s: the first check finds it under way, the
  // second finds it done.
  Seconds(0.2);
  EXPECT_GT(panel->localScale().x, 0.0f);
  EXPECT_FALSE(popup->IsLayerOpenDone());
  Seconds(0.2);
  EXPECT_EQ(panel->localScale(), authored);
  EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(popup->canvasGroup->interactable);
  EXPECT_TRUE(popup->IsLayerOpenDone());

  popup->Close();
  // Closing happens in two steps. The layer leaves the band at once, so the layer lookup no longer
  // finds it, while its object stays active until the closing zoom has played out.
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr) << "off the band as the close starts";
  Seconds(0.2);
  EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0.0f) << "the fade takes half the zoom";
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // The zoom shrinks the panel, so its scale has to be restored before the instance is cached.
  // Otherwise the next open would take the shrunken scale as its target.
  EXPECT_EQ(panel->localScale(), authored) << "put back before caching";

  // Closing while the open still runs lands the open on its end look first.
  AbsUICanvas* again = Show(UICanvasKey::POPUP);
  EXPECT_EQ(again, popup);
  // A few frames leave the opening zoom unfinished, so the hide arrives in the middle of it. If
  // the half-grown scale were kept as the authored one, the last check on the panel would fail.
  Frames(5);
  controller->HideLayer(again);
  Seconds(0.4);
  EXPECT_FALSE(again->gameObject()->activeSelf());
  EXPECT_EQ(panel->localScale(), authored);
  engine::Time::SetTimeScale(1.0);
}

// Clips of 0.35 s whose ends raise the layer's done events, started by the two triggers.
constexpr const char* kLayerAnimator = R"({
  "parameters": [{"name": "OpenPopup", "type": "trigger"}, {"name": "ClosePopup", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Open", "length": 0.35, "events": [{"name": "OnLayerOpenDone", "normalizedTime": 1}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Close", "length": 0.35, "events": [{"name": "OnLayerCloseDone", "normalizedTime": 1}],
     "transitions": [{"to": "Idle", "exitTime": 1}]}
  ],
  "anyStateTransitions": [{"to": "Open", "conditions": [{"parameter": "OpenPopup"}]},
                          {"to": "Close", "conditions": [{"parameter": "ClosePopup"}]}]
})";

TEST_F(LayerManagerTest, AnAnimatedLayerIgnoresTheBackKeyUntilItsOpenClipEnded) {
  auto clips = engine::AnimatorController::Parse(kLayerAnimator, "test/LayerAnimator");
  ASSERT_TRUE(clips);
  // Creating the layer without showing it leaves room to swap in the test clips before the show
  // fires the open trigger.
  AbsUICanvas* layer = controller->CreateLayer(UICanvasKey::LOSE_FADE, nullptr);
  ASSERT_TRUE(layer && layer->anim);
  layer->anim->SetController(clips);
  engine::Time::SetTimeScale(0.0);  // the clips play on unscaled time
  controller->ShowLayer(layer);
  EXPECT_FALSE(layer->canvasGroup->interactable);
  // 0.2 s is inside the 0.35 s open clip. The later 0.25 s bring the total to 0.45 s, past the
  // clip's end and its done event.
  Seconds(0.2);
  // Calls the layer's handler directly, so the refusal comes from the layer itself and not from
  // the event system.
  layer->ProcessBackButton();
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), layer) << "the open clip still runs";
  Seconds(0.25);
  EXPECT_TRUE(layer->isLayerAnimOpenDone);
  EXPECT_TRUE(layer->canvasGroup->interactable);
  EXPECT_FALSE(layer->anim->enabled()) << "the animator rests between transitions";

  ui.eventSystem().PressBack();
  Frame();
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr);
  EXPECT_TRUE(layer->gameObject()->activeSelf()) << "the close clip runs";
  // Outlasts the 0.35 s close clip, whose end event is what lets the layer be deactivated and
  // cached.
  Seconds(0.45);
  EXPECT_FALSE(layer->gameObject()->activeSelf());
  EXPECT_TRUE(controller->IsCachedLayer(UICanvasKey::LOSE_FADE));
}

TEST_F(LayerManagerTest, ALayerThatAllowsDestructionIsRestoredThenDestroyedAndAssetsUnloaded) {
  AbsUICanvas* lose = Show(UICanvasKey::LOSE);
  // A raw pointer would dangle after the destruction. The reference turns false instead, so it can
  // be tested safely once the layer is gone.
  engine::Ref<AbsUICanvas> ref = lose;
  Seconds(0.4);
  // The count is taken as a baseline, so the check asks for exactly one more unload pass caused by
  // this close.
  const int passes = controller->unloadPassCount();
  lose->Close();
  Seconds(0.4);
  EXPECT_FALSE(ref);
  // The scale is recorded by the layer while it is being destroyed, because the instance can't be
  // asked afterwards.
  EXPECT_EQ(RecordingLayer::scaleAtDestroy, glm::vec3(1.0f)) << "the look goes back before the instance goes";
  EXPECT_EQ(controller->unloadPassCount(), passes + 1);
  // Nothing of it is cached: the next one is built fresh.
  TakeJournal();
  AbsUICanvas* fresh = Show(UICanvasKey::LOSE);
  ASSERT_NE(fresh, nullptr);
  // Start runs once per instance, so seeing it first proves that this layer did not come from the
  // cache.
  EXPECT_EQ(Calls(journal, "LOSE_1").front(), "Start");
}

TEST_F(LayerManagerTest, UnknownTransitionValuesAreTreatedAsNone) {
  struct Case {
    const char* what;
    int animType;
    int displayType;
  };
  // Each row makes one of the two values unusable: 42 and 99 are no known enum values, and the
  // last row pairs the tween type with no display type. All of them must end in an immediate
  // close, since a layer waiting for a transition that never starts would stay active forever.
  for (const Case& c : {Case{"unknown transition type", 42, 1}, Case{"unknown display type", 2, 99},
                        Case{"tween with display type None", 2, 0}}) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    AbsUICanvas* layer = Show(UICanvasKey::INGAME);
    // The values are changed after the show, so only the close meets them.
    layer->layerAnimType = static_cast<AbsUICanvas::AnimType>(c.animType);
    layer->displayType = static_cast<game::PopupDisplayType>(c.displayType);
    layer->Close();
    EXPECT_FALSE(layer->gameObject()->activeSelf()) << "closed at once";
    EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr);
    // The instance is cached and shown again in the next round, so it must not open with the bad
    // type.
    layer->layerAnimType = AbsUICanvas::AnimType::None;
  }
}

TEST_F(LayerManagerTest, ARandomDisplayTypeIsDrawnOnceForTheInstancesLife) {
  AbsUICanvas* layer = Show(UICanvasKey::SECOND_CHANCE);
  const game::PopupDisplayType drawn = layer->displayType;
  // The draw has to land on a real transition, from Zoom to BottomToUp. None is not a possible
  // result.
  EXPECT_GE(static_cast<int>(drawn), static_cast<int>(game::PopupDisplayType::Zoom));
  EXPECT_LE(static_cast<int>(drawn), static_cast<int>(game::PopupDisplayType::BottomToUp));
  const glm::vec3 authored(0.0f);  // the panel's place in the template
  // Three rounds on one instance catch two mistakes: drawing again on reuse, and a panel that
  // drifts a little with each close because its position is not put back.
  for (int round = 0; round < 3; ++round) {
    Seconds(0.4);
    layer->Close();
    Seconds(0.4);
    EXPECT_FALSE(layer->gameObject()->activeSelf());
    EXPECT_EQ(layer->displayType, drawn);
    EXPECT_EQ(layer->targetTween->transform()->localPosition(), authored);
    EXPECT_EQ(Show(UICanvasKey::SECOND_CHANCE), layer);
  }
}

TEST_F(LayerManagerTest, OnClosePanelRunsOnceWhenTheLayerHides) {
  AbsUICanvas* layer = Show(UICanvasKey::INGAME);
  int calls = 0;
  layer->OnClosePanel = [&calls] { ++calls; };
  layer->Close();
  EXPECT_EQ(calls, 1);
  AbsUICanvas* reused = Show(UICanvasKey::INGAME);
  EXPECT_EQ(reused, layer);
  // The callback was dropped when it ran, so the second close of the same instance leaves the
  // count at 1. Anyone who wants to hear of the next close must set it again.
  reused->Close();
  EXPECT_EQ(calls, 1);
}

TEST_F(LayerManagerTest, QueueShowsLayersOneAfterAnotherAndCallsBackOnce) {
  int done = 0;
  // Meant to run when the last queued layer closes, not after each one.
  controller->onLastLayerOfQueueClose = [&done] { ++done; };
  AbsUICanvas* first = controller->ShowLayerToQueueCache(UICanvasKey::INGAME);
  AbsUICanvas* second = controller->ShowLayerToQueueCache(UICanvasKey::INGAME);
  // The third entry has another key, which lets the checks below follow the order of the queue.
  controller->ShowLayerToQueueCache(UICanvasKey::SETTING);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "built straight into the cache";
  EXPECT_EQ(controller->listQueueLayer.size(), 3u) << "queuing a key twice keeps both entries";
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr) << "shown one frame later";

  Frame();
  AbsUICanvas* shown = controller->GetCurrentLayer(Position::Bottom);
  EXPECT_EQ(shown, first);
  shown->Close();
  // Two entries still wait, so the close of the first one must not report the end of the queue.
  // The next layer appears with the following frame.
  EXPECT_EQ(done, 0);
  Frame();
  shown = controller->GetCurrentLayer(Position::Bottom);
  ASSERT_NE(shown, nullptr);
  // Only the key is checked. The first instance is back in the cache beside the second, so either
  // may serve this entry.
  EXPECT_EQ(shown->layerKey, UICanvasKey::INGAME);
  shown->Close();
  Frame();
  shown = controller->GetCurrentLayer(Position::Bottom);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->layerKey, UICanvasKey::SETTING);
  // The entry being shown still counts as queued. It leaves the queue when it closes, and that
  // same close runs the callback.
  EXPECT_TRUE(controller->IsHaveLayerAtQueue());
  shown->Close();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(controller->IsHaveLayerAtQueue());
  Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), nullptr);
}

TEST_F(LayerManagerTest, GotoLoginKeepsTheFirstBottomLayerAloneAndPurgesGameLayers) {
  AbsUICanvas* login = Show(UICanvasKey::INGAME);
  AbsUICanvas* shop = Show(UICanvasKey::SHOP);
  // Marks the shop for destruction on the way to the login. The tutorial stays unmarked and is
  // merely cached, which gives the two outcomes to compare.
  shop->isGameLayer = true;
  Show(UICanvasKey::INGAME);
  Show(UICanvasKey::TUTORIAL);
  engine::Ref<AbsUICanvas> shopRef = shop;
  // Without auto-hide, only GotoLogin can take the overlay down here.
  controller->ShowLoading(false);

  controller->GotoLogin();
  EXPECT_FALSE(controller->IsLayerLoadingActive());
  EXPECT_EQ(controller->layersDict[Position::Bottom].size(), 1u);
  EXPECT_EQ(controller->GetCurrentLayer(Position::Bottom), login);
  EXPECT_TRUE(controller->layersDict[Position::Middle].empty());
  EXPECT_TRUE(controller->layersDict[Position::Top].empty());
  EXPECT_FALSE(shopRef) << "a cached game layer is destroyed";
  // The second INGAME layer had covered this one and taken its input, so it must be enabled again
  // once it stands alone.
  EXPECT_TRUE(RaycastOn(login));
  EXPECT_TRUE(controller->IsCachedLayer(UICanvasKey::TUTORIAL));

  engine::LogCapture log;
  // Empties the Bottom band, so there is no layer left to keep, and the call reports an error.
  controller->HideLayer(login);
  controller->GotoLogin();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GotoLogin needs a layer in the Bottom band"));
}

TEST_F(LayerManagerTest, LoadingOverlayAutoHidesAfterSixtySecondsOfGameTime) {
  EXPECT_FALSE(controller->IsLayerLoadingActive());
  controller->ShowLoading();
  EXPECT_TRUE(controller->IsLayerLoadingActive());
  // 59.5 s and then 60.5 s bracket the limit from both sides.
  Seconds(59.5);
  EXPECT_TRUE(controller->IsLayerLoadingActive());
  Seconds(1.0);
  EXPECT_FALSE(controller->IsLayerLoadingActive());

  // A hide cancels the pending auto-hide: the next overlay without auto-hide stays up.
  controller->ShowLoading(true);
  // The first timer would run out 50 s after this point. The 70 s below go past that moment, so a
  // timer left running would take down the second overlay.
  Seconds(10);
  controller->HideLoading();
  controller->ShowLoading(false);
  Seconds(70);
  EXPECT_TRUE(controller->IsLayerLoadingActive());
  controller->HideLoading();

  // The auto-hide counts game time: it stands still while the game is paused.
  controller->ShowLoading();
  engine::Time::SetTimeScale(0.0);
  // More than the full limit passes with time stopped. Only the 61 s after the resume count
  // towards it.
  Seconds(90);
  EXPECT_TRUE(controller->IsLayerLoadingActive());
  engine::Time::SetTimeScale(1.0);
  Seconds(61);
  EXPECT_FALSE(controller->IsLayerLoadingActive());
}

TEST(AssetsUnloadTest, DropsOnlyAssetsNobodyHolds) {
  engine::World world;
  // This test has no fixture, so it makes its world current and sets the data root and types
  // itself before it loads anything.
  engine::World::SetCurrent(&world);
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  engine::RegisterEngineTypes();
  game::RegisterUiFrameworkTypes();
  engine::AssetRef<engine::Prefab> held = engine::Assets::Load<engine::Prefab>("ui/layers/POPUP.json");
  {
    // The only reference ends with this block, yet the asset stays cached: releasing it makes it
    // unused, and an unload pass is what removes it.
    engine::AssetRef<engine::Prefab> dropped = engine::Assets::Load<engine::Prefab>("ui/layers/LOADING.json");
  }
  ASSERT_TRUE(engine::Assets::IsCached("ui/layers/LOADING.json"));
  world.StartTask(engine::Assets::UnloadUnusedAssets());
  EXPECT_TRUE(engine::Assets::IsCached("ui/layers/LOADING.json")) << "the pass waits for the next frame";
  world.Step(layertest::kFrame);
  EXPECT_FALSE(engine::Assets::IsCached("ui/layers/LOADING.json"));
  EXPECT_TRUE(engine::Assets::IsCached("ui/layers/POPUP.json"));
  // Once the last reference is gone, the immediate variant drops the popup without a frame and
  // returns how many assets it removed.
  held.Reset();
  EXPECT_GE(engine::Assets::UnloadUnusedAssetsNow(), 1u);
  EXPECT_FALSE(engine::Assets::IsCached("ui/layers/POPUP.json"));
}

}  // namespace
