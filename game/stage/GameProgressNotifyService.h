#pragma once
// The event hub of stage play: stage components publish what happened here and never call each
// other. Delivery is synchronous, in subscription order; the hub itself holds no game state.
#include "engine/reactive/Subject.h"
#include "game/foundation/Singleton.h"

namespace Marrowby::Game {
class TargetItem;
}

namespace Marrowby::Service {

class GameProgressNotifyService : public Singleton<GameProgressNotifyService> {
  public:
    struct NotifyItemFoundParam {
        Game::TargetItem* Item = nullptr;
        bool IsTutorial = false;  // picked by the tap tutorial rather than by a player's tap
    };
    struct NotifyItemMatchedParam {
        Game::TargetItem* ItemA = nullptr;  // selected first
        Game::TargetItem* ItemB = nullptr;  // completed the pair
        int FoundItemCount = 0;             // found before this pair is recorded
        int TotalItemCount = 0;
    };

    Engine::Observable<NotifyItemFoundParam> ObservableOnItemFound() const;
    Engine::Observable<Engine::Unit> ObservableOnSelectingItem() const;
    Engine::Observable<Engine::Unit> ObservableOnUnselectedItem() const;
    Engine::Observable<NotifyItemMatchedParam> ObservableOnItemMatched() const;
    Engine::Observable<Engine::Unit> ObservableOnItemUnmatched() const;
    Engine::Observable<float> ObservableOnStageRotated() const;
    Engine::Observable<Engine::Unit> ObservableOnStageRotateEnd() const;
    // The stage's found percentage, 0 to 100.
    Engine::Observable<float> ObservableOnStageProgressChanged() const;

    // An item was tapped, or picked by the tutorial.
    void NotifyItemFound(Game::TargetItem* item, bool isTutorial);
    // A first item became selected.
    void NotifySelectingItem();
    // The selection ended: pair completed or selection cancelled.
    void NotifyUnselectedItem();
    // The diorama was turned by one drag step.
    void NotifyStageRotated(float rotationPercentage);
    // The touch that may have turned the diorama was released.
    void NotifyStageRotateEnd();
    // A pair was completed; `foundItemCount` excludes this pair.
    void NotifyItemMatched(Game::TargetItem* itemA, Game::TargetItem* itemB, int foundItemCount,
                           int totalItemCount);
    // An item of another name was tapped while an item was selected.
    void NotifyItemUnmatched();
    // The stage's found percentage changed (0 to 100).
    void NotifyStageProgressChange(float percentage);

  private:
    Engine::Subject<NotifyItemFoundParam> _onItemFoundSubject;
    Engine::Subject<Engine::Unit> _onSelectingItemSubject;
    Engine::Subject<Engine::Unit> _onUnselectedItemSubject;
    Engine::Subject<NotifyItemMatchedParam> _onItemMatchedSubject;
    Engine::Subject<Engine::Unit> _onItemUnmatchedSubject;
    Engine::Subject<float> _onStageRotatedSubject;
    Engine::Subject<Engine::Unit> _onStageRotateEndSubject;
    Engine::Subject<float> _onStageProgressChangedSubject;
};

}  // namespace Marrowby::Service
