/*
 * Runs the launch as one coroutine that no scene object owns. Run wraps the URL step and the
 * awaited steps in separate try blocks, so an exception in the first is logged and the prompt and
 * consent still get their turn. The private Initialize awaits the prompt before it starts the
 * consent flow, so the two are not on screen together from here.
 */
#include "game/launch/Launcher.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/launch/AttRequiredChecker.h"
#include "game/launch/UrlParameterHandler.h"

namespace Zu::ZuL {
namespace {

void Warn(const std::string& line) {
    if (Engine::World* world = Engine::World::Current()) world->log().Warning(line);
}

}  // namespace

void Launcher::Initialize(std::function<void()> onCompleted) {
    // The sequence outlives the scene that started it: it is what unloads that scene.
    Run(std::move(onCompleted)).RunUnowned();
}

Engine::Task<void> Launcher::Run(std::function<void()> onCompleted) {
    // `onCompleted` holds this launcher (LauncherBase gives it), so `this` outlives the sequence.
    try {
        InstantiateUrlParameterHandler();
    } catch (const std::exception& e) {
        Warn(std::string("#ZuL : the launch URL could not be read: ") + e.what());
    }
    try {
        Engine::Task<void> sequence = Initialize();
        co_await sequence;
    } catch (const std::exception& e) {
        Warn(std::string("#ZuL : the consent flow failed: ") + e.what());
    }
    // Placed after both try blocks, so it is reached whether the steps finished or a caught
    // exception cut them short.
    if (onCompleted) onCompleted();
}

void Launcher::InstantiateUrlParameterHandler() {
    Engine::GameObject* o = Engine::detail::CurrentWorld().CreateObject("UrlParameterHandler");
    o->AddComponent<Kesh::UrlParameterHandler>()->CheckUrlParameter();
}

Engine::Task<void> Launcher::Initialize() {
    bool required = ATT::AttRequiredChecker::AttRequired();
    // Without the platform's requirement the prompt is not shown, even when an IAtt was given. Its
    // answer is not passed on; the consent flow is told only whether a prompt was required.
    if (required && _att) {
        Engine::Task<bool> prompt = _att->ShowAtt();
        co_await prompt;
    }
    // Ends the sequence normally, so Run still goes on to the completion callback.
    if (!_privacyTrackingConsent) co_return;
    Engine::Task<void> consent = _privacyTrackingConsent->Initialize(required, true);
    co_await consent;
}

}  // namespace Zu::ZuL
