#!/usr/bin/env python3
"""Writes seed inputs for the fuzz targets: pieces of real documents, intact
and damaged, and the runs the tests use.

Usage: make_seeds.py OUT_DIR [CORPUS_DIR...]
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/tools"))
from damage_glyphs import damage  # noqa: E402

PIECE = 16 * 1024


def documents(corpus_dirs):
    paths = [ROOT / "examples/Sample.glyphs", ROOT / "tests/data/Sample-intact.glyphs"]
    for folder in corpus_dirs:
        paths += sorted(pathlib.Path(folder).glob("*.glyphs"))
    for path in paths:
        text = path.read_text(encoding="utf-8")
        # The parts with text outside ASCII are the interesting ones.
        starts = {0}
        for marker in ("\\U", "Japanese", "note = "):
            at = text.find(marker)
            if at >= 0:
                starts.add(max(0, at - 200))
        for start in sorted(starts):
            piece = text[start:start + PIECE]
            yield path.stem, piece
            yield path.stem + "-damaged", damage(piece)


def main(argv):
    out = pathlib.Path(argv[1])
    runs = [r"\UFFE3\UFF81\UFF82", r"\UFFE3\UFF81\UFF82 A\012\"", r"\UFF01\UFFC3\UFFA9",
            r"\UFFF0\UFF9F\UFF98\UFF80\UD83D\UDE00", r"\UFFE3\UFF81\UFF82\UFFZ", r"\UFF41\351\\",
            # あ damaged twice, and three times
            r"\UFFEF\UFFBF\UFFA3\UFFEF\UFFBE\UFF81\UFFEF\UFFBE\UFF82",
            r"\UFFEF\UFFBF\UFFAF\UFFEF\UFFBE\UFFBF\UFFEF\UFFBE\UFFA3\UFFEF\UFFBF\UFFAF"
            r"\UFFEF\UFFBE\UFFBE\UFFEF\UFFBE\UFF81\UFFEF\UFFBF\UFFAF\UFFEF\UFFBE\UFFBE"
            r"\UFFEF\UFFBE\UFF82",
            # ñ read as Latin-1 and damaged; あ read as MacRoman and damaged;
            # text that the format's readers refuse
            r"contrase\UFFC3\UFF83\UFFC2\UFFB1a",
            r"\UFFE2\UFF80\UFF9E\UFFC3\UFF85\UFFC3\UFF87",
            "\\UD83D \\U0007 \x07 \xe9"]
    for target in ("repair_pass_fuzzer", "repair_reference_fuzzer", "json_report_fuzzer",
                   "location_fuzzer"):
        (out / target).mkdir(parents=True, exist_ok=True)
    count = 0
    for name, piece in documents(argv[2:]):
        data = piece.encode("utf-8")
        (out / "repair_pass_fuzzer" / f"{name}-{count}").write_bytes(data)
        (out / "repair_reference_fuzzer" / f"{name}-{count}").write_bytes(data)
        (out / "location_fuzzer" / f"{name}-{count}").write_bytes(data)
        count += 1
    for i, run in enumerate(runs):
        data = b'n = "' + run.encode("latin-1") + b'";\n'
        (out / "repair_pass_fuzzer" / f"run-{i}").write_bytes(data)
        (out / "repair_reference_fuzzer" / f"run-{i}").write_bytes(data)
    # Text that the repair pass's target damages itself: genuine text that
    # is itself damage or a misreading, which a repair peels by design, and
    # text with nothing to peel, which must come back exactly.
    texts = ["\uffe3\uff81\uff82", "IRM\u00c3\u2026", "contrase\u00c3\u00b1a",
             "\u3042\u3044\u3046 \u65e5\u672c\u8a9e \ud55c\uad6d\uc5b4 \U0001f600",
             "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144"]
    for i, text in enumerate(texts):
        (out / "repair_pass_fuzzer" / f"text-{i}").write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
