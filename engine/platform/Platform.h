#pragma once
// Facts about the device the game runs on. Each is plain data so a test can set it.
#include <string>
#include <vector>

namespace Engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Platform {
    std::string systemLanguage = "English";
    bool isDevelopmentBuild = false;
    std::string appId = "com.marrowby.hiddenpairs";
    std::string appVersion = "1.0.0";
    std::string platformName = "Android";
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::string persistentDataPath;  // the per-application writable folder
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    int targetFrameRate = -1;
    int vSyncCount = 1;
    // The platform's app-tracking prompt: whether one must be shown before tracking, and whether
    // the user authorised tracking there. Neither exists on Android.
    bool trackingPromptRequired = false;
    bool trackingAuthorized = false;

    // What the game asked of the device, kept so tests and the run can see it.
    std::vector<std::string> openedUrls;
    std::string clipboard;
    void OpenURL(const std::string& url) { openedUrls.push_back(url); }
};

}  // namespace Engine
