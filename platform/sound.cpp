#include "platform/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/checked.h"

namespace bv {

SoundPlacement PlaceOnScreen(int16_t screenColumn) {
    SoundPlacement p;
    p.pan = static_cast<int16_t>((screenColumn - 20) * 50);
    p.volume = static_cast<int16_t>(-std::abs(static_cast<int>(p.pan)));
    return p;
}

int16_t ScreenColumn(int16_t column, int16_t fighterColumn, int hScroll) {
    if (column == 88) column = fighterColumn;
    if (column != 20)
        column = static_cast<int16_t>(column - static_cast<int16_t>(std::nearbyint(hScroll / 20.0)));
    return column;
}

float GainFromMillibels(int mB) { return std::pow(10.0f, static_cast<float>(mB) / 2000.0f); }

float StereoX(int pan) { return std::clamp(static_cast<float>(pan) / 2000.0f, -1.0f, 1.0f); }

SoundOutput::~SoundOutput() {
    if (!context_) return;
    for (int slot = 1; slot <= 4; ++slot) {
        alSourceStop(sources_[slot]);
        alSourcei(sources_[slot], AL_BUFFER, 0);
    }
    alDeleteSources(4, &sources_[1]);
    for (auto& [file, sound] : decoded_) alDeleteBuffers(1, &sound.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool SoundOutput::Open() {
    if (triedDevice_) return context_ != nullptr;
    triedDevice_ = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_NONE);
    alGenSources(4, &sources_[1]);
    for (int slot = 1; slot <= 4; ++slot) alSourcei(sources_[slot], AL_SOURCE_RELATIVE, AL_TRUE);
    return true;
}

namespace {

// The whole file mixed down to one 16-bit channel, so that OpenAL can
// place it. Returns false when libsndfile cannot read it.
bool ReadMono(const std::string& file, std::vector<int16_t>& samples, int& rate) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) return false;
    std::vector<int16_t> frames(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(sf, frames.data(), info.frames);
    sf_close(sf);
    if (got < 0 || info.channels <= 0 || info.samplerate <= 0) return false;
    samples.resize(static_cast<size_t>(got));
    for (sf_count_t f = 0; f < got; ++f) {
        long sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += frames[f * info.channels + c];
        samples[f] = static_cast<int16_t>(sum / info.channels);
    }
    rate = info.samplerate;
    return true;
}

}  // namespace

const SoundOutput::Decoded& SoundOutput::BufferOf(const std::string& file, const std::string& shownName) {
    const auto held = decoded_.find(file);
    if (held != decoded_.end()) return held->second;
    std::vector<int16_t> samples;
    int rate = 0;
    if (!ReadMono(file, samples, rate)) throw GameError(shownName + ": not a readable sound file");
    Decoded sound;
    sound.rate = rate;
    alGenBuffers(1, &sound.buffer);
    alBufferData(sound.buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
    return decoded_.emplace(file, sound).first->second;
}

bool SoundOutput::Play(const std::string& file, const std::string& shownName, int slot, int pan,
                       int volume, int frequency) {
    if (slot < 1 || slot > 4) throwIndexError("sound slots", slot, 5);
    if (!Open()) return false;
    const Decoded& sound = BufferOf(file, shownName);

    // The slot's source lets go of what it played, which stops if it still plays.
    const ALuint source = sources_[slot];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound.buffer));

    const float x = StereoX(pan);
    alSource3f(source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    alSourcef(source, AL_GAIN, GainFromMillibels(volume));
    alSourcef(source, AL_PITCH, static_cast<float>(frequency) / static_cast<float>(sound.rate));
    alSourcePlay(source);
    return true;
}

}  // namespace bv
