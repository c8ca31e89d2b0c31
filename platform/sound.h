// Positional sound on OpenAL Soft and libsndfile.
//
// Four sources play in rotation (slots 1, 2, 3, 4, then 1 again, from slot
// 1 at the start); a sound given to a slot stops whatever the slot still
// played. Each file is decoded once, the first time it plays, and its
// buffer is kept for the rest of the run, so a sound played again costs no
// reading. A file that cannot be decoded plays silence, as a missing one
// does: it takes no slot, and it is not read again. Playing never waits.
//
// The device opens on a thread of its own, with the two libraries, while
// the caller goes on: the start opens it, long before the player can act.
// A sound asked for while it still opens is not heard: a sound belongs to
// its moment, and one heard late (a shot after its trail) misleads more
// than one not heard. With no sound device (or no sound library)
// everything is silent, nothing is read and nothing is reported.
//
// While nothing plays the device is paused, so that its mixer costs
// nothing: from its opening to the first sound, and from the end of the
// last sound playing (a timer at the longest sound's end) to the next one.
#pragma once

#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace bv {

struct SoundLibraries;

// Pan and attenuation of a sound placed at a screen column (0..37,
// SoundAtCentre the centre), both in hundredths of a decibel: pan negative
// to the left, volume 0 or below.
struct SoundPlacement {
    int16_t pan = 0;
    int16_t volume = 0;
};
SoundPlacement PlaceOnScreen(int16_t screenColumn);

// The screen column of a sound placed by a map column: SoundAtFighter
// stands for the current fighter's column, SoundAtCentre for the centre of
// the view (content/field_view.h); any other column is counted from the
// first visible one (hScroll / 20, rounded).
int16_t ScreenColumn(int16_t column, int16_t fighterColumn, int hScroll);

// OpenAL gain of an attenuation in hundredths of a decibel: 10^(mB / 2000).
float GainFromMillibels(int mB);
// Horizontal position (-1 left .. 1 right) of a pan in hundredths of a
// decibel: 10 dB of pan is half-way to the side.
float StereoX(int pan);

class SoundOutput {
public:
    SoundOutput();
    // Waits for an opening under way to end, then closes the device.
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts opening the default sound device on a thread of its own and
    // returns at once; later calls do nothing. beforeOpening, when given,
    // runs first on that thread.
    void Open(std::function<void()> beforeOpening = {});
    // Waits for an opening under way to end. True when it gave a device.
    bool AwaitDevice();

    // Plays file in the next slot at the given pan and volume, and moves on
    // to the slot after it; the file's own rate is played back at frequency
    // Hz. Returns false, playing nothing and keeping the slot, while the
    // device opens (the first sound starts the opening when nothing did),
    // when there is no sound device, or when the file is no sound it can
    // read.
    bool Play(const std::string& file, int pan, int volume, int frequency);

    // The slot the next sound will play in, 1..4.
    int NextSlot() const { return nextSlot_; }

    // True once the opening gave a device.
    bool HasDevice() const { return state_.load(std::memory_order_acquire) == State::Open; }
    // True while the device is paused: nothing plays.
    bool Paused() const { return HasDevice() && paused_; }
    // How many slots still play a sound.
    int Playing() const;
    // How many files have been decoded and are held.
    size_t HeldSounds() const { return decoded_.size(); }
    // How many files were found to be no sound it can read.
    size_t SilentFiles() const { return silent_.size(); }

private:
    enum class State { Closed, Opening, Open, NoDevice };
    struct Decoded {
        unsigned buffer = 0;  // ALuint
        int rate = 0;         // the file's own sample rate
        long frames = 0;      // its length in samples
    };
    using Clock = std::chrono::steady_clock;

    // The opening, on its own thread: what it sets is the main thread's
    // once state_ says it is done.
    void OpenDevice(const std::function<void()>& beforeOpening);
    // The buffer of a file, decoded on its first play; null for a file
    // that is no sound it can read.
    const Decoded* BufferOf(const std::string& file);
    // The device goes on until the longest sound playing has ended.
    void KeepMixingFor(std::chrono::milliseconds length);
    // Pauses the device when no slot plays any more, else looks again soon.
    void PauseWhenQuiet();

    // Set by the opening thread, then left alone by it.
    const SoundLibraries* lib_ = nullptr;
    void* device_ = nullptr;             // ALCdevice*
    void* context_ = nullptr;            // ALCcontext*
    std::array<unsigned, 5> sources_{};  // index 0 unused
    bool canPause_ = false;              // the device can be paused
    bool paused_ = false;

    std::atomic<State> state_{State::Closed};
    std::thread opener_;

    // The main thread's own.
    int nextSlot_ = 1;
    std::map<std::string, Decoded> decoded_;
    std::set<std::string> silent_;
    QTimer quiet_;  // fires when the last sound playing should have ended
    Clock::time_point quietAt_{};
};

}  // namespace bv
