/*
 * Relays stage events between objects that need not know each other. Each event has a private
 * subject with two sides: a Notify method that pushes a value in, and an Observable method that
 * hands out the subscribing side only, so publishing goes through Notify. Arguments are passed on
 * as given, with no checks or counting here.
 */
#include "game/stage/GameProgressNotifyService.h"

namespace Marrowby::Service {

ENGINE_REGISTER_COMPONENT(GameProgressNotifyService, "Marrowby.Service.GameProgressNotifyService");

using Engine::Observable;
using Engine::Unit;
using Hub = GameProgressNotifyService;

Observable<Hub::NotifyItemFoundParam> Hub::ObservableOnItemFound() const {
    return _onItemFoundSubject.AsObservable();
}
Observable<Unit> Hub::ObservableOnSelectingItem() const {
    return _onSelectingItemSubject.AsObservable();
}
Observable<Unit> Hub::ObservableOnUnselectedItem() const {
    return _onUnselectedItemSubject.AsObservable();
}
Observable<Hub::NotifyItemMatchedParam> Hub::ObservableOnItemMatched() const {
    return _onItemMatchedSubject.AsObservable();
}
Observable<Unit> Hub::ObservableOnItemUnmatched() const {
    return _onItemUnmatchedSubject.AsObservable();
}
Observable<float> Hub::ObservableOnStageRotated() const {
    return _onStageRotatedSubject.AsObservable();
}
Observable<Unit> Hub::ObservableOnStageRotateEnd() const {
    return _onStageRotateEndSubject.AsObservable();
}
Observable<float> Hub::ObservableOnStageProgressChanged() const {
    return _onStageProgressChangedSubject.AsObservable();
}

void Hub::NotifyItemFound(Game::TargetItem* item, bool isTutorial) {
    _onItemFoundSubject.OnNext({item, isTutorial});
}
void Hub::NotifySelectingItem() { _onSelectingItemSubject.OnNext({}); }
void Hub::NotifyUnselectedItem() { _onUnselectedItemSubject.OnNext({}); }
// CameraController sends 0 on each drag step, so its listeners learn that the stage turned, not
// how far.
void Hub::NotifyStageRotated(float rotationPercentage) {
    _onStageRotatedSubject.OnNext(rotationPercentage);
}
void Hub::NotifyStageRotateEnd() { _onStageRotateEndSubject.OnNext({}); }
// Both counts come from the caller, which must keep them in step with the items it has matched.
void Hub::NotifyItemMatched(Game::TargetItem* itemA, Game::TargetItem* itemB, int foundItemCount,
                            int totalItemCount) {
    _onItemMatchedSubject.OnNext({itemA, itemB, foundItemCount, totalItemCount});
}
void Hub::NotifyItemUnmatched() { _onItemUnmatchedSubject.OnNext({}); }
// Expects percent, not a fraction: StageProgressBarUI divides by 100, so 25 fills a quarter of its
// bar.
void Hub::NotifyStageProgressChange(float percentage) {
    _onStageProgressChangedSubject.OnNext(percentage);
}

}  // namespace Marrowby::Service
