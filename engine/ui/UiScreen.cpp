/*
 * Reads and writes the screen size kept in UiSystem's state, so a call here can also be the first
 * use that hooks the interface into the frame.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {

int UiScreen::Width() { return UiSystem::State().screenWidth; }
int UiScreen::Height() { return UiSystem::State().screenHeight; }
Vector2 UiScreen::Size() { return Vector2(static_cast<float>(Width()), static_cast<float>(Height())); }

void UiScreen::SetSize(int width, int height) {
  UiSystem::State().screenWidth = std::max(1, width);
  UiSystem::State().screenHeight = std::max(1, height);
}

}  // namespace engine
