#pragma once
// The build flavour: a development build is the movie build used to capture marketing footage.
namespace VantorLib::Service {

class BuildStatusService {
  public:
    // True exactly when the application is a development build.
    static bool IsForMovieBuild();
    // True when exactly one scene is loaded.
    static bool IsSingleScene();
};

}  // namespace VantorLib::Service
