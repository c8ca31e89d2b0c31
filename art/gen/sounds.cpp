/*
 * Builds each game sound from scratch as float samples at SoundRate and packs it into a WAV file.
 * Small wave helpers make noise, swept tones and plucked strings, shape them with one-pole filters
 * and envelopes, and add them together with Mix at time offsets. Recipes such as Shot, Click and
 * Voice combine these. Makers maps each sound name to a recipe with fixed seeds, so every run
 * yields the same samples. Synthesise looks a name up and normalises the result, and WavBytes
 * turns the samples into 16-bit mono bytes.
 */
#include "art/gen/sounds.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art/gen/paint.h"
#include "content/checked.h"

namespace bv::art {

namespace {

using Wave = std::vector<float>;
// Every length and filter coefficient below is computed against this rate, so changing SoundRate
// rescales them all.
constexpr double Rate = SoundRate;

// Truncates to whole samples: 0.004 s gives 180 samples at 45000 a second.
size_t Len(double seconds) { return size_t(seconds * Rate); }

Wave Noise(double seconds, uint32_t seed) {
    Wave w(Len(seconds));
    // The seed is spread by a multiply and offset by one, so seed 0 starts the state at 1; a
    // xorshift state of zero would stay zero forever.
    uint32_t x = seed * 2654435761u + 1;
    for (float& s : w) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        // Keeps the low 16 bits, so values run from -1 up to just under 1.
        s = float((x & 0xffff) / 32768.0 - 1.0);
    }
    return w;
}

// Sweeps exponentially from f0 to f1 over the wave's length by accumulating phase, so the pitch
// changes without jumps; Tone(0.35, 240, 70) is near 129.6 Hz halfway through. Shape 1 turns the
// same phase into a saw from -1 to 1, and any other shape gives a sine.
Wave Tone(double seconds, double f0, double f1, uint32_t shape = 0) {
    Wave w(Len(seconds));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / w.size();
        phase += 2 * M_PI * (f0 * std::pow(f1 / f0, t)) / Rate;
        double v = std::sin(phase);
        if (shape == 1) v = std::fmod(phase / (2 * M_PI), 1.0) * 2 - 1;  // saw
        w[i] = float(v);
    }
    return w;
}

void LowPass(Wave& w, double cutoff) {
    // One-pole smoothing with a = 1 - exp(-2π·cutoff/Rate), about 0.295 at 2500 Hz. The state
    // starts at 0 on each call, so the output rises from silence.
    double a = 1 - std::exp(-2 * M_PI * cutoff / Rate), y = 0;
    for (float& s : w) s = float(y += a * (s - y));
}

void HighPass(Wave& w, double cutoff) {
    // Subtracting a low-passed copy leaves the part above the cutoff.
    Wave low = w;
    LowPass(low, cutoff);
    for (size_t i = 0; i < w.size(); ++i) w[i] -= low[i];
}

void BandPass(Wave& w, double lo, double hi) {
    // High pass, then low pass: Voice passes formant*0.5 and formant, so a 900 Hz formant keeps
    // mostly 450 to 900 Hz.
    HighPass(w, lo);
    LowPass(w, hi);
}

// Attack in seconds, then an exponential fall with time constant `decay`.
void Envelope(Wave& w, double attack, double decay) {
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / Rate;
        // A linear rise from 0 to 1 during the attack, then a fall by a factor of e every `decay`
        // seconds; with attack 0 the rise is skipped and the gain starts at 1.
        double g = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        w[i] *= float(g);
    }
}

void Mix(Wave& into, const Wave& w, double gain, double at = 0) {
    // The target grows with zeros as needed, so mixing into an empty wave simply places `w`; at =
    // 0.22 starts it 9900 samples in.
    size_t off = Len(at);
    if (into.size() < off + w.size()) into.resize(off + w.size(), 0.f);
    for (size_t i = 0; i < w.size(); ++i) into[off + i] += float(w[i] * gain);
}

// A few fading copies, as off distant walls.
void Echo(Wave& w, double delay, double gain, int taps) {
    // Every tap copies the dry sound, not earlier taps. With gain 0.35 and three taps the copies
    // sit at 0.35, 0.1225 and about 0.043, dulled at 2500, 1250 and about 833 Hz, and each tap
    // lengthens the wave by one more delay.
    Wave dry = w;
    for (int k = 1; k <= taps; ++k) {
        Wave copy = dry;
        LowPass(copy, 2500.0 / k);
        Mix(w, copy, std::pow(gain, k), delay * k);
    }
}

void Normalise(Wave& w, double peak) {
    float top = 0;
    for (float s : w) top = std::max(top, std::abs(s));
    // Scales so the largest magnitude equals `peak`; an all-silent wave is left as it is rather
    // than divided by zero.
    if (top > 0)
        for (float& s : w) s = float(s * peak / top);
    // Fade the last few milliseconds so no file ends on a click.
    size_t fade = std::min(w.size(), Len(0.004));
    // The ramp is counted from the end, so the last sample is multiplied by 0 and the one 180
    // samples back is almost untouched.
    for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= float(i) / fade;
}

// A gunshot: a crack (bright noise), a boom (low noise and a falling thump)
// and its echo.
Wave Shot(double crackCut, double crackDecay, double boomCut, double boomDecay, double thumpHz,
          double length, double echo, uint32_t seed) {
    Wave out;
    // All three parts share `length`; only the echo runs the result past it.
    Wave crack = Noise(length, seed);
    HighPass(crack, crackCut);
    Envelope(crack, 0.0005, crackDecay);
    Wave boom = Noise(length, seed + 1);
    // Filtering the boom twice gives a steeper roll-off than one pass.
    LowPass(boom, boomCut);
    LowPass(boom, boomCut);
    Envelope(boom, 0.002, boomDecay);
    // The thump falls an octave over the shot and decays faster than the boom.
    Wave thump = Tone(length, thumpHz, thumpHz * 0.5);
    Envelope(thump, 0.001, boomDecay * 0.6);
    Mix(out, crack, 0.8);
    Mix(out, boom, 2.2);
    Mix(out, thump, 0.6);
    // A zero or negative echo delay leaves the shot dry.
    if (echo > 0) Echo(out, echo, 0.35, 3);
    return out;
}

// A 3 ms noise tick, plus a tone that drifts 3% flat and fades with a fifth of the length as its
// time constant.
Wave Click(double freq, double length, uint32_t seed) {
    Wave tick = Noise(0.003, seed);
    Wave ring = Tone(length, freq, freq * 0.97);
    Envelope(ring, 0.0002, length / 5);
    Wave out;
    Mix(out, tick, 0.9);
    Mix(out, ring, 0.5);
    return out;
}

Wave Voice(double length, double f0, double f1, double formant, uint32_t seed) {
    // A throaty sound: a saw through a resonance, with breath.
    Wave saw = Tone(length, f0, f1, 1);
    BandPass(saw, formant * 0.5, formant);
    Wave breath = Noise(length, seed);
    BandPass(breath, 300, 1800);
    Wave out;
    Mix(out, saw, 1.0);
    Mix(out, breath, 0.25);
    // The final shape rises as sin(π·1.2t) and tilts down by up to 40%. At t = 0.5 the gain is
    // about 0.95 × 0.8 ≈ 0.76, and from t = 5/6 onward the gain is sin(π), so the last sixth is
    // silent.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / out.size();
        out[i] *= float(std::sin(M_PI * std::min(1.0, t * 1.2)) * (1 - t * 0.4));
    }
    return out;
}

Wave Glass(uint32_t seed) {
    Wave out = Noise(0.7, seed);
    HighPass(out, 3000);
    Envelope(out, 0.001, 0.06);
    for (int i = 0; i < 18; ++i) {
        // art::Noise is qualified because the local Noise hides it by name; the third argument
        // keeps the frequency draw and the start-time draw apart for the same ping.
        double f = 2500 + art::Noise(seed, i, 1) * 5000, at = art::Noise(seed, i, 2) * 0.45;
        Wave ping = Tone(0.15, f, f);
        Envelope(ping, 0.0005, 0.03);
        Mix(out, ping, 0.25, at);
    }
    return out;
}

Wave Explosion(uint32_t seed) {
    // A 1.6 s doubly filtered low boom, a sub tone falling from 70 to 32 Hz and a short bright
    // crack, followed by debris.
    Wave out;
    Wave boom = Noise(1.6, seed);
    LowPass(boom, 260);
    LowPass(boom, 260);
    Envelope(boom, 0.004, 0.45);
    Wave sub = Tone(1.6, 70, 32);
    Envelope(sub, 0.002, 0.35);
    Wave crack = Noise(0.5, seed + 1);
    HighPass(crack, 1500);
    Envelope(crack, 0.0005, 0.05);
    Mix(out, boom, 4.0);
    Mix(out, sub, 0.9);
    Mix(out, crack, 0.6);
    // Debris falling back.
    for (int i = 0; i < 20; ++i) {
        // Debris seeds start at seed + 10, so they do not reuse seed and seed + 1 taken by the
        // boom and crack.
        Wave bit = Noise(0.02, seed + 10 + i);
        BandPass(bit, 800, 4000);
        Envelope(bit, 0.0005, 0.005);
        // Each piece of debris starts 0.3 s in, after the blast, plus art::Noise scaled by 0.9 s.
        Mix(out, bit, 0.15, 0.3 + art::Noise(seed, i) * 0.9);
    }
    return out;
}

Wave Scrape(double length, double cut, uint32_t seed, int grains) {
    Wave out = Noise(length, seed);
    BandPass(out, cut * 0.3, cut);
    // The attack takes a fifth of the length, and the decay constant is 30% of it.
    Envelope(out, length * 0.2, length * 0.3);
    // With grains 0, as for the grenade, the result is band-passed noise alone.
    for (int i = 0; i < grains; ++i) {
        Wave g = Noise(0.012, seed + 50 + i);
        HighPass(g, 1200);
        Envelope(g, 0.0003, 0.003);
        Mix(out, g, 0.4, art::Noise(seed, i, 3) * length * 0.8);
    }
    return out;
}

Wave Pluck(double freq, double length, uint32_t seed) {
    // A plucked string: a noise burst fed round a short delay line.
    size_t period = size_t(Rate / freq);
    Wave line = Noise(double(period) / Rate, seed);
    Wave out(Len(length));
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i % period;
        float next = line[(k + 1) % period];
        out[i] = line[k];
        // Each pass replaces a sample by the average of it and its neighbour scaled by 0.994, so
        // the line dulls and fades with every round.
        line[k] = 0.497f * (line[k] + next);
    }
    return out;
}

using Maker = std::function<Wave()>;

const std::map<QString, Maker>& Makers() {
    // Built once, on first use. std::map keeps the names sorted, which is the order SoundNames
    // reports and the runtime writer follows. Each recipe has its own fixed seeds, so the samples
    // are identical from run to run.
    static const std::map<QString, Maker> makers = {
        // Weapons, by the catalogue's sound names.
        {"weapons/pistol", [] { return Shot(2500, 0.012, 1200, 0.05, 180, 0.35, 0.07, 1); }},
        {"weapons/revolver", [] { return Shot(1800, 0.018, 900, 0.08, 120, 0.5, 0.09, 2); }},
        {"weapons/smg", [] { return Shot(3200, 0.008, 1600, 0.03, 220, 0.2, 0.05, 3); }},
        {"weapons/rifle", [] { return Shot(2000, 0.015, 700, 0.1, 110, 0.7, 0.12, 4); }},
        {"weapons/sniper", [] { return Shot(1600, 0.02, 500, 0.16, 80, 1.1, 0.2, 5); }},
        {"weapons/mg",
         [] {
             Wave w = Shot(2200, 0.01, 900, 0.05, 140, 0.3, 0.06, 6);
             Mix(w, Click(1800, 0.04, 60), 0.4, 0.06);  // the bolt slamming home
             return w;
         }},
        {"weapons/shotgun", [] { return Shot(900, 0.03, 450, 0.14, 90, 0.8, 0.14, 7); }},
        {"weapons/launcher",
         [] {
             Wave w = Tone(0.35, 240, 70);
             Envelope(w, 0.002, 0.08);
             Wave air = Noise(0.35, 8);
             BandPass(air, 200, 900);
             Envelope(air, 0.002, 0.05);
             Mix(w, air, 1.2);
             return w;
         }},
        {"weapons/grenade", [] { return Scrape(0.35, 1500, 9, 0); }},
        {"weapons/blade",
         [] {
             Wave w = Noise(0.25, 10);
             HighPass(w, 2500);
             // A sine arch over the whole length, with no attack or decay of its own.
             for (size_t i = 0; i < w.size(); ++i) w[i] *= float(std::sin(M_PI * i / w.size()));
             return w;
         }},
        {"weapons/bow", [] { return Pluck(98, 0.5, 11); }},
        {"weapons/airgun",
         [] {
             Wave w = Noise(0.15, 12);
             BandPass(w, 500, 3000);
             Envelope(w, 0.001, 0.03);
             Mix(w, Click(2500, 0.03, 13), 0.3);
             return w;
         }},
        {"weapons/dig", [] { return Scrape(0.4, 900, 14, 14); }},
        {"weapons/medkit",
         [] {
             Wave w;
             Mix(w, Scrape(0.12, 5000, 15, 8), 1.0);
             // The second scrape starts 0.2 s later at 0.8 gain.
             Mix(w, Scrape(0.12, 5000, 16, 8), 0.8, 0.2);
             return w;
         }},
        // Fixed names of the game.
        {"weapons/empty", [] { return Click(3000, 0.06, 17); }},
        {"weapons/med",
         [] {
             // A 35 Hz gate switches the gain between 0.4 and 1.0, under a sine arch over the half
             // second.
             Wave w = Noise(0.5, 18);
             HighPass(w, 1500);
             for (size_t i = 0; i < w.size(); ++i)  // a bandage torn in jerks
                 w[i] *= float((0.4 + 0.6 * (std::sin(i * 2 * M_PI * 35 / Rate) > 0)) *
                               std::sin(M_PI * i / w.size()));
             return w;
         }},
        {"weapons/bloop",
         [] {
             Wave w = Tone(0.3, 380, 110);
             Envelope(w, 0.001, 0.06);
             Mix(w, Click(900, 0.05, 19), 0.5);
             return w;
         }},
        {"weapons/shot", [] { return Shot(800, 0.035, 400, 0.16, 80, 0.9, 0.15, 20); }},
        {"weapons/gren40", [] { return Explosion(21); }},
        {"weapons/reload",
         [] {
             Wave w;
             Mix(w, Click(1400, 0.06, 22), 1.0);
             // The second click comes 0.22 s after the first.
             Mix(w, Click(1100, 0.08, 23), 1.0, 0.22);
             return w;
         }},
        {"ric/wood",
         [] {
             Wave w = Noise(0.18, 24);
             BandPass(w, 250, 700);
             Envelope(w, 0.0005, 0.03);
             Wave knock = Tone(0.18, 420, 380);
             Envelope(knock, 0.0005, 0.04);
             Mix(w, knock, 0.6);
             return w;
         }},
        {"bump/wound2", [] { return Voice(0.3, 140, 110, 900, 25); }},
        {"bump/wound3",
         [] {
             Wave w = Noise(0.08, 26);
             LowPass(w, 400);
             Envelope(w, 0.001, 0.02);
             // The voice enters 0.03 s after the low thud.
             Mix(w, Voice(0.4, 170, 120, 1100, 27), 0.8, 0.03);
             return w;
         }},
        {"bump/death2", [] { return Voice(0.9, 150, 70, 800, 28); }},
        {"bump/glass2", [] { return Glass(29); }},
        {"bump/step1",
         [] {
             Wave w = Noise(0.1, 30);
             LowPass(w, 600);
             Envelope(w, 0.003, 0.025);
             return w;
         }},
        {"bump/step2",
         [] {
             Wave w = Noise(0.1, 31);
             BandPass(w, 200, 1100);
             Envelope(w, 0.003, 0.02);
             return w;
         }},
        {"click", [] { return Click(2200, 0.03, 32); }},
    };
    return makers;
}

}  // namespace

std::vector<QString> SoundNames() {
    std::vector<QString> names;
    for (auto& [name, make] : Makers()) names.push_back(name);
    return names;
}

std::vector<float> Synthesise(const QString& name) {
    auto it = Makers().find(name);
    // An unknown name throws rather than giving silence.
    if (it == Makers().end()) throw GameError("no sound called " + name.toStdString());
    Wave w = it->second();
    // Every sound is scaled to a peak of 0.85 before encoding.
    Normalise(w, 0.85);
    return w;
}

QByteArray WavBytes(const std::vector<float>& samples) {
    QByteArray out;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out.append(char((v >> (8 * k)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.append(char(v & 0xff));
        out.append(char(v >> 8));
    };
    // Two bytes per mono sample; one second of 45000 samples is 90000 data bytes.
    const uint32_t data = uint32_t(samples.size() * 2);
    out.append("RIFF");
    // The RIFF size counts everything after its own field: 36 header bytes plus the data, 90036
    // for that second.
    u32(36 + data);
    out.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SoundRate);
    // The byte rate is rate × 2, and the block align below is 2, for one 16-bit channel.
    u32(SoundRate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(data);
    // Samples are clamped to -1..1 and scaled by 32767, so both ends map to ±32767; the cast
    // through int16_t keeps the two's-complement bits for the little-endian write.
    for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
    return out;
}

}  // namespace bv::art
