#pragma once
// The advertising part of the headless course: installs the ad-mediation script (--ads), spends
// the starter lens, gets a lens through a rewarded advertisement, reads the result panel, presses
// next by touch and follows the interstitial to the next stage, printing each step.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"
#include "sdk/ad_mediation/LocalAdMediation.h"

namespace Engine {
class World;
}

namespace Sdk {
class Services;
}

class AdsBot {
  public:
    using Say = std::function<void(const std::string&)>;

    // Installs `script` in `sdk`; call before the launch scene loads.
    AdsBot(Engine::World& world, Sdk::Services& sdk, Sdk::AdMediationScript script, Say say);

    // Called before each frame: presses what the course needs next.
    void BeforeFrame();
    // Called after each frame: reports what changed.
    void AfterFrame();
    // Next was pressed and the next stage has loaded.
    bool done() const { return done_; }
    // The win was seen and the course still waits for the result panel or the next stage.
    bool busy() const { return nextPressed_ ? !done_ : winSeen_; }

  private:
    void Listen();
    bool Touch(Engine::GameObject* widget, const std::string& why);

    Engine::World& world_;
    Sdk::Services& sdk_;
    Say say_;
    std::vector<Engine::Subscription> subs_;
    bool listening_ = false;
    int lensPresses_ = 0;
    double firstLensAt_ = -1;    // game time the lens could first be pressed
    bool adPress_ = false;       // the last press asked for a rewarded advertisement
    bool rewardedRing_ = false;  // a rewarded advertisement paid for a ring
    bool noFill_ = false;
    bool adPending_ = false;          // a rewarded advertisement was asked for and has not closed
    bool rewardedSeen_ = false;       // one has closed: the format fills
    bool earnedBeforeClose_ = false;  // the open rewarded advertisement has paid
    bool lateReward_ = false;         // a reward came after its close: it pays for the next one
    long nextTouchFrame_ = 0;
    bool ringShown_ = false;
    bool winSeen_ = false;
    bool panelSeen_ = false;
    bool nextPressed_ = false;
    Engine::Ref<Engine::Component> stageAtNext_;  // the won stage's record keeper
    std::string wonStage_;                        // its scene
    bool done_ = false;
    int finger_ = 7;
};
