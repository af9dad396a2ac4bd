/*
 * Keeps a Bézier path and the vertex path sampled from it in step. Changes only mark the samples
 * stale; the sampling itself waits for GetVertexPath.
 */
#include "driving/roads/PathwrightData.h"

#include <utility>
#include <vector>

namespace driving {

using engine::Vector3;

PathwrightData::~PathwrightData() {
  if (_bezierPath) _bezierPath->OnModified.Remove(EditedAction());
}

void PathwrightData::CreateBezier(const Vector3& centre) {
  if (_bezierPath) return;
  SetBezierPath(BezierPath({centre + Vector3(-2.0f, 0.0f, 0.0f), centre + Vector3(-1.0f, 0.0f, 1.0f),
                            centre + Vector3(1.0f, 0.0f, -1.0f), centre + Vector3(2.0f, 0.0f, 0.0f)},
                           false, PathSpace::xyz));
}

void PathwrightData::SetBezierPath(BezierPath path) {
  if (_bezierPath) _bezierPath->OnModified.Remove(EditedAction());
  _bezierPath = std::make_unique<BezierPath>(std::move(path));
  // The stored path starts without subscribers, as BezierPath's copy leaves them out, so the
  // action is added anew.
  _bezierPath->OnModified.Add(EditedAction());
  // Marked stale before the events, so a listener that asks for the vertex path at once gets fresh
  // samples.
  vertexPathUpToDate = false;
  bezierOrVertexPathModified.Invoke();
  bezierCreated.Invoke();
}

VertexPath& PathwrightData::GetVertexPath(const engine::Ref<engine::Transform>& transform) {
  // A rebuild destroys the old VertexPath, and transform is used only then. A Bézier path must
  // exist by this point.
  if (!_vertexPath || !vertexPathUpToDate) {
    vertexPathUpToDate = true;
    _vertexPath = std::make_unique<VertexPath>(*_bezierPath, transform, vertexPathMaxAngleError,
                                               vertexPathMinVertexSpacing);
  }
  return *_vertexPath;
}

void PathwrightData::BezierPathEdited() {
  vertexPathUpToDate = false;
  bezierOrVertexPathModified.Invoke();
}

}  // namespace driving
