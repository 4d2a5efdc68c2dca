#pragma once
// An empty manager kept as a persistent singleton; nothing in the game uses it yet.
#include "game/foundation/Singleton.h"

class LocalNotificationManager : public Singleton<LocalNotificationManager> {};
