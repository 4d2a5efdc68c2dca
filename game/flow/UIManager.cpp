/*
 * Hides a stage change behind a full-screen image. FadeAndReload builds a sequence that covers the
 * screen, starts Reload and uncovers it again; without an image, SwapAtOnce runs the same Reload
 * directly. Both routes are reported by fading(), which blocks further requests until they end.
 */
#include "game/flow/UIManager.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "game/data/GameSettings.h"

ENGINE_REGISTER_COMPONENT(UIManager, "UIManager");

void UIManager::BindFields(Engine::FieldReader& r) {
    r("debugUIRoot", debugUIRoot);
    r("fadeImg", fadeImg);
    r("fadeTime", fadeTime_);
    r("gameSettings", gameSettings);
}

void UIManager::FadeAndReload(StageManager::StageType stageType) {
    if (fading()) return;
    Engine::Image* img = fadeImg.get();
    if (!img) {
        // The stage must still change; it is swapped without a fade.
        world().log().Warning("UIManager: no fade image set; the stage is swapped at once");
        SwapAtOnce(stageType).RunOn(*this);
        return;
    }
    img->gameObject().SetActive(true);
    Engine::Ref<UIManager> self(this);
    auto seq = world().tweens().NewSequence();
    seq->Append(Engine::MakeFade(img, 1.0f, fadeTime_));
    // Reload is started here and not awaited by the sequence, so the fade back begins without
    // waiting for the stage to load. At the default fadeTime of 0.5 s, the swap starts at 0.5 s
    // and the image is hidden at about 1 s.
    seq->AppendCallback([self, stageType] {
        if (self) self->Reload(stageType).RunOn(*self);
    });
    auto back = Engine::MakeFade(img, 0.0f, fadeTime_);
    back->SetEase(Engine::Ease::Linear);
    seq->Append(back);
    auto hide = [fadeImg = fadeImg] {
        if (fadeImg) fadeImg->gameObject().SetActive(false);
    };
    seq->AppendCallback(hide);
    // Also hides the image when the sequence is killed early, which would otherwise leave the
    // cover on screen. Running it twice does no harm.
    seq->OnKill(hide);
    fade_ = seq;
}

bool UIManager::fading() const { return (fade_ && fade_->IsActive()) || swapping_; }

Engine::Task<> UIManager::SwapAtOnce(StageManager::StageType stageType) {
    // Stands in for the missing sequence, so fading() is true during this swap too.
    swapping_ = true;
    // Lowered however the swap ends: done, failed or cancelled with its owner.
    struct Lower {
        Engine::Ref<UIManager> self;
        ~Lower() {
            if (self) self->swapping_ = false;
        }
    } lower{Engine::Ref<UIManager>(this)};
    co_await Reload(stageType);
}

Engine::Task<> UIManager::Reload(StageManager::StageType stageType) {
    StageManager* stages = StageManager::Instance();
    if (!stages) co_return;
    co_await stages->ClearStage();
    switch (stageType) {
        case StageManager::StageType::Play:
            // The instance is fetched again because the manager may have gone while the clear was
            // awaited.
            if (StageManager* s = StageManager::Instance()) s->LoadPlayStage();
            break;
        default:
            throw std::out_of_range("stageType");
    }
}

void UIManager::FadeOutAndInWithAction(float time, std::function<void()> action) {
    Engine::Image* img = fadeImg.get();
    if (!img) return;
    img->gameObject().SetActive(true);
    auto seq = world().tweens().NewSequence();
    auto out = Engine::MakeFade(img, 1.0f, time);
    out->SetEase(Engine::Ease::OutExpo);
    seq->Append(out);
    // Runs at full cover. With a time of 0.3, the action comes at 0.3 s and the image is hidden at
    // about 0.6 s.
    seq->AppendCallback([action = std::move(action)] {
        if (action) action();
    });
    auto in = Engine::MakeFade(img, 0.0f, time);
    in->SetEase(Engine::Ease::InQuad);
    seq->Append(in);
    seq->AppendCallback([fadeImg = fadeImg] {
        if (fadeImg) fadeImg->gameObject().SetActive(false);
    });
}
