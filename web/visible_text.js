// Text shown to people with nothing hidden in it, by the command line's
// rule (repair/document/visible_text.h): a character a reader cannot see
// where it stands, or that changes how the text around it is shown (a
// right-to-left override turns the rest of the row round), is shown as
// its code point, <U+202E>. For the texts found in a document and for the
// names of documents and their copies alike; a copy downloaded keeps its
// real name, only what is shown of it changes.

"use strict";

// Unicode's controls, format characters, line and paragraph separators and
// default-ignorable code points, [first, last]: the core's own table of
// them (repair/document/visible_text.cc), which the build writes in here
// (web/invisible_ranges.cc), rather than a second copy of the rule. The
// browser's own Unicode properties may be of another version.
const INVISIBLE_RANGES = [
@INVISIBLE_RANGES@];
const INVISIBLE = new RegExp("[" + INVISIBLE_RANGES.map(([first, last]) =>
  "\\u{" + first.toString(16) + "}-\\u{" + last.toString(16) + "}").join("") + "]", "gu");

// `value` with each invisible character shown as its code point, <U+202E>,
// as the command line shows it. The engine's report holds the characters
// themselves (escaped in its JSON).
function visibleText(value) {
  return value.replace(INVISIBLE, (character) =>
    "<U+" + character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + ">");
}
