#pragma once
// OrbitingMode: how the orbit rig moves its holders to the pose it works out each frame.
//   Fixed         at once;
//   Smoothed      the position and the rotation each eased a fraction of the way;
//   DoublyLerped  the rotation eased, then the position eased towards the point on the
//                 sphere that the new rotation looks from (the camera stays on it).

namespace garage {

enum class OrbitingMode : int { Fixed = 0, Smoothed = 1, DoublyLerped = 2 };

}  // namespace garage
