// Measurements that tell one piece of music from another, on rendered sound (interleaved stereo
// floats): its harmony as pitch-class energy (chroma), its groove as onset strength folded onto
// one bar, and its brightness. The music report and the soundtrack test use them to catch tracks
// that come from one template and reprises that only repeat.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm_analysis.h"
#include "platform/audio/score.h"

namespace engine::music_analysis {

/// Energy of the twelve pitch classes, C first.
using Chroma = std::array<double, 12>;

/// One chroma a beat, from the top of the sound, at the given beat length: the energy of the
/// partials standing above the spectrum around them, by pitch class.
std::vector<Chroma> BeatChroma(std::span<const float> stereo, int sampleRate, double secondsPerBeat);
/// Cosine similarity of two chromas: 1 for the same harmony, 0 when either is silent. A chroma
/// counts only the partials that stand above the spectrum around them, so drums and the reverb's
/// wash add nothing to it.
double Similarity(const Chroma& a, const Chroma& b);
/// Beat-by-beat similarity of two runs of beats over the shorter one's length, averaged over
/// the beats where both sound. 1 for a note-for-note repeat.
double SequenceSimilarity(std::span<const Chroma> a, std::span<const Chroma> b);
/// The sum of a run of chromas: where a piece's harmony lives overall.
Chroma Profile(std::span<const Chroma> beats);

/// Onset strength in three bands (kick and bass, the middle, hats and cymbals), each folded onto
/// one four-beat bar of twelve steps a beat (sixteenths, triplets and swing all land on a step).
struct Groove {
  static constexpr int kBands = 3, kSteps = 48;
  std::array<std::array<double, kSteps>, kBands> bands{};
};
Groove MeasureGroove(std::span<const float> stereo, int sampleRate, double secondsPerBeat);
/// Mean over the bands of the Pearson correlation of two grooves: 1 for the same pattern at any
/// tempo, 0 for unrelated ones.
double Correlation(const Groove& a, const Groove& b);

/// The long-term power spectrum's centre of mass, and the shares of power at its ends.
struct Spectrum {
  double centroidHz = 0;
  double shareAbove5k = 0;  ///< of the power above 5 kHz (the air a mix needs to sound open)
  double shareBelow60 = 0;  ///< of the power below 60 Hz (sub-bass that small speakers cannot play)
};
Spectrum MeasureSpectrum(std::span<const float> stereo, int sampleRate);
/// Largest mean of either channel: a DC offset.
double DcOffset(std::span<const float> stereo);

/// A reprise measured against its first statement.
struct Reprise {
  std::string name;
  double chroma = 0;  ///< SequenceSimilarity of the two
};

/// Everything the music report prints about one track, from its score and its render.
struct TrackFigures {
  std::string name;
  double tempo = 0, seconds = 0;
  double peakDb = 0, rmsDb = 0, lufs = 0;
  double longestGap = 0;  ///< seconds, the join of its end to its start included
  Spectrum spectrum;
  double dcOffset = 0;
  pcm::Seam join;  ///< its end followed by its start, as a restarted track sounds
  Groove groove;
  Chroma profile{};
  std::vector<Reprise> reprises;
};
TrackFigures MeasureTrack(const Score& score, std::span<const float> stereo, int sampleRate);

}  // namespace engine::music_analysis
