/*
 * Generates the basic shapes as meshes centred on the origin and wraps them in ready-to-draw
 * objects. Each shape function feeds vertices to a Builder, joins them by index through Triangle,
 * which settles the winding from an outward direction, and ends with Build. Vertices are
 * duplicated wherever positions meet but normals or UVs differ, as at box edges, cap rims and the
 * seam of round shapes. CreateObject puts a new mesh and a new material on each object, so
 * changing one object's mesh or material leaves the others alone.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Collects vertex streams and triangles, then fills a mesh.
struct Builder {
  // The four vertex streams run in parallel: index i in each describes the same vertex, so they
  // grow together through Add.
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& p, const Vector3& n, const Vector3& tangent, const Vector2& texcoord) {
    positions.push_back(p);
    normals.push_back(n);
    tangents.emplace_back(tangent, 1.0f);
    uv.push_back(texcoord);
    return static_cast<int>(positions.size()) - 1;
  }

  // A triangle wound clockwise seen from the side `outward` points to; degenerate
  // ones are left out.
  void Triangle(int a, int b, int c, const Vector3& outward) {
    // The cross product points out of the side from which a, b, c run clockwise; if it opposes
    // `outward`, swapping two corners flips the triangle. Callers therefore need not get the
    // corner order right, only the direction.
    auto at = [this](int i) { return positions[static_cast<std::size_t>(i)]; };
    Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    if (n.SqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  // A flat face around `center` spanned by the half-axes u (right) and v (up) with
  // `cells` cells along each, facing n.
  void Face(const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& n, int cells = 1) {
    // Indices are relative to the vertices already present, so several faces can share one
    // builder.
    int first = static_cast<int>(positions.size());
    Vector3 tangent = u.Normalized();
    for (int j = 0; j <= cells; ++j) {
      for (int i = 0; i <= cells; ++i) {
        float s = static_cast<float>(i) / static_cast<float>(cells);
        float t = static_cast<float>(j) / static_cast<float>(cells);
        Add(center + u * (2.0f * s - 1.0f) + v * (2.0f * t - 1.0f), n, tangent, {s, t});
      }
    }
    for (int j = 0; j < cells; ++j) {
      for (int i = 0; i < cells; ++i) {
        // Rows hold cells + 1 vertices. With one cell and first = 0, the corners are a = 0, b = 1,
        // c = 2, d = 3, giving triangles (0, 2, 3) and (0, 3, 1).
        int a = first + j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
        Triangle(a, c, d, n);
        Triangle(a, d, b, n);
      }
    }
  }

  std::shared_ptr<Mesh> Build(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    // Counted before the move below empties the vector; the colours need it.
    std::size_t n = positions.size();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::vector<Color>(n, Color::White()));
    // Must follow SetVertices: SetTriangles checks each index against the vertex count and
    // computes the bounds from the positions. The streams have been moved out, so a builder serves
    // for one mesh.
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// Angle 0 points along +x and a quarter turn along +z, at height 0.
Vector3 OnCircle(float angleRadians) { return {std::cos(angleRadians), 0.0f, std::sin(angleRadians)}; }

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
  Builder b;
  Vector3 h = size * 0.5f;
  // Each face: its normal and an up axis on it; right = up x -normal keeps the
  // faces' UVs upright seen from outside.
  const Vector3 faces[6][2] = {
      {Vector3::Back(), Vector3::Up()},    {Vector3::Forward(), Vector3::Up()},
      {Vector3::Left(), Vector3::Up()},    {Vector3::Right(), Vector3::Up()},
      {Vector3::Up(), Vector3::Forward()}, {Vector3::Down(), Vector3::Back()},
  };
  for (auto& [n, up] : faces) {
    Vector3 right = Vector3::Cross(up, -n);
    // Scaling by the half size moves the face out and stretches its axes: for size (2, 4, 6) the
    // Forward face is centred at (0, 0, 3) with half-axes of length 1 and 2. Six faces of four
    // vertices keep the edges sharp.
    b.Face(Vector3::Scale(n, h), Vector3::Scale(right, h), Vector3::Scale(up, h), n);
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float top = height * 0.5f;
  const float step = 2.0f * Mathf::PI() / static_cast<float>(segments);
  // Side: a seam column is duplicated so the UVs wrap.
  for (int i = 0; i <= segments; ++i) {
    // The last column, i = segments, lies where column 0 does but has u = 1 instead of 0.
    Vector3 dir = OnCircle(step * static_cast<float>(i));
    Vector3 tangent{-dir.z, 0.0f, dir.x};
    float u = static_cast<float>(i) / static_cast<float>(segments);
    b.Add(dir * radius + Vector3(0, -top, 0), dir, tangent, {u, 0.0f});
    b.Add(dir * radius + Vector3(0, top, 0), dir, tangent, {u, 1.0f});
  }
  for (int i = 0; i < segments; ++i) {
    // Each column added two vertices, bottom then top, so a and a + 1 are one column and c and c +
    // 1 the next.
    int a = 2 * i, c = a + 2;
    // The direction through the middle of the segment, which points out of both its triangles.
    Vector3 outward = OnCircle(step * (static_cast<float>(i) + 0.5f));
    b.Triangle(a, a + 1, c + 1, outward);
    b.Triangle(a, c + 1, c, outward);
  }
  // Caps: a centre and a rim each.
  for (float side : {1.0f, -1.0f}) {
    Vector3 n{0.0f, side, 0.0f};
    // The caps get vertices of their own because their normals point along y, while the side's
    // point outwards.
    int centre = b.Add({0.0f, top * side, 0.0f}, n, Vector3::Right(), {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
      Vector3 dir = OnCircle(step * static_cast<float>(i));
      b.Add(dir * radius + Vector3(0, top * side, 0), n, Vector3::Right(), {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
      // The modulo closes the fan: with 3 segments, i = 2 joins rim vertices centre + 3 and centre
      // + 1. No seam vertex is needed, as these UVs follow from the position.
      b.Triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % segments, n);
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
  Builder b;
  // Four subdivisions give 5 x 5 = 25 vertices and 32 triangles.
  b.Face(Vector3::Zero(), {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, Vector3::Up(), std::max(subdivisions, 1));
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  const float pi = Mathf::PI();
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = pi * v;  // 0 at the bottom pole
    // At the poles the ring radius is practically 0, so the whole row falls on one point.
    // Triangles with two corners there have next to no area, which is the case Triangle leaves
    // out.
    float y = -std::cos(polar), ringRadius = std::sin(polar);
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      Vector3 around = OnCircle(2.0f * pi * u);
      Vector3 n{around.x * ringRadius, y, around.z * ringRadius};
      // The tangent comes from `around` and not from the normal, so it keeps its length at the
      // poles.
      b.Add(n * radius, n.Normalized(), {-around.z, 0.0f, around.x}, {u, v});
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Rows hold segments + 1 vertices: with 4 segments, r = 1 and s = 2 give a = 7 and c = 12,
      // the vertex directly above.
      int a = r * (segments + 1) + s, c = a + segments + 1;
      auto outward = [&b](int i, int j, int k) {
        auto p = [&b](int x) { return b.positions[static_cast<std::size_t>(x)]; };
        // The sphere is centred on the origin, so the sum of the corners already points outwards;
        // its length does not matter.
        return p(i) + p(j) + p(k);
      };
      b.Triangle(a, c, c + 1, outward(a, c, c + 1));
      b.Triangle(a, c + 1, a + 1, outward(a, c + 1, a + 1));
    }
  }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  // An odd count is raised by one: 5 becomes 6.
  rings = std::max(rings + rings % 2, 2);  // even: the equator is a ring of its own
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
  // diameter gives 0, and the shape becomes a sphere of the given radius.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  Builder b;
  const float pi = Mathf::PI();
  // The sphere's rings, the lower half moved down and the upper half up; the
  // equator ring comes twice, so the straight part between them is the cylinder.
  std::vector<std::pair<float, float>> rows;  // (polar angle, shift)
  for (int r = 0; r <= rings; ++r) {
    float polar = pi * static_cast<float>(r) / static_cast<float>(rings);
    // Integer comparison finds the equator exactly. With 4 rings, r = 2 adds two rows, making six
    // in all.
    if (2 * r < rings) rows.emplace_back(polar, -half);
    else if (2 * r > rings) rows.emplace_back(polar, half);
    else rows.insert(rows.end(), {{polar, -half}, {polar, half}});
  }
  const float length = 2.0f * (half + radius);
  for (auto [polar, shift] : rows) {
    float y = -std::cos(polar), ringRadius = std::sin(polar);
    // v follows the height along the axis, from 0 at the bottom to 1 at the top. With radius 0.5
    // and height 2, the two equator rows get 0.25 and 0.75, so a texture spreads evenly over the
    // straight part.
    float v = (y * radius + shift + half + radius) / length;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      Vector3 around = OnCircle(2.0f * pi * u);
      Vector3 n{around.x * ringRadius, y, around.z * ringRadius};
      b.Add(n * radius + Vector3(0.0f, shift, 0.0f), n.Normalized(), {-around.z, 0.0f, around.x}, {u, v});
    }
  }
  const int rowCount = static_cast<int>(rows.size());
  for (int r = 0; r + 1 < rowCount; ++r) {
    // The point to look outwards from: a cap's own sphere centre when both rows belong to one
    // half, the origin for the straight part. When half is 0 the two equator rows coincide, and
    // Triangle drops the band between them.
    Vector3 centre(0.0f, (rows[static_cast<std::size_t>(r)].second + rows[static_cast<std::size_t>(r) + 1].second) * 0.5f, 0.0f);
    for (int s = 0; s < segments; ++s) {
      int a = r * (segments + 1) + s, c = a + segments + 1;
      auto outward = [&b, &centre](int i, int j, int k) {
        auto p = [&b](int x) { return b.positions[static_cast<std::size_t>(x)]; };
        // Unlike in Sphere, the division matters here, because a point is subtracted from the
        // average.
        return (p(i) + p(j) + p(k)) / 3.0f - centre;
      };
      b.Triangle(a, c, c + 1, outward(a, c, c + 1));
      b.Triangle(a, c + 1, a + 1, outward(a, c + 1, a + 1));
    }
  }
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
  Builder b;
  // A single face, wound to be seen from the Back side.
  b.Face(Vector3::Zero(), {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, Vector3::Back());
  return b.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Cube: return Box();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  // Reached only by a value outside the enumerators above, which gets a box.
  return Box();
}

GameObject* Primitives::CreateObject(PrimitiveType type, std::string name) {
  auto mesh = Create(type);
  // An empty name takes the mesh's own, such as "Cube" for a box.
  GameObject* go = GameObject::Create(name.empty() ? mesh->Name() : std::move(name));
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Lit"));
  return go;
}

}  // namespace engine
