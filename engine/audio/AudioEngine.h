// The audio engine the game talks to: it posts named events on emitters, sets named states of state groups and
// turns the listener off and on. The sound bank says what each name does; a backend plays the result. Without a
// backend (or before one is set) every request is only recorded, so the game can run and be tested silently.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"

namespace engine {

using EmitterId = uint64_t;  // 0: the global emitter

// One request as the game made it, with the game time (Time::time) it was made at.
struct AudioRecord {
    enum class Kind { Event, State, Listener };
    Kind kind = Kind::Event;
    std::string name;     // the event, the state, or "on"/"off" for the listener
    std::string group;    // the state group of a state
    std::string emitter;  // the emitter's name for an event
    double time = 0;
    bool operator==(const AudioRecord&) const = default;
};

class AudioEngine {
public:
    static AudioEngine& Instance();

    // --- The game's side.
    EmitterId RegisterEmitter(const std::string& name);
    void UnregisterEmitter(EmitterId id);
    void PostEvent(const std::string& event, EmitterId emitter = 0);
    void SetState(const std::string& group, const std::string& state);
    void SetListenerEnabled(bool enabled);
    bool ListenerEnabled() const { return listenerEnabled_; }
    // The state a group is in ("" when neither set nor known from the bank).
    std::string CurrentState(const std::string& group) const;

    // Everything recorded since the last call (the automation protocol's "sounds"), and everything so far.
    std::vector<AudioRecord> TakePosted();
    const std::deque<AudioRecord>& Posted() const { return posted_; }
    // Only the event names, in order (tests).
    std::vector<std::string> PostedEventNames() const;
    void ClearPosted();

    // --- Setup.
    static std::string DefaultBankPath();
    // Reads and parses a bank. On failure the error is logged and the previous bank (if any) stays.
    bool LoadBank(const std::string& path);
    bool LoadBankText(const std::string& json, const std::string& origin);
    const SoundBank* Bank() const { return bank_.get(); }

    // Takes the output. Loads the default bank if none is loaded; the frame updates sound while there is one.
    // Null detaches the current backend (call it before the backend's library shuts down).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() const { return backend_.get(); }

    // Once a frame (while there is a backend): renders clips within the budget, starts what waited for them,
    // ends fades and advances the backend.
    void Update(float dt);
    // How many note-frames of synthesis one frame may do (bench/audio_bench.cpp: about 3 ms of a frame); a frame's
    // slice also ends after 3 ms (6 ms while a loop waits for its samples), whichever comes first.
    void SetSynthBudget(long long noteFrames) { synthBudget_ = noteFrames; }
    long long SynthBudget() const { return synthBudget_; }
    // Nothing waits to be rendered (the level ambiences are rendered only when they start).
    bool AllRendered() const { return renderQueue_.empty(); }
    // Renders every clip that is still waiting, at once (tools, benchmarks, tests).
    void RenderAll();
    // Renders one clip now, whether or not it is waiting; null when the bank has no such clip or the output
    // plays no samples.
    ClipPtr Render(const std::string& clip);
    // The rendered clip of that name, or null.
    ClipPtr RenderedClip(const std::string& name) const;

    // --- Introspection for tests and the automation protocol.
    bool MusicStarted() const { return music_.started; }
    // The state of the selector group whose piece is sounding ("" for none).
    const std::string& MusicPiece() const { return music_.piece; }
    bool IsLoopActive(const std::string& clip) const;

private:
    friend class Engine;
    AudioEngine() = default;
    // The engine's sound stage: Update while there is a backend.
    void FrameUpdate(float dt);
    struct Slot {
        ClipPtr clip;
        std::unique_ptr<synth::ClipRenderer> renderer;
    };
    struct LoopVoice {
        VoiceId id = 0;
        float gain = 1;
        float fadeIn = 0;
        bool pending = false;  // waiting for its clip to be rendered
        double stopAt = -1;    // fading out; freed at this time unless started again
    };
    struct Music {
        bool started = false;
        std::string piece;
        std::vector<VoiceId> voices;
        std::vector<VoiceId> outgoing;  // the piece before, sounding until this one is ready
        bool pending = false;
        float pendingFade = 0;
    };

    void Record(AudioRecord r);
    void LogUnknownOnce(const std::string& what);
    void RunAction(const BankAction& action, const std::string& eventName, size_t index);
    void ResetPlayback();
    bool InPiece(const std::string& clip, const std::string& state) const;
    bool IsMusicClip(const std::string& clip) const;
    void ReleasePieceClips(const std::string& left, const std::string& kept);
    void QueueAllClips();
    // A loop that is not music: rendered when first started, its samples let go once it has faded out.
    bool IsOnDemand(const std::string& clip) const;
    void ReleaseIfOnDemand(const std::string& clip);
    // The clip ready to play, or null; a one-shot not yet rendered is rendered now when `renderNow`.
    ClipPtr ClipFor(const std::string& name, bool renderNow);
    void Prioritise(const std::string& name);
    void StartLoop(const std::string& clip, LoopVoice& lv, const ClipPtr& c);
    void StartPiece(std::string state, float fadeIn);
    void StopPiece(float fade);
    void StopOutgoing(float fade);
    float LayerGain(const MusicLayer& layer) const;
    int PlaybackRate() const { return backend_ ? backend_->SampleRate() : 0; }

    std::deque<AudioRecord> posted_;
    size_t takenUpTo_ = 0;  // index in posted_ of the first record not yet taken
    std::map<EmitterId, std::string> emitters_;
    EmitterId nextEmitter_ = 1;
    bool listenerEnabled_ = true;
    std::map<std::string, std::string> states_;
    std::set<std::string> unknownLogged_;

    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<AudioBackend> backend_;
    int renderRate_ = 0;
    std::map<std::string, Slot> slots_;
    std::deque<std::string> renderQueue_;
    long long synthBudget_ = 250000;
    std::map<std::string, size_t> variantCursor_;
    std::map<std::string, LoopVoice> loops_;
    std::map<std::string, std::vector<VoiceId>> oneShots_;
    std::set<std::string> mutedBuses_;
    Music music_;
    double clock_ = 0;
};

// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline AudioEngine& AudioEngine::Instance() { return Engine::Current().Audio(); }

}  // namespace engine
