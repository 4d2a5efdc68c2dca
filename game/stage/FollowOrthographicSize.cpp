/*
 * Mirrors the lens size one way, from the target to the follower, so a size set directly on the
 * follower is overwritten at the next update.
 */
#include "game/stage/FollowOrthographicSize.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::FollowOrthographicSize,
                          "Marrowby.Game.FollowOrthographicSize");

namespace Marrowby::Game {

void FollowOrthographicSize::BindFields(Engine::FieldReader& r) {
    r("_cam", _cam);
    r("_targetCamera", _targetCamera);
}

void FollowOrthographicSize::Follow() {
    // A follower in perspective mode is left alone.
    if (_cam && _targetCamera && _cam->orthographic)
        _cam->orthographicSize = _targetCamera->orthographicSize;
}

}  // namespace Marrowby::Game
