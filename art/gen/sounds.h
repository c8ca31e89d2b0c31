// Synthesised sounds: noise, envelopes and filters, written as 16-bit PCM.
#pragma once

#include <QString>
#include <vector>

namespace bv::art {

// The game plays every sound at 45000 samples a second, so the files are
// made at that rate and play at their own pitch.
constexpr int SoundRate = 45000;

// The names of all sounds the generator makes, relative to wav/ without
// ".wav" ("weapons/rifle", "bump/step1", "click", ...).
std::vector<QString> SoundNames();
// The samples of one named sound, -1..1.
std::vector<float> Synthesise(const QString& name);
// A mono 16-bit PCM WAV file's bytes.
QByteArray WavBytes(const std::vector<float>& samples);

}  // namespace bv::art
