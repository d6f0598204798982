/*
 * Builds sphere, box and capsule shapes and decides whether two of them overlap. Overlap picks one
 * test for each pair of kinds: two boxes use separating axes, and the other pairs compare a
 * squared distance with a squared radius or radius sum, which needs no square root. Touching
 * shapes count as overlapping. Box tests work in a box's own frame and rely on its axes being
 * orthonormal, which the Box factory provides.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float PointSegmentDistSq(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Projects p onto the line and clamps to the ends. A segment of zero length uses t = 0, which
  // avoids dividing by zero.
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  glm::vec3 d = p - (a + ab * t);
  return glm::dot(d, d);
}

// Closest points of segments p1q1 and p2q2; handles degenerate (point) segments.
float SegmentSegmentDistSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                           const glm::vec3& q2) {
  constexpr float kEps = 1e-12f;
  glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  // Both segments are points, so r is already the whole offset. The later branches divide by a or
  // e, and each is reached only when its divisor is above kEps.
  if (a <= kEps && e <= kEps) {
    return glm::dot(r, r);
  }
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // The denominator goes to 0 for parallel segments. It is compared with a * e so that the
      // limit does not depend on their lengths. In the parallel case any s will do to begin with;
      // 0 is taken and t follows from it.
      s = denom > kEps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // The best t lies past an end of the second segment, so it is held at that end and s is
      // worked out again for that point.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

// Squared distance from a point given in the box's own frame to the box.
float LocalPointBoxDistSq(const glm::vec3& local, const glm::vec3& h) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // An axis on which the point lies within the box adds nothing, so a point inside gives 0. With
    // half extents of 1, the point (3, 2, 0) gives 4 + 1 = 5.
    float excess = std::fabs(local[i]) - h[i];
    if (excess > 0.0f) sum += excess * excess;
  }
  return sum;
}

glm::vec3 ToBoxFrame(const ColliderShape& box, const glm::vec3& p) {
  // The axes are orthonormal, so the transpose is the inverse rotation.
  return glm::transpose(box.axes) * (p - box.center);
}

float PointBoxDistSq(const glm::vec3& p, const ColliderShape& box) {
  return LocalPointBoxDistSq(ToBoxFrame(box, p), box.halfExtents);
}

// Squared distance between a segment and a box. Along the segment the squared distance is a
// piecewise quadratic whose pieces change where the segment crosses one of the six face planes;
// each piece is minimised in closed form, so the result is exact (up to rounding).
float SegmentBoxDistSq(const glm::vec3& a, const glm::vec3& b, const ColliderShape& box) {
  const glm::vec3 o = ToBoxFrame(box, a);
  const glm::vec3 v = ToBoxFrame(box, b) - o;
  const glm::vec3& h = box.halfExtents;
  // Room for 0, up to six plane crossings and 1.
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to these two faces does not cross them, and the division below would
    // fail.
    if (v[i] == 0.0f) continue;
    for (float plane : {h[i], -h[i]}) {
      float t = (plane - o[i]) / v[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  for (int i = 2; i < n; ++i)  // at most six cuts: insertion sort
    for (int k = i; k > 1 && cuts[k - 1] > cuts[k]; --k) std::swap(cuts[k - 1], cuts[k]);
  cuts[n++] = 1.0f;
  auto at = [&](float t) { return LocalPointBoxDistSq(o + v * t, h); };
  // Example with half extents of 1: from (-3, 2, 0) to (3, 2, 0) both ends give 5 and the cuts are
  // 1/3 and 2/3. The first piece has its minimum at t = 1/3, where the result drops to 1.
  float best = std::min(at(0.0f), at(1.0f));
  for (int k = 0; k + 1 < n; ++k) {
    float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    // No face plane is crossed within a piece, so the midpoint shows which faces count for all of
    // it.
    float mid = 0.5f * (t0 + t1);
    float qa = 0.0f, qb = 0.0f;  // f(t) = qa t^2 + qb t + c on this piece
    for (int i = 0; i < 3; ++i) {
      float x = o[i] + v[i] * mid;
      float bound = x > h[i] ? h[i] : (x < -h[i] ? -h[i] : x);
      if (bound == x) continue;  // inside this slab over the whole piece
      qa += v[i] * v[i];
      qb += 2.0f * v[i] * (o[i] - bound);
    }
    // The lowest point of the parabola, held within the piece. With qa at 0 the distance is
    // constant there, so either end serves. The constant c is not needed to find t.
    float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
    best = std::min(best, at(t));
    if (best == 0.0f) break;
  }
  return best;
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
  // Two nearly parallel edges give a cross product near zero, where rounding could report a false
  // gap. The small addition to absR prevents that, at the cost of counting boxes a hair apart as
  // touching.
  constexpr float kParallelEps = 1e-6f;
  const glm::vec3& ha = a.halfExtents;
  const glm::vec3& hb = b.halfExtents;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kParallelEps;
    }
  glm::vec3 tw = b.center - a.center;
  // The centre offset along a's axes. With r, which holds b's axes in the same frame, the
  // remaining tests need no world coordinates.
  float t[3] = {glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2])};
  for (int i = 0; i < 3; ++i) {
    float ra = ha[i];
    // The reach of b along a's axis i. The boxes are apart if the centre distance exceeds both
    // reaches together.
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float rb = hb[j];
    // Turns the offset from a's axes to b's axis j.
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The tested axis is the cross product of a's edge i and b's edge j. It is perpendicular to
      // both, so only the other two extents of each box contribute.
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

// The first argument must be a sphere; the second may be of any kind.
bool SphereOther(const ColliderShape& s, const ColliderShape& o) {
  float r2;
  switch (o.kind) {
    case ColliderShape::Kind::Sphere: {
      glm::vec3 d = s.center - o.center;
      r2 = s.radius + o.radius;
      return glm::dot(d, d) <= r2 * r2;
    }
    case ColliderShape::Kind::Box: return PointBoxDistSq(s.center, o) <= s.radius * s.radius;
    case ColliderShape::Kind::Capsule:
      r2 = s.radius + o.radius;
      return PointSegmentDistSq(s.center, o.p0, o.p1) <= r2 * r2;
    case ColliderShape::Kind::None: return false;
  }
  return false;
}

}  // namespace

ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::vec3& halfExtents,
                                 const glm::quat& rotation) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.halfExtents = glm::abs(halfExtents);
  // A quaternion that is not of unit length would give axes that are not orthonormal, and
  // ToBoxFrame would then return wrong distances.
  s.axes = glm::mat3_cast(glm::normalize(rotation));
  return s;
}

ColliderShape ColliderShape::Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.p0 = p0;
  s.p1 = p1;
  // Overlap and bounds read p0 and p1 for a capsule, so changing center alone does not move it.
  s.center = (p0 + p1) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

// Checks only the fields the kind uses.
bool ColliderShape::IsValid() const {
  switch (kind) {
    case Kind::None: return false;
    case Kind::Sphere: return Finite(center) && std::isfinite(radius);
    case Kind::Box:
      return Finite(center) && Finite(halfExtents) && Finite(axes[0]) && Finite(axes[1]) && Finite(axes[2]);
    case Kind::Capsule: return Finite(p0) && Finite(p1) && std::isfinite(radius);
  }
  return false;
}

Bounds ColliderShape::bounds() const {
  switch (kind) {
    case Kind::Sphere: return Bounds::FromCenterExtents(center, glm::vec3(radius));
    case Kind::Box: {
      glm::vec3 e(0.0f);
      // Adds up the reach of the box's axes along each world axis. Half extents of 1 turned 45
      // degrees about Y reach about 1.414 along X and Z.
      for (int j = 0; j < 3; ++j) e += glm::abs(axes[j]) * halfExtents[j];
      return Bounds::FromCenterExtents(center, e);
    }
    case Kind::Capsule:
      return Bounds{glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius)};
    case Kind::None: break;
  }
  // A shape of kind None gets a box of zero size at its center.
  return Bounds{center, center};
}

bool ColliderShape::Overlap(const ColliderShape& a, const ColliderShape& b) {
  if (a.kind == Kind::None || b.kind == Kind::None) return false;
  // Sphere pairs are taken first in either order, and then equal kinds, so only a box with a
  // capsule is left at the end.
  if (a.kind == Kind::Sphere) return SphereOther(a, b);
  if (b.kind == Kind::Sphere) return SphereOther(b, a);
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
  if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
    float r = a.radius + b.radius;
    return SegmentSegmentDistSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
  }
  // The distance test wants the capsule first, so the two are sorted by kind here; the result does
  // not depend on argument order.
  const ColliderShape& cap = a.kind == Kind::Capsule ? a : b;
  const ColliderShape& box = a.kind == Kind::Capsule ? b : a;
  return SegmentBoxDistSq(cap.p0, cap.p1, box) <= cap.radius * cap.radius;
}

}  // namespace engine
