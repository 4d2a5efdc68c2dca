/*
 * Stands in for a device's notifications by writing each request to the current world's log.
 * Nothing is scheduled or stored, so the cancel and clear calls have nothing to undo.
 */
#include "game/foundation/EditorLocalNotification.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace MobileLocalNotificationWrapper {

namespace {
// Without a current world the text is dropped silently.
void Info(const std::string& text) {
    if (Engine::World* world = Engine::World::Current()) world->log().Info(text);
}
}  // namespace

std::string EditorLocalNotification::StreamingAssetsPath() {
    // Falls back to the resource folder fixed at build time when no world exists yet.
    Engine::World* world = Engine::World::Current();
    return (world ? world->resources().root() : std::string(MARROWBY_RESOURCE_DIR)) +
           "/StreamingAssets";
}

void EditorLocalNotification::ScheduleNotification(const std::string& title,
                                                   const std::string& message, int32_t badgeCount,
                                                   int32_t elapsedTime,
                                                   const std::string& imageName) {
    // The extension is appended here, so imageName comes without one; the path is only printed,
    // and the file is not checked for existence.
    Info("Local Notification Scheduled\nTitle : " + title + "\nMessage : " + message +
         "\nBadge Count : " + std::to_string(badgeCount) +
         "\nElapsed Time Sec : " + std::to_string(elapsedTime) +
         "\nImageName : " + StreamingAssetsPath() + "/" + imageName + ".png");
}

void EditorLocalNotification::CancelScheduledNotifications() {
    Info("Cancel scheduled notification");
}

void EditorLocalNotification::ClearDeliveredNotifications() {
    Info("Clear delivered notification");
}

}  // namespace MobileLocalNotificationWrapper
