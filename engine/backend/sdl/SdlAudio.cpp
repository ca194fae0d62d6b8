// SDL audio output. The main thread owns the chunk voices and their volumes; the mixer is shared with the audio
// thread through one SDL mutex held only for short updates and for one mix of the hook.
#include "engine/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Turns the engine's play, stop and gain requests into SDL_mixer calls and device samples, and
// buzz requests into controller or motor rumble. One-shots are converted once per clip, played on
// a mixer channel and tracked in chunkVoices_, while channelOwner_ tells which voice holds each
// channel. Loops and groups started together go to mixer_, which Fill renders on the audio thread.
// Bus and master gains exist twice, as ramps here for one-shots and inside mixer_ for the rest, so
// their setters must update both. Update has to run once a frame: it moves the ramps, forgets
// finished voices and closes a runaway device.
constexpr int kChannels = 24;           // simultaneous one-shots
constexpr float kListenerRamp = 0.02f;  // quick enough to feel instant, slow enough not to click
// A real device's buffers hold a fraction of this; sound taken further ahead of the clock than this means the
// device does not play it (ALSA's null device takes it as fast as it is made).
constexpr double kRunawayAhead = 1.0;

// Holds the mutex until the end of the enclosing scope, so a return from the middle, as in Play,
// still unlocks it.
struct Locked {
    SDL_mutex* m;
    explicit Locked(SDL_mutex* mutex) : m(mutex) {
        if (m) SDL_LockMutex(m);
    }
    ~Locked() {
        if (m) SDL_UnlockMutex(m);
    }
};
}  // namespace

// The rate is the distance left divided by the time, measured from the current value, so a new
// target in mid-fade bends the ramp without a jump. From 1 to 0.25 in 0.5 s gives 1.5 per second;
// a time of zero or less jumps at once.
void SdlAudioBackend::FrameRamp::Set(float to, float seconds) {
    target = to;
    if (seconds <= 0) {
        value = to;
        rate = 0;
    } else {
        rate = std::fabs(to - value) / seconds;
    }
}

void SdlAudioBackend::FrameRamp::Advance(float dt) {
    if (value == target) return;
    float d = rate * dt;
    // The last step lands exactly on the target. Without this the value would swing around it and
    // never compare equal above: at 0.30, heading for 0.25 with a step of 0.15, it is set to 0.25.
    if (rate <= 0 || std::fabs(target - value) <= d)
        value = target;
    else
        value += value < target ? d : -d;
}

// Each step runs only while why is empty, so the first failure is the one logged. After a failure
// open_ stays false, and the public calls then return early instead of touching the null mixer_.
SdlAudioBackend::SdlAudioBackend(bool mixOnDummy) {
    std::string why;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            why = SDL_GetError();
        else
            initedAudio_ = true;
    }
    // A buffer of 1024 frames is about 23 ms of sound at 44100 Hz.
    if (why.empty() && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) why = Mix_GetError();
    if (why.empty()) {
        int freq = 0, ch = 0;
        Uint16 fmt = 0;
        // The device may differ from what was asked. Fill and ChunkFor both convert to the values
        // read here, so they must be the real ones.
        if (Mix_QuerySpec(&freq, &fmt, &ch) == 0) {
            why = Mix_GetError();
            Mix_CloseAudio();
        } else {
            freq_ = freq;
            format_ = fmt;
            channels_ = ch;
        }
    }
    if (!why.empty()) {
        Log::Warning("audio: the sound device cannot be opened (" + why + "); the game goes on without sound");
        // Only a subsystem started here is shut down here; one that was already running belongs to
        // someone else.
        if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio_ = false;
        return;
    }
    open_ = true;
    lock_ = SDL_CreateMutex();
    mixer_ = std::make_unique<Mixer>(freq_, channels_);
    Mix_AllocateChannels(kChannels);
    // Indexed by channel number; 0 means that no voice holds the channel.
    channelOwner_.assign(kChannels, 0);
    // The audio thread may call Fill as soon as the hook is set, so lock_, mixer_ and the format
    // fields have to be ready before this.
    Mix_HookMusic(&SdlAudioBackend::MixHook, this);
    const char* driver = SDL_GetCurrentAudioDriver();
    // A silent device stays open and its voices are still tracked, but SampleRate() reports 0 for
    // it.
    silentDevice_ = !mixOnDummy && driver && std::string(driver) == "dummy";
    Log::Info("audio: " + std::to_string(freq_) + " Hz, " + std::to_string(channels_) + " channels" +
              (silentDevice_ ? " (dummy device: nothing is synthesised)" : ""));
}

SdlAudioBackend::~SdlAudioBackend() { Close(); }

void SdlAudioBackend::Close(bool waitForDevice) {
    if (open_) {
        open_ = false;
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        chunks_.clear();
        chunkVoices_.clear();
        channelOwner_.assign(channelOwner_.size(), 0);
#ifdef __EMSCRIPTEN__
        waitForDevice = true;  // a page has one thread, and its audio context closes at once
#endif
        if (waitForDevice) {
            Mix_CloseAudio();
        } else {
            // Closing waits for the device (ALSA's own delay): on a thread of its own, not in a frame. Nothing
            // else reaches the device meanwhile: every call returns at once now that it is not open.
            closer_ = std::thread([] { Mix_CloseAudio(); });
            return;
        }
    }
    if (!waitForDevice) return;
    if (closer_.joinable()) closer_.join();
    mixer_.reset();
    if (lock_) SDL_DestroyMutex(lock_);
    lock_ = nullptr;
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
}

// SDL_mixer takes a plain function and one pointer; self is the backend given to Mix_HookMusic.
void SDLCALL SdlAudioBackend::MixHook(void* self, Uint8* stream, int len) {
    static_cast<SdlAudioBackend*>(self)->Fill(stream, len);
}

bool SdlAudioBackend::Runaway(int frames) {
#ifdef __EMSCRIPTEN__
    // A page's sound is paced by the browser's audio clock, and its callbacks run on the page's one thread: after
    // a long frame (the start-up's, a first notice's pictures) the queued ones run back to back, which looks like
    // sound taken faster than real time but is only catching up. There is no device that runs away here.
    (void)frames;
    return false;
#endif
    if (runaway_.load(std::memory_order_relaxed)) return true;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (paceStart_ == 0) paceStart_ = now;
    paceSeconds_ += static_cast<double>(frames) / freq_;
    const double ahead = paceSeconds_ - static_cast<double>(now - paceStart_) / freq;
    if (ahead < -kRunawayAhead) {
        // The device stalled (a suspended machine, a busy system): count from now, not from before the stall.
        paceStart_ = now;
        paceSeconds_ = 0;
    }
    if (ahead <= kRunawayAhead) return false;
    runaway_.store(true, std::memory_order_relaxed);
    return true;
}

// Writes the whole music stream for one device buffer; SDL_mixer then adds the one-shot channels
// on top. Runs on the audio thread.
void SdlAudioBackend::Fill(Uint8* stream, int len) {
    const int bytes = SDL_AUDIO_BITSIZE(format_) / 8;
    // A frame is one sample for each channel: 4096 bytes of 16-bit stereo are 1024 frames.
    const int frames = len / (bytes * channels_);
    if (Runaway(frames)) {
        // Nobody hears this device; silence costs nothing until the main thread closes it.
        std::memset(stream, format_ == AUDIO_U16SYS || format_ == AUDIO_U8 ? 0x80 : 0, static_cast<size_t>(len));
        return;
    }
    // Keeps its capacity between calls, so memory is allocated only when a larger buffer is asked
    // for.
    scratch_.resize(static_cast<size_t>(frames) * channels_);
    {
        // Only the render needs the lock. scratch_ belongs to this thread, so the conversion below
        // runs without holding up the main thread.
        Locked l(lock_);
        mixer_->Render(scratch_.data(), frames);
    }
    const size_t n = scratch_.size();
    switch (format_) {
        // Summed voices can pass full scale, so each sample is clamped before scaling: 1.5 becomes
        // 32767 rather than wrapping to a negative value. The other formats do the same.
        case AUDIO_S16SYS: {
            auto* out = reinterpret_cast<Sint16*>(stream);
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<Sint16>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
            break;
        }
        case AUDIO_F32SYS: {
            auto* out = reinterpret_cast<float*>(stream);
            for (size_t i = 0; i < n; ++i) out[i] = std::clamp(scratch_[i], -1.0f, 1.0f);
            break;
        }
        // The factor is 2^31 - 128, the largest float below 2^31, so full scale still fits a
        // Sint32.
        case AUDIO_S32SYS: {
            auto* out = reinterpret_cast<Sint32*>(stream);
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<Sint32>(std::llround(std::clamp(scratch_[i], -1.0f, 1.0f) * 2147483520.0));
            break;
        }
        // Unsigned samples rest at 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
        case AUDIO_U8:
            for (size_t i = 0; i < n; ++i)
                stream[i] = static_cast<Uint8>(std::lround(128.0f + std::clamp(scratch_[i], -1.0f, 1.0f) * 127.0f));
            break;
        case AUDIO_S8: {
            auto* out = reinterpret_cast<Sint8*>(stream);
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<Sint8>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 127.0f));
            break;
        }
        default:
            // A format we do not write: the loops stay silent, one-shots still play through SDL_mixer.
            std::memset(stream, format_ == AUDIO_U16SYS ? 0x80 : 0, static_cast<size_t>(len));
            break;
    }
}

// Converts a clip on its first use and keeps the result until Close. A failed conversion is stored
// too, with a null chunk, so the warning comes once and later plays of that clip return 0 quietly.
Mix_Chunk* SdlAudioBackend::ChunkFor(const ClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c;
    // The map is keyed by the clip's address; holding the clip keeps that address from being
    // reused for another one.
    c.keep = clip;
    SDL_AudioCVT cvt;
    // Negative means failure, 0 that the clip already fits the device, and 1 that a conversion is
    // needed.
    int r = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                              static_cast<Uint8>(channels_), freq_);
    if (r < 0) {
        Log::Warning("audio: clip " + clip->name + " cannot be converted: " + SDL_GetError());
        chunks_[clip.get()] = std::move(c);
        return nullptr;
    }
    const size_t srcLen = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest stage. One second of 16-bit
    // mono at 22050 Hz grows from 44100 to 176400 bytes as 44100 Hz stereo.
    c.data.resize(srcLen * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.data.data(), clip->samples.data(), srcLen);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(srcLen);
    if (r > 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("audio: clip " + clip->name + " cannot be converted: " + SDL_GetError());
        chunks_[clip.get()] = std::move(c);
        return nullptr;
    }
    // Has to come before the chunk is made: the chunk points into this buffer and takes its length
    // from it.
    c.data.resize(r > 0 ? static_cast<size_t>(cvt.len_cvt) : srcLen);
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    Mix_Chunk* out = c.chunk;
    // Moving a vector hands over its heap buffer, so the chunk's pointer into data stays valid
    // inside the map.
    chunks_[clip.get()] = std::move(c);
    return out;
}

// Voice, bus and master gains multiply: 0.5 * 0.8 * 1 is 0.4, which gives 51 of 128. A bus whose
// gain was never set counts as 1. The clamp also matters at the low end, since Mix_Volume only
// reads the volume when given a negative number.
void SdlAudioBackend::ApplyVolume(VoiceId, ChunkVoice& v) {
    auto bus = buses_.find(v.bus);
    float g = v.gain.value * (bus == buses_.end() ? 1.0f : bus->second.value) * master_.value;
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(g, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Loops go to mixer_, one-shots to an SDL_mixer channel. The returned id carries the path, as its
// top bit marks a chunk voice; 0 means nothing was started.
VoiceId SdlAudioBackend::Play(const ClipPtr& clip, const std::string& bus, float gain, bool loop) {
    if (!open_ || !clip || clip->samples.empty()) return 0;
    if (loop) {
        Locked l(lock_);
        return mixer_->Play(clip, bus, gain, true);
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch < 0 || ch >= static_cast<int>(channelOwner_.size())) return 0;  // every channel busy: this one is dropped
    // The channel's last sound has ended but Update has not swept its voice yet. Dropping it now
    // keeps the old id from steering the new sound.
    if (VoiceId old = channelOwner_[static_cast<size_t>(ch)]) chunkVoices_.erase(old);
    VoiceId id = 0x80000000u | nextChunkVoice_++;
    // The counter stays within the low 31 bits: ids run from 0x80000001 to 0xFFFFFFFF and then
    // start over, so the top bit is never disturbed.
    if (nextChunkVoice_ >= 0x80000000u) nextChunkVoice_ = 1;
    ChunkVoice v;
    v.channel = ch;
    v.bus = bus;
    v.gain.value = v.gain.target = gain;
    // A channel keeps the volume of its previous sound, so the new one is set now and not at the
    // next Update.
    ApplyVolume(id, v);
    channelOwner_[static_cast<size_t>(ch)] = id;
    chunkVoices_[id] = std::move(v);
    return id;
}

// One lock covers the whole group, so the audio thread cannot render a buffer between two of the
// starts. With no device the result still has one zero for each clip.
std::vector<VoiceId> SdlAudioBackend::PlayTogether(const std::vector<ClipPtr>& clips, const std::vector<float>& gains,
                                                   const std::string& bus) {
    if (!open_) return std::vector<VoiceId>(clips.size(), 0);
    Locked l(lock_);
    return mixer_->PlayTogether(clips, gains, bus);
}

void SdlAudioBackend::SetVoiceGain(VoiceId voice, float gain, float fadeSeconds) {
    if (!open_ || !voice) return;
    if (IsChunkVoice(voice)) {
        auto it = chunkVoices_.find(voice);
        // For a one-shot this only sets the ramp; the channel's volume follows at the next Update.
        // A stopping voice is left alone because SDL_mixer is driving its fade.
        if (it != chunkVoices_.end() && !it->second.stopping) it->second.gain.Set(gain, fadeSeconds);
        return;
    }
    Locked l(lock_);
    mixer_->SetVoiceGain(voice, gain, fadeSeconds);
}

void SdlAudioBackend::Stop(VoiceId voice, float fadeSeconds) {
    if (!open_ || !voice) return;
    if (IsChunkVoice(voice)) {
        auto it = chunkVoices_.find(voice);
        if (it == chunkVoices_.end()) return;
        if (fadeSeconds > 0)
            Mix_FadeOutChannel(it->second.channel, static_cast<int>(fadeSeconds * 1000));
        else
            Mix_HaltChannel(it->second.channel);
        // The entry stays until Update finds the channel quiet, so IsPlaying remains true during a
        // fade-out. The flag keeps Update from setting the volume against that fade.
        it->second.stopping = true;
        return;
    }
    Locked l(lock_);
    mixer_->Stop(voice, fadeSeconds);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (!open_ || !voice) return false;
    if (IsChunkVoice(voice)) {
        auto it = chunkVoices_.find(voice);
        return it != chunkVoices_.end() && Mix_Playing(it->second.channel);
    }
    Locked l(lock_);
    return mixer_->IsPlaying(voice);
}

void SdlAudioBackend::SetBusGain(const std::string& bus, float gain, float fadeSeconds) {
    if (!open_) return;
    // A bus named for the first time starts at 1, so its first fade runs from full volume.
    buses_[bus].Set(gain, fadeSeconds);
    Locked l(lock_);
    mixer_->SetBusGain(bus, gain, fadeSeconds);
}

// Mutes through the master gain instead of stopping voices, so sounds run on unheard and come back
// in place. For one-shots at 60 frames a second the 0.02 s ramp takes two updates: 1 to about
// 0.17, then 0.
void SdlAudioBackend::SetOutputEnabled(bool enabled) {
    if (!open_) return;
    master_.Set(enabled ? 1.0f : 0.0f, kListenerRamp);
    Locked l(lock_);
    mixer_->SetMasterGain(enabled ? 1.0f : 0.0f, kListenerRamp);
}

void SdlAudioBackend::Update(float dt) {
    if (!open_) return;
    if (runaway_.load(std::memory_order_relaxed)) {
        // Feeding it would keep a core busy for sound no one hears: the game goes on silent, as without a device.
        Log::Warning(
            "audio: the sound device takes sound faster than it can play it (no sound card?); the game "
            "goes on without sound");
        // This clears open_, so the branch and its warning run only once.
        Close(false);
        return;
    }
    // Bus and master ramps move before the voices, so the volumes set below use this frame's
    // gains.
    for (auto& [name, b] : buses_) b.Advance(dt);
    master_.Advance(dt);
    for (auto it = chunkVoices_.begin(); it != chunkVoices_.end();) {
        ChunkVoice& v = it->second;
        if (!Mix_Playing(v.channel) || channelOwner_[static_cast<size_t>(v.channel)] != it->first) {
            // Release the channel only if this voice still holds it; otherwise a newer voice would
            // lose its claim.
            if (channelOwner_[static_cast<size_t>(v.channel)] == it->first)
                channelOwner_[static_cast<size_t>(v.channel)] = 0;
            it = chunkVoices_.erase(it);
            continue;
        }
        if (!v.stopping) {
            v.gain.Advance(dt);
            // Set every frame even when the voice's own gain rests, because its bus or the master
            // may have moved.
            ApplyVolume(it->first, v);
        }
        ++it;
    }
}

SdlRumble::SdlRumble() = default;

SdlRumble::~SdlRumble() {
    // Devices are closed before the subsystems they came from are quit.
    for (auto* p : pads_) SDL_GameControllerClose(p);
    if (motor_) SDL_HapticClose(motor_);
    if (initedHaptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Controllers and the motor are set up independently, so either can work without the other. The
// flag goes up before anything can fail, which keeps a device without support from being probed at
// each buzz.
void SdlRumble::Init() {
    // On the first buzz, not at start-up: looking for controllers costs time the first frame should not wait for.
    triedInit_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        inited_ = true;
    else
        Log::Info(std::string("vibration: no game controller support (") + SDL_GetError() + ")");
    // A phone's vibration motor is a haptic device of its own, not part of a controller.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        initedHaptic_ = true;
        // Takes the first haptic device that can rumble and closes those that cannot.
        for (int i = 0; i < SDL_NumHaptics() && !motor_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (!h) continue;
            if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                motor_ = h;
            else
                SDL_HapticClose(h);
        }
    }
}

void SdlRumble::Vibrate(float seconds, float strength) {
    if (!triedInit_) Init();
    const float level = std::clamp(strength, 0.0f, 1.0f);
    // A negative time counts as zero; 0.25 s becomes 250 ms.
    const auto ms = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000));
    if (!inited_) {
        if (motor_) SDL_HapticRumblePlay(motor_, level, ms);
        return;
    }
    // Controllers come and go: drop the ones unplugged, open the ones new since the last buzz.
    pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                               [](SDL_GameController* p) {
                                   if (SDL_GameControllerGetAttached(p)) return false;
                                   SDL_GameControllerClose(p);
                                   return true;
                               }),
                pads_.end());
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Device indices shift as controllers come and go, while the instance id stays with one
        // connection, so open pads are matched by id.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        bool have = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* p) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
        if (!have)
            if (SDL_GameController* p = SDL_GameControllerOpen(i)) pads_.push_back(p);
    }
    // Full strength is 65535, and 0.5 rounds to 32768. Both motors of a pad get the same level.
    const auto rumble = static_cast<Uint16>(std::lround(level * 0xFFFF));
    for (auto* p : pads_) SDL_GameControllerRumble(p, rumble, rumble, ms);
    // The motor only when no controller took the buzz (a controller may be listed as a haptic device too).
    if (pads_.empty() && motor_) SDL_HapticRumblePlay(motor_, level, ms);
}

bool InstallSdlAudio(bool mixOnDummy) {
    auto audio = std::make_unique<SdlAudioBackend>(mixOnDummy);
    // Read before the move below, which leaves audio empty. A backend that failed to open is
    // installed all the same, and rumble does not depend on it.
    bool open = audio->IsOpen();
    AudioEngine::Instance().SetBackend(std::move(audio));
    Haptics::SetSink(std::make_unique<SdlRumble>());
    return open;
}

}  // namespace engine
