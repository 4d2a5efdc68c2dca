/*
 * Builds the advertisements as engine widgets, each under a root canvas of its own that stays
 * until it is removed here. Banner and medium rectangle are simply switched on and off. A
 * full-screen advertisement goes through steps: ShowFullScreen builds it with its close control
 * inactive, ShowElapsed moves the bar, OfferClose activates the control, and a press runs the
 * stored callback. The press does not take the cover away; the owner does that with
 * HideFullScreen.
 */
#include "sdk/ad_mediation/LocalAdScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Sdk {

namespace {
// Above the game's own canvases, as the SDK's views sit above the game's.
constexpr int kSortingOrder = 1000;

struct Box {
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
};

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name, const Box& box) {
    Engine::GameObject* o = parent->world().CreateObject(name);
    o->SetParent(parent, false);
    auto* rt = o->AddComponent<Engine::RectTransform>();
    rt->anchorMin = box.anchorMin;
    rt->anchorMax = box.anchorMax;
    rt->pivot = box.pivot;
    rt->sizeDelta = box.size;
    rt->SetAnchoredPosition(box.position);
    return o;
}

// An image that catches touches keeps them from the widgets beneath, which is why the cover does
// and the time bar does not.
Engine::Image* Fill(Engine::GameObject* o, glm::vec4 color, bool catchesTouches = true) {
    auto* image = o->AddComponent<Engine::Image>();
    image->color = color;
    image->raycastTarget = catchesTouches;
    return image;
}

void Text(Engine::GameObject* parent, const std::string& name, const Box& box,
          const std::string& text, glm::vec4 color = {1, 1, 1, 1}) {
    auto* label = Child(parent, name, box)->AddComponent<Engine::Label>();
    label->text = text;
    label->color = color;
    // Labels let touches through, so a press on the cross lands on the close button's image behind
    // it.
    label->raycastTarget = false;
}

const Box kWhole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}  // namespace

// The world must still exist here, since the roots are destroyed through it.
LocalAdScreen::~LocalAdScreen() {
    Remove(banner_);
    Remove(mrec_);
    Remove(fullScreen_);
}

Engine::GameObject* LocalAdScreen::Canvas(const std::string& name) {
    Engine::GameObject* root = world_.CreateObject(name);
    world_.DontDestroyOnLoad(root);
    root->AddComponent<Engine::CanvasScaler>()->sortingOrder = kSortingOrder;
    return root;
}

// Clearing the handle makes a second call harmless and lets SetView build the view anew.
void LocalAdScreen::Remove(Engine::Ref<Engine::GameObject>& o) {
    if (o) world_.Destroy(o.get());
    o = {};
}

void LocalAdScreen::SetView(AdFormat format, bool visible) {
    Engine::Ref<Engine::GameObject>& view = format == AdFormat::MRec ? mrec_ : banner_;
    // Repeated calls change nothing: a view already up is kept, and hiding an absent one does
    // nothing.
    if (!visible || view) {
        if (!visible) Remove(view);
        return;
    }
    const Engine::Rect safe = world_.platform().safeArea;
    Engine::GameObject* root = Canvas(std::string("Ad") + ToString(format));
    const glm::vec2 size = format == AdFormat::MRec ? glm::vec2(900, 750) : glm::vec2(0, 160);
    const float across = format == AdFormat::MRec ? 0.5f : 0.0f;
    // The banner has anchors 0 and 1, so it spans the width at height 160; the rectangle has both
    // at 0.5, so it is centred at 900 by 750. Both start at the safe area's lower edge.
    Engine::GameObject* strip =
        Child(root, "View", {{across, 0}, {1 - across, 0}, {0.5f, 0}, size, {0, safe.y}});
    Fill(strip, {0.93f, 0.93f, 0.9f, 1});
    Text(strip, "Caption", kWhole,
         format == AdFormat::MRec ? "Advertisement (medium rectangle)" : "Advertisement",
         {0.2f, 0.2f, 0.25f, 1});
    view = root;
}

void LocalAdScreen::ShowFullScreen(AdFormat format, const std::string& network, double seconds) {
    // Also drops a close callback still waiting from the previous advertisement.
    HideFullScreen();
    seconds_ = seconds;
    Engine::GameObject* root = Canvas(std::string("Ad") + ToString(format));
    Engine::GameObject* cover = Child(root, "Cover", kWhole);
    Fill(cover, {0.08f, 0.1f, 0.16f, 1});
    const bool rewarded = format == AdFormat::Rewarded;
    Text(cover, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 160}, {0, 200}},
         rewarded ? "Rewarded advertisement" : "Advertisement");
    Text(cover, "Network", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 80}, {0, 40}}, network,
         {0.7f, 0.75f, 0.85f, 1});
    if (rewarded)
        Text(cover, "Hint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 120}, {0, -120}},
             "Watch to the end to earn the reward", {0.95f, 0.85f, 0.4f, 1});
    const Engine::Rect safe = world_.platform().safeArea;
    // Zero or below: the offset from the screen's top to the safe area's. With height 2400 and a
    // safe area from 60 to 2300 it is -100, so the bar sits at -140.
    const float top = safe.y + safe.height - static_cast<float>(world_.platform().screenHeight);
    Engine::GameObject* track =
        Child(cover, "Time", {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 16}, {0, top - 40}});
    Fill(track, {1, 1, 1, 0.2f}, false);
    bar_ = Fill(Child(track, "Bar", kWhole), {0.95f, 0.85f, 0.4f, 1}, false);
    bar_->SetFillAmount(0);
    Engine::GameObject* close =
        Child(cover, kCloseName, {{1, 1}, {1, 1}, {1, 1}, {120, 120}, {-40, top - 80}});
    Fill(close, {0.25f, 0.27f, 0.33f, 1});
    Text(close, "Cross", kWhole, "\u00D7");
    close->AddComponent<Engine::Button>()->onClick().Subscribe(
        close->GetComponent<Engine::Button>(), [this](Engine::Unit) {
            if (close_) close_->SetActive(false);
            // The callback is taken out before it runs, so another press finds nothing to call.
            if (auto done = std::exchange(onClose_, nullptr)) done();
        });
    close->SetActive(false);
    close_ = close;
    fullScreen_ = root;
}

void LocalAdScreen::ShowElapsed(double elapsed) {
    // With no time on screen there is no fraction to show, and the test avoids dividing by zero.
    if (bar_ && seconds_ > 0) bar_->SetFillAmount(static_cast<float>(elapsed / seconds_));
}

void LocalAdScreen::OfferClose(std::function<void()> onClose) {
    if (!close_) return;
    // Fills the bar to the end, since the last frame before may have left it at, say, 4.9 of 5
    // seconds.
    ShowElapsed(seconds_);
    onClose_ = std::move(onClose);
    close_->SetActive(true);
}

bool LocalAdScreen::closeOffered() const { return close_ && close_->activeSelf(); }

void LocalAdScreen::HideFullScreen() {
    Remove(fullScreen_);
    close_ = {};
    bar_ = {};
    onClose_ = nullptr;
}

}  // namespace Sdk
