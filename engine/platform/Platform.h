#pragma once
// Facts about the device the game runs on. Each is plain data so a test can set it; what the game
// asks of the device (links, the clipboard) is recorded there too.
#include <map>
#include <string>
#include <vector>

namespace Engine {

class World;

// What opens links for real (the desktop's browser): the engine calls it with each link that its
// policy lets through (engine/platform/LinkPolicy.h).
class LinkSink {
  public:
    virtual ~LinkSink() = default;
    // Opens `url`; false when it could not.
    virtual bool Open(const std::string& url) = 0;
};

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
    // A link opened at most this often (real seconds), however fast the clicks come.
    static constexpr double kLinkRepeatSeconds = 1.0;

    // Records the link in openedUrls; then refuses it with one log line when the link policy does
    // not allow it, and otherwise hands it to the link sink unless the same link went there less
    // than kLinkRepeatSeconds ago.
    void OpenURL(const std::string& url);
    // Where links go from now on; null: nowhere (headless, tests).
    void SetLinkSink(LinkSink* sink) { linkSink_ = sink; }

  private:
    friend class World;
    World* world_ = nullptr;  // its log and its real time
    LinkSink* linkSink_ = nullptr;
    std::map<std::string, double> lastOpened_;  // link -> real time it was last handed on
};

}  // namespace Engine
