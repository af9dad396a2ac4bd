#pragma once
// Road: a map's visible road surface. It owns a road path (Pathwright), the lane
// layout (a default RoadSegment and per-segment records) and the mesh built from
// them (RoadGenerator) into its MeshFilter, and it belongs to road systems.
//
// The mesh changes only through UpdateMesh. When the path reports a change and
// m_autoUpdate is on, the mesh is rebuilt; a ride never changes its path, so it
// shows the mesh built when the map was made. The mesh lies in the path object's
// local space: keep the road object where the path object is.
//
// Registration: when it starts, a road joins the RoadSystem on its object or one
// of its parents and every system of its list; when destroyed, it leaves them. A
// road that belongs to no system is recorded in its scene's RoadSystemSceneCache
// entry as unregistered, and leaves that record when it joins a system.

#include <memory>
#include <vector>

#include "driving/roads/BezierPath.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/RoadGeneratorBuffer.h"
#include "driving/roads/RoadSegment.h"
#include "driving/roads/VertexPath.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace driving {

class RoadSystem;

class Road : public engine::Component {
 public:
  // Rebuild the mesh whenever the path reports a change.
  bool m_autoUpdate = false;
  // The layout of every segment without an overriding record.
  RoadSegment m_defaultSegment;
  // Per-segment records by segment index; only those with the Override flag count.
  std::vector<RoadSegment> m_segments;
  // Where the mesh goes; UpdateMesh takes (or adds) the object's own filter when unset.
  engine::Ref<engine::MeshFilter> m_filter;
  // What draws it.
  engine::Ref<engine::MeshRenderer> m_renderer;

  // The road path (null while none is set).
  Pathwright* path() const { return m_path.Get(); }
  // Sets the road path and follows its change notification.
  void SetPath(Pathwright* path);
  // Adds a road path to the road's own object, uses it, and empties the segment records.
  Pathwright* CreatePathObject();

  // Builds the mesh from the path and the layout into the filter's mesh (a new
  // one when the filter has none), named after the road's object.
  void UpdateMesh();
  // The path changed: rebuilds the mesh when m_autoUpdate is on.
  void OnPathUpdated();

  // The layout of segment index: its record when there is one with the Override
  // flag, else the default; null outside [0, segmentCount()).
  const RoadSegment* GetSegment(int index) const;

  // Joins a system (ignored for none); the system lists the road in turn.
  void RegisterInto(RoadSystem* system);
  // Leaves a system (ignored for none).
  void UnregisterFrom(RoadSystem* system);
  // The system at index of the road's list, or null.
  RoadSystem* GetSystem(int index) const;
  int systemCount() const;

  // The path's Bézier segment count (0 without a path).
  int segmentCount() const;
  const RoadSegment& defaultSegment() const { return m_defaultSegment; }
  // The path's sampled and Bézier paths (null without a path).
  VertexPath* vertexPath() const;
  BezierPath* bezierPath() const;
  bool isClosed() const;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Action<> PathUpdatedAction() { return engine::Action<>::Bind(this, &Road::OnPathUpdated); }
  void DropDestroyedSystems();

  engine::Ref<Pathwright> m_path;
  std::vector<engine::Ref<RoadSystem>> m_systems;
  // Exists only while UpdateMesh builds.
  std::unique_ptr<RoadGeneratorBuffer> m_buffer;
};

}  // namespace driving
