/*
 * Creates its path data on first use and passes the data's change event on as pathUpdated.
 */
#include "driving/roads/Pathwright.h"

#include <utility>

#include "engine/core/Transform.h"

namespace driving {

VertexPath& Pathwright::Path() {
  InitializeEditorData();
  // Subscribing comes first, so creating the default path here already raises pathUpdated.
  editorData->CreateBezier(engine::Vector3::Zero());
  return editorData->GetVertexPath(engine::Ref<engine::Transform>(transform()));
}

BezierPath& Pathwright::GetBezierPath() {
  InitializeEditorData();
  editorData->CreateBezier(engine::Vector3::Zero());
  return editorData->GetBezierPath();
}

void Pathwright::SetBezierPath(BezierPath path) {
  InitializeEditorData();
  editorData->SetBezierPath(std::move(path));
}

void Pathwright::TriggerPathUpdate() { pathUpdated.Invoke(); }

void Pathwright::InitializeEditorData() {
  // Guards the set-up, so repeated calls from the accessors neither replace the data nor subscribe
  // twice.
  if (initialized) return;
  if (!editorData) editorData = std::make_unique<PathwrightData>();
  const auto update = engine::Action<>::Bind(this, &Pathwright::TriggerPathUpdate);
  editorData->bezierOrVertexPathModified.Remove(update);
  editorData->bezierOrVertexPathModified.Add(update);
  initialized = true;
}

}  // namespace driving
