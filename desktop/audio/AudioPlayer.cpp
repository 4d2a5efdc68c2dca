/*
 * Turns a world's audio entries into SDL2_mixer playback. The constructor opens the device and
 * only then registers as the world's sink, so Sound runs with an open mixer. Sound fetches decoded
 * samples through ChunkOf, which caches them by clip key, and notes in sourceChannel_ which
 * channel a source's own clip took, so that a later Stop or Play can end it. When the device does
 * not open, open_ stays false and the destructor has nothing to undo.
 */
#include "desktop/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"

namespace Desktop {

namespace {
constexpr int kRate = 22050;  // the rate the clips are made at
constexpr int kChannels = 16;

// Volume 0 to 1 onto the mixer's 0 to 128, out-of-range values clamped first: 0.3 gives 38.4,
// rounded to 38.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
void Silent(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors as SDL probes for a card (eight lines where there is none): the
// game's one line, with SDL's reason, is the one to read. SDL loads the same library later.
void QuietAlsa() {
    // Static, so the library is opened once however many players are made; the handle is never
    // closed, which keeps the library loaded with the handler set in it.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(Silent);
}
}  // namespace

AudioPlayer::AudioPlayer(Engine::World& world) : world_(world) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        world_.log().Warning(std::string("sound: no audio (") + SDL_GetError() + "); silent");
        return;
    }
    // Signed 16-bit stereo; a buffer of 1024 frames at 22050 Hz is about 46 ms of sound.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        world_.log().Warning(std::string("sound: no audio device (") + Mix_GetError() +
                             "); silent");
        // The subsystem did start, so it is stopped here: with open_ still false the destructor
        // will not do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    Engine::Audio::Of(world_).SetSink(this);
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    // The sink goes first so that no entry arrives during teardown; channels then halt before the
    // chunks they read are freed.
    Engine::Audio::Of(world_).SetSink(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioPlayer::Sound(const Engine::AudioEvent& e) {
    using Kind = Engine::AudioEvent::Kind;
    if (e.kind == Kind::Stop || e.kind == Kind::Play) {
        auto it = sourceChannel_.find(e.source);
        if (it != sourceChannel_.end()) {
            // The channel may have gone to a one-shot since the clip ended.
            if (Mix_Playing(it->second) && Mix_GetChunk(it->second) == ChunkOf(e.clip))
                Mix_HaltChannel(it->second);
            sourceChannel_.erase(it);
        }
        if (e.kind == Kind::Stop) return;
    }
    if (!e.audible) return;
    Mix_Chunk* chunk = ChunkOf(e.clip);
    if (!chunk) return;
    // Counted before a channel is sought, so a dropped one-shot still counts.
    ++sounded_;
    const int channel = Mix_PlayChannel(-1, chunk, e.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    // A channel keeps the volume of whatever it played before, so it is set for each clip.
    Mix_Volume(channel, MixVolume(e.volume));
    if (e.kind == Kind::Play) sourceChannel_[e.source] = channel;
}

Mix_Chunk* AudioPlayer::ChunkOf(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string file;
    try {
        if (auto asset = world_.resources().Load<Engine::AudioClip>(clip)) file = asset->file;
    } catch (const Engine::ContentError& e) {
        // A clip that fails to load ends as a null chunk like one without a file; the cache below
        // keeps the warning from repeating.
        world_.log().Warning(std::string("sound: ") + e.what());
    }
    if (!file.empty()) {
        const std::string path = world_.resources().Resolve("sounds/" + file);
        const std::optional<std::string> bytes =
            path.empty() ? std::nullopt : Engine::ReadSoundFile(path, &world_.log());
        // The mixer decodes into memory of its own, so `bytes` only has to outlive this call; the
        // final 1 makes it close the SDL_RWops too.
        chunk = bytes ? Mix_LoadWAV_RW(
                            SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                      : nullptr;
        if (!chunk)
            world_.log().Warning("sound: " + clip + ": cannot load \"" + file + "\" (" +
                                 (bytes ? Mix_GetError() : "not read") + ")");
    }
    chunks_[clip] = chunk;  // a clip with no sound is not looked for again
    return chunk;
}

bool AudioPlayer::SourcePlaying(const std::string& source) const {
    auto it = sourceChannel_.find(source);
    return it != sourceChannel_.end() && Mix_Playing(it->second);
}

// Channel -1 asks the mixer for the count over all channels.
int AudioPlayer::PlayingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace Desktop
