#pragma once
// PathwrightData: what a road path component keeps: the Bézier path, the vertex
// path sampled from it (rebuilt when stale) and the events that report changes.
//
// Any change of the Bézier path (OnModified) marks the vertex path stale and
// raises bezierOrVertexPathModified; replacing the Bézier path also raises
// bezierCreated.

#include <memory>

#include "driving/roads/BezierPath.h"
#include "driving/roads/VertexPath.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace driving {

class PathwrightData {
 public:
  PathwrightData() = default;
  ~PathwrightData();
  PathwrightData(const PathwrightData&) = delete;
  PathwrightData& operator=(const PathwrightData&) = delete;

  // Makes an open one-segment path around centre when there is no Bézier path yet.
  void CreateBezier(const engine::Vector3& centre);
  bool HasBezierPath() const { return _bezierPath != nullptr; }
  // The Bézier path; CreateBezier or SetBezierPath must have given one.
  BezierPath& GetBezierPath() { return *_bezierPath; }
  void SetBezierPath(BezierPath path);

  // The sampled path, rebuilt first when missing or stale; it places the road by
  // transform. The reference stays valid until the Bézier path next changes.
  VertexPath& GetVertexPath(const engine::Ref<engine::Transform>& transform);
  bool VertexPathUpToDate() const { return vertexPathUpToDate; }

  float vertexPathMaxAngleError = 0.3f;
  float vertexPathMinVertexSpacing = 0.01f;

  engine::Event<> bezierOrVertexPathModified;
  engine::Event<> bezierCreated;

 private:
  void BezierPathEdited();
  engine::Action<> EditedAction() { return engine::Action<>::Bind(this, &PathwrightData::BezierPathEdited); }

  std::unique_ptr<BezierPath> _bezierPath;
  std::unique_ptr<VertexPath> _vertexPath;
  bool vertexPathUpToDate = false;
};

}  // namespace driving
