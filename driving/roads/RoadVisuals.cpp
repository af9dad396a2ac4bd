/*
 * Builds the visible road for a path as a small tree of mesh objects. Build makes the road system
 * and the road, has the road generate its surface, then reads that mesh back as rows of points
 * across the road. LaneLayout sets how many points a row has, so layout and row reading must
 * agree. Markings and verges are bands laid over those rows by BandMesh in the road object's local
 * space, and the ground plane is sized from the same mesh's bounds.
 */
#include "driving/roads/RoadVisuals.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driving/roads/RoadGenerator.h"
#include "driving/roads/RoadSystem.h"
#include "driving/roads/RoadSystemSceneCache.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace driving {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

// A row of the road mesh: its centre, its side vector (to the right of travel) and
// its place in its segment (the strip that starts there; the last row starts none).
struct Row {
  Vector3 centre;
  Vector3 side;
  int strip = 0;
};

// Cuts the vertex list into rows whose first point is the centre and whose second lies to its
// right, so rowWidth must be at least 2. Strip numbers restart after resolution + 1 rows, because
// a segment has its own end row instead of sharing one with the next. An incomplete row at the end
// is left out.
std::vector<Row> RowsOf(const Mesh& road, int rowWidth) {
  const auto& v = road.Vertices();
  std::vector<Row> rows;
  rows.reserve(v.size() / static_cast<std::size_t>(rowWidth));
  for (std::size_t first = 0; first + static_cast<std::size_t>(rowWidth) <= v.size(); first += static_cast<std::size_t>(rowWidth)) {
    const int index = static_cast<int>(rows.size());
    rows.push_back({v[first], (v[first + 1] - v[first]).Normalized(), index % (RoadGenerator::resolution + 1)});
  }
  return rows;
}

// A band's left and right point at a row.
using BandAt = std::function<std::pair<Vector3, Vector3>(const Row& row, int band)>;
// Whether a band is drawn on the strip that starts at a row.
using BandDrawn = std::function<bool(int band, int strip)>;

// Bands along the road: neighbouring rows of a segment join each band's points
// into quads facing up, as the road's own strips do.
std::shared_ptr<Mesh> BandMesh(std::string name, const std::vector<Row>& rows, int bands, const BandAt& at,
                               const BandDrawn& drawn) {
  std::vector<Vector3> vertices;
  vertices.reserve(rows.size() * static_cast<std::size_t>(2 * bands));
  for (const Row& row : rows) {
    for (int b = 0; b < bands; ++b) {
      const auto [left, right] = at(row, b);
      // Points are stored for undrawn bands too, so a point's index follows from its row and band
      // alone.
      vertices.push_back(left);
      vertices.push_back(right);
    }
  }
  std::vector<int> triangles;
  const int perRow = 2 * bands;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i].strip >= RoadGenerator::iterations) continue;  // a segment's last row
    for (int b = 0; b < bands; ++b) {
      if (!drawn(b, rows[i].strip)) continue;
      // With 3 bands a row takes 6 points. Band 1 on row 2 starts at 2 * 6 + 2 = 14 and its next
      // row at 20, giving triangles 14, 20, 15 and 15, 20, 21.
      const int a = static_cast<int>(i) * perRow + 2 * b;
      const int n = a + perRow;
      triangles.insert(triangles.end(), {a, n, a + 1, a + 1, n, n + 1});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName(std::move(name));
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  // Needs both the points and the triangles, so it comes last.
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color) {
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetMainColor(color);
  material->SetFloat("_Glossiness", 0.05f);
  return material;
}

GameObject* MeshObject(const char* name, engine::Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<engine::Material> material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

}  // namespace

RoadSegment RoadVisuals::LaneLayout(const RoadDefinition& definition) {
  // Rounds up to lanes per side. Three lanes of 4 m give two per side, and halving the inner ones
  // makes each side 2 + 4 = 6 m, 12 m in total. Two lanes give one full lane per side.
  RoadSegment layout((definition.laneCount + 1) / 2, definition.laneWidth);
  if (definition.laneCount % 2 == 1) layout.m_rightLanesWidths[0] = layout.m_leftLanesWidths[0] = definition.laneWidth / 2.0f;
  return layout;
}

// Returns before creating anything when there is no path, so a failed call leaves no objects
// behind.
Road* RoadVisuals::Build(GameObject* root, const RoadDefinition& definition, Pathwright* path) {
  if (!path) {
    engine::Debug::LogError("RoadVisuals: no road path to build the road on");
    return nullptr;
  }
  GameObject* systemObject = GameObject::Create("Road System", root ? root->transform() : nullptr);
  // The name is taken before the RoadSystem component exists. If this call creates the entry, its
  // scan does not count the new object, and the first system in a scene gets index 0.
  if (auto entry = RoadSystemSceneCache::GetOrCreateCache(systemObject->GetScene())) {
    systemObject->SetName(entry->GetNextSystemName());
  }
  auto* system = systemObject->AddComponent<RoadSystem>();

  GameObject* roadObject = GameObject::Create("Road", systemObject->transform());
  const engine::Transform* placement = path->transform();
  roadObject->transform()->SetPositionAndRotation(placement->Position(), placement->Rotation());
  roadObject->transform()->SetLocalScale(placement->LossyScale());
  auto* road = roadObject->AddComponent<Road>();
  road->SetPath(path);
  road->m_defaultSegment = LaneLayout(definition);
  road->m_filter = roadObject->AddComponent<engine::MeshFilter>();
  road->m_renderer = roadObject->AddComponent<engine::MeshRenderer>();
  road->m_renderer->SetSharedMaterial(LitMaterial(asphalt));
  // Path, lanes and filter are set by now. The mesh has to be built here because the code below
  // reads it back from the filter.
  road->UpdateMesh();
  road->RegisterInto(system);

  const Mesh& surface = *road->m_filter->SharedMesh();
  const RoadSegment& lanes = road->m_defaultSegment;
  // One centre point plus one per lane on either side: three lanes are laid out as 2 + 2, so a row
  // has 5 points.
  const std::vector<Row> rows = RowsOf(surface, 1 + lanes.rightLanes() + lanes.leftLanes());
  const float half = static_cast<float>(definition.laneCount) * definition.laneWidth / 2.0f;
  const engine::Bounds bounds = surface.GetBounds();
  const float groundHeight = bounds.Min().y - 0.5f;
  // The bands reuse the road mesh's local points unchanged, so their objects must hang under the
  // road with no offset of their own.
  engine::Transform* under = roadObject->transform();

  const Vector3 lift = Vector3::Up() * markingLift;
  const int boundaries = definition.laneCount + 1;
  MeshObject("LaneMarkings", under,
             BandMesh("LaneMarkings", rows, boundaries,
                      [&](const Row& row, int k) {
                        // Boundary k counts from the left edge. For three 4 m lanes, half is 6 and
                        // the lines are centred at -6, -2, 2 and 6, each reaching half a marking
                        // width to either side.
                        const float offset = -half + static_cast<float>(k) * definition.laneWidth;
                        return std::pair{row.centre + row.side * (offset - markingWidth / 2.0f) + lift,
                                         row.centre + row.side * (offset + markingWidth / 2.0f) + lift};
                      },
                      // Solid edges; dashes between lanes on the first half of every segment.
                      [&](int k, int strip) { return k == 0 || k == boundaries - 1 || strip == 0; }),
             LitMaterial(paint));

  // Shared by the verges and the ground. The verges copy the pointer and the ground call moves it
  // away, so the ground has to come last.
  auto grassMaterial = LitMaterial(grass);
  // The verges' outer edges stay a little above the ground, so the two never fight over a pixel.
  auto outer = [&](const Row& row, float side) {
    Vector3 p = row.centre + row.side * (side * (half + vergeWidth));
    // Replaces the row's own height, so the verge's slope varies with how high the road runs at
    // that row.
    p.y = groundHeight + 0.1f;
    return p;
  };
  MeshObject("Verges", under,
             BandMesh("Verges", rows, 2,
                      [&](const Row& row, int b) {
                        // Both bands list their left point first: outer edge then road edge on the
                        // left, road edge then outer edge on the right. Swapping a pair would turn
                        // its quads face down.
                        return b == 0 ? std::pair{outer(row, -1.0f), row.centre - row.side * half}
                                      : std::pair{row.centre + row.side * half, outer(row, 1.0f)};
                      },
                      [](int, int) { return true; }),
             grassMaterial);

  const Vector3 size = bounds.Size();
  // A square sized by the longer side of the bounds: a road of 200 by 300 m gets 300 + 2 * 1500 =
  // 3300 m.
  const float side = std::max(size.x, size.z) + 2.0f * groundMargin;
  auto groundMesh = engine::Primitives::Plane(side, side, 1);
  groundMesh->SetName("Ground");
  GameObject* ground = MeshObject("Ground", under, std::move(groundMesh), std::move(grassMaterial));
  ground->transform()->SetLocalPosition({bounds.center.x, groundHeight, bounds.center.z});
  return road;
}

}  // namespace driving
