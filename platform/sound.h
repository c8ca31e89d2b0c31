// Positional sound on OpenAL Soft and libsndfile.
//
// Four sources play in rotation (slots 1, 2, 3, 4, then 1 again, from slot
// 1 at the start); a sound given to a slot stops whatever the slot still
// played. Each file is decoded once, the
// first time it plays, and its buffer is kept for the rest of the run, so
// a sound played again costs no reading. A file that cannot be decoded
// plays silence, as a missing one does: it takes no slot, and it is not
// read again. Playing never waits. The two
// libraries are loaded with the device, at the first sound played. With no
// sound device (or no sound library) everything is silent, nothing is read
// and nothing is reported.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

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
    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Plays file in the next slot at the given pan and volume, and moves on
    // to the slot after it; the file's own rate is played back at frequency
    // Hz. Returns false, playing nothing and keeping the slot, when there
    // is no sound device or the file is no sound it can read.
    bool Play(const std::string& file, int pan, int volume, int frequency);

    // The slot the next sound will play in, 1..4.
    int NextSlot() const { return nextSlot_; }

    // True once a device was opened.
    bool HasDevice() const { return device_ != nullptr; }
    // How many files have been decoded and are held.
    size_t HeldSounds() const { return decoded_.size(); }
    // How many files were found to be no sound it can read.
    size_t SilentFiles() const { return silent_.size(); }

private:
    struct Decoded {
        unsigned buffer = 0;  // ALuint
        int rate = 0;         // the file's own sample rate
    };

    bool Open();
    // The buffer of a file, decoded on its first play; null for a file
    // that is no sound it can read.
    const Decoded* BufferOf(const std::string& file);

    const SoundLibraries* lib_ = nullptr;  // set with the device
    void* device_ = nullptr;               // ALCdevice*
    void* context_ = nullptr;              // ALCcontext*
    bool triedDevice_ = false;
    std::array<unsigned, 5> sources_{};  // index 0 unused
    int nextSlot_ = 1;
    std::map<std::string, Decoded> decoded_;
    std::set<std::string> silent_;
};

}  // namespace bv
