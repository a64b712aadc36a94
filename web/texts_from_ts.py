#!/usr/bin/env python3
"""Writes the application's texts (its Qt translation files) as a script for
the web page, so that the page says what the application says, in the same
words: texts.js defines QUILLMEND_TEXTS[language][name] (language as HTML's
lang names it: "zh-Hans"), a string, or for a text that depends on a count,
its forms in the language's order.

Usage: texts_from_ts.py OUT.js app_en.ts app_ja.ts...
"""

import json
import sys
import xml.etree.ElementTree as ElementTree

PREFIX = "ローカライズ."


def texts_of(path):
    root = ElementTree.parse(path).getroot()
    texts = {}
    for message in root.iter("message"):
        name = message.get("id", "")
        if not name.startswith(PREFIX):
            continue
        translation = message.find("translation")
        forms = [form.text or "" for form in translation.findall("numerusform")]
        texts[name[len(PREFIX):]] = forms if forms else (translation.text or "")
    # Qt names a language as a locale does (zh_Hans), the page as HTML's
    # lang does (zh-Hans).
    return root.get("language").replace("_", "-"), texts


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    languages = dict(texts_of(path) for path in argv[2:])
    with open(argv[1], "w", encoding="utf-8") as out:
        out.write("// Generated from the application's translation files: do not edit.\n")
        out.write("var QUILLMEND_TEXTS = %s;\n" % json.dumps(languages, ensure_ascii=False,
                                                             indent=1, sort_keys=True))


if __name__ == "__main__":
    main(sys.argv)
