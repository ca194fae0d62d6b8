// The audio engine: records every request, runs the bank's actions on the backend, renders clips in the
// background of the frame loop, and keeps the music playing the piece and layers that the states select.
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
// Passing this limit drops the oldest half of the log in one go, so the cost of shifting the
// vector is paid once in about ten thousand records and not on each new one.
constexpr size_t kMaxRecords = 20000;
// Loops still waiting for their clip get this many times the usual synthesis budget, so they start soon.
constexpr long long kPendingBoost = 2;
// Synthesis runs in steps of this many note-frames, until the frame's budget or its time is used up.
constexpr long long kStepNoteFrames = 25000;
// Wall-clock limit for one frame's synthesis, in microseconds: 3000 is 3 ms, and Update doubles it
// to 6 ms while a loop or a piece of music waits for its clip.
constexpr long long kSliceMicroseconds = 3000;
}  // namespace

void AudioEngine::FrameUpdate(float dt) {
    if (backend_) Update(dt);
}

EmitterId AudioEngine::RegisterEmitter(const std::string& name) {
    EmitterId id = nextEmitter_++;
    emitters_[id] = name;
    return id;
}

void AudioEngine::UnregisterEmitter(EmitterId id) { emitters_.erase(id); }

// Stamps the record with the game time and appends it. The 20001st record triggers the trim: 10000
// go, 10001 stay, and takenUpTo_ moves back by the same 10000 so that it still points at the same
// record. With takenUpTo_ at 15000 it becomes 5000; at 4000 it becomes 0, and the untaken records
// among those dropped are lost to TakePosted.
void AudioEngine::Record(AudioRecord r) {
    r.time = Time::time;
    posted_.push_back(std::move(r));
    if (posted_.size() > kMaxRecords) {
        size_t drop = kMaxRecords / 2;
        posted_.erase(posted_.begin(), posted_.begin() + static_cast<long>(drop));
        takenUpTo_ = takenUpTo_ > drop ? takenUpTo_ - drop : 0;
    }
}

// Hands out the records added since the last call and leaves them in posted_, so PostedEventNames
// still lists them afterwards. Only ClearPosted and the trim in Record remove anything.
std::vector<AudioRecord> AudioEngine::TakePosted() {
    std::vector<AudioRecord> out(posted_.begin() + static_cast<long>(std::min(takenUpTo_, posted_.size())),
                                 posted_.end());
    takenUpTo_ = posted_.size();
    return out;
}

std::vector<std::string> AudioEngine::PostedEventNames() const {
    std::vector<std::string> out;
    for (auto& r : posted_)
        if (r.kind == AudioRecord::Kind::Event) out.push_back(r.name);
    return out;
}

void AudioEngine::ClearPosted() {
    posted_.clear();
    takenUpTo_ = 0;
}

// The set remembers each message, so a sound missing from the bank and asked for every frame logs
// one line. LoadBankText empties the set, because another bank may lack other things.
void AudioEngine::LogUnknownOnce(const std::string& what) {
    if (unknownLogged_.insert(what).second) Log::Debug("audio: the sound bank has no " + what + "; ignored");
}

// A state that was set wins over the bank's default for the group. A group known to neither gives
// an empty string, which callers then look up like any other state name.
std::string AudioEngine::CurrentState(const std::string& group) const {
    auto it = states_.find(group);
    if (it != states_.end()) return it->second;
    if (bank_) {
        auto g = bank_->stateGroups.find(group);
        if (g != bank_->stateGroups.end()) return g->second.defaultState;
    }
    return "";
}

// --- Requests.

void AudioEngine::PostEvent(const std::string& event, EmitterId emitter) {
    AudioRecord r;
    r.kind = AudioRecord::Kind::Event;
    r.name = event;
    if (auto it = emitters_.find(emitter); it != emitters_.end()) r.emitter = it->second;
    // The request is recorded before the backend and the bank are checked, so the log is complete
    // even when nothing can sound.
    Record(std::move(r));
    if (!backend_ || !bank_) return;
    auto it = bank_->events.find(event);
    if (it == bank_->events.end()) {
        LogUnknownOnce("event \"" + event + "\"");
        return;
    }
    // The action's position goes along because RunAction keeps a separate clip rotation for each
    // action of an event.
    for (size_t i = 0; i < it->second.size(); ++i) RunAction(it->second[i], event, i);
}

void AudioEngine::SetState(const std::string& group, const std::string& state) {
    AudioRecord r;
    r.kind = AudioRecord::Kind::State;
    r.name = state;
    r.group = group;
    Record(std::move(r));
    // With a bank loaded, a group or state it does not define is recorded but not stored. Without
    // a bank there is nothing to check against, and the value is stored as it comes.
    if (bank_) {
        auto g = bank_->stateGroups.find(group);
        if (g == bank_->stateGroups.end()) {
            LogUnknownOnce("state group \"" + group + "\"");
            return;
        }
        if (!g->second.Has(state)) {
            LogUnknownOnce("state \"" + state + "\" in group \"" + group + "\"");
            return;
        }
    }
    std::string before = CurrentState(group);
    // Stored even while no backend is set or the music has not started: MusicStart and LayerGain
    // read it later through CurrentState. The old value has to be fetched first, since it decides
    // whether anything changed and which piece is left behind.
    states_[group] = state;
    if (!backend_ || !bank_ || before == state) return;
    const MusicDef& m = bank_->music;
    if (group == m.selector) {
        // Before MusicStart the choice is only remembered. Once started, the comparison with
        // music_.piece avoids restarting a piece that is already playing or already waiting for
        // its clips.
        if (music_.started && music_.piece != state) {
            // The piece that sounds goes on until the next one is ready; then the two crossfade.
            music_.outgoing.insert(music_.outgoing.end(), music_.voices.begin(), music_.voices.end());
            music_.voices.clear();
            StartPiece(state, m.crossfade);
            // The piece left behind is rendered again when it comes back (it keeps sounding meanwhile from the
            // output's own copy): holding every piece at once was most of the sound's memory.
            ReleasePieceClips(before, state);
        }
        return;
    }
    // A layer group: the layers of the sounding piece move to their new gains without a break.
    auto piece = m.pieces.find(music_.piece);
    // Voices and layers are matched by index, so the counts must agree. A piece still waiting for
    // its clips has no voices and is left alone here; StartPiece works out its gains from the
    // states of the moment when it begins.
    if (piece == m.pieces.end() || music_.voices.size() != piece->second.size()) return;
    for (size_t i = 0; i < piece->second.size(); ++i)
        if (piece->second[i].group == group)
            backend_->SetVoiceGain(music_.voices[i], LayerGain(piece->second[i]), m.layerFade);
}

void AudioEngine::SetListenerEnabled(bool enabled) {
    AudioRecord r;
    r.kind = AudioRecord::Kind::Listener;
    r.name = enabled ? "on" : "off";
    Record(std::move(r));
    listenerEnabled_ = enabled;
    if (backend_) backend_->SetOutputEnabled(enabled);
}

void AudioEngine::RunAction(const BankAction& a, const std::string& eventName, size_t index) {
    using T = BankAction::Type;
    switch (a.type) {
        case T::Play: {
            // The cursor is kept per event and action position, under a key such as "click#0", and
            // wraps with the modulo: three clips play as 0, 1, 2, 0. LoadBankText clears the
            // cursors, so a new bank begins with the first clip.
            size_t& cursor = variantCursor_[eventName + "#" + std::to_string(index)];
            const std::string& name = a.clips[cursor++ % a.clips.size()];
            auto def = bank_->clips.find(name);
            if (def == bank_->clips.end()) {
                LogUnknownOnce("clip \"" + name + "\"");
                return;
            }
            if (def->second.loop) {
                // A looping clip has at most one entry in loops_, keyed by its name. Playing it
                // again only updates the gain to be used and, if it was fading out, brings it
                // back; a loop still waiting for its clip starts later with the newest gain.
                auto found = loops_.find(name);
                if (found != loops_.end()) {
                    LoopVoice& lv = found->second;
                    lv.gain = a.gain;
                    if (lv.stopAt >= 0) {
                        // Started again while fading out: it comes back instead of starting over.
                        lv.stopAt = -1;
                        backend_->SetVoiceGain(lv.id, a.gain, a.fade);
                    }
                    return;
                }
                LoopVoice& lv = loops_[name];
                lv.gain = a.gain;
                // The fade is kept with the loop because the start may come frames later, from
                // Update, when the action is no longer at hand.
                lv.fadeIn = a.fade;
                ClipPtr c = ClipFor(name, false);
                if (!c) {
                    lv.pending = true;
                    return;
                }
                StartLoop(name, lv, c);
                return;
            }
            // A one-shot is rendered on the spot if its clip is not ready, since a late effect
            // would no longer match what caused it. Loops and music wait in the queue instead.
            if (ClipPtr c = ClipFor(name, true)) {
                VoiceId id = backend_->Play(c, def->second.bus, a.gain, false);
                if (id) {
                    auto& list = oneShots_[name];
                    // Voices that have finished are dropped whenever the clip plays again, so the
                    // list stays short however often it sounds. The list exists so that a Stop
                    // action can reach every copy still playing.
                    list.erase(
                        std::remove_if(list.begin(), list.end(), [this](VoiceId v) { return !backend_->IsPlaying(v); }),
                        list.end());
                    list.push_back(id);
                }
            }
            return;
        }
        case T::Stop:
            for (const std::string& name : a.clips) {
                auto found = loops_.find(name);
                if (found != loops_.end()) {
                    LoopVoice& lv = found->second;
                    // A waiting loop has no voice to fade, so it is removed at once, and its clip
                    // leaves the render queue if nothing else needs it.
                    if (lv.pending || a.fade <= 0) {
                        if (lv.id) backend_->Stop(lv.id, 0);
                        loops_.erase(found);
                        ReleaseIfOnDemand(name);
                    } else if (lv.stopAt < 0) {
                        // The loop stays in loops_ while it fades, so that a new Play can revive
                        // it. Update stops it when clock_ reaches stopAt: at clock_ 12.0 with a
                        // fade of 0.5 that is 12.5. A second fading Stop does not push the end
                        // back.
                        backend_->SetVoiceGain(lv.id, 0, a.fade);
                        lv.stopAt = clock_ + a.fade;
                    }
                }
                auto shots = oneShots_.find(name);
                if (shots != oneShots_.end()) {
                    for (VoiceId v : shots->second) backend_->Stop(v, a.fade);
                    oneShots_.erase(shots);
                }
            }
            return;
        case T::Mute:
            // The set outlives the backend: SetBackend reads it to give a muted bus gain 0 on the
            // new output.
            mutedBuses_.insert(a.bus);
            backend_->SetBusGain(a.bus, 0, a.fade);
            return;
        case T::Unmute: {
            mutedBuses_.erase(a.bus);
            auto b = bank_->buses.find(a.bus);
            // Returns to the bank's gain for the bus, or to full gain for a bus the bank does not
            // list.
            backend_->SetBusGain(a.bus, b == bank_->buses.end() ? 1.0f : b->second, a.fade);
            return;
        }
        case T::MusicStart:
            // A repeated start is ignored, so an event posted twice neither restarts nor doubles
            // the music. An action without a fade of its own takes the bank's startFade.
            if (music_.started) return;
            music_.started = true;
            StartPiece(CurrentState(bank_->music.selector), a.fade > 0 ? a.fade : bank_->music.startFade);
            return;
        case T::MusicStop:
            music_.started = false;
            StopPiece(a.fade > 0 ? a.fade : bank_->music.crossfade);
            return;
    }
}

// Starts a loop whose clip is ready, either directly from a Play action or from Update after a
// wait. With a fade it begins at gain 0 and rises to lv.gain, otherwise it begins at full gain.
void AudioEngine::StartLoop(const std::string& clip, LoopVoice& lv, const ClipPtr& c) {
    const std::string& bus = bank_->clips.at(clip).bus;
    lv.pending = false;
    lv.id = backend_->Play(c, bus, lv.fadeIn > 0 ? 0.0f : lv.gain, true);
    if (lv.id && lv.fadeIn > 0) backend_->SetVoiceGain(lv.id, lv.gain, lv.fadeIn);
}

// A layer without a group has a fixed gain; the others follow the current state of their group.
float AudioEngine::LayerGain(const MusicLayer& layer) const {
    return layer.group.empty() ? layer.gain : layer.GainFor(CurrentState(layer.group));
}

// Begins a piece if all its layers are rendered, otherwise marks it pending and leaves the
// outgoing voices sounding. Update calls this again with the stored fade once the last clip is
// there. The layers start together through PlayTogether, so none may be started ahead of the rest.
void AudioEngine::StartPiece(std::string state, float fadeIn) {
    // `state` is a copy: callers pass music_.piece, which is cleared here.
    music_.piece.clear();
    music_.voices.clear();
    music_.pending = false;
    auto piece = bank_->music.pieces.find(state);
    if (piece == bank_->music.pieces.end()) {
        StopOutgoing(fadeIn);  // a state without music is silence
        return;
    }
    music_.piece = state;
    std::vector<ClipPtr> clips;
    bool ready = true;
    for (auto& layer : piece->second) {
        // Every missing layer is asked for, so that all of them are rendered next.
        ClipPtr c = ClipFor(layer.clip, false);
        ready = ready && c;
        clips.push_back(c);
    }
    if (!ready) {
        music_.pending = true;
        music_.pendingFade = fadeIn;
        return;
    }
    // The old voices are let go only now that the new ones can start, and with the same fade
    // length, which makes the two overlap as a crossfade with no silence between them.
    StopOutgoing(fadeIn);
    std::vector<float> gains;
    for (auto& layer : piece->second) gains.push_back(fadeIn > 0 ? 0.0f : LayerGain(layer));
    music_.voices = backend_->PlayTogether(clips, gains, bank_->music.bus);
    if (fadeIn > 0)
        for (size_t i = 0; i < music_.voices.size() && i < piece->second.size(); ++i)
            backend_->SetVoiceGain(music_.voices[i], LayerGain(piece->second[i]), fadeIn);
}

void AudioEngine::StopOutgoing(float fade) {
    for (VoiceId v : music_.outgoing) backend_->Stop(v, fade);
    music_.outgoing.clear();
}

// Ends the music whatever its stage: the sounding voices, those still left from an earlier switch,
// and a piece waiting for clips. The rendered clips stay in their slots for the next start.
void AudioEngine::StopPiece(float fade) {
    for (VoiceId v : music_.voices) backend_->Stop(v, fade);
    StopOutgoing(fade);
    music_.voices.clear();
    music_.piece.clear();
    music_.pending = false;
}

// A loop waiting for its clip counts as active, one fading out does not: this answers what was
// asked for, not what is audible.
bool AudioEngine::IsLoopActive(const std::string& clip) const {
    auto it = loops_.find(clip);
    return it != loops_.end() && it->second.stopAt < 0;
}

// --- Bank and backend.

std::string AudioEngine::DefaultBankPath() { return Paths::Asset("sound/bank.json"); }

bool AudioEngine::LoadBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("sound bank " + path + " cannot be read; the game goes on without sound");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadBankText(ss.str(), path);
}

bool AudioEngine::LoadBankText(const std::string& json, const std::string& origin) {
    // Parsed into a separate object, so text that cannot be parsed leaves the present bank and its
    // playback as they were. Problems found in a bank that does parse are only logged.
    auto bank = std::make_unique<SoundBank>();
    std::string error;
    std::vector<std::string> problems;
    if (!SoundBank::Parse(json, *bank, error, problems)) {
        Log::Error("sound bank " + origin + ": " + error);
        return false;
    }
    for (auto& p : problems) Log::Warning("sound bank " + origin + ": " + p);
    for (auto& p : bank->Validate()) Log::Warning("sound bank " + origin + ": " + p);
    // Playback ends before the banks are exchanged, because loops_ and music_ hold names from the
    // old bank that the new one may not have. This also resets music_.started, so the music needs
    // another MusicStart; the chosen states remain.
    if (backend_) ResetPlayback();
    bank_ = std::move(bank);
    // Rendered clips belong to the old definitions, and a clip of the same name may sound
    // different in the new bank.
    slots_.clear();
    renderQueue_.clear();
    variantCursor_.clear();
    unknownLogged_.clear();
    if (backend_) QueueAllClips();
    return true;
}

// Stops every voice at once and forgets all playback, but keeps the rendered clips, the states and
// the muted buses.
void AudioEngine::ResetPlayback() {
    if (backend_) {
        for (auto& [name, lv] : loops_)
            if (lv.id) backend_->Stop(lv.id, 0);
        for (auto& [name, list] : oneShots_)
            for (VoiceId v : list) backend_->Stop(v, 0);
        for (VoiceId v : music_.voices) backend_->Stop(v, 0);
        for (VoiceId v : music_.outgoing) backend_->Stop(v, 0);
    }
    loops_.clear();
    oneShots_.clear();
    music_ = Music{};
}

void AudioEngine::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must run while the old backend is still in place: voice ids mean something only to the
    // output that gave them out.
    ResetPlayback();
    backend_ = std::move(backend);
    if (!backend_) return;
    if (!bank_) LoadBank(DefaultBankPath());
    // A new output knows none of the gains, so every bus is set again without a fade, muted ones
    // to 0, followed by the listener's state.
    if (bank_)
        for (auto& [bus, gain] : bank_->buses) backend_->SetBusGain(bus, mutedBuses_.count(bus) ? 0.0f : gain, 0);
    backend_->SetOutputEnabled(listenerEnabled_);
    // Clips are rendered for one sample rate. If the new output wants another, for example 48000
    // after 44100, all are thrown away and rendered again; at the same rate they are reused.
    if (renderRate_ != backend_->SampleRate()) {
        slots_.clear();
        renderQueue_.clear();
    }
    QueueAllClips();
}

// True for loops that belong to no piece of music. They are rendered when first played and
// released when stopped; one-shots and music layers are not handled this way. Needs a bank.
bool AudioEngine::IsOnDemand(const std::string& clip) const {
    auto def = bank_->clips.find(clip);
    if (def == bank_->clips.end() || !def->second.loop) return false;
    for (auto& [state, layers] : bank_->music.pieces)
        for (auto& l : layers)
            if (l.clip == clip) return false;
    return true;
}

void AudioEngine::ReleaseIfOnDemand(const std::string& clip) {
    if (!bank_ || !IsOnDemand(clip)) return;
    auto it = slots_.find(clip);
    if (it != slots_.end()) slots_.erase(it);
    // Without this, Update would go on rendering a clip that nobody waits for any more.
    renderQueue_.erase(std::remove(renderQueue_.begin(), renderQueue_.end(), clip), renderQueue_.end());
}

bool AudioEngine::InPiece(const std::string& clip, const std::string& state) const {
    auto piece = bank_->music.pieces.find(state);
    if (piece == bank_->music.pieces.end()) return false;
    for (auto& l : piece->second)
        if (l.clip == clip) return true;
    return false;
}

bool AudioEngine::IsMusicClip(const std::string& clip) const {
    for (auto& [state, layers] : bank_->music.pieces)
        if (InPiece(clip, state)) return true;
    return false;
}

void AudioEngine::ReleasePieceClips(const std::string& left, const std::string& kept) {
    auto piece = bank_->music.pieces.find(left);
    if (piece == bank_->music.pieces.end()) return;
    for (auto& l : piece->second) {
        // A layer shared by both pieces is kept, or the piece just chosen would lose a clip it
        // needs and have to wait for it again.
        if (InPiece(l.clip, kept)) continue;
        slots_.erase(l.clip);
        renderQueue_.erase(std::remove(renderQueue_.begin(), renderQueue_.end(), l.clip), renderQueue_.end());
    }
}

void AudioEngine::QueueAllClips() {
    renderRate_ = PlaybackRate();
    renderQueue_.clear();
    // An output that plays no samples needs no rendering; ClipFor makes its clips, without
    // samples, when they are asked for.
    if (!bank_ || renderRate_ <= 0) return;
    // Short sounds first (a click must never wait), then the music that plays now. Other music is rendered when
    // its piece is chosen (the piece playing goes on until it is ready), and other loops (the level ambiences,
    // of which one plays at a time) when they are started; both are let go when left: they are most of the
    // bank's memory.
    std::vector<std::string> order;
    for (auto& name : bank_->clipOrder)
        if (!bank_->clips.at(name).loop) order.push_back(name);
    auto first = bank_->music.pieces.find(CurrentState(bank_->music.selector));
    if (first != bank_->music.pieces.end())
        for (auto& l : first->second) order.push_back(l.clip);
    for (auto& name : bank_->clipOrder)
        if (!IsOnDemand(name) && !IsMusicClip(name)) order.push_back(name);
    for (auto& name : order) {
        // A piece may name a clip the bank does not define. It must not enter the queue, because
        // Update looks each queued name up with at(), which throws on a missing one.
        if (!bank_->clips.count(name)) continue;
        Slot& s = slots_[name];
        if (s.clip || std::find(renderQueue_.begin(), renderQueue_.end(), name) != renderQueue_.end()) continue;
        renderQueue_.push_back(name);
    }
}

// Moves a queued clip to the front. When several are asked for in turn, the last one ends up
// first: layers A, B, C are rendered in the order C, B, A.
void AudioEngine::Prioritise(const std::string& name) {
    auto it = std::find(renderQueue_.begin(), renderQueue_.end(), name);
    if (it == renderQueue_.end() || it == renderQueue_.begin()) return;
    renderQueue_.erase(it);
    renderQueue_.push_front(name);
}

// The one way to ask for a clip. A finished one is returned directly; otherwise renderNow decides
// between finishing it within this call and queueing it at the front with a null result, which
// tells the caller to wait. An undefined name also gives null. Needs a bank.
ClipPtr AudioEngine::ClipFor(const std::string& name, bool renderNow) {
    auto def = bank_->clips.find(name);
    if (def == bank_->clips.end()) return nullptr;
    Slot& s = slots_[name];
    if (s.clip) return s.clip;
    if (PlaybackRate() <= 0) {
        // The backend plays no samples: it gets the clip by name.
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->loop = def->second.loop;
        c->sampleRate = 0;
        s.clip = c;
        return s.clip;
    }
    if (renderNow) {
        // A renderer that Update has already begun is continued, so the work done in earlier
        // frames is not lost.
        if (!s.renderer) s.renderer = std::make_unique<synth::ClipRenderer>(def->second, renderRate_);
        s.renderer->Step(s.renderer->RemainingWork() + 1);
        s.clip = s.renderer->Result();
        s.renderer.reset();
        renderQueue_.erase(std::remove(renderQueue_.begin(), renderQueue_.end(), name), renderQueue_.end());
        return s.clip;
    }
    if (std::find(renderQueue_.begin(), renderQueue_.end(), name) == renderQueue_.end()) renderQueue_.push_back(name);
    Prioritise(name);
    return nullptr;
}

// Only looks: unlike ClipFor it neither creates a slot nor queues anything, so Update can ask
// every frame.
ClipPtr AudioEngine::RenderedClip(const std::string& name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : it->second.clip;
}

void AudioEngine::RenderAll() {
    while (!renderQueue_.empty()) {
        // Copied, because ClipFor removes the rendered name from the queue and a reference to the
        // front would then dangle.
        std::string name = renderQueue_.front();
        ClipFor(name, true);
    }
}

ClipPtr AudioEngine::Render(const std::string& clip) {
    if (!bank_ || !backend_ || PlaybackRate() <= 0) return nullptr;
    return ClipFor(clip, true);
}

// One frame of the engine: first a slice of synthesis, then the starts that waited for a clip,
// then the loops whose fade has ended, and last the backend. In this order a clip finished in this
// frame can start in the same frame.
void AudioEngine::Update(float dt) {
    clock_ += dt;
    if (!backend_) return;
    // Synthesis, a slice per frame.
    bool waiting = music_.pending;
    for (auto& [name, lv] : loops_) waiting = waiting || lv.pending;
    long long budget = synthBudget_ * (waiting ? kPendingBoost : 1);
    // A slow device gets less done per frame rather than slower frames: the slice also stops after a few
    // milliseconds (this measures work, it is not game time).
    const auto started = std::chrono::steady_clock::now();
    const auto timeCap = std::chrono::microseconds(waiting ? 2 * kSliceMicroseconds : kSliceMicroseconds);
    while (budget > 0 && !renderQueue_.empty() && bank_) {
        // Checked between steps, so a step under way is always completed and the slice can overrun
        // by the length of one step.
        if (std::chrono::steady_clock::now() - started > timeCap) break;
        const std::string name = renderQueue_.front();
        Slot& s = slots_[name];
        if (s.clip) {
            renderQueue_.pop_front();
            continue;
        }
        if (!s.renderer) s.renderer = std::make_unique<synth::ClipRenderer>(bank_->clips.at(name), renderRate_);
        long long before = s.renderer->RemainingWork();
        bool done = s.renderer->Step(std::min(budget, kStepNoteFrames));
        // Charges the work actually done, but at least 1, so the loop ends even if a step reports
        // no progress. A budget of 60000 on a long clip goes as steps of 25000, 25000 and 10000.
        budget -= std::max<long long>(1, before - s.renderer->RemainingWork());
        if (done) {
            s.clip = s.renderer->Result();
            s.renderer.reset();
            renderQueue_.pop_front();
        }
    }
    // What waited for its clip.
    for (auto& [name, lv] : loops_)
        if (lv.pending)
            if (ClipPtr c = RenderedClip(name)) StartLoop(name, lv, c);
    if (music_.pending && bank_) {
        auto piece = bank_->music.pieces.find(music_.piece);
        bool ready = piece != bank_->music.pieces.end();
        if (ready)
            for (auto& l : piece->second) ready = ready && RenderedClip(l.clip);
        // Started with the fade stored when the piece was chosen, so a wait does not change how it
        // comes in.
        if (ready) StartPiece(music_.piece, music_.pendingFade);
    }
    // Loops whose fade-out is over.
    for (auto it = loops_.begin(); it != loops_.end();) {
        if (it->second.stopAt >= 0 && clock_ >= it->second.stopAt) {
            // The fade has already brought the gain to 0, so the voice can be cut without being
            // heard.
            backend_->Stop(it->second.id, 0);
            // Copied before the erase, which destroys the key that the iterator points to.
            const std::string name = it->first;
            it = loops_.erase(it);
            ReleaseIfOnDemand(name);
        } else {
            ++it;
        }
    }
    backend_->Update(dt);
}

}  // namespace engine
