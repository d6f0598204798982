// The renderer's cost: building the draw list of a full scene (300 objects, a 300-widget HUD) and
// of a crowd of 2000 props (the scene walk alone) on the CPU, and whole frames on the GL at
// 1280 x 720 (under Xvfb that is Mesa's llvmpipe, software rendering, so the frame figure is a floor
// for real GPUs, not a forecast).
//   cmake --preset bench && cmake --build build/bench --target bench_bench_render
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench/bench_render
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "render/GlHeaders.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "render/DrawListBuilder.h"
#include "render/GlTarget.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

// Pixel size shared by the Screen setting, the draw list builds and the offscreen target, so that
// all of them agree.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Makes `world` current on a kWidth × kHeight screen with a main camera at `eye` looking at `target`.
void StartWorld(World& world, glm::vec3 eye, glm::vec3 target) {
  World::SetCurrent(&world);
  Screen::SetSize(kWidth, kHeight);
  GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition(eye);
  cam->transform()->LookAt(target);
  cam->AddComponent<Camera>();
}

// 300 objects on islands (ground, trees of three parts as models, crates, characters, rocks) with
// a particle effect and a trail, and a HUD of 300 widgets: a top bar, 120 inventory cells with
// icons and counts, a 40-row masked list, buttons and a joystick.
struct Scene {
  World world;
  // Takes world in its initialiser, so it must stay declared after it: members are constructed in
  // declaration order and destroyed in reverse, which keeps world alive for the whole life of ui.
  UiWorld ui{world};

  Scene() {
    StartWorld(world, {0, 18, -26}, {0, 0, 2});
    auto tree = Model::Parse(R"({"parts": [
        {"primitive": "cylinder", "position": [0, 0.5, 0], "scale": [0.2, 0.5, 0.2], "color": "#8A5A36"},
        {"primitive": "cone", "position": [0, 1.3, 0], "scale": [1.2, 1.1, 1.2], "color": "#4FA34A"},
        {"primitive": "cone", "position": [0, 1.9, 0], "scale": [0.8, 0.8, 0.8], "color": "#5DB856"}]})",
                             "bench tree");
    Mesh(PrimitiveType::Cylinder, {0, -0.5f, 0}, {30, 0.5f, 30}, Color(0.5f, 0.8f, 0.4f, 1));
    for (int i = 0; i < 299; ++i) {
      const float x = static_cast<float>(i % 20) * 1.4f - 14.0f,
                  z = static_cast<float>(i / 20) * 1.4f - 10.0f;
      switch (i % 5) {
        case 0: {
          GameObject* go = world.CreateGameObject("Tree");
          go->transform()->SetPosition({x, 0, z});
          go->AddComponent<MeshFilter>()->SetModel(std::shared_ptr<const engine::Model>(tree));
          go->AddComponent<MeshRenderer>();
          break;
        }
        case 1:
          Mesh(PrimitiveType::Cube, {x, 0.4f, z}, glm::vec3(0.8f), Color(0.77f, 0.54f, 0.29f, 1));
          break;
        case 2:
          Mesh(PrimitiveType::Capsule, {x, 0.6f, z}, {0.5f, 0.3f, 0.5f}, Color(0.24f, 0.49f, 0.85f, 1));
          break;
        case 3:
          Mesh(PrimitiveType::Sphere, {x, 0.3f, z}, {1, 0.6f, 0.9f}, Color(0.6f, 0.64f, 0.67f, 1));
          break;
        default: Mesh(PrimitiveType::Cone, {x, 0.5f, z}, glm::vec3(0.7f), Color(0.9f, 0.4f, 0.2f, 1)); break;
      }
    }
    GameObject* fire = world.CreateGameObject("Fire");
    auto* fx = fire->AddComponent<ParticleEffect>();
    fx->burst.count = 100;
    fx->burst.gravity = -1.0f;
    fx->Emit(100);
    GameObject* boat = world.CreateGameObject("Boat");
    auto* trail = boat->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    for (int i = 0; i < 60; ++i) {
      boat->transform()->SetPosition({static_cast<float>(i) * 0.3f - 9.0f, 0, -12});
      trail->Record(static_cast<double>(i) * 0.05);
    }
    BuildHud();
    world.Step(1.0 / 60.0);
  }

  void Mesh(PrimitiveType type, glm::vec3 p, glm::vec3 s, Color c) {
    GameObject* go = world.CreateGameObject("Thing");
    go->transform()->SetPosition(p);
    go->transform()->SetLocalScale(s);
    go->AddComponent<MeshFilter>()->SetPrimitive(type);
    go->AddComponent<MeshRenderer>()->material.baseColor = c;
  }

  // Common base of Img and Label, which add their own component to the object made here. None of
  // the three counts widgets; that is left to BuildHud.
  RectTransform* Rect(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    return rt;
  }
  Image* Img(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at, const char* sprite,
             ImageType type = ImageType::Simple) {
    auto* image = Rect(name, parent, size, at)->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->type = type;
    return image;
  }
  Text* Label(Transform* parent, glm::vec2 size, glm::vec2 at, std::string text, int fontSize) {
    auto* t = Rect("Label", parent, size, at)->gameObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }

  void BuildHud() {
    GameObject* root = world.CreateGameObject("HUD");
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;  // the whole 1920-unit height on screen
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    Transform* t = root->transform();
    // Keeps the total at exactly 300: 12 in the top bar, 120 in the cells, 120 in the rows and 6
    // single images make 258, and the closing loop adds 42 stars. A widget added without counting
    // it would make the total differ from the benchmark's name.
    int widgets = 0;
    Img("Bar", t, {1080, 150}, {0, 880}, "");
    for (int i = 0; i < 4; ++i) {
      // Counters are centred at x = -390, -130, 130 and 390. The icon sits 80 left of that centre
      // and the label 30 right, so a change of spacing must be made in all three lines.
      Img("Counter", t, {240, 96}, {-390.0f + 260.0f * i, 880}, "panel", ImageType::Sliced);
      Img("Icon", t, {80, 80}, {-470.0f + 260.0f * i, 880}, "icon_coin");
      Label(t, {160, 80}, {-360.0f + 260.0f * i, 880}, "<b>12,480</b>", 44);
      widgets += 3;
    }
    for (int i = 0; i < 40; ++i) {  // inventory: 40 cells of frame, icon and count
      // Ten cells to a row, with i / 10 an integer: i = 23 is column 3, row 2, at (-150, 400).
      const glm::vec2 at(-450.0f + 100.0f * (i % 10), 600.0f - 100.0f * (i / 10));
      Img("Cell", t, {92, 92}, at, "panel", ImageType::Sliced);
      Img("Item", t, {70, 70}, at, i % 2 ? "weapon_1" : "hat_2");
      Label(t, {80, 40}, at + glm::vec2(20, -30), "x" + std::to_string(i), 28);
      widgets += 3;
    }
    Image* list = Img("List", t, {800, 400}, {0, -100}, "panel", ImageType::Sliced);
    // The rows are children of this object so that the mask applies to them. They step down from y
    // = 150 to -2580 while the list is 400 high, so most fall outside it and exercise the
    // clipping.
    list->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 40; ++i) {  // rows: background, icon, text
      Transform* l = list->transform();
      const float y = 150.0f - 70.0f * i;
      Img("Row", l, {760, 64}, {0, y}, "button_grey", ImageType::Sliced);
      Img("RowIcon", l, {56, 56}, {-340, y}, "icon_gold");
      Label(l, {500, 60}, {0, y}, "Salvage <color=#E8892B>crate</color> " + std::to_string(i), 36);
      widgets += 3;
    }
    Img("Joystick", t, {300, 300}, {-350, -700}, "joystick_base");
    Img("Knob", t, {140, 140}, {-350, -700}, "joystick_knob");
    auto* fill = Img("Health", t, {400, 40}, {250, -820}, "bar_fill", ImageType::Filled);
    fill->fillAmount = 0.6f;
    Image* radial = Img("Cooldown", t, {150, 150}, {400, -650}, "circle", ImageType::Filled);
    radial->fillMethod = FillMethod::Radial360;
    radial->fillAmount = 0.3f;
    // The six images made outside the loops: Bar, List, Joystick, Knob, Health and Cooldown.
    widgets += 6;
    while (widgets < 300) {
      Img("Spark", t, {30, 30}, {-500.0f + 10.0f * widgets, -900}, "star");
      ++widgets;
    }
  }
};

void Setup() {
  // Setup runs before each Scene is built, and again whenever the library re-enters a benchmark
  // function to settle its iteration count, so its steps have to bear repeating.
  Log::SetMinLevel(LogLevel::Error);
  RegisterEngineTypes();
  Assets::SetDataRoot(SALVAGE_DATA_DIR);
}

void BM_BuildDrawList_300Objects_300Widgets(benchmark::State& state) {
  Setup();
  Scene scene;
  render::DrawListBuilder builder;
  render::DrawList list;
  builder.Build(scene.world, kWidth, kHeight, list);  // fills the glyph atlas
  // The world is not stepped here, so every pass builds from the same scene, reusing the builder
  // and the list.
  for (auto _ : state) {
    builder.Build(scene.world, kWidth, kHeight, list);
    benchmark::DoNotOptimize(list.uiIndices.data());
  }
  state.counters["draw_calls"] = list.DrawCallCount();
  state.counters["instances"] = static_cast<double>(list.OpaqueInstanceCount());
  state.counters["ui_batches"] = static_cast<double>(list.uiBatches.size());
  // Three indices make one triangle: 1,200 indices report as 400.
  state.counters["ui_triangles"] = static_cast<double>(list.uiIndices.size() / 3);
  state.counters["glyphs"] = static_cast<double>(builder.glyphAtlas().glyphCount());
  // Undoes the size set by Scene, which would otherwise carry over into whatever runs next.
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
BENCHMARK(BM_BuildDrawList_300Objects_300Widgets)->Unit(benchmark::kMicrosecond);

// The scene walk alone: 2000 objects in a grid, each a mesh with a collider and a rigidbody beside its
// renderer (as game props have), a few with two renderers, and no UI. Most components the walk meets
// draw nothing.
void BM_BuildDrawList_2000Props(benchmark::State& state) {
  Setup();
  World world;
  StartWorld(world, {0, 40, -60}, {0, 0, 0});
  const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone};
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = world.CreateGameObject("Prop");
    go->transform()->SetPosition(
        {static_cast<float>(i % 50) - 25.0f, 0.5f, static_cast<float>(i / 50) - 20.0f});
    go->AddComponent<MeshFilter>()->SetPrimitive(shapes[i % 4]);
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<MeshRenderer>();
    if (i % 10 == 0) go->AddComponent<MeshRenderer>()->material.baseColor = Color(1, 1, 1, 0.5f);
  }
  world.Step(1.0 / 60.0);
  render::DrawListBuilder builder;
  render::DrawList list;
  for (auto _ : state) {
    builder.Build(world, kWidth, kHeight, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["instances"] = static_cast<double>(list.OpaqueInstanceCount());
  state.counters["transparent"] = static_cast<double>(list.transparent.size());
  World::SetCurrent(nullptr);
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
BENCHMARK(BM_BuildDrawList_2000Props)->Unit(benchmark::kMicrosecond);

// One whole frame (draw list, GL calls, and glFinish so the GL's work counts) into a 1280 x 720
// offscreen target with 4x multisampling.
void BM_Frame_1280x720(benchmark::State& state) {
  Setup();
  if (glfwInit() != GLFW_TRUE) {
    state.SkipWithError("no display for a GL context (run under xvfb-run)");
    return;
  }
  // glfwInit resets the hints and glfwCreateWindow reads them, so they belong between the two
  // calls.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // Hidden and tiny because it is there to supply a context; the frames are drawn into target.
  GLFWwindow* window = glfwCreateWindow(64, 64, "bench", nullptr, nullptr);
  if (!window) {
    glfwTerminate();
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  glfwMakeContextCurrent(window);
  {
    // The enclosing block ends before the window is destroyed, so renderer and target are torn
    // down while their context still exists.
    Scene scene;
    render::Renderer renderer;
    render::GlTarget target;
    std::string error;
    // Create runs after Initialize has succeeded. A failure does not return early, so the window
    // and GLFW are still cleaned up below.
    if (!renderer.Initialize(error) ||
        !target.Create(kWidth, kHeight, static_cast<int>(state.range(0)), error)) {
      state.SkipWithError(error.c_str());
    } else {
      target.Bind();
      // An untimed frame keeps first-use work out of the figure.
      renderer.Render(scene.world, kWidth, kHeight);
      glFinish();
      for (auto _ : state) {
        target.Bind();
        renderer.Render(scene.world, kWidth, kHeight);
        // Waits for the GL to finish; without it the loop could time little more than the queueing
        // of commands.
        glFinish();
      }
      state.counters["draw_calls"] = renderer.lastDrawCalls();
    }
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
// The argument is the sample count: 4 for the multisampled run, 0 for one without. The two-second
// minimum gathers more passes when frames are slow.
BENCHMARK(BM_Frame_1280x720)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
