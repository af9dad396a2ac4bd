/*
 * Ties a road's path to its mesh and to the road systems it belongs to. A change of the path
 * arrives through pathUpdated and, with m_autoUpdate set, rebuilds the mesh. A road that leaves
 * its last system goes into the scene cache, and joining a system takes it out again.
 */
#include "driving/roads/Road.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "driving/roads/RoadSystem.h"
#include "driving/roads/RoadSystemSceneCache.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace driving {

void Road::SetPath(Pathwright* path) {
  // Leaves the old path first, so its later changes no longer rebuild this road. Null just
  // detaches.
  if (m_path) m_path->pathUpdated.Remove(PathUpdatedAction());
  m_path = path;
  if (path) path->pathUpdated.Add(PathUpdatedAction());
}

Pathwright* Road::CreatePathObject() {
  SetPath(gameObject()->AddComponent<Pathwright>());
  // Segment overrides are matched by index, so those of the former path must not carry over.
  m_segments.clear();
  return path();
}

void Road::UpdateMesh() {
  if (!m_buffer) m_buffer = std::make_unique<RoadGeneratorBuffer>();
  RoadSystemSceneCache::defaultGenerator().GenerateRoadJob(this, m_buffer.get());

  if (!m_filter) m_filter = gameObject()->GetOrAddComponent<engine::MeshFilter>();
  // Reuses the filter's mesh when there is one, so other users of that mesh see the new shape too.
  std::shared_ptr<engine::Mesh> mesh = m_filter->SharedMesh() ? m_filter->SharedMesh() : std::make_shared<engine::Mesh>();
  mesh->SetName(gameObject()->Name());
  // Emptied first, as old triangles could point past the end of a shorter vertex list.
  mesh->Clear();
  mesh->SetVertices(std::move(m_buffer->verticies));
  mesh->SetTriangles(std::move(m_buffer->triangles), 0);  // also recalculates the bounds
  mesh->SetNormals(std::move(m_buffer->normals));
  mesh->SetTangents(std::move(m_buffer->tangents));
  mesh->SetUv(std::move(m_buffer->uvs));
  m_filter->SetSharedMesh(std::move(mesh));

  // The arrays were moved into the mesh, so the buffer is dropped and the next update makes a new
  // one.
  m_buffer->Dispose();
  m_buffer.reset();
}

void Road::OnPathUpdated() {
  if (m_autoUpdate) UpdateMesh();
}

const RoadSegment* Road::GetSegment(int index) const {
  if (index < 0 || index >= segmentCount()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  // m_segments may be shorter than the path. With 4 segments and 2 entries, index 3 gives the
  // default and index 4 gives null.
  if (i < m_segments.size() && m_segments[i].isOverriden()) return &m_segments[i];
  return &m_defaultSegment;
}

void Road::RegisterInto(RoadSystem* system) {
  if (!system) return;
  DropDestroyedSystems();
  // Listed once however often it is called, though Register is called each time; Start relies on
  // this for systems already in the list.
  if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.emplace_back(system);
  system->Register(this);
  if (auto entry = RoadSystemSceneCache::GetOrCreateCache(gameObject()->GetScene())) entry->Unregister(this);
}

void Road::UnregisterFrom(RoadSystem* system) {
  if (!system) return;
  // Also drops systems that were destroyed, so they cannot keep the road out of the scene cache.
  std::erase_if(m_systems, [system](const engine::Ref<RoadSystem>& s) { return !s || s.Get() == system; });
  system->Unregister(this);
  // A road being destroyed is no longer anyone's concern.
  if (!m_systems.empty() || !IsAlive()) return;
  if (auto entry = RoadSystemSceneCache::GetOrCreateCache(gameObject()->GetScene())) entry->Register(this);
}

RoadSystem* Road::GetSystem(int index) const {
  if (index < 0 || index >= static_cast<int>(m_systems.size())) return nullptr;
  return m_systems[static_cast<std::size_t>(index)].Get();
}

int Road::systemCount() const { return static_cast<int>(m_systems.size()); }

int Road::segmentCount() const {
  // A Pathwright without a path makes its default here, so the count is then 1; with no Pathwright
  // it is 0.
  const BezierPath* bezier = bezierPath();
  return bezier ? bezier->NumSegments() : 0;
}

VertexPath* Road::vertexPath() const { return m_path ? &m_path->Path() : nullptr; }
BezierPath* Road::bezierPath() const { return m_path ? &m_path->GetBezierPath() : nullptr; }
bool Road::isClosed() const {
  const BezierPath* bezier = bezierPath();
  return bezier && bezier->IsClosed();
}

void Road::Start() {
  if (auto* parent = GetComponentInParent<RoadSystem>()) RegisterInto(parent);
  // Loops over a copy because RegisterInto changes m_systems, which would invalidate the
  // iteration.
  const auto listed = m_systems;
  for (const auto& system : listed) RegisterInto(system.Get());
}

void Road::OnDestroy() {
  // A copy again, since UnregisterFrom erases entries from m_systems as the loop runs.
  const auto listed = m_systems;
  for (const auto& system : listed) UnregisterFrom(system.Get());
}

void Road::DropDestroyedSystems() {
  std::erase_if(m_systems, [](const engine::Ref<RoadSystem>& s) { return !s; });
}

}  // namespace driving
