// salvage-isles in the browser: the same session as the desktop window (app::GameSession,
// app::Input, the renderer and OpenAL), driven by the page's animation frames on a WebGL 2
// canvas that fills the page. The page (salvage-isles.html) mounts the data folder on IndexedDB before
// main() runs and persists it whenever the store has written (WebPage.h).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "render/GlHeaders.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>  // the key and button codes app::Input reads (nothing of GLFW is linked)

#include "app/GameSession.h"
#include "app/Input.h"
#include "app/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "game/foundation/UserProfileController.h"
#include "render/Renderer.h"
#include "web/WebOptions.h"
#include "web/WebPage.h"
#include "web/WebState.h"

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebGame {
  web::WebOptions options;
  app::OpenAlBackend sound;
  bool soundActive = false;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::Input> input;
  render::Renderer renderer;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  int fbW = 0, fbH = 0;
  double cssW = 0.0, cssH = 0.0;
  double last = 0.0;
  bool hidden = false;
  web::FrameCounters counters;
};

WebGame* theGame = nullptr;

// KeyboardEvent.code (the key's place, whatever the layout) to GLFW's codes; 0 for keys the game
// does not use, which the page keeps.
int KeyOf(const char* code) {
  struct Entry {
    const char* code;
    int key;
  };
  static constexpr Entry kKeys[] = {
      {"KeyW", GLFW_KEY_W},
      {"KeyA", GLFW_KEY_A},
      {"KeyS", GLFW_KEY_S},
      {"KeyD", GLFW_KEY_D},
      {"ArrowUp", GLFW_KEY_UP},
      {"ArrowDown", GLFW_KEY_DOWN},
      {"ArrowLeft", GLFW_KEY_LEFT},
      {"ArrowRight", GLFW_KEY_RIGHT},
      {"Space", GLFW_KEY_SPACE},
      {"Enter", GLFW_KEY_ENTER},
      {"NumpadEnter", GLFW_KEY_KP_ENTER},
      {"Escape", GLFW_KEY_ESCAPE},
      {"F1", GLFW_KEY_F1},
  };
  for (const Entry& e : kKeys)
    if (std::strcmp(code, e.code) == 0) return e.key;
  return 0;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const int key = KeyOf(e->code);
  if (key == 0 || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
  const int action = type == EMSCRIPTEN_EVENT_KEYUP ? GLFW_RELEASE : (e->repeat ? GLFW_REPEAT : GLFW_PRESS);
  if (theGame->input->OnKey(key, action) == app::Input::Command::DebugPanel)
    theGame->session->ToggleDebugPanel();
  if (type == EMSCRIPTEN_EVENT_KEYUP) web::ResumeSound();
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0) return EM_FALSE;
  const double x = static_cast<double>(e->clientX), y = static_cast<double>(e->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      theGame->input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, x, y);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      theGame->input->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, x, y);
      web::ResumeSound();
      break;
    default: theGame->input->OnCursor(x, y); break;
  }
  return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  // Lines, y up; pixel deltas count about 100 to the notch.
  const double perLine =
      e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : (e->deltaMode == DOM_DELTA_PAGE ? 0.1 : 3.0);
  theGame->input->OnScroll(-e->deltaX / perLine, -e->deltaY / perLine);
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    theGame->input->OnTouchCancel();
    return EM_TRUE;
  }
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.clientX), y = static_cast<double>(t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: theGame->input->OnTouchDown(t.identifier, x, y); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: theGame->input->OnTouchMove(t.identifier, x, y); break;
      default: theGame->input->OnTouchUp(t.identifier, x, y); break;
    }
  }
  // Browsers start sound only from a gesture that ends (a tap's touchend counts, its start not).
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) web::ResumeSound();
  return EM_TRUE;  // no page scrolling or zoom, and no mouse events made up from the touch
}

EM_BOOL OnBlur(int type, const EmscriptenFocusEvent*, void*) {
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  theGame->input->OnFocus(focused);
  theGame->session->world().SendApplicationFocus(focused);
  return EM_FALSE;
}

void SetHidden(bool hidden) {
  if (hidden == theGame->hidden) return;
  theGame->hidden = hidden;
  if (hidden) theGame->input->OnFocus(false);
  // Pausing saves the store, and its write syncs the folder.
  theGame->session->world().SendApplicationPause(hidden);
  if (!hidden) theGame->last = emscripten_get_now();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  SetHidden(e->hidden != 0);
  return EM_FALSE;
}

// The canvas fills the page; its drawing buffer has the page's size in device pixels.
void FollowPageSize() {
  double w = 0.0, h = 0.0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int fbW = static_cast<int>(w * ratio + 0.5), fbH = static_cast<int>(h * ratio + 0.5);
  if (fbW < 1 || fbH < 1) return;
  if (fbW != theGame->fbW || fbH != theGame->fbH || w != theGame->cssW || h != theGame->cssH) {
    theGame->fbW = fbW;
    theGame->fbH = fbH;
    theGame->cssW = w;
    theGame->cssH = h;
    emscripten_set_canvas_element_size(kCanvas, fbW, fbH);
    theGame->input->SetSizes(static_cast<int>(w + 0.5), static_cast<int>(h + 0.5), fbW, fbH);
  }
  if (fbW != engine::Screen::width() || fbH != engine::Screen::height()) engine::Screen::SetSize(fbW, fbH);
}

void Frame() {
  if (theGame->hidden) return;
  const double start = emscripten_get_now();
  FollowPageSize();
  engine::World& world = theGame->session->world();
  world.Step((start - theGame->last) / 1000.0);
  theGame->last = start;
  if (theGame->fbW > 0 && theGame->fbH > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    theGame->renderer.Render(world, theGame->fbW, theGame->fbH);
  }
  theGame->counters.FrameDone(start, emscripten_get_now());
  if (theGame->counters.frames == 1) web::AnnounceFirstFrame();
}

bool CreateContext(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  theGame->gl = emscripten_webgl_create_context(kCanvas, &attributes);
  if (theGame->gl <= 0) {
    error = "this browser cannot give the page WebGL 2 (error " + std::to_string(theGame->gl) + ")";
    return false;
  }
  emscripten_webgl_make_context_current(theGame->gl);
  return true;
}

}  // namespace

extern "C" {

// The page's test and measuring hook (Module.salvageState()): what the game shows, as JSON.
EMSCRIPTEN_KEEPALIVE const char* salvage_state_json() {
  static std::string json;
  json = theGame && theGame->session ? web::StateJson(*theGame->session, theGame->counters, theGame->cssW,
                                                      theGame->cssH, theGame->fbW, theGame->fbH)
                                     : std::string("{\"running\":false}");
  return json.c_str();
}

// The page is being left (pagehide): save now, as when the tab is hidden.
EMSCRIPTEN_KEEPALIVE void salvage_page_hidden(int hidden) {
  if (theGame && theGame->session) SetHidden(hidden != 0);
}

// For the browser test: the player finds `coins` coins (the profile writes the store at once).
EMSCRIPTEN_KEEPALIVE void salvage_test_add_coins(int coins) {
  if (!theGame || !theGame->session) return;
  if (game::UserProfileController* profile =
          theGame->session->world().FindObjectOfType<game::UserProfileController>())
    profile->AddCurrency(game::CURRENCY_TYPE::COIN, coins);
}

}  // extern "C"

int main(int argc, char** argv) {
  theGame = new WebGame();  // lives as long as the page
  std::string error;
  if (!web::ParseWebOptions(argc, argv, theGame->options, error)) {
    web::ShowFatal("salvage-isles: " + error);
    return 2;
  }
  if (!CreateContext(error) || !theGame->renderer.Initialize(error)) {
    web::ShowFatal("Salvage Isles cannot start: " + error);
    return 1;
  }
  if (theGame->sound.Open(error)) {
    theGame->soundActive = engine::AudioBackend::SetCurrent(&theGame->sound);
  } else {
    engine::Log::Info("Sound off: " + error + "; the game plays silently");
  }
  theGame->session = std::make_unique<app::GameSession>(theGame->options.run);
  theGame->session->store().SetOnWritten([] { web::SyncDataFolder(); });
  theGame->input = std::make_unique<app::Input>(theGame->session->world(), theGame->session->input());
  FollowPageSize();
  if (!theGame->session->LoadScene(theGame->options.run.scene, error)) {
    web::ShowFatal("Salvage Isles cannot start: the scene \"" + theGame->options.run.scene +
                   "\" did not load: " + error);
    return 2;
  }

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
  // Moves and the release are followed outside the canvas too, so a drag can end anywhere.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);

  theGame->last = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
  return 0;
}
