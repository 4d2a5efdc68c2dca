#pragma once
// The sound output of one world (Audio::Of(world)), as a record of what would sound, for tests
// and the headless run, and as calls to a sink that sounds it for real (the desktop's mixer).
#include <string>
#include <vector>

namespace Engine {

class World;

struct AudioEvent {
    enum class Kind { OneShot, Play, Stop } kind = Kind::OneShot;
    std::string clip;     // the clip's asset key
    std::string source;   // path of the audio source's object
    float volume = 1.0f;  // the volume it plays at (source volume times the one-shot's scale)
    bool audible = true;  // false when the source was muted or the volume 0
    bool loop = false;
    double time = 0;  // real seconds since start-up
};

// What sounds the entries for real.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // Called with each entry as it is recorded, in order.
    virtual void Sound(const AudioEvent& e) = 0;
};

class Audio {
  public:
    explicit Audio(World& world) : world_(world) {}

    // The audio of a world.
    static Audio& Of(World& world);

    // Adds an entry, stamped with the current real time, and hands it to the sink.
    void Record(AudioEvent e);
    // Where entries go from now on; null: nowhere.
    void SetSink(AudioSink* sink) { sink_ = sink; }
    // The latest entries (at least the last kRecentRecordSize), in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    // The clips of the audible one-shots, in order.
    std::vector<std::string> PlayedOneShots() const;
    void Clear() { events_.clear(); }

  private:
    World& world_;
    std::vector<AudioEvent> events_;
    AudioSink* sink_ = nullptr;
};

}  // namespace Engine
