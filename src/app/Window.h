#pragma once

#include <functional>
#include <string>

struct GLFWwindow;
struct GLFWmonitor;

namespace app {

// The game's window through GLFW: an OpenGL 3.3 core context, resizable, high-DPI aware (the
// framebuffer may have more pixels than the window has screen units), fullscreen on the window's
// monitor and back (ToggleFullscreen), vsync. Events go to the handlers below, set before Create.
// One window per process; the GLFW library lives as long as the Window object.
class Window {
 public:
  struct Options {
    int width = 0;  // screen units; 0: fit a portrait phone shape to the monitor
    int height = 0;
    bool visible = true;
    bool fullscreen = false;
    int samples = 4;  // multisampling of the window's framebuffer (0: none)
    bool vsync = true;
    std::string title = "Salvage Isles";
  };
  struct Handlers {
    std::function<void(int key, int action)> key;
    std::function<void(int button, int action, double x, double y)> mouseButton;
    std::function<void(double x, double y)> cursor;
    std::function<void(double dx, double dy)> scroll;
    std::function<void(bool focused)> focus;
    std::function<void(bool iconified)> iconify;
    std::function<void(int width, int height)> framebufferResized;
  };

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts GLFW (ended again with this object). False when there is no display to open a window
  // on; `error` says what GLFW said.
  bool Initialize(std::string& error);
  // The text to show a person when no window can be opened.
  static std::string NoDisplayMessage(const std::string& glfwError);

  Handlers handlers;

  bool Create(const Options& options, std::string& error);
  GLFWwindow* handle() const { return _window; }

  bool ShouldClose() const;
  void RequestClose();
  void SwapBuffers();
  void ToggleFullscreen();
  bool fullscreen() const { return _fullscreen; }
  bool iconified() const;
  void GetWindowSize(int& width, int& height) const;
  void GetFramebufferSize(int& width, int& height) const;
  void GetCursor(double& x, double& y) const;
  // The first gamepad's left stick (GLFW's axes: y down); false when none is connected.
  bool ReadGamepad(float& x, float& y) const;

 private:
  static Window* From(GLFWwindow* window);
  static GLFWmonitor* MonitorOf(GLFWwindow* window);

  GLFWwindow* _window = nullptr;
  bool _glfwStarted = false;
  bool _fullscreen = false;
  int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
};

}  // namespace app
