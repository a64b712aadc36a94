// Text shown to people with nothing hidden in it, by the command line's
// rule (repair/document/visible_text.h): a character a reader cannot see
// where it stands, or that changes how the text around it is shown (a
// right-to-left override turns the rest of the row round), is shown as
// its code point, <U+202E>. For the texts found in a document and for the
// names of documents and their copies alike; a copy downloaded keeps its
// real name, only what is shown of it changes.

"use strict";

// Unicode's controls, format characters, line and paragraph separators and
// default-ignorable code points: the properties the core's table of them
// (repair/document/visible_text.cc) was made from. The page asks the
// browser rather than carry a second copy of the table, as its engine runs
// in a worker and a name is shown the moment it is chosen; its test holds
// the two to agree.
const INVISIBLE = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Default_Ignorable_Code_Point}]/gu;

// `value` with each invisible character shown as its code point, <U+202E>,
// as the command line shows it. The engine's report holds the characters
// themselves (escaped in its JSON).
function visibleText(value) {
  return value.replace(INVISIBLE, (character) =>
    "<U+" + character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + ">");
}
