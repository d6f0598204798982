/*
 * Builds a small page with a title and a message in a private world and draws it in a blocking
 * loop. The constructor swaps the process-wide current world, data root and font cache over to the
 * page, and the destructor puts the earlier world and root back. Show runs in between and handles
 * its own input, so the game's loop has to stand still meanwhile.
 */
#include "app/MessageScreen.h"

#include "render/GlHeaders.h"  // before GLFW, which would include GL/gl.h on its own
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "render/Renderer.h"

namespace app {

namespace {

// The look of the page, in canvas units of the default scaler (1080 wide).
constexpr float kMargin = 80.0f;
constexpr int kTitleSize = 64;
constexpr int kMessageSize = 40;
constexpr int kMinSize = 16;
constexpr float kPollSeconds = 0.1f;

engine::RectTransform* AddRect(engine::GameObject* go) { return go->AddComponent<engine::RectTransform>(); }

// A label across the page between two heights (shares of the page, from the bottom).
engine::Text* AddText(engine::World& world, engine::Transform* parent, const std::string& name,
                      const std::string& text, int size, float bottom, float top,
                      engine::TextAnchor alignment) {
  engine::GameObject* go = world.CreateGameObject(name, parent);
  engine::RectTransform* rt = AddRect(go);
  rt->anchorMin = {0.0f, bottom};
  rt->anchorMax = {1.0f, top};
  // The anchors span the full width and the offsets pull both sides in by 80, leaving 920 of 1080
  // units. The height comes from the anchors alone.
  rt->SetOffsetMin({kMargin, 0.0f});
  rt->SetOffsetMax({-kMargin, 0.0f});
  auto* label = go->AddComponent<engine::Text>();
  label->text = text;
  label->richText = false;  // the message may hold '<' from a file name or a parser
  label->fontSize = size;
  label->bestFit = true;  // a long message shrinks rather than being cut off
  label->minSize = kMinSize;
  label->maxSize = size;
  label->alignment = alignment;
  label->color = engine::Color(0.95f, 0.95f, 0.95f);
  return label;
}

}  // namespace

MessageScreen::MessageScreen(const std::string& title, const std::string& message,
                             const std::filesystem::path& fontRoot)
    : _previous(engine::World::Current()), _previousRoot(engine::Assets::DataRoot()) {
  // The root changes before the cache is cleared, so fonts are looked up again under fontRoot and
  // not taken from the earlier folder.
  engine::Assets::SetDataRoot(fontRoot);
  engine::Font::ClearCache();
  _world = std::make_unique<engine::World>();
  engine::World::SetCurrent(_world.get());
  _ui = std::make_unique<engine::UiWorld>(*_world);
  engine::GameObject* root = _world->CreateGameObject("Message");
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  engine::GameObject* page = _world->CreateGameObject("Page", root->transform());
  AddRect(page)->FillParent();
  page->AddComponent<engine::Image>()->color = engine::Color(0.10f, 0.12f, 0.16f);
  // The title in the upper part of the page, the message below it.
  AddText(*_world, page->transform(), "Title", title, kTitleSize, 0.6f, 0.75f,
          engine::TextAnchor::LowerCenter)
      ->bold = true;
  AddText(*_world, page->transform(), "Text", message, kMessageSize, 0.15f, 0.56f,
          engine::TextAnchor::UpperCenter);
}

// The UI goes first because it was built on the world. The previous world is only pointed to, not
// owned, so it must outlive this screen. Clearing the cache last drops the fonts loaded for this
// page.
MessageScreen::~MessageScreen() {
  _ui.reset();
  _world.reset();
  engine::World::SetCurrent(_previous);
  engine::Assets::SetDataRoot(_previousRoot);
  engine::Font::ClearCache();
}

// Replaces the window's handlers and leaves them empty, so a caller that goes on using the window
// must set its own again. They are cleared at the end because the lambdas refer to the local
// `dismissed`.
void MessageScreen::Show(Window& window, render::Renderer& renderer, double seconds) {
  bool dismissed = false;
  window.handlers = {};
  window.handlers.key = [&](int, int action) { dismissed = dismissed || action == GLFW_PRESS; };
  window.handlers.mouseButton = [&](int, int action, double, double) {
    dismissed = dismissed || action == GLFW_PRESS;
  };
  const double start = glfwGetTime();
  // A negative `seconds` sets no time limit, while 0 returns before a single frame is drawn.
  while (!window.ShouldClose() && !dismissed && (seconds < 0.0 || glfwGetTime() - start < seconds)) {
    int width = 0, height = 0;
    window.GetFramebufferSize(width, height);
    // A minimised window can report a size of 0; drawing is skipped then, but events are still
    // awaited.
    if (width > 0 && height > 0) {
      if (width != engine::Screen::width() || height != engine::Screen::height())
        engine::Screen::SetSize(width, height);
      _world->Step(kPollSeconds);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderer.Render(*_world, width, height);
      window.SwapBuffers();
    }
    // Key, mouse and close events are delivered here. The timeout wakes the loop without input, so
    // the time limit is checked about every 0.1 seconds.
    glfwWaitEventsTimeout(kPollSeconds);
  }
  window.handlers = {};
}

std::filesystem::path MessageScreen::FontRoot(const std::filesystem::path& preferred) {
  const std::string font = std::string("fonts/") + engine::Font::kDefaultName + ".ttf";
  std::error_code ec;
  // An empty path would test a folder relative to the working directory. The error code overload
  // makes an unreadable path count as a missing font instead of throwing.
  if (!preferred.empty() && std::filesystem::is_regular_file(preferred / font, ec)) return preferred;
  return SALVAGE_DATA_DIR;
}

}  // namespace app
