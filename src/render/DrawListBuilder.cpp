#include "render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiWorld.h"
#include "render/UiGeometry.h"

namespace render {

namespace {

glm::vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Pixels of the target (bottom-left origin) of a point through a matrix to clip space.
bool ToPixels(const glm::mat4& toClip, const glm::vec2& p, int width, int height, glm::vec2& out) {
  const glm::vec4 clip = toClip * glm::vec4(p, 0.0f, 1.0f);
  if (!(clip.w > 1e-6f)) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  out = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
         (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

void DrawListBuilder::Build(engine::World& world, int width, int height, DrawList& out) {
  out.Clear();
  _width = std::max(1, width);
  _height = std::max(1, height);
  out.width = _width;
  out.height = _height;
  out.settings = settings;
  out.time = world.time().time;
  engine::Camera* camera = engine::Camera::main();
  if (camera && camera->world() == &world) {
    out.hasCamera = true;
    out.view = camera->worldToCameraMatrix();
    out.projection = camera->projectionMatrix();
    out.viewProjection = out.projection * out.view;
    const engine::Transform* t = camera->transform();
    out.cameraPosition = t->position();
    out.cameraForward = t->forward();
    const engine::Color bg = camera->backgroundColor;
    out.clearColor = {bg.r, bg.g, bg.b};
    _cameraPosition = out.cameraPosition;
    _cameraForward = out.cameraForward;
    _cameraRight = t->right();
    _cameraUp = t->up();
    // Frustum planes (Gribb & Hartmann) from the rows of the view-projection matrix.
    const glm::mat4& m = out.viewProjection;
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    _frustum[0] = row(3) + row(0);
    _frustum[1] = row(3) - row(0);
    _frustum[2] = row(3) + row(1);
    _frustum[3] = row(3) - row(1);
    _frustum[4] = row(3) + row(2);
    _frustum[5] = row(3) - row(2);
    for (glm::vec4& p : _frustum) {
      const float len = glm::length(glm::vec3(p));
      if (len > 0.0f) p /= len;
    }
    BuildScene(world, camera, out);
  }
  BuildUi(world, out);
}

bool DrawListBuilder::Visible(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : _frustum)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

void DrawListBuilder::AddMesh(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model,
                              const glm::vec4& color, Box* box, DrawList& out) {
  if (!mesh || mesh->indices.empty()) return;
  // World bounds of the mesh's box.
  const glm::vec3 c = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
  const glm::vec3 e = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
  const glm::vec3 wc = glm::vec3(model * glm::vec4(c, 1.0f));
  const glm::mat3 basis(model);
  const glm::vec3 we = glm::abs(basis[0]) * e.x + glm::abs(basis[1]) * e.y + glm::abs(basis[2]) * e.z;
  if (box) box->Add(wc - we, wc + we);
  const bool hasBounds = e.x > 0.0f || e.y > 0.0f || e.z > 0.0f;
  if (hasBounds && !Visible(wc, glm::length(we))) {
    ++out.culled;
    return;
  }
  if (color.a < 0.999f) {
    MeshBatch b;
    b.mesh = mesh;
    b.instances.push_back({model, color});
    _transparent.push_back(std::move(b));
    return;
  }
  const void* key = mesh.get();
  size_t index = _batchMeshes.size();
  for (size_t i = 0; i < _batchMeshes.size(); ++i) {
    if (_batchMeshes[i] == key) {
      index = i;
      break;
    }
  }
  if (index == _batchMeshes.size()) {
    _batchMeshes.push_back(key);
    out.opaque.push_back({mesh, {}});
  }
  out.opaque[index].instances.push_back({model, color});
}

void DrawListBuilder::BeginItem(int sortingOrder, const glm::vec3& where) {
  WorldItem item;
  item.sortingOrder = sortingOrder;
  item.depth = glm::dot(where - _cameraPosition, _cameraForward);
  item.firstVertex = static_cast<uint32_t>(_itemVertices.size());
  item.firstIndex = static_cast<uint32_t>(_itemIndices.size());
  _items.push_back(item);
}

void DrawListBuilder::EndItem() {
  WorldItem& item = _items.back();
  item.vertexCount = static_cast<uint32_t>(_itemVertices.size()) - item.firstVertex;
  item.indexCount = static_cast<uint32_t>(_itemIndices.size()) - item.firstIndex;
  if (item.indexCount == 0) _items.pop_back();
}

void DrawListBuilder::AddBillboard(const glm::vec3& centre, const glm::vec2& halfSize, const glm::vec3& right,
                                   const glm::vec3& up, const glm::vec2& uvMin, const glm::vec2& uvMax,
                                   const glm::vec4& color, VertexMode mode) {
  const uint32_t base = static_cast<uint32_t>(_itemVertices.size());
  const float m = static_cast<float>(mode);
  const glm::vec3 r = right * halfSize.x, u = up * halfSize.y;
  _itemVertices.push_back({centre - r - u, {uvMin.x, uvMin.y}, color, m});
  _itemVertices.push_back({centre - r + u, {uvMin.x, uvMax.y}, color, m});
  _itemVertices.push_back({centre + r + u, {uvMax.x, uvMax.y}, color, m});
  _itemVertices.push_back({centre + r - u, {uvMax.x, uvMin.y}, color, m});
  _itemIndices.insert(_itemIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawListBuilder::BuildScene(engine::World& world, engine::Camera* camera, DrawList& out) {
  _casters.clear();
  _receivers.clear();
  _batchMeshes.clear();
  _transparent.clear();
  _items.clear();
  _itemVertices.clear();
  _itemIndices.clear();
  const uint32_t mask = static_cast<uint32_t>(camera->cullingMask);
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
  const double now = world.time().time;

  world.VisitSceneObjects(false, [&](engine::GameObject* go) {
    if (((mask >> static_cast<uint32_t>(go->layer())) & 1u) == 0) return false;
    const engine::MeshFilter* filter = nullptr;
    const engine::MeshRenderer* renderers[4] = {};
    int rendererCount = 0;
    for (const auto& owned : go->components()) {
      engine::Component* c = owned.get();
      if (c->IsDestroyed()) continue;
      if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
        if (mr->isActiveAndEnabled() && rendererCount < 4) renderers[rendererCount++] = mr;
      } else if (auto* mf = dynamic_cast<engine::MeshFilter*>(c)) {
        if (!filter) filter = mf;
      } else if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c)) {
        if (!sr->isActiveAndEnabled()) continue;
        const engine::Transform* t = go->transform();
        const glm::vec3 scale = t->lossyScale();
        glm::vec2 half = sr->size * glm::vec2(std::fabs(scale.x), std::fabs(scale.y)) * 0.5f;
        glm::vec3 right = _cameraRight, up = _cameraUp;
        if (!sr->billboard) {
          right = t->right();
          up = t->up();
        }
        glm::vec2 uvMin(0.0f), uvMax(0.0f);
        VertexMode mode = VertexMode::Solid;
        if (const engine::Sprite* s = sr->sprite.empty() ? nullptr : atlas.Find(sr->sprite)) {
          const float w = static_cast<float>(std::max(1, atlas.width()));
          const float h = static_cast<float>(std::max(1, atlas.height()));
          uvMin = {s->rect.x / w, (s->rect.y + s->rect.height) / h};
          uvMax = {(s->rect.x + s->rect.width) / w, s->rect.y / h};
          mode = VertexMode::Sprite;
        }
        if (sr->flipX) std::swap(uvMin.x, uvMax.x);
        if (sr->flipY) std::swap(uvMin.y, uvMax.y);
        const glm::vec3 centre = t->position();
        if (!Visible(centre, glm::length(half))) {
          ++out.culled;
          continue;
        }
        BeginItem(sr->sortingOrder, centre);
        AddBillboard(centre, half, right, up, uvMin, uvMax, ToVec4(sr->color), mode);
        EndItem();
      } else if (auto* pe = dynamic_cast<engine::ParticleEffect*>(c)) {
        if (!pe->isActiveAndEnabled() || pe->particles().empty()) continue;
        BeginItem(0, go->transform()->position());
        // Back to front within the effect.
        _order.clear();
        const auto& particles = pe->particles();
        for (size_t i = 0; i < particles.size(); ++i)
          _order.emplace_back(glm::dot(particles[i].position - _cameraPosition, _cameraForward), i);
        std::sort(_order.begin(), _order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : _order) {
          const engine::Particle& p = particles[entry.second];
          const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
          glm::vec4 color = ToVec4(p.color);
          // Hot at birth (a quarter whiter), fading out over the last 40 % of the life.
          const float glow = std::max(0.0f, 1.0f - life * 4.0f) * 0.25f;
          color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), glow), color.a);
          color.a *= life < 0.6f ? 1.0f : 1.0f - (life - 0.6f) / 0.4f;
          if (color.a <= 0.0f || p.size <= 0.0f) continue;
          AddBillboard(p.position, glm::vec2(p.size * 0.5f), _cameraRight, _cameraUp, {0, 0}, {1, 1}, color,
                       VertexMode::Disc);
        }
        EndItem();
      } else if (auto* tr = dynamic_cast<engine::TrailRenderer*>(c)) {
        if (!tr->isActiveAndEnabled() || tr->points().empty() || tr->width <= 0.0f) continue;
        std::vector<glm::vec3>& pts = _trailPoints;
        pts.clear();
        for (const engine::TrailPoint& p : tr->points())
          if (now - p.time <= static_cast<double>(tr->time)) pts.push_back(p.position);
        const glm::vec3 head = go->transform()->position();
        if (pts.empty() || glm::distance(pts.back(), head) > 1e-4f) pts.push_back(head);
        if (pts.size() < 2) continue;
        BeginItem(0, head);
        const glm::vec4 color = ToVec4(tr->color);
        const uint32_t base = static_cast<uint32_t>(_itemVertices.size());
        const float n = static_cast<float>(pts.size() - 1);
        for (size_t i = 0; i < pts.size(); ++i) {
          const glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1];
          glm::vec3 side = glm::cross(tangent, _cameraPosition - pts[i]);
          const float len = glm::length(side);
          side = len > 1e-6f ? side / len : _cameraRight;
          const float along = static_cast<float>(i) / n;  // 0 at the oldest point, 1 at the object
          const float halfWidth = tr->width * 0.5f * (0.25f + 0.75f * along);
          glm::vec4 c2 = color;
          c2.a *= along;
          _itemVertices.push_back({pts[i] - side * halfWidth, {0.0f, along}, c2, 0.0f});
          _itemVertices.push_back({pts[i] + side * halfWidth, {1.0f, along}, c2, 0.0f});
        }
        for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(pts.size()); ++i) {
          const uint32_t a = base + 2 * i;
          _itemIndices.insert(_itemIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        EndItem();
      }
    }
    if (!filter || rendererCount == 0) return false;
    const glm::mat4& toWorld = go->transform()->localToWorldMatrix();
    for (int i = 0; i < rendererCount; ++i) {
      const engine::MeshRenderer* mr = renderers[i];
      Box box;
      if (const engine::Model* model = filter->model.Get()) {
        for (const engine::ModelPart& part : model->parts)
          AddMesh(engine::Mesh::GetPrimitive(part.primitive), toWorld * part.localMatrix(),
                  ToVec4(mr->ColorFor(&part)), &box, out);
      } else {
        AddMesh(filter->sharedMesh(), toWorld, ToVec4(mr->ColorFor()), &box, out);
      }
      if (!box.valid) continue;
      const glm::vec3 size = box.max - box.min;
      const bool small = std::max(size.x, size.z) <= settings.shadowMaxSize;
      if (mr->castShadows && small) {
        _casters.push_back(box);
      } else if (mr->receiveShadows) {
        _receivers.push_back(box);
      }
    }
    return false;
  });

  // Transparent meshes, farthest first.
  std::stable_sort(_transparent.begin(), _transparent.end(), [this](const MeshBatch& a, const MeshBatch& b) {
    const glm::vec3 pa(a.instances[0].model[3]), pb(b.instances[0].model[3]);
    return glm::dot(pa - _cameraPosition, _cameraForward) > glm::dot(pb - _cameraPosition, _cameraForward);
  });
  out.transparent = std::move(_transparent);
  _transparent.clear();

  BuildShadows(out);

  // World sprites, particles and trails: by sorting order, then back to front.
  std::stable_sort(_items.begin(), _items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  out.worldVertices.reserve(_itemVertices.size());
  out.worldIndices.reserve(_itemIndices.size());
  for (const WorldItem& item : _items) {
    const uint32_t base = static_cast<uint32_t>(out.worldVertices.size());
    out.worldVertices.insert(out.worldVertices.end(), _itemVertices.begin() + item.firstVertex,
                             _itemVertices.begin() + item.firstVertex + item.vertexCount);
    for (uint32_t k = 0; k < item.indexCount; ++k)
      out.worldIndices.push_back(_itemIndices[item.firstIndex + k] - item.firstVertex + base);
  }
}

void DrawListBuilder::BuildShadows(DrawList& out) {
  if (!settings.drawShadows) return;
  for (const Box& b : _casters) {
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    // The surface under it: the highest receiver top below its lowest point (a little sunk counts),
    // else the sea.
    float surface = -1e30f;
    for (const Box& r : _receivers) {
      if (centre.x < r.min.x || centre.x > r.max.x || centre.z < r.min.z || centre.z > r.max.z) continue;
      if (r.max.y <= b.min.y + 0.3f) surface = std::max(surface, r.max.y);
    }
    if (surface < -1e29f) {
      if (!settings.drawWater || b.min.y < settings.waterLevel - 0.3f) continue;
      surface = settings.waterLevel;
    }
    const float height = std::max(0.0f, b.min.y - surface);
    if (height > settings.shadowMaxHeight) continue;
    const float fade = 1.0f - height / settings.shadowMaxHeight;
    const float radius = 0.5f * std::max(b.max.x - b.min.x, b.max.z - b.min.z) * (1.45f + 0.15f * height);
    const glm::vec3 at(centre.x, surface + 0.02f, centre.z);
    if (!Visible(at, radius)) continue;
    const glm::vec4 color(0.05f, 0.08f, 0.12f, settings.shadowStrength * fade);
    const uint32_t base = static_cast<uint32_t>(out.shadowVertices.size());
    const float m = static_cast<float>(VertexMode::Blob);
    out.shadowVertices.push_back({at + glm::vec3(-radius, 0, -radius), {0, 0}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(-radius, 0, radius), {0, 1}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(radius, 0, radius), {1, 1}, color, m});
    out.shadowVertices.push_back({at + glm::vec3(radius, 0, -radius), {1, 0}, color, m});
    out.shadowIndices.insert(out.shadowIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void DrawListBuilder::BuildUi(engine::World& world, DrawList& out) {
  engine::UiWorld* ui = world.Service<engine::UiWorld>();
  if (!ui) return;
  if (BuildUiOnce(*ui, out)) return;
  // The glyph atlas was emptied to make room: every glyph of this frame goes in again.
  out.uiVertices.clear();
  out.uiIndices.clear();
  out.uiBatches.clear();
  if (BuildUiOnce(*ui, out)) return;
  out.uiVertices.clear();
  out.uiIndices.clear();
  out.uiBatches.clear();
  _glyphs.Clear();
}

bool DrawListBuilder::BuildUiOnce(engine::UiWorld& ui, DrawList& out) {
  const std::vector<engine::UiDrawItem>& items = ui.drawList();
  if (items.empty()) return true;
  const glm::mat4 screenToClip = glm::ortho(0.0f, static_cast<float>(engine::Screen::width()), 0.0f,
                                            static_cast<float>(engine::Screen::height()), -1.0e4f, 1.0e4f);
  // Root canvases: their matrix to clip space and their distance from the camera.
  _roots.clear();
  _itemRoots.assign(items.size(), nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::Canvas* root = items[i].rootCanvas.Get();
    if (!root) continue;
    bool known = false;
    for (const RootInfo& r : _roots) known = known || r.canvas == root;
    if (known) continue;
    RootInfo r;
    r.canvas = root;
    const glm::mat4& toWorld = root->transform()->localToWorldMatrix();
    if (items[i].overlay) {
      r.canvasToClip = screenToClip * toWorld;
    } else if (out.hasCamera) {
      r.canvasToClip = out.viewProjection * toWorld;
      r.distance = root->effectiveRenderMode() == engine::RenderMode::ScreenSpaceCamera
                       ? root->planeDistance
                       : glm::dot(root->transform()->position() - out.cameraPosition, out.cameraForward);
    } else {
      r.drawable = false;  // a world canvas needs a camera
    }
    _roots.push_back(r);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::Canvas* root = items[i].rootCanvas.Get();
    for (const RootInfo& r : _roots)
      if (r.canvas == root) _itemRoots[i] = &r;
  }
  // Camera and world canvases first (farther planes first at equal sorting order), then overlays
  // by sorting order; the toolkit's order (hierarchy, enabling) otherwise.
  _uiOrder.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) _uiOrder[i] = i;
  std::stable_sort(_uiOrder.begin(), _uiOrder.end(), [&](size_t a, size_t b) {
    const engine::UiDrawItem& x = items[a];
    const engine::UiDrawItem& y = items[b];
    if (x.overlay != y.overlay) return !x.overlay;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    if (!x.overlay && _itemRoots[a] && _itemRoots[b] && _itemRoots[a]->distance != _itemRoots[b]->distance)
      return _itemRoots[a]->distance > _itemRoots[b]->distance;
    return false;
  });

  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
  UiGeometry geometry(out.uiVertices, out.uiIndices);
  for (size_t index : _uiOrder) {
    const engine::UiDrawItem& item = items[index];
    const RootInfo* root = _itemRoots[index];
    const engine::Graphic* g = item.graphic.Get();
    if (!root || !root->drawable || !g) {
      ++out.culled;
      continue;
    }
    UiBatch batch;
    batch.canvasToClip = root->canvasToClip;
    batch.canvas = root->canvas;
    if (item.clipped) {
      if (!item.canvasRect.Overlaps(item.clipRect)) {  // scrolled out of its mask
        ++out.culled;
        continue;
      }
      // The clip rectangle's corners on the target; the scissor box holds them all.
      const engine::Rect& c = item.clipRect;
      const glm::vec2 corners[4] = {
          {c.xMin(), c.yMin()}, {c.xMin(), c.yMax()}, {c.xMax(), c.yMax()}, {c.xMax(), c.yMin()}};
      glm::vec2 lo(1e30f), hi(-1e30f);
      bool ok = true;
      for (const glm::vec2& p : corners) {
        glm::vec2 px;
        ok = ok && ToPixels(root->canvasToClip, p, _width, _height, px);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
      }
      if (!ok) {
        ++out.culled;
        continue;
      }
      const int x0 = std::clamp(static_cast<int>(std::floor(lo.x + 0.5f)), 0, _width);
      const int y0 = std::clamp(static_cast<int>(std::floor(lo.y + 0.5f)), 0, _height);
      const int x1 = std::clamp(static_cast<int>(std::floor(hi.x + 0.5f)), 0, _width);
      const int y1 = std::clamp(static_cast<int>(std::floor(hi.y + 0.5f)), 0, _height);
      if (x1 <= x0 || y1 <= y0) {
        ++out.culled;
        continue;
      }
      batch.scissor = true;
      batch.scissorRect = {x0, y0, x1 - x0, y1 - y0};
    }
    const uint32_t first = static_cast<uint32_t>(out.uiIndices.size());
    if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
      geometry.AddImage(item, *image, atlas);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
      // Pixels per local unit at the item's centre, along its x axis.
      const glm::vec2 centre = item.localRect.center();
      const glm::vec3 a = item.toCanvas * glm::vec3(centre, 1.0f);
      const glm::vec3 b = item.toCanvas * glm::vec3(centre + glm::vec2(1.0f, 0.0f), 1.0f);
      glm::vec2 pa, pb;
      float ppu = 1.0f;
      if (ToPixels(root->canvasToClip, glm::vec2(a), _width, _height, pa) &&
          ToPixels(root->canvasToClip, glm::vec2(b), _width, _height, pb))
        ppu = glm::distance(pa, pb);
      if (!geometry.AddText(item, *text, _glyphs, ppu)) return false;
    } else {
      const glm::vec4 color = UiGeometry::ToVec4(item.FinalColor());
      if (color.a > 0.0f)
        geometry.AddRect(item.toCanvas, item.localRect, {0, 0}, {0, 0}, color, VertexMode::Solid);
    }
    const uint32_t count = static_cast<uint32_t>(out.uiIndices.size()) - first;
    if (count == 0) {
      ++out.culled;
      continue;
    }
    if (!out.uiBatches.empty()) {
      UiBatch& last = out.uiBatches.back();
      if (last.canvas == batch.canvas && last.scissor == batch.scissor &&
          (!batch.scissor || last.scissorRect == batch.scissorRect) &&
          last.firstIndex + last.indexCount == first) {
        last.indexCount += count;
        continue;
      }
    }
    batch.firstIndex = first;
    batch.indexCount = count;
    out.uiBatches.push_back(batch);
  }
  return true;
}

}  // namespace render
