/*
 * Runs the game in a real window, or renders one picture of it offscreen. RunWindow opens the
 * window, starts the renderer and loads the scene, then loops: events, one world step over the
 * elapsed time, drawing, pacing. RunScreenshot instead steps the world by a fixed time and draws
 * once at the end. Both rely on the order of their local objects, since these are destroyed in
 * reverse and the window has to go last.
 */
#include "app/WindowRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "render/GlHeaders.h"  // before GLFW, which would include GL/gl.h on its own
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/GameSession.h"
#include "app/Input.h"
#include "app/MessageScreen.h"
#include "app/OpenAlBackend.h"
#include "app/QuitSignals.h"
#include "app/Screenshot.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "render/GlTarget.h"
#include "render/Renderer.h"

namespace app {

namespace {

// OpenAL as the engine's audio backend while it exists; the silent backend when there is no device.
class AudioOutput {
 public:
  AudioOutput() {
    std::string error;
    if (!_backend.Open(error)) {
      engine::Log::Info("Sound off: " + error + "; the game plays silently");
      return;
    }
    _active = engine::AudioBackend::SetCurrent(&_backend);
    if (_active) engine::Log::Info("Sound through OpenAL: " + _backend.deviceName());
  }
  // This body runs before _backend is destroyed, so the engine is not left with a pointer to a
  // dead backend. When SetCurrent did not accept it, there is nothing to take back.
  ~AudioOutput() {
    if (_active) engine::AudioBackend::SetCurrent(nullptr);
  }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  OpenAlBackend _backend;
  bool _active = false;
};

// How long a run limited by --frames or --seconds shows a message before it ends by itself
// (-1: until the player closes it).
double MessageSeconds(const RunOptions& options) {
  // A frame limit wins over a time limit: 120 frames of 0.02 s show the message for 2.4 seconds.
  if (options.frames >= 0) return static_cast<double>(options.frames) * options.frameTime;
  return options.seconds;
}

// Why the game cannot start, shown in the window (the scene manager has logged it on stderr).
void ShowStartError(Window& window, render::Renderer& renderer, const RunOptions& options,
                    const std::string& error) {
  MessageScreen screen("Salvage Isles cannot start",
                       "The scene \"" + options.scene + "\" did not load:\n" + error +
                           "\n\nClose the window or press any key to quit.",
                       MessageScreen::FontRoot(options.assetDir));
  screen.Show(window, renderer, MessageSeconds(options));
}

}  // namespace

int RunWindow(const RunOptions& options, const WindowOptions& windowOptions) {
  Window window;
  std::string error;
  if (!window.Initialize(error)) {
    std::fputs(Window::NoDisplayMessage(error).c_str(), stderr);
    return 2;
  }
  const QuitSignals signals;
  // Declared before the session and so destroyed after it: the backend is still there while the
  // session is torn down.
  AudioOutput audio;
  GameSession session(options);
  engine::World& world = session.world();
  Window::Options wo;
  wo.width = windowOptions.width;
  wo.height = windowOptions.height;
  wo.fullscreen = windowOptions.fullscreen;
  if (!window.Create(wo, error)) {
    std::fprintf(stderr, "salvage-isles: cannot open a window: %s\n", error.c_str());
    return 2;
  }
  // Needs the OpenGL context that Create has just made, and is destroyed before the window that
  // owns it.
  render::Renderer renderer;
  if (!renderer.Initialize(error)) {
    std::fprintf(stderr, "salvage-isles: the renderer cannot start: %s\n", error.c_str());
    return 1;
  }
  Input input(world, session.input());
  int fbW = 0, fbH = 0;
  // Input gets both sizes because window units and framebuffer pixels can differ on high-DPI
  // screens. An empty framebuffer is not passed on to the engine, which keeps its last screen
  // size.
  auto updateSizes = [&] {
    int ww = 0, wh = 0;
    window.GetWindowSize(ww, wh);
    window.GetFramebufferSize(fbW, fbH);
    input.SetSizes(ww, wh, fbW, fbH);
    // Only on a change: a new screen size lays every screen canvas out again.
    if (fbW > 0 && fbH > 0 && (fbW != engine::Screen::width() || fbH != engine::Screen::height()))
      engine::Screen::SetSize(fbW, fbH);
  };
  // Done before the scene loads, so that the scene starts with the window's real size.
  updateSizes();
  if (!session.LoadScene(options.scene, error)) {
    ShowStartError(window, renderer, options, error);
    return 2;
  }

  // The key handler only sets this flag; the picture is taken in the loop, once a frame has been
  // drawn.
  bool screenshotWanted = false;
  bool iconified = false;
  window.handlers.key = [&](int key, int action) {
    switch (input.OnKey(key, action)) {
      case Input::Command::ToggleFullscreen: window.ToggleFullscreen(); break;
      case Input::Command::Screenshot: screenshotWanted = true; break;
      case Input::Command::DebugPanel: session.ToggleDebugPanel(); break;
      default: break;
    }
  };
  window.handlers.mouseButton = [&](int button, int action, double x, double y) {
    input.OnMouseButton(button, action, x, y);
  };
  window.handlers.cursor = [&](double x, double y) { input.OnCursor(x, y); };
  window.handlers.scroll = [&](double dx, double dy) { input.OnScroll(dx, dy); };
  window.handlers.focus = [&](bool focused) {
    input.OnFocus(focused);
    world.SendApplicationFocus(focused);
  };
  window.handlers.iconify = [&](bool value) {
    iconified = value;
    world.SendApplicationPause(value);
  };
  window.handlers.framebufferResized = [&](int, int) { updateSizes(); };

  const bool limited = options.frames >= 0 || options.seconds >= 0.0;
  // `last` measures the time handed to the world, while `nextFrame` is the pacing deadline; they
  // drift apart once the loop runs.
  double last = glfwGetTime();
  double nextFrame = last;
  while (!window.ShouldClose()) {
    glfwPollEvents();
    if (QuitSignals::Requested()) {
      std::printf("%s: quitting\n", QuitSignals::SignalName());
      break;
    }
    if (engine::Application::QuitRequested(world)) {
      std::printf("quit requested: quitting\n");
      break;
    }
    if (iconified) {
      // Paused: no frames while minimised.
      glfwWaitEventsTimeout(0.25);
      // Without this reset the whole time spent minimised would reach the world as one huge step.
      last = nextFrame = glfwGetTime();
      continue;
    }
    float gx = 0.0f, gy = 0.0f;
    const bool pad = window.ReadGamepad(gx, gy);
    input.SetGamepad(pad, gx, gy);
    updateSizes();
    const double now = glfwGetTime();
    // The world gets the real time since the last step, unlike the fixed step of RunScreenshot.
    world.Step(now - last);
    last = now;
    // With an empty framebuffer the game still steps, but nothing is drawn or swapped, and a
    // wanted screenshot waits for the next drawn frame.
    if (fbW > 0 && fbH > 0) {
      // Framebuffer 0 is the window's own, and SaveBound reads whichever one is bound.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderer.Render(world, fbW, fbH);
      if (screenshotWanted) {
        screenshotWanted = false;
        const std::filesystem::path file = Screenshot::NextFile(options.dataDir);
        if (Screenshot::SaveBound(file, fbW, fbH, error)) {
          std::printf("screenshot: %s\n", file.string().c_str());
          std::fflush(stdout);
        } else {
          engine::Log::Error("Screenshot not saved: " + error);
        }
      }
      // The swap comes after the screenshot, because the back buffer's contents are undefined once
      // swapped.
      window.SwapBuffers();
    }
    // Checked after the step, so a limit of 0 frames still runs one. The seconds count only when
    // no frame limit is given.
    if (limited && ((options.frames >= 0 && world.time().frameCount >= options.frames) ||
                    (options.frames < 0 && world.time().time >= options.seconds)))
      window.RequestClose();
    // Vsync may run faster than the game wants (or not hold at all, as under Xvfb): frames are
    // paced to deadlines 1 / targetFrameRate apart, and a frame that fell far behind starts anew.
    const int target = world.time().targetFrameRate;
    // At a target of 50, deadlines lie 20 ms apart, so a frame that took 5 ms sleeps about 15.
    // Waits up to 0.5 ms are skipped, and a delay of up to 0.1 s is kept, so the next frames run
    // without sleeping until they catch up. A target of 0 or less turns pacing off.
    if (target > 0) {
      nextFrame += 1.0 / target;
      const double wait = nextFrame - glfwGetTime();
      if (wait > 0.0005) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      } else if (wait < -0.1) {
        nextFrame = glfwGetTime();
      }
    }
  }
  // Called while the window, renderer and sound still exist, since the session may only end before
  // they do.
  session.Quit();
  std::printf("window closed: %lld frames, %.2f game seconds\n",
              static_cast<long long>(world.time().frameCount), world.time().time);
  return 0;
}

int RunScreenshot(const RunOptions& options, const ScreenshotOptions& shot) {
  Window window;
  std::string error;
  if (!window.Initialize(error)) {
    std::fputs(Window::NoDisplayMessage(error).c_str(), stderr);
    return 2;
  }
  GameSession session(options);
  engine::World& world = session.world();
  // The game lays itself out for the picture's size, not for that of the hidden window made below.
  engine::Screen::SetSize(shot.width, shot.height);
  if (!session.LoadScene(options.scene, error)) return 2;  // the error is in the log
  // This window is never shown and only supplies an OpenGL context; the picture is drawn into the
  // offscreen target, so 64 by 64 is enough for any picture size.
  Window::Options wo;
  wo.width = 64;
  wo.height = 64;
  wo.visible = false;
  wo.samples = 0;
  wo.vsync = false;
  if (!window.Create(wo, error)) {
    std::fprintf(stderr, "salvage-isles: cannot make a GL context for the screenshot: %s\n", error.c_str());
    return 2;
  }
  render::Renderer renderer;
  render::GlTarget target;
  if (!renderer.Initialize(error) || !target.Create(shot.width, shot.height, shot.samples, error)) {
    std::fprintf(stderr, "salvage-isles: the renderer cannot start: %s\n", error.c_str());
    return 1;
  }
  // 1.5 seconds at 0.02 per frame makes 75 steps. The division can land just below a whole number,
  // where cutting off the fraction would lose a frame. A time of zero or less takes no steps.
  const int64_t frames = static_cast<int64_t>(std::llround(shot.atSeconds / options.frameTime));
  for (int64_t i = 0; i < frames; ++i) world.Step(options.frameTime);
  target.Bind();
  renderer.Render(world, shot.width, shot.height);
  // The result is kept until after Quit, so the session ends properly whether or not the file was
  // written.
  const bool saved = Screenshot::SaveTarget(shot.file, target, error);
  session.Quit();
  if (!saved) {
    std::fprintf(stderr, "salvage-isles: screenshot not saved: %s\n", error.c_str());
    return 1;
  }
  std::printf("screenshot: %s (%dx%d, %lld frames, %.2f game seconds, %d draw calls)\n",
              shot.file.string().c_str(), shot.width, shot.height,
              static_cast<long long>(world.time().frameCount), world.time().time, renderer.lastDrawCalls());
  return 0;
}

}  // namespace app
