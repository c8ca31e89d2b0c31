/*
 * Turns screen placement into OpenAL pan and gain, and drives a four-source OpenAL player whose
 * device opens on a thread of its own. Open starts that thread, which loads both libraries through
 * dlopen, opens and pauses the device, fills lib_, device_, context_ and sources_, then stores
 * State::Open with release order. HasDevice's acquire load lets the main thread use those fields
 * after that. Play decodes each file once through BufferOf, rotates the slot, places the source
 * and calls KeepMixingFor, which resumes the device and arms quiet_. PauseWhenQuiet pauses the
 * device again once no source plays.
 */
#include "platform/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/field_view.h"

namespace bv {

SoundPlacement PlaceOnScreen(int16_t screenColumn) {
    SoundPlacement p;
    // Each column from the centre moves the pan by 50 and lowers the volume by as much: column
    // SoundAtCentre+4 gives pan 200 and volume -200, 2 dB quieter.
    p.pan = static_cast<int16_t>((screenColumn - SoundAtCentre) * 50);
    p.volume = static_cast<int16_t>(-std::abs(static_cast<int>(p.pan)));
    return p;
}

int16_t ScreenColumn(int16_t column, int16_t fighterColumn, int hScroll) {
    if (column == SoundAtFighter) column = fighterColumn;
    // hScroll is in pixels and a column is 20 of them: with the default rounding mode, nearbyint
    // takes 2.5 (hScroll 50) to 2, so map column 10 becomes screen column 8.
    if (column != SoundAtCentre)
        column =
            static_cast<int16_t>(column - static_cast<int16_t>(std::nearbyint(hScroll / 20.0)));
    return column;
}

// -2000 (20 dB down) gives 10^-1 = 0.1, and 0 gives a gain of 1.
float GainFromMillibels(int mB) { return std::pow(10.0f, static_cast<float>(mB) / 2000.0f); }

// A pan of 1000 gives x 0.5; any pan beyond ±2000 is held at the side.
float StereoX(int pan) { return std::clamp(static_cast<float>(pan) / 2000.0f, -1.0f, 1.0f); }

// OpenAL Soft and libsndfile, loaded by the thread that opens the sound
// device, with the codec libraries libsndfile brings along: the main
// thread never waits for them.
struct SoundLibraries {
    LPALCOPENDEVICE alcOpenDevice = nullptr;
    LPALCCLOSEDEVICE alcCloseDevice = nullptr;
    LPALCCREATECONTEXT alcCreateContext = nullptr;
    LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
    LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
    LPALCISEXTENSIONPRESENT alcIsExtensionPresent = nullptr;
    // Pausing the device: none where the library cannot.
    LPALCDEVICEPAUSESOFT alcDevicePauseSOFT = nullptr;
    LPALCDEVICERESUMESOFT alcDeviceResumeSOFT = nullptr;
    LPALDISTANCEMODEL alDistanceModel = nullptr;
    LPALGENSOURCES alGenSources = nullptr;
    LPALDELETESOURCES alDeleteSources = nullptr;
    LPALGENBUFFERS alGenBuffers = nullptr;
    LPALDELETEBUFFERS alDeleteBuffers = nullptr;
    LPALBUFFERDATA alBufferData = nullptr;
    LPALSOURCEI alSourcei = nullptr;
    LPALSOURCEF alSourcef = nullptr;
    LPALSOURCE3F alSource3f = nullptr;
    LPALSOURCEPLAY alSourcePlay = nullptr;
    LPALSOURCESTOP alSourceStop = nullptr;
    LPALGETSOURCEI alGetSourcei = nullptr;
    decltype(&::sf_open) sf_open = nullptr;
    decltype(&::sf_readf_short) sf_readf_short = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
};

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    // Casts the looked-up symbol to the type of the field it fills; false when the library lacks
    // the name.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Both libraries, loaded once and kept for the run; null when either is
// missing, which means no sound.
const SoundLibraries* LoadSoundLibraries() {
    // The function-local static runs the loading once, even when called from several threads; a
    // failure is kept as null and not tried again.
    static const SoundLibraries* loaded = []() -> const SoundLibraries* {
        void* al = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        void* sf = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!al || !sf) return nullptr;
        static SoundLibraries l;
        // The && chain stops at the first missing name, and every one of these must be found.
        const bool found =
            Find(al, "alcOpenDevice", l.alcOpenDevice) &&
            Find(al, "alcCloseDevice", l.alcCloseDevice) &&
            Find(al, "alcCreateContext", l.alcCreateContext) &&
            Find(al, "alcDestroyContext", l.alcDestroyContext) &&
            Find(al, "alcMakeContextCurrent", l.alcMakeContextCurrent) &&
            Find(al, "alcIsExtensionPresent", l.alcIsExtensionPresent) &&
            Find(al, "alDistanceModel", l.alDistanceModel) &&
            Find(al, "alGenSources", l.alGenSources) &&
            Find(al, "alDeleteSources", l.alDeleteSources) &&
            Find(al, "alGenBuffers", l.alGenBuffers) &&
            Find(al, "alDeleteBuffers", l.alDeleteBuffers) &&
            Find(al, "alBufferData", l.alBufferData) && Find(al, "alSourcei", l.alSourcei) &&
            Find(al, "alSourcef", l.alSourcef) && Find(al, "alSource3f", l.alSource3f) &&
            Find(al, "alSourcePlay", l.alSourcePlay) && Find(al, "alSourceStop", l.alSourceStop) &&
            Find(al, "alGetSourcei", l.alGetSourcei) && Find(sf, "sf_open", l.sf_open) &&
            Find(sf, "sf_readf_short", l.sf_readf_short) && Find(sf, "sf_close", l.sf_close);
        if (!found) return nullptr;
        // When either name is missing only the pause pointer is cleared, so callers check that one
        // alone.
        if (!Find(al, "alcDevicePauseSOFT", l.alcDevicePauseSOFT) ||
            !Find(al, "alcDeviceResumeSOFT", l.alcDeviceResumeSOFT))
            l.alcDevicePauseSOFT = nullptr;
        return &l;
    }();
    return loaded;
}

}  // namespace

SoundOutput::SoundOutput() {
    quiet_.setSingleShot(true);
    // The timer fires once per start; each KeepMixingFor starts it again.
    quiet_.callOnTimeout([this] { PauseWhenQuiet(); });
}

SoundOutput::~SoundOutput() {
    quiet_.stop();
    // Joining first keeps the opener from writing fields that are about to be freed; with no
    // device there is nothing to free.
    if (!AwaitDevice()) return;
    for (int slot = 1; slot <= 4; ++slot) {
        lib_->alSourceStop(sources_[slot]);
        // Each source lets go of its buffer before the buffers are deleted.
        lib_->alSourcei(sources_[slot], AL_BUFFER, 0);
    }
    lib_->alDeleteSources(4, &sources_[1]);
    for (auto& [file, sound] : decoded_) lib_->alDeleteBuffers(1, &sound.buffer);
    // The context stops being current before it is destroyed, and it is destroyed before its
    // device closes.
    lib_->alcMakeContextCurrent(nullptr);
    lib_->alcDestroyContext(static_cast<ALCcontext*>(context_));
    lib_->alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void SoundOutput::Open(std::function<void()> beforeOpening) {
    // Only a call while Closed starts a thread, and nothing here sets Closed again.
    if (state_.load(std::memory_order_relaxed) != State::Closed) return;
    state_.store(State::Opening, std::memory_order_relaxed);
    // The thread captures this, and the destructor's join keeps the object alive until the thread
    // ends.
    opener_ = std::thread([this, first = std::move(beforeOpening)] { OpenDevice(first); });
}

bool SoundOutput::AwaitDevice() {
    // After the first join the thread is no longer joinable, so later calls return at once.
    if (opener_.joinable()) opener_.join();
    return HasDevice();
}

void SoundOutput::OpenDevice(const std::function<void()>& beforeOpening) {
    if (beforeOpening) beforeOpening();
    const SoundLibraries* lib = LoadSoundLibraries();
    ALCdevice* device = lib ? lib->alcOpenDevice(nullptr) : nullptr;
    ALCcontext* context = device ? lib->alcCreateContext(device, nullptr) : nullptr;
    // A failure at any step frees what was made and ends in NoDevice, which Play treats as
    // silence.
    if (!context || !lib->alcMakeContextCurrent(context)) {
        if (context) lib->alcDestroyContext(context);
        if (device) lib->alcCloseDevice(device);
        state_.store(State::NoDevice, std::memory_order_release);
        return;
    }
    // With no distance model and listener-relative sources, only the direction that Play sets
    // places a sound.
    lib->alDistanceModel(AL_NONE);
    lib->alGenSources(4, &sources_[1]);
    for (int slot = 1; slot <= 4; ++slot)
        lib->alSourcei(sources_[slot], AL_SOURCE_RELATIVE, AL_TRUE);
    // Nothing plays yet: the mixer rests until the first sound.
    canPause_ = lib->alcDevicePauseSOFT &&
                lib->alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE;
    // Pausing needs both the pointer and the extension on this device; without them the device
    // runs the whole time, and KeepMixingFor does nothing.
    if (canPause_) lib->alcDevicePauseSOFT(device);
    paused_ = canPause_;
    lib_ = lib;
    device_ = device;
    context_ = context;
    // Every field is written before this release store, so a reader that sees Open through
    // HasDevice also sees the fields.
    state_.store(State::Open, std::memory_order_release);
}

int SoundOutput::Playing() const {
    if (!HasDevice()) return 0;
    int playing = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        ALint state = AL_STOPPED;
        lib_->alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING;
    }
    return playing;
}

void SoundOutput::KeepMixingFor(std::chrono::milliseconds length) {
    // With no pausing there is nothing to wake and nothing to time.
    if (!canPause_) return;
    if (paused_) {
        lib_->alcDeviceResumeSOFT(static_cast<ALCdevice*>(device_));
        paused_ = false;
    }
    const Clock::time_point now = Clock::now();
    // quietAt_ only moves later: a 2 s sound and then a 0.5 s sound keep the timer at the end of
    // the 2 s one.
    quietAt_ = std::max(quietAt_, now + length);
    // ceil keeps the timer from firing a fraction of a millisecond before quietAt_.
    quiet_.start(std::chrono::ceil<std::chrono::milliseconds>(quietAt_ - now));
}

void SoundOutput::PauseWhenQuiet() {
    // A timer left over after a pause changes nothing.
    if (paused_) return;
    // The mixer may lag the clock by an update or two.
    if (Playing() > 0) {
        // Checks again every 20 ms until no source plays.
        quiet_.start(std::chrono::milliseconds(20));
        return;
    }
    lib_->alcDevicePauseSOFT(static_cast<ALCdevice*>(device_));
    paused_ = true;
}

namespace {

// The most samples a sound file may hold: minutes of sound, far more than
// any sound of the game.
constexpr sf_count_t MostSamples = sf_count_t{1} << 26;

// The whole file mixed down to one 16-bit channel, so that OpenAL can
// place it. Returns false when libsndfile cannot read it.
bool ReadMono(const SoundLibraries& lib, const std::string& file, std::vector<int16_t>& samples,
              int& rate) {
    // The zeroed info lets libsndfile take the format from the file's header.
    SF_INFO info{};
    SNDFILE* sf = lib.sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) return false;
    // A header that promises more than a short sound holds is not believed.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > MostSamples / info.channels) {
        lib.sf_close(sf);
        return false;
    }
    // The frames interleave the channels: 1000 stereo frames take 2000 samples, and the check
    // above keeps this product under 2^26.
    std::vector<int16_t> frames(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = lib.sf_readf_short(sf, frames.data(), info.frames);
    lib.sf_close(sf);
    // A short read keeps only the frames it got.
    if (got <= 0) return false;
    samples.resize(static_cast<size_t>(got));
    for (sf_count_t f = 0; f < got; ++f) {
        long sum = 0;
        // The channels are averaged into a long: left 1000 and right -200 give 400.
        for (int c = 0; c < info.channels; ++c) sum += frames[f * info.channels + c];
        samples[f] = static_cast<int16_t>(sum / info.channels);
    }
    rate = info.samplerate;
    return true;
}

}  // namespace

const SoundOutput::Decoded* SoundOutput::BufferOf(const std::string& file) {
    // A file that is held, or known to be silent, is never read again.
    const auto held = decoded_.find(file);
    if (held != decoded_.end()) return &held->second;
    if (silent_.count(file)) return nullptr;
    std::vector<int16_t> samples;
    int rate = 0;
    if (!ReadMono(*lib_, file, samples, rate)) {
        // Kept here so that a bad or missing file costs only one failed read.
        silent_.insert(file);
        return nullptr;
    }
    Decoded sound;
    sound.rate = rate;
    sound.frames = static_cast<long>(samples.size());
    lib_->alGenBuffers(1, &sound.buffer);
    // alBufferData copies the samples, so the vector can go when this returns.
    lib_->alBufferData(sound.buffer, AL_FORMAT_MONO16, samples.data(),
                       static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
    // std::map keeps element addresses stable, so the returned pointer survives later insertions.
    return &decoded_.emplace(file, sound).first->second;
}

bool SoundOutput::Play(const std::string& file, int pan, int volume, int frequency) {
    // When nothing has been opened, the first sound starts the opening but is not played itself.
    if (state_.load(std::memory_order_relaxed) == State::Closed) Open();
    if (!HasDevice()) return false;
    const Decoded* decoded = BufferOf(file);
    if (!decoded) return false;
    const Decoded& sound = *decoded;

    // The slot's source lets go of what it played, which stops if it still plays.
    const ALuint source = sources_[static_cast<size_t>(nextSlot_)];
    // The slot moves on only once a buffer exists, so a failed play keeps the slot.
    nextSlot_ = nextSlot_ == 4 ? 1 : nextSlot_ + 1;
    // The source is stopped before its buffer is swapped for the new one.
    lib_->alSourceStop(source);
    lib_->alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));

    const float x = StereoX(pan);
    // The position lies on the unit circle in front of the listener: pan 1000 gives x 0.5 and z
    // about -0.87, so every sound is at the same distance.
    lib_->alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    lib_->alSourcef(source, AL_GAIN, GainFromMillibels(volume));
    // Pitch is the playback frequency over the file's own rate: 22050 Hz for an 11025 Hz file
    // plays it twice as fast.
    lib_->alSourcef(source, AL_PITCH,
                    static_cast<float>(frequency) / static_cast<float>(sound.rate));
    // Played back at frequency, the sound lasts its samples over frequency.
    KeepMixingFor(std::chrono::milliseconds(1 + sound.frames * 1000 / std::max(frequency, 1)));
    // Mixing resumes before playback starts, so the sound does not begin on a paused device.
    lib_->alSourcePlay(source);
    return true;
}

}  // namespace bv
