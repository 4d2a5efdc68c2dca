/*
 * Awake finds the image on the same object, then Start builds the sprite key from the manager's
 * language and swaps the sprite. The language is read only then, so a later change does not update
 * the image.
 */
#include "game/foundation/LocalizeImageView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/LocalizeManager.h"

ENGINE_REGISTER_COMPONENT(VantorLib::View::LocalizeImageView, "VantorLib.View.LocalizeImageView");

namespace VantorLib::View {

void LocalizeImageView::BindFields(Engine::FieldReader& r) { r("_ImageName", _ImageName); }

void LocalizeImageView::Awake() {
    _image = gameObject().GetComponent<Engine::Image>();
    if (!_image)
        world().log().Error("LocalizeImageView on '" + gameObject().Path() + "': needs an Image");
}

void LocalizeImageView::Start() {
    LocalizeManager* manager = LocalizeManager::Instance();
    if (!_image || !manager) return;
    // An _ImageName of "title" under language "jp" gives "title_jp".
    const std::string key = _ImageName + "_" + manager->Lang();
    // Loaded before anything is changed, so a failure leaves both the authored sprite and its size
    // intact.
    auto sprite = Engine::Sprite::Load(world(), key);
    if (!sprite) {
        world().log().Warning("LocalizeImageView on '" + gameObject().Path() + "': no sprite '" +
                              key + "'; the authored image stays");
        return;
    }
    // The image receives the key; the loaded sprite serves here for its dimensions.
    _image->sprite = key;
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>())
        rect->sizeDelta = {sprite->width, sprite->height};
}

}  // namespace VantorLib::View
