/*
 * Bakes fonts into one atlas and answers glyph and kerning lookups on it. Load and LoadFromMemory
 * clean the settings, open the faces and hand them to BakeFaces, which picks a face for each
 * character, renders on several threads and packs the result. With no usable face left they fall
 * back to Builtin, so an atlas comes back either way and the error text only says what went wrong.
 * Lookups go through the tables made by Index, which must run again whenever the glyph list
 * changes.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/ui/BuiltinFace.h"
#include "platform/ui/FontAtlasBuilder.h"
#include "platform/ui/TrueTypeFace.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// Cleaning settings twice changes nothing, so Builtin may be given settings that Load has already
// cleaned.
FontAtlasSettings Sanitised(const FontAtlasSettings& in) {
  FontAtlasSettings s = in;
  // The finite test comes first because clamp would let NaN through; infinity also becomes 48, not
  // 256.
  s.pixelSize = std::isfinite(s.pixelSize) ? std::clamp(s.pixelSize, 8.0f, 256.0f) : 48.0f;
  s.spread = std::clamp(s.spread, 1, 64);
  s.atlasWidth = std::clamp(s.atlasWidth, 64, 8192);
  // Sorting brings duplicates together for unique, so each character is baked once, and it is what
  // the binary search below relies on.
  std::sort(s.codepoints.begin(), s.codepoints.end());
  s.codepoints.erase(std::unique(s.codepoints.begin(), s.codepoints.end()), s.codepoints.end());
  if (!std::binary_search(s.codepoints.begin(), s.codepoints.end(), kReplacementCharacter)) {
    s.codepoints.push_back(kReplacementCharacter);
  }
  return s;
}

void AppendError(std::string& error, const std::string& message) {
  if (!error.empty()) error += "; ";
  error += message;
}

// One character to render. The face is an index into the face list, so a job is stale once a face
// is erased; the bitmap stays empty when rendering fails.
struct GlyphJob {
  std::size_t face = 0;
  int glyph = 0;
  char32_t codepoint = 0;
  std::optional<GlyphBitmap> bitmap;
};

// Rendering a distance field is by far the slowest part of a bake and each glyph stands alone,
// so the glyphs are shared out between threads.
void RenderAll(std::vector<GlyphJob>& jobs, const std::vector<TrueTypeFace>& faces, const FontAtlasSettings& s) {
  // Threads draw job numbers from this counter, so no two get the same job and each writes only
  // its own bitmap. The job list must not change size meanwhile.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
      GlyphJob& job = jobs[i];
      job.bitmap = faces[job.face].Render(job.glyph, job.codepoint, s.pixelSize, s.spread);
    }
  };
  // The core count may be reported as 0; raising it to 1 keeps the subtraction below from wrapping
  // to a huge number.
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // The calling thread works too, hence one less than the cores. With 8 cores, 200 glyphs give
  // min(7, 7, 12) = 7 helpers, 40 glyphs give 2, and fewer than 16 give none.
  const std::size_t helpers = std::min<std::size_t>({hardware - 1, 7, jobs.size() / 16});
  std::vector<std::thread> threads;
  try {
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started and this one finish the work.
  }
  work();
  // The helpers use this function's locals by reference, so they must finish before it returns.
  for (std::thread& t : threads) t.join();
}

// Needs at least one face and cleaned settings.
FontAtlas BakeFaces(std::vector<TrueTypeFace>& faces, const FontAtlasSettings& settings, std::string& error) {
  // A face whose outline data is damaged anywhere is dropped whole: its other glyphs are suspect
  // too, and the next face (or the built-in one) can stand in.
  std::vector<GlyphJob> jobs;
  // Only glyphs actually picked are checked for damage. Dropping a face moves its characters on to
  // later faces, whose glyphs may not have been checked yet, so the choice is made again from the
  // start. Each repeat has lost at least one face, so the loop ends.
  while (true) {
    jobs.clear();
    std::vector<bool> damaged(faces.size(), false);
    for (const char32_t cp : settings.codepoints) {
      for (std::size_t f = 0; f < faces.size(); ++f) {
        const int glyph = faces[f].FindGlyph(cp);
        if (glyph != 0) {
          if (!faces[f].CanRender(glyph)) damaged[f] = true;
          jobs.push_back(GlyphJob{f, glyph, cp, std::nullopt});
          break;
        }
        // No face has a replacement character: the primary face's missing-glyph box stands in.
        if (cp == kReplacementCharacter && f + 1 == faces.size()) {
          if (!faces[0].CanRender(0)) damaged[0] = true;
          jobs.push_back(GlyphJob{0, 0, cp, std::nullopt});
        }
      }
    }
    if (std::find(damaged.begin(), damaged.end(), true) == damaged.end()) break;
    // Going backwards keeps the indices still to be visited matched with the damaged flags after
    // an erase.
    for (std::size_t f = faces.size(); f-- > 0;) {
      if (!damaged[f]) continue;
      AppendError(error, faces[f].Name() + ": glyph outlines are damaged; the font is not used");
      faces.erase(faces.begin() + static_cast<std::ptrdiff_t>(f));
    }
    if (faces.empty()) {
      AppendError(error, "using the built-in face");
      return FontAtlas::Builtin(settings);
    }
  }
  RenderAll(jobs, faces, settings);

  // The line metrics come from the first face that survived, which need not be the first one
  // given.
  FontAtlasBuilder builder(faces.front().Metrics(), settings.pixelSize, settings.spread);
  // Which face each baked glyph came from, for kerning within a face.
  std::vector<std::vector<std::pair<char32_t, int>>> perFace(faces.size());
  for (GlyphJob& job : jobs) {
    if (!job.bitmap) {
      AppendError(error, "glyph U+" + std::to_string(static_cast<uint32_t>(job.codepoint)) +
                             " lies outside its font file");
      continue;
    }
    builder.Add(std::move(*job.bitmap));
    // The missing-glyph box is left out, so it takes no part in kerning.
    if (job.glyph != 0) perFace[job.face].emplace_back(job.codepoint, job.glyph);
  }
  for (std::size_t f = 0; f < faces.size(); ++f) {
    if (!faces[f].HasKerning()) continue;
    // Both orders of a pair are tried, since "AV" and "VA" can kern differently. The work grows
    // with the square of the face's glyph count: 200 glyphs mean 40,000 queries.
    for (const auto& [left, leftGlyph] : perFace[f]) {
      for (const auto& [right, rightGlyph] : perFace[f]) {
        const float k = faces[f].Kerning(leftGlyph, rightGlyph);
        if (k != 0.0f) builder.AddKerning(left, right, k);
      }
    }
  }
  return builder.Build(settings.atlasWidth, false);
}

}  // namespace

std::vector<std::string> DefaultBodyFaceFiles() { return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}; }

std::vector<std::string> DefaultDisplayFaceFiles() {
  return {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::u32string FontAtlasSettings::DefaultCharacters() {
  std::u32string set;
  // The two ranges leave out the control codes 0x7F to 0x9F and give 95 + 96 characters.
  for (char32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) set.push_back(c);
  set += U"\u0152\u0153\u0160\u0161\u0178\u017D\u017E\u0192";   // the rest of Windows-1252's letters
  set += U"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2020\u2021\u2022\u2026\u2030\u2039\u203A";
  set += U"\u20AC\u2122\u2190\u2191\u2192\u2193\u221E\u2713\u2714\u2717\u2605\u2606\uFFFD";
  return set;
}

FontAtlas::FontAtlas() { Index(); }

FontAtlas FontAtlas::Load(std::span<const std::string> facePaths, const FontAtlasSettings& settings,
                          std::string& error) {
  error.clear();
  const FontAtlasSettings s = Sanitised(settings);
  std::vector<TrueTypeFace> faces;
  for (const std::string& path : facePaths) {
    std::string faceError;
    if (auto face = TrueTypeFace::Open(path, faceError)) {
      faces.push_back(std::move(*face));
    } else {
      AppendError(error, faceError);
    }
  }
  if (faces.empty()) {
    AppendError(error, facePaths.empty() ? "no font file given: using the built-in face"
                                         : "no font could be loaded: using the built-in face");
    return Builtin(s);
  }
  return BakeFaces(faces, s, error);
}

FontAtlas FontAtlas::LoadFromMemory(std::span<const std::vector<uint8_t>> fonts, std::span<const std::string> names,
                                    const FontAtlasSettings& settings, std::string& error) {
  error.clear();
  const FontAtlasSettings s = Sanitised(settings);
  std::vector<TrueTypeFace> faces;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    // A missing name is replaced by a number counted from 1, so the second font becomes "font #2".
    std::string name = i < names.size() ? names[i] : "font #" + std::to_string(i + 1);
    std::string faceError;
    if (auto face = TrueTypeFace::FromBytes(std::move(name), fonts[i], faceError)) {
      faces.push_back(std::move(*face));
    } else {
      AppendError(error, faceError);
    }
  }
  if (faces.empty()) {
    AppendError(error, "no font could be loaded: using the built-in face");
    return Builtin(s);
  }
  return BakeFaces(faces, s, error);
}

// Only the size, spread and width are passed on; the list of characters has no effect here.
FontAtlas FontAtlas::Builtin(const FontAtlasSettings& settings) {
  const FontAtlasSettings s = Sanitised(settings);
  return BuildBuiltinFace(s.pixelSize, s.spread, s.atlasWidth);
}

FontAtlas FontAtlas::FromParts(FontMetrics metrics, std::vector<FontGlyph> glyphs, UiImage image, float pixelSize,
                               int spread, std::span<const std::tuple<char32_t, char32_t, float>> kerning) {
  FontAtlas atlas;
  atlas.metrics_ = metrics;
  atlas.glyphs_ = std::move(glyphs);
  atlas.image_ = std::move(image);
  atlas.pixelSize_ = pixelSize;
  atlas.spread_ = spread;
  // When a pair is listed twice the last value stays.
  for (const auto& [left, right, em] : kerning) atlas.kerning_[PairKey(left, right)] = em;
  atlas.Index();
  return atlas;
}

// Stores positions rather than pointers, so the tables stay right when the atlas is copied or
// moved. For a repeated code point emplace keeps the first glyph.
void FontAtlas::Index() {
  byCodepoint_.clear();
  for (std::size_t i = 0; i < glyphs_.size(); ++i) byCodepoint_.emplace(glyphs_[i].codepoint, i);
  standIn_ = SIZE_MAX;
  for (const char32_t candidate : {kReplacementCharacter, U'?'}) {
    const auto it = byCodepoint_.find(candidate);
    if (it != byCodepoint_.end()) {
      standIn_ = it->second;
      break;
    }
  }
}

const FontGlyph* FontAtlas::Find(char32_t codepoint) const {
  const auto it = byCodepoint_.find(codepoint);
  return it == byCodepoint_.end() ? nullptr : &glyphs_[it->second];
}

// The glyph returned may carry another code point than the one asked for.
const FontGlyph& FontAtlas::GlyphOrStandIn(char32_t codepoint) const {
  if (const FontGlyph* glyph = Find(codepoint)) return *glyph;
  return standIn_ == SIZE_MAX ? empty_ : glyphs_[standIn_];
}

std::vector<std::tuple<char32_t, char32_t, float>> FontAtlas::KerningPairs() const {
  std::vector<std::tuple<char32_t, char32_t, float>> pairs;
  pairs.reserve(kerning_.size());
  for (const auto& [key, em] : kerning_) {
    // The left character sits in the upper 32 bits: for "AV" the key 0x0000004100000056 splits
    // into 0x41 and 0x56.
    pairs.emplace_back(static_cast<char32_t>(key >> 32), static_cast<char32_t>(key & 0xFFFFFFFFu), em);
  }
  // The hash map has no fixed order, so sorting makes the list the same for equal contents.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  const auto it = kerning_.find(PairKey(left, right));
  return it == kerning_.end() ? 0.0f : it->second;
}

}  // namespace rb
