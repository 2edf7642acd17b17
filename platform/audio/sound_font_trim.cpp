/*
 * Parses a SoundFont's nested chunks into nine record tables, follows the references from the
 * requested presets down to instruments and samples, and writes a new font holding what was
 * reached. CopyZones runs once per level, copying zones and collecting the indices of the level
 * below; CloseZones then adds the terminal records. Remap can put in the new indices only after
 * both levels are copied, because the final numbering is not known earlier. A broken zone,
 * instrument or sample reference ends the run with a reason and no output.
 */
#include "platform/audio/sound_font_trim.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace engine {
namespace {

// Record sizes of the preset data's sub-chunks, in the order a SoundFont stores them.
constexpr std::array<std::string_view, 9> kHydra = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
// Entry i is the record size of the sub-chunk named kHydra[i], so both arrays must keep the same
// order; TrimSoundFont's table indices rely on it too.
constexpr std::array<std::size_t, 9> kRecord = {38, 4, 10, 4, 22, 4, 10, 4, 46};
// Generators whose amount is an index: 41 in a preset zone names an instrument, 53 in an
// instrument zone names a sample. These amounts must change when records are renumbered.
constexpr std::uint16_t kGenInstrument = 41, kGenSampleId = 53;
constexpr std::uint16_t kRomSample = 0x8000;
// Silence the format asks for after every sample, for the interpolators' look-ahead.
constexpr std::uint32_t kSampleGuardFrames = 46;

// Built byte by byte as little-endian, so neither the host's byte order nor the pointer's
// alignment matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened to unsigned before its shift; as an int, a value of 128 or more would
// reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24; }
void Put16(std::uint8_t* p, std::uint32_t v) { p[0] = static_cast<std::uint8_t>(v), p[1] = static_cast<std::uint8_t>(v >> 8); }
void Put32(std::uint8_t* p, std::uint32_t v) { Put16(p, v), Put16(p + 2, v >> 16); }

// Both members are views into the input bytes, so a Chunk is valid only as long as that buffer is.
struct Chunk {
  std::string_view id;
  std::span<const std::uint8_t> body;
};

// The chunks inside `data`, in order; nothing when one runs past the end.
std::optional<std::vector<Chunk>> Chunks(std::span<const std::uint8_t> data) {
  std::vector<Chunk> out;
  std::size_t at = 0;
  // Fewer than eight bytes left cannot hold a chunk header, so such a remainder is ignored.
  while (at + 8 <= data.size()) {
    const std::uint32_t size = U32(data.data() + at + 4);
    // Compared with what is left instead of adding size to the position, since that sum could wrap
    // where size_t has 32 bits.
    if (size > data.size() - at - 8) return std::nullopt;
    out.push_back({std::string_view(reinterpret_cast<const char*>(data.data() + at), 4), data.subspan(at + 8, size)});
    // Chunks start at even offsets: a body of 5 bytes takes 8 + 5 + 1 = 14, though its size field
    // says 5.
    at += 8 + size + (size & 1);
  }
  return out;
}

// A sub-chunk as a table of fixed-size records.
struct Table {
  // A default Table has size 0 and so counts no records, which is how a sub-chunk that was not
  // found shows up. at() does no range check.
  std::span<const std::uint8_t> bytes;
  std::size_t size = 0;
  std::size_t count() const { return size ? bytes.size() / size : 0; }
  const std::uint8_t* at(std::size_t i) const { return bytes.data() + i * size; }
};

// Builds nested chunks in one buffer. Open reserves the size field and returns where the body
// starts; Close takes that offset and measures up to the current end, so inner chunks must be
// closed before the outer one.
class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  std::size_t Open(std::string_view id) {
    bytes.insert(bytes.end(), id.begin(), id.end());
    bytes.resize(bytes.size() + 4);
    return bytes.size();
  }
  void Close(std::size_t start) {
    Put32(bytes.data() + start - 4, static_cast<std::uint32_t>(bytes.size() - start));
    // The pad byte comes after the size is written, so the chunk does not count it, but an
    // enclosing chunk closed later does.
    if ((bytes.size() - start) & 1) bytes.push_back(0);
  }
  void Append(const std::uint8_t* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

// A zone list (presets' or instruments' bags, with their generators and modulators) for the kept
// headers only, renumbered; `target` is the generator that points one level down (instrument or
// sample), whose values come back through `reached` and are rewritten by `remap` later.
struct Zones {
  std::vector<std::uint8_t> headers, bags, mods, gens;
  std::vector<std::size_t> targetAt;  // offsets in gens of the pointing generators' amounts
};

// Appends the zones of the headers in `keep`, in that order, and adds the indices they point at to
// `reached`. Returns false on a range that runs backwards or leaves its table. Each range ends
// where the next record's begins, so `keep` must not hold the terminal header.
bool CopyZones(const Table& hdr, std::size_t bagField, const std::vector<std::size_t>& keep, const Table& bag, const Table& mod,
               const Table& gen, std::uint16_t target, Zones& z, std::set<std::uint16_t>& reached) {
  for (std::size_t h : keep) {
    const std::size_t firstBag = U16(hdr.at(h) + bagField), endBag = U16(hdr.at(h + 1) + bagField);
    // The bag at endBag is itself read, as the end of the last zone, so it must exist: with 10
    // bags endBag may be at most 9.
    if (firstBag > endBag || endBag >= bag.count()) return false;
    std::vector<std::uint8_t> record(hdr.at(h), hdr.at(h) + hdr.size);
    // The new first bag is the number of bags written so far: 12 bytes of 4-byte records give
    // index 3.
    Put16(record.data() + bagField, static_cast<std::uint32_t>(z.bags.size() / 4));
    z.headers.insert(z.headers.end(), record.begin(), record.end());
    for (std::size_t b = firstBag; b < endBag; ++b) {
      const std::size_t g0 = U16(bag.at(b)), g1 = U16(bag.at(b + 1)), m0 = U16(bag.at(b) + 2), m1 = U16(bag.at(b + 1) + 2);
      // Here an end equal to the count is fine, because copying stops before it.
      if (g0 > g1 || g1 > gen.count() || m0 > m1 || m1 > mod.count()) return false;
      std::uint8_t entry[4];
      Put16(entry, static_cast<std::uint32_t>(z.gens.size() / 4));
      Put16(entry + 2, static_cast<std::uint32_t>(z.mods.size() / 10));
      z.bags.insert(z.bags.end(), entry, entry + 4);
      z.mods.insert(z.mods.end(), mod.at(m0), mod.at(m1));
      for (std::size_t g = g0; g < g1; ++g) {
        if (U16(gen.at(g)) == target) {
          reached.insert(U16(gen.at(g) + 2));
          // A generator is a 2-byte operator followed by a 2-byte amount; the amount's offset is
          // taken before the record is appended.
          z.targetAt.push_back(z.gens.size() + 2);
        }
        z.gens.insert(z.gens.end(), gen.at(g), gen.at(g) + 4);
      }
    }
  }
  return true;
}

// The closing records: a header named as the format names it, pointing past the last bag, and
// the terminal bag, modulator and generator.
void CloseZones(const Table& hdr, std::size_t bagField, Zones& z) {
  const std::uint8_t* last = hdr.at(hdr.count() - 1);
  std::vector<std::uint8_t> record(last, last + hdr.size);
  Put16(record.data() + bagField, static_cast<std::uint32_t>(z.bags.size() / 4));
  z.headers.insert(z.headers.end(), record.begin(), record.end());
  // Taken before the terminal modulator and generator are added, so the last real zone ends just
  // ahead of them.
  std::uint8_t entry[4];
  Put16(entry, static_cast<std::uint32_t>(z.gens.size() / 4));
  Put16(entry + 2, static_cast<std::uint32_t>(z.mods.size() / 10));
  z.bags.insert(z.bags.end(), entry, entry + 4);
  z.mods.resize(z.mods.size() + 10, 0);
  z.gens.resize(z.gens.size() + 4, 0);
}

// Rewrites the pointing generators through `remap`; false when one points at nothing.
bool Remap(Zones& z, const std::map<std::uint16_t, std::uint16_t>& remap) {
  // The stored offsets still hold after CloseZones, which only appends.
  for (std::size_t at : z.targetAt) {
    auto it = remap.find(U16(z.gens.data() + at));
    if (it == remap.end()) return false;
    Put16(z.gens.data() + at, it->second);
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TrimSoundFont(std::span<const std::uint8_t> sf2, std::span<const PresetId> keep,
                                                       std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto top = Chunks(sf2);
  if (!top || top->size() != 1 || top->front().id != "RIFF" || top->front().body.size() < 4 ||
      std::memcmp(top->front().body.data(), "sfbk", 4) != 0)
    return fail("not a SoundFont");
  const auto lists = Chunks(top->front().body.subspan(4));
  if (!lists) return fail("a chunk runs past the end of the file");
  std::span<const std::uint8_t> info, smpl, sm24;
  std::array<Table, 9> t{};
  for (const Chunk& list : *lists) {
    if (list.id != "LIST" || list.body.size() < 4) continue;
    const std::string_view kind(reinterpret_cast<const char*>(list.body.data()), 4);
    const auto inner = Chunks(list.body.subspan(4));
    if (!inner) return fail("a chunk runs past the end of its list");
    // Keeps the list's four-byte type as part of the body, so the writer appends it without naming
    // INFO again.
    if (kind == "INFO") info = list.body;
    for (const Chunk& c : *inner) {
      if (kind == "sdta" && c.id == "smpl") smpl = c.body;
      if (kind == "sdta" && c.id == "sm24") sm24 = c.body;
      for (std::size_t i = 0; kind == "pdta" && i < kHydra.size(); ++i)
        if (c.id == kHydra[i]) t[i] = {c.body, kRecord[i]};
    }
  }
  // Every table ends in a terminal record; the headers' tables need one real record before it.
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool headers = i == 0 || i == 4 || i == 8;
    // Also catches a missing table, whose count is 0.
    if (t[i].count() < (headers ? 2u : 1u) || t[i].bytes.size() % kRecord[i] != 0)
      return fail("no usable " + std::string(kHydra[i]) + " table");
  }
  if (info.empty() || smpl.empty()) return fail("no INFO or sample data");
  const Table &phdr = t[0], &pbag = t[1], &pmod = t[2], &pgen = t[3], &inst = t[4], &ibag = t[5], &imod = t[6], &igen = t[7],
              &shdr = t[8];

  std::vector<std::size_t> presets;
  // Stops short of the terminal record. Requested ids without a match are passed over; if none
  // matches, the tables end up with terminal records alone.
  for (std::size_t p = 0; p + 1 < phdr.count(); ++p) {
    const PresetId id{U16(phdr.at(p) + 22), U16(phdr.at(p) + 20)};
    if (std::find(keep.begin(), keep.end(), id) != keep.end()) presets.push_back(p);
  }
  Zones pz, iz;
  // Sets drop duplicates, so an instrument shared by two presets is copied once, and their
  // ascending order fixes the new numbering.
  std::set<std::uint16_t> instruments, samples;
  if (!CopyZones(phdr, 24, presets, pbag, pmod, pgen, kGenInstrument, pz, instruments)) return fail("a preset's zones are out of range");
  CloseZones(phdr, 24, pz);
  std::vector<std::size_t> instList;
  std::map<std::uint16_t, std::uint16_t> instMap;
  for (std::uint16_t i : instruments) {
    // The last record is the terminal one and cannot be played: with 5 records, indices 0 to 3 are
    // valid.
    if (i + 1u >= inst.count()) return fail("a preset plays an instrument that is not there");
    // The new index is the position the instrument is about to take in instList: instruments 3 and
    // 7 become 0 and 1.
    instMap[i] = static_cast<std::uint16_t>(instList.size());
    instList.push_back(i);
  }
  if (!CopyZones(inst, 20, instList, ibag, imod, igen, kGenSampleId, iz, samples)) return fail("an instrument's zones are out of range");
  CloseZones(inst, 20, iz);
  // A stereo sample brings its other side along.
  for (std::uint16_t s : std::set<std::uint16_t>(samples)) {
    if (s + 1u >= shdr.count()) return fail("an instrument plays a sample that is not there");
    const std::uint16_t type = U16(shdr.at(s) + 44);
    if (type & kRomSample) return fail("a sample lives in a synthesizer's ROM");
    // Type 1 is mono and has no partner. The loop walks a copy of the set, so partners added here
    // are not followed further; a link outside the table is left out.
    if (type != 1 && U16(shdr.at(s) + 42) + 1u < shdr.count()) samples.insert(U16(shdr.at(s) + 42));
  }
  std::map<std::uint16_t, std::uint16_t> sampleMap;
  // The right side is evaluated first, so size() does not yet count the new key: samples 5, 9 and
  // 12 become 0, 1 and 2.
  for (std::uint16_t s : samples) sampleMap[s] = static_cast<std::uint16_t>(sampleMap.size());
  if (!Remap(pz, instMap) || !Remap(iz, sampleMap)) return fail("a zone points at nothing");

  // The kept samples' data, one after another, each with its guard of silence.
  std::vector<std::uint8_t> newSmpl, newSm24, newShdr;
  const std::size_t frames = smpl.size() / 2;
  // sm24 holds one extra low byte per 16-bit frame, so its offsets are not doubled; one too short
  // for all frames is dropped.
  const bool has24 = sm24.size() >= frames;
  for (std::uint16_t s : samples) {
    const std::uint8_t* h = shdr.at(s);
    const std::uint32_t start = U32(h + 20), end = U32(h + 24);
    if (start > end || end > frames) return fail("a sample's data is out of range");
    const auto at = static_cast<std::uint32_t>(newSmpl.size() / 2);
    newSmpl.insert(newSmpl.end(), smpl.data() + 2 * start, smpl.data() + 2 * end);
    newSmpl.resize(newSmpl.size() + 2 * kSampleGuardFrames, 0);
    if (has24) {
      newSm24.insert(newSm24.end(), sm24.data() + start, sm24.data() + end);
      newSm24.resize(newSm24.size() + kSampleGuardFrames, 0);
    }
    std::uint8_t record[46];
    std::memcpy(record, h, 46);
    // Start, end and both loop points are absolute frame positions, so all four move by the same
    // distance: with start 1000 and new place 546, a loop point at 1200 becomes 746.
    for (std::size_t field : {20u, 24u, 28u, 32u}) Put32(record + field, U32(h + field) - start + at);
    const auto link = sampleMap.find(U16(h + 42));
    // A link to a sample that was not kept becomes 0.
    Put16(record + 42, link != sampleMap.end() ? link->second : 0);
    newShdr.insert(newShdr.end(), record, record + 46);
  }
  newShdr.insert(newShdr.end(), shdr.at(shdr.count() - 1), shdr.at(shdr.count() - 1) + 46);  // "EOS"

  Writer w;
  const std::size_t riff = w.Open("RIFF");
  w.Append(reinterpret_cast<const std::uint8_t*>("sfbk"), 4);
  const std::size_t infoList = w.Open("LIST");
  w.Append(info.data(), info.size());
  w.Close(infoList);
  const std::size_t sdta = w.Open("LIST");
  w.Append(reinterpret_cast<const std::uint8_t*>("sdta"), 4);
  std::size_t c = w.Open("smpl");
  w.Append(newSmpl.data(), newSmpl.size());
  w.Close(c);
  if (has24) {
    c = w.Open("sm24");
    w.Append(newSm24.data(), newSm24.size());
    w.Close(c);
  }
  w.Close(sdta);
  const std::size_t pdta = w.Open("LIST");
  w.Append(reinterpret_cast<const std::uint8_t*>("pdta"), 4);
  // Must follow the order of kHydra, which supplies the chunk names below.
  const std::array<const std::vector<std::uint8_t>*, 9> tables = {&pz.headers, &pz.bags, &pz.mods, &pz.gens, &iz.headers,
                                                                   &iz.bags,    &iz.mods, &iz.gens, &newShdr};
  for (std::size_t i = 0; i < tables.size(); ++i) {
    c = w.Open(kHydra[i]);
    w.Append(tables[i]->data(), tables[i]->size());
    w.Close(c);
  }
  w.Close(pdta);
  w.Close(riff);
  // A member is not moved implicitly on return, so without std::move the whole font would be
  // copied.
  return std::move(w.bytes);
}

}  // namespace engine
