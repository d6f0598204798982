/*
 * Wraps one GLFW window and its OpenGL context, and passes GLFW's C callbacks on to the
 * std::function handlers. Initialize must succeed before Create, which makes the context current
 * on the calling thread. Each callback finds its Window through the window's user pointer and
 * skips a handler that is empty. Before Create the other methods are harmless: they do nothing or
 * report zeros.
 */
#include "app/Window.h"

#define GLFW_INCLUDE_NONE
#include <algorithm>
#include <cstdlib>

#include <GLFW/glfw3.h>

#include "engine/core/Log.h"

namespace app {

namespace {

// GLFW hands its error text to a callback instead of returning it, so the latest one is kept here
// for Initialize and Create to report.
std::string gLastGlfwError;

void OnGlfwError(int code, const char* description) {
  gLastGlfwError = description ? description : "unknown error";
  (void)code;
}

}  // namespace

Window::Window() = default;

// The window goes before the library, and glfwTerminate runs only if glfwInit succeeded.
Window::~Window() {
  if (_window) glfwDestroyWindow(_window);
  if (_glfwStarted) glfwTerminate();
}

bool Window::Initialize(std::string& error) {
  if (_glfwStarted) return true;
  // GLFW allows this before glfwInit, and it has to be so here for a failing glfwInit to leave its
  // reason.
  glfwSetErrorCallback(OnGlfwError);
  if (glfwInit() != GLFW_TRUE) {
    error = gLastGlfwError.empty() ? "glfwInit failed" : gLastGlfwError;
    return false;
  }
  _glfwStarted = true;
  return true;
}

std::string Window::NoDisplayMessage(const std::string& glfwError) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset. If either one has a value, the display
  // exists by name and GLFW's own message is the better reason.
  std::string why = (!display || !*display) && (!wayland || !*wayland)
                        ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                        : "the display refused (" + glfwError + ")";
  return "salvage-isles: cannot open a window: " + why +
         ".\n  To play without a window: salvage-isles --headless\n"
         "  For screenshots without a screen: xvfb-run -a -s \"-screen 0 1280x720x24\" salvage-isles "
         "--screenshot "
         "FILE --at-seconds T\n";
}

// The callbacks are lambdas without captures, as GLFW takes plain function pointers; the user
// pointer set in Create is their way back to the object.
Window* Window::From(GLFWwindow* window) { return static_cast<Window*>(glfwGetWindowUserPointer(window)); }

GLFWmonitor* Window::MonitorOf(GLFWwindow* window) {
  // The monitor holding the window's centre, else the primary one.
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  int wx = 0, wy = 0, ww = 0, wh = 0;
  glfwGetWindowPos(window, &wx, &wy);
  glfwGetWindowSize(window, &ww, &wh);
  const int cx = wx + ww / 2, cy = wy + wh / 2;
  for (int i = 0; i < count; ++i) {
    int mx = 0, my = 0;
    glfwGetMonitorPos(monitors[i], &mx, &my);
    const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
    // The far edges are exclusive, so monitors side by side never both claim a point. A window at
    // x 1900 and 200 wide has its centre at 2000, and belongs to a monitor that starts at 1920.
    if (mode && cx >= mx && cx < mx + mode->width && cy >= my && cy < my + mode->height) return monitors[i];
  }
  return glfwGetPrimaryMonitor();
}

bool Window::Create(const Options& options, std::string& error) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SAMPLES, std::max(0, options.samples));
  glfwWindowHint(GLFW_DEPTH_BITS, 24);

  int width = options.width, height = options.height;
  GLFWmonitor* primary = glfwGetPrimaryMonitor();
  // One missing size replaces both, which keeps the 9:16 shape.
  if (width <= 0 || height <= 0) {
    // A portrait phone shape filling most of the monitor's height.
    int wx = 0, wy = 0, ww = 1280, wh = 720;
    if (primary) glfwGetMonitorWorkarea(primary, &wx, &wy, &ww, &wh);
    // A work area 1080 high gives 918 by 516 wide; at a content scale of 2 the division below asks
    // for 459 by 258. Without a monitor, 720 gives 612 by 344.
    height = std::max(320, wh * 85 / 100);
    width = std::max(180, height * 9 / 16);
    // GLFW_SCALE_TO_MONITOR scales the size by the content scale; the work area is already in
    // screen units, so undo it.
    float sx = 1.0f, sy = 1.0f;
    if (primary) glfwGetMonitorContentScale(primary, &sx, &sy);
    if (sx > 0.0f && sy > 0.0f) {
      width = static_cast<int>(static_cast<float>(width) / sx);
      height = static_cast<int>(static_cast<float>(height) / sy);
    }
  }
  _window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
  if (!_window && options.samples > 0) {
    glfwWindowHint(GLFW_SAMPLES, 0);  // no multisampled visual: try without
    _window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
  }
  if (!_window) {
    error = "no OpenGL 3.3 core window: " +
            (gLastGlfwError.empty() ? std::string("unknown reason") : gLastGlfwError);
    return false;
  }
  // Set before the callbacks are installed, since From would give them null otherwise.
  glfwSetWindowUserPointer(_window, this);
  glfwMakeContextCurrent(_window);
  // The swap interval belongs to the current context, so this must follow glfwMakeContextCurrent.
  glfwSwapInterval(options.vsync ? 1 : 0);
  // The smallest size here is the one ToggleFullscreen keeps to when it restores the window.
  glfwSetWindowSizeLimits(_window, 160, 160, GLFW_DONT_CARE, GLFW_DONT_CARE);

  glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int, int action, int) {
    if (Window* self = From(w); self && self->handlers.key) self->handlers.key(key, action);
  });
  glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int button, int action, int) {
    Window* self = From(w);
    if (!self || !self->handlers.mouseButton) return;
    // GLFW does not pass the cursor position with a button event, so it is asked for here.
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    self->handlers.mouseButton(button, action, x, y);
  });
  glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double x, double y) {
    if (Window* self = From(w); self && self->handlers.cursor) self->handlers.cursor(x, y);
  });
  glfwSetScrollCallback(_window, [](GLFWwindow* w, double dx, double dy) {
    if (Window* self = From(w); self && self->handlers.scroll) self->handlers.scroll(dx, dy);
  });
  glfwSetWindowFocusCallback(_window, [](GLFWwindow* w, int focused) {
    if (Window* self = From(w); self && self->handlers.focus) self->handlers.focus(focused == GLFW_TRUE);
  });
  glfwSetWindowIconifyCallback(_window, [](GLFWwindow* w, int iconified) {
    if (Window* self = From(w); self && self->handlers.iconify)
      self->handlers.iconify(iconified == GLFW_TRUE);
  });
  glfwSetFramebufferSizeCallback(_window, [](GLFWwindow* w, int fbWidth, int fbHeight) {
    if (Window* self = From(w); self && self->handlers.framebufferResized)
      self->handlers.framebufferResized(fbWidth, fbHeight);
  });
  // Comes last because it needs the window, and so that the size change finds its callback
  // installed.
  if (options.fullscreen) ToggleFullscreen();
  return true;
}

// No window counts as closed, so a loop waiting on this ends.
bool Window::ShouldClose() const { return !_window || glfwWindowShouldClose(_window) == GLFW_TRUE; }
void Window::RequestClose() {
  if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}
void Window::SwapBuffers() {
  if (_window) glfwSwapBuffers(_window);
}
bool Window::iconified() const {
  return _window && glfwGetWindowAttrib(_window, GLFW_ICONIFIED) == GLFW_TRUE;
}

// Switches between the window's monitor in its current video mode and the windowed place. With no
// monitor or mode the window stays as it was and _fullscreen remains false.
void Window::ToggleFullscreen() {
  if (!_window) return;
  if (!_fullscreen) {
    GLFWmonitor* monitor = MonitorOf(_window);
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) {
      engine::Log::Warning("Fullscreen refused: no monitor");
      return;
    }
    // Saved before the switch, as afterwards GLFW would report the fullscreen place and size.
    glfwGetWindowPos(_window, &_windowedX, &_windowedY);
    glfwGetWindowSize(_window, &_windowedW, &_windowedH);
    glfwSetWindowMonitor(_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    _fullscreen = true;
  } else {
    glfwSetWindowMonitor(_window, nullptr, _windowedX, _windowedY, std::max(160, _windowedW),
                         std::max(160, _windowedH), GLFW_DONT_CARE);
    _fullscreen = false;
  }
}

// Both sizes are set to zero first, so a caller without a window reads 0 and not an old value.
void Window::GetWindowSize(int& width, int& height) const {
  width = height = 0;
  if (_window) glfwGetWindowSize(_window, &width, &height);
}

void Window::GetFramebufferSize(int& width, int& height) const {
  width = height = 0;
  if (_window) glfwGetFramebufferSize(_window, &width, &height);
}

void Window::GetCursor(double& x, double& y) const {
  x = y = 0.0;
  if (_window) glfwGetCursorPos(_window, &x, &y);
}

bool Window::ReadGamepad(float& x, float& y) const {
  x = y = 0.0f;
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate state;
    // Joysticks without a gamepad mapping are passed over, and so is one whose state cannot be
    // read; the search goes on to the next slot. When none answers, both axes stay 0.
    if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state)) {
      x = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
      y = state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
      return true;
    }
  }
  return false;
}

}  // namespace app
