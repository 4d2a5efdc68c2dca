#pragma once
// Sound for real: the sink of a world's audio (see engine/audio/Audio.h), playing each entry as
// the engine records it through SDL2_mixer. One-shots mix on free channels; each source's own clip
// (the music) plays on a channel of its own, looping when the source loops, until the source stops
// it. Entries that were not audible (a muted source, volume 0) play nothing, and the game's sound
// switch already keeps its sounds out of the record, so the window sounds exactly what the headless
// run records.
#include <map>
#include <string>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace Engine {
class World;
}

namespace Desktop {

class AudioPlayer : public Engine::AudioSink {
  public:
    // Opens the audio device and takes the world's sound from then on; without a device the game
    // runs silent (one log line).
    explicit AudioPlayer(Engine::World& world);
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Sounds one entry (the engine calls it as it records one).
    void Sound(const Engine::AudioEvent& e) override;
    // Whether an audio device is open.
    bool open() const { return open_; }
    // Whether the clip a source started (its path, e.g. "Music") is sounding now.
    bool SourcePlaying(const std::string& source) const;
    // How many channels are sounding now.
    int PlayingChannels() const;
    // How many audible entries it has sounded (a one-shot finding every channel busy included).
    int sounded() const { return sounded_; }

  private:
    // The samples of a clip key ("sounds/Click"); null when it has no file or it does not load.
    Mix_Chunk* ChunkOf(const std::string& clip);

    Engine::World& world_;
    bool open_ = false;
    int sounded_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // by clip key; null for none
    std::map<std::string, int> sourceChannel_;  // the channel each source's own clip plays on
};

}  // namespace Desktop
