#pragma once
// Sound for real: plays what a world's audio record says would sound (see engine/audio/Audio.h)
// through SDL2_mixer. One-shots mix on free channels; each source's own clip (the music) plays on
// a channel of its own, looping when the source loops, until the source stops it. Entries that
// were not audible (a muted source, volume 0) play nothing, and the game's sound switch already
// keeps its sounds out of the record, so the window sounds exactly what the headless run records.
#include <cstddef>
#include <map>
#include <string>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace Engine {
class World;
}

namespace Desktop {

class AudioPlayer {
  public:
    // Opens the audio device; without one the game runs silent (one log line).
    explicit AudioPlayer(Engine::World& world);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Sounds the record's entries added since the last call. Call once a frame, after the step.
    void Update();
    // Whether an audio device is open.
    bool open() const { return open_; }
    // Whether the clip a source started (its path, e.g. "Music") is sounding now.
    bool SourcePlaying(const std::string& source) const;
    // How many channels are sounding now.
    int PlayingChannels() const;
    // How many audible entries it has sounded (a one-shot finding every channel busy included).
    int sounded() const { return sounded_; }

  private:
    size_t ResumeIndex(const std::vector<Engine::AudioEvent>& events) const;
    void Sound(const Engine::AudioEvent& e);
    // The samples of a clip key ("sounds/Click"); null when it has no file or it does not load.
    Mix_Chunk* ChunkOf(const std::string& clip);

    Engine::World& world_;
    bool open_ = false;
    size_t seen_ = 0;  // entries of the record already sounded
    int sounded_ = 0;
    Engine::AudioEvent last_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by clip key; null for none
    std::map<std::string, int> sourceChannel_;  // the channel each source's own clip plays on
};

}  // namespace Desktop
