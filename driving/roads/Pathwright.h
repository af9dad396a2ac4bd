#pragma once
// Pathwright: the road path component of a map's road object. It holds the
// road's Bézier path and answers the vertex path sampled from it, placed in the
// world by this object's transform.
//
// A map has two of them, "pathOrig" and "pathFlip": the same loop, the second
// with its Bézier path's flip switch set, so it runs the other way.
//
// The vertex path is sampled on the first Path() after start-up or after any
// change of the Bézier path; moving the road object needs no new sampling, since
// every query places the data anew. pathUpdated is raised whenever the path data
// reports a change.

#include <memory>

#include "driving/roads/BezierPath.h"
#include "driving/roads/PathwrightData.h"
#include "driving/roads/VertexPath.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace driving {

class Pathwright : public engine::Component {
 public:
  // The sampled road; valid until the Bézier path next changes (take it anew per use).
  VertexPath& Path();
  // The Bézier path (an open one around the origin if none was given).
  BezierPath& GetBezierPath();
  // Replaces the Bézier path; the vertex path is sampled again on the next Path().
  void SetBezierPath(BezierPath path);

  void TriggerPathUpdate();

  engine::Event<> pathUpdated;

 private:
  // Makes the path data and subscribes to its changes, once.
  void InitializeEditorData();

  std::unique_ptr<PathwrightData> editorData;
  bool initialized = false;
};

}  // namespace driving
