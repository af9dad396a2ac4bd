#pragma once
// MenuDialogsBuilder: the menu's start-up dialogs, laid out over the menu canvas
// (1920 x 1080), each with its own canvas, hidden at first, over a dimmed screen that
// takes every tap:
//   "DailyRewarded": "Canvas" with "Panel": "Title", the tiles "Day1".."Day5" (each
//     with "Day", "Amount" and its "Veil") and "CollectButton";
//   "ReturnRewarded": "Canvas" with "MainPanel": "Title", "Text", "LeftScore" and
//     "RightScore" (each with "Coins", "Speed" and "Drift" values), "WatchButton" (a
//     rewarded button) and "CloseButton".

namespace engine {
class Transform;
}
namespace economy {
class ReturnRewarded;
}
namespace quests {
class DailyRewarded;
}

namespace garage {

class MenuDialogsBuilder {
 public:
  MenuDialogsBuilder() = delete;

  static quests::DailyRewarded* BuildDailyRewarded(engine::Transform* canvas);
  static economy::ReturnRewarded* BuildReturnRewarded(engine::Transform* canvas);
};

}  // namespace garage
