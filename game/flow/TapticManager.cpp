/*
 * Maps each feedback kind to a duration and a label, then passes both to Vibrate, which checks the
 * saved vibration setting and reaches the haptics of the current world. Without a current world
 * nothing happens.
 */
#include "game/flow/TapticManager.h"

#include <iterator>

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "game/data/SaveDataUtil.h"

namespace {
// Indexed by the enumeration value; kinds beyond a table do not vibrate.
constexpr int kImpactMilliseconds[] = {16, 50, 200};
// Must stay as long as the duration table above it, because Impact checks the index against that
// table only.
constexpr const char* kImpactNames[] = {"Light", "Medium", "Heavy"};
constexpr int kNotificationMilliseconds[] = {150, 150, 500};
constexpr const char* kNotificationNames[] = {"Success", "Warning", "Error"};
constexpr int kSelectionMilliseconds = 16;
}  // namespace

void TapticManager::Vibrate(int milliseconds, const std::string& kind) {
    if (!SaveDataUtil::IsVibrationOn()) return;
    if (Engine::World* world = Engine::World::Current())
        Engine::Haptics::Of(*world).Vibrate(milliseconds, kind);
}

void TapticManager::Impact(ImpactFeedback feedback) {
    // A negative value becomes a huge size_t and fails the range check, as does Soft, whose index
    // 3 equals the table size. Medium gives 50 ms and "Impact.Medium".
    const auto i = static_cast<size_t>(feedback);
    if (i >= std::size(kImpactMilliseconds)) return;
    Vibrate(kImpactMilliseconds[i], std::string("Impact.") + kImpactNames[i]);
}

void TapticManager::Notification(NotificationFeedback feedback) {
    const auto i = static_cast<size_t>(feedback);
    if (i >= std::size(kNotificationMilliseconds)) return;
    Vibrate(kNotificationMilliseconds[i], std::string("Notification.") + kNotificationNames[i]);
}

void TapticManager::Selection() { Vibrate(kSelectionMilliseconds, "Selection"); }

void TapticManager::TapButton() { Vibrate(kSelectionMilliseconds, "TapButton"); }
