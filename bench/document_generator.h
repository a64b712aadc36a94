// Realistic damaged documents for the benchmarks, made up on the spot.
//
// A document looks like a large CJK font source saved by the broken writer:
// a header with the family's names, then glyph entries with one or two master
// layers of outlines (nodes, components, anchors), a code point and now and
// then a note. Notes hold Japanese, accented Latin and emoji text mixed with
// ASCII; a chosen share of the glyphs carries a damaged note (each UTF-8 byte
// as "\UFF" and its hex digits), some others carry an intact one (\U escapes
// of UTF-16 code units, as the format writes them).
//
// The same options and seed give the same bytes on every machine: the
// generator uses its own random numbers, not <random>'s distributions, whose
// results differ between standard libraries.

#ifndef QUILLMEND_BENCH_DOCUMENT_GENERATOR_H_
#define QUILLMEND_BENCH_DOCUMENT_GENERATOR_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "repair/pass/byte_sink.h"

namespace repair_bench {

struct DocumentOptions {
  size_t size = size_t{1} << 20;  // bytes; the document ends at the first
                                  // glyph entry that reaches it
  int damaged_percent = 0;        // share of glyphs with a damaged note
  uint64_t seed = 1;
  /// Text outside ASCII as raw UTF-8, as current editors write it, instead
  /// of \U escapes: the document as such an editor saves it again, damage
  /// included (each damaged byte then the raw character U+FFhh).
  bool raw = false;
};

/// Writes a document of glyph entries as described above.
void WriteDocument(const DocumentOptions& options, repair::ByteSink* out);
std::string MakeDocument(const DocumentOptions& options);

/// Writes a package document into the new folder `folder`, as current
/// editors save one, in raw UTF-8: fontinfo.plist (the header's names),
/// order.plist, and one glyphs/NAME.glyph per glyph entry until the files
/// reach options.size together. False if a file cannot be written.
bool WritePackage(const DocumentOptions& options, const std::string& folder);

/// Writes a document that is one damaged run of `size` bytes or a little
/// more: a key and then damaged note text that never reaches a double quote.
void WriteSingleRunDocument(size_t size, uint64_t seed, repair::ByteSink* out);
std::string MakeSingleRunDocument(size_t size, uint64_t seed);

}  // namespace repair_bench

#endif  // QUILLMEND_BENCH_DOCUMENT_GENERATOR_H_
