// UTF-8 text that was read in a legacy code page: each byte of the text's
// UTF-8 form became the one character that Latin-1 (ISO 8859-1),
// Windows-1252 or MacRoman has for it. "contraseña" (... 73 65 C3 B1 61)
// reads as "contraseÃ±a"; Korean U+C77C (EC 9D BC) as "ì", U+009D, "¼" in
// Windows-1252, which leaves 9D undefined and reads it as the C1 control; あ
// (E3 81 82) as "„ÅÇ" in MacRoman.
//
// Reading such text back is mapping each character to its byte and decoding
// the bytes. The hard part is genuine text, which holds the same characters
// side by side: "«École»", "SÃO", "Spaß»", "«é" (C7 8E in MacRoman, which is
// well-formed UTF-8 for U+01CE). A stretch counts as a misreading only when
// what it stands for is more than such neighbours can make by chance:
//
//   1. The whole stretch maps to bytes in one page, and those bytes decode
//      completely as well-formed UTF-8.
//   2. It stands for two characters or more, or for one of three or four
//      bytes (U+0800 up)...
//   3. ...or for one of two bytes that is in U+00A0-U+00FF, the commonest
//      misreading ("Ã©" for é, "Â°" for °, "Â" and a no-break space for a
//      no-break space). "É»" (U+027B), "Ñ»", "ß»", "«é" do not count.
//   4. It stands for no control character, no noncharacter, nothing in
//      U+FF00-U+FFFF (the broken writer's damage, found elsewhere).
//   5. A stretch that stands for one character of three or four bytes does
//      not count when every character after its first is punctuation that
//      genuine text puts after a word: French "été" with a no-break space
//      and "»" after it is E9 A0 BB, which is U+983B; "café…”" in
//      Windows-1252 is U+9154, "Allô… »" is U+10583B. A single ideograph
//      or Hangul syllable alone whose misreading looks so is not read back:
//      about one in twenty in Windows-1252, fewer than one in a hundred in
//      the other pages; kana and emoji never.
//
// Genuine text that still counts is rare and known: a capital word ending
// in "Ã" right before a closing quotation mark, ellipsis or guillemet
// ("AMANHÃ" and "”" reads as Ô, and "Ã»" is how û is misread); in MacRoman,
// a low quotation mark before two vowels ("„Öö", U+315A) and "√π" (ù).

#ifndef QUILLMEND_REPAIR_PASS_CODE_PAGE_H_
#define QUILLMEND_REPAIR_PASS_CODE_PAGE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace repair {

/// The code pages in which a misreading is looked for, in the order they are
/// tried.
enum class CodePage { kLatin1, kWindows1252, kMacRoman };

/// "Latin-1", "Windows-1252", "MacRoman".
std::string_view NameOf(CodePage page);

struct Misreading {
  CodePage code_page;
  std::string text;  // the UTF-8 that the characters stand for
};

/// Whether `characters` (well-formed UTF-8, every character outside ASCII),
/// taken whole, is UTF-8 text that was read in one of the code pages: each
/// character maps back to one byte of the page, and those bytes are
/// well-formed UTF-8 (no overlong form, no surrogate, nothing above
/// U+10FFFF, no cut sequence) that passes the rules above. nullopt
/// otherwise, soon after the first character that no page has.
///
/// The pages are tried in the order Latin-1, Windows-1252, MacRoman. Latin-1
/// and Windows-1252 give a character the same byte wherever both have it:
/// the page is Latin-1 when every character is U+0080-U+00FF, and
/// Windows-1252 when one is among its letters and punctuation at 80-9F
/// (its undefined 81, 8D, 8F, 90 and 9D are read as the C1 controls).
std::optional<Misreading> ReadBack(std::string_view characters);

/// Whether a misreading may begin with the character `first`: some page has
/// it for a lead byte of UTF-8 (C2-F4). Cheap, for a caller that looks at
/// many first characters before it reads a whole stretch.
bool MayBeginMisreading(char32_t first);

/// The stretch that starts at text[pos] of characters that some code page
/// has for a byte 80-FF, in one form: raw UTF-8 characters (escaped =
/// false), or "\UXXXX" escapes of four hexadecimal digits of either case
/// (escaped = true; whether a backslash at pos is itself escaped is the
/// caller's to know). Appends the characters' UTF-8 to *characters and
/// returns the stretch's end: pos when there is none. The stretch stops at
/// anything else: ASCII, a character no page has, the other form, invalid
/// UTF-8, an escape cut short or with a digit that is not hexadecimal.
size_t CodePageStretchAt(std::string_view text, size_t pos, bool escaped,
                         std::string* characters);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_CODE_PAGE_H_
