/*
 * While enabled, listens to ScreenViewManager's view changes and moves this view's own anchor to
 * match the new view's. Position and rotation are handled separately, each by its own axis mask.
 */
#include "garage/views/CopyTransformCanvasScreenView.h"

#include "engine/core/Transform.h"
#include "garage/views/ScreenViewManager.h"

namespace garage {

using Handler = engine::Action<ScreenView*, ScreenView*>;

void CopyTransformCanvasScreenView::OnEnable() {
  ScreenViewManager::ViewChanged() += Handler::Bind(this, &CopyTransformCanvasScreenView::OnViewChanged);
}

void CopyTransformCanvasScreenView::OnDisable() {
  ScreenViewManager::ViewChanged() -= Handler::Bind(this, &CopyTransformCanvasScreenView::OnViewChanged);
}

void CopyTransformCanvasScreenView::OnViewChanged(ScreenView* /*previous*/, ScreenView* current) {
  // Becoming current itself changes nothing, so the anchor keeps what it copied from the view
  // before.
  if (!current || current == this || !current->target() || !target()) return;
  engine::Transform* from = current->target();
  engine::Transform* own = target();

  if (m_positionAxis == kAllAxes) {
    own->SetPosition(from->Position() + m_positionOffset);
  } else if (m_positionAxis != 0) {
    const engine::Vector3 theirs = from->Position() + m_positionOffset;
    engine::Vector3 p = own->Position();
    // A mask of 5 takes x and z from the other anchor and keeps the own y.
    if (m_positionAxis & 1) p.x = theirs.x;
    if (m_positionAxis & 2) p.y = theirs.y;
    if (m_positionAxis & 4) p.z = theirs.z;
    own->SetPosition(p);
  }

  if (m_rotationAxis == kAllAxes) {
    own->SetRotation(from->Rotation() * m_rotationOffset);
  } else if (m_rotationAxis != 0) {
    // Here Euler angles are added instead of multiplying quaternions: with mask 2, a y of 30 and
    // an offset of 15 give 45.
    const engine::Vector3 offset = m_rotationOffset.EulerAngles();
    const engine::Vector3 theirs = from->EulerAngles();
    engine::Vector3 e = own->EulerAngles();
    if (m_rotationAxis & 1) e.x = theirs.x + offset.x;
    if (m_rotationAxis & 2) e.y = theirs.y + offset.y;
    if (m_rotationAxis & 4) e.z = theirs.z + offset.z;
    own->SetEulerAngles(e);
  }
}

}  // namespace garage
