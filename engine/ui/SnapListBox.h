#pragma once
// SnapListBox: one item of a CircularSnapList, carrying the content id it shows.

#include "engine/core/Behaviour.h"

namespace engine {

class SnapListBox : public Behaviour {
 public:
  int ContentId() const { return contentId_; }
  void SetContentId(int id) { contentId_ = id; }

 private:
  int contentId_ = 0;
};

}  // namespace engine
