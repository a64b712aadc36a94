#!/usr/bin/python3
"""Runs quillmend-cli, cp and the Python reference side by side on the same
documents and prints their median wall time and peak memory.

The command line syncs each copy to the disk before it reports it saved;
cp and Python do not. So both come in two forms: cp, and cp followed by
`sync FILE`; the CLI as it is, and the CLI with eatmydata's library
preloaded, which makes its syncs do nothing. Targets compare like with like (no sync with no sync,
synced with synced), and the difference shows what syncing costs.

Called by bench/compare.sh, which builds the tools and makes the documents.
Every run is a run under /usr/bin/time -v, for its peak resident set size
("Maximum resident set size"); its wall time is taken here, at a finer grain
than time's own, and the median time of starting /bin/true the same way,
timed in the same rounds, is taken off every median. The commands take turns
within each round, after one round that only warms the page cache, so that
a busy moment of the machine falls on all of them alike. The CLI's copy and
the Python copy are compared byte for byte for every document.

With --web PAGE (the built web page's index.html), the page is timed too, on
the documents of 100 MiB with 5 % damaged and the package, in each engine (chromium, Firefox,
WebKit) and in both its forms (the folder, and the one file beside it,
quillmend.html): the time the page measures from a document's turn to its
outcome (reading it, the repair and the copy ready to download, a package's
zip archive included), the engine's own repair within it, and the size of
its WebAssembly memory after the repair. The drivers of Firefox and WebKit
cannot hand the page a folder: they hand it the package's files as the
browser lists a chosen folder, held in memory rather than on the disk.

With --batch N (and --web), N small documents (284 bytes, one damaged run
each, as a folder of a font's notes might hold) are handed to the page at
once, in each engine, and the page's time from the first row to the last
outcome is set against the command line's time for the same N documents
in one run (less a process's start): the cost of each document beyond its
repair. With --web-baseline PAGE, an earlier build of the page is timed the
same way beside it.

With --baseline CLI (the command line built from an earlier commit), that
one runs too, without its syncs, in the same rounds ("baseline, no sync"),
and a last table gives the CLI's time over it for each document: a change's
cost, measured side by side rather than across runs of the machine.

Usage: compare.py --cli PATH [--baseline PATH] --runs N --work DIR [--web PAGE]
                  [--batch N [--web-baseline PAGE]] DOCUMENT...
"""

import argparse
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import time

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                         "reference_repair.py")
PYTHON = "/usr/bin/python3"
TIME = "/usr/bin/time"
MIB = 1 << 20


TOOLS = {  # name: the suffix of its copy
    "cp": ".cp", "cp + sync": ".cps", "cli, no sync": ".cli-nosync",
    "quillmend-cli": ".cli", "python re": ".py"}


# eatmydata's library, preloaded straight away: its wrapper script would add
# a shell's start to every run.
NO_SYNC = dict(os.environ, LD_PRELOAD="libeatmydata.so")


def commands(cli, document, out, baseline=None):
    tools = tools_for(cli, document, out)
    if baseline:
        tools["baseline, no sync"] = [baseline, "--force", "-o", out["baseline, no sync"],
                                      document]
    return tools


def tools_for(cli, document, out):
    if os.path.isdir(document):  # a package: cp -r, and syncfs for the sync
        return {
            "cp": ["cp", "-r", document, out["cp"]],
            "cp + sync": ["sh", "-c", 'cp -r "$1" "$2" && sync -f "$2"', "-", document,
                          out["cp + sync"]],
            "cli, no sync": [cli, "--force", "-o", out["cli, no sync"], document],
            "quillmend-cli": [cli, "--force", "-o", out["quillmend-cli"], document],
            "python re": [PYTHON, REFERENCE, document, out["python re"]],
        }
    return {
        "cp": ["cp", document, out["cp"]],
        "cp + sync": ["sh", "-c", 'cp "$1" "$2" && sync "$2"', "-", document,
                      out["cp + sync"]],
        "cli, no sync": [cli, "--force", "-o", out["cli, no sync"], document],
        "quillmend-cli": [cli, "--force", "-o", out["quillmend-cli"], document],
        "python re": [PYTHON, REFERENCE, document, out["python re"]],
    }


def run_once(command, target, env=None):
    """Wall seconds and peak resident KiB of one run of `command` under
    /usr/bin/time -v; `target`, the file it writes, is removed first."""
    remove(target)
    start = time.perf_counter()
    result = subprocess.run([TIME, "-v"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, env=env)
    wall = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit("compare: %s failed:\n%s" % (" ".join(command), result.stderr))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                         result.stderr).group(1))
    return wall, peak


def measure(cli, document, runs, work, baseline=None):
    # Each copy keeps the document's extension, which names its kind: a
    # package's copy is only ever made under a package's name.
    stem, extension = os.path.splitext(os.path.join(work, os.path.basename(document)))
    suffixes = dict(TOOLS, **({"baseline, no sync": ".base-nosync"} if baseline else {}))
    out = {name: stem + suffix + extension for name, suffix in suffixes.items()}
    tools = commands(cli, document, out, baseline)
    walls = {name: [] for name in tools}
    peaks = {name: 0 for name in tools}
    starts = []
    for round_number in range(runs + 1):
        start, _ = run_once(["/bin/true"], None)
        for name, command in tools.items():
            wall, peak = run_once(command, out[name],
                                  NO_SYNC if name.endswith(", no sync") else None)
            if round_number > 0:  # the first round only warms the cache
                walls[name].append(wall)
                peaks[name] = max(peaks[name], peak)
        if round_number > 0:
            starts.append(start)
    start = statistics.median(starts)
    same = all(same_copy(out[cli], out["python re"], document)
               for cli in ("quillmend-cli", "cli, no sync"))
    for path in out.values():
        remove(path)
    return ({name: statistics.median(values) - start
             for name, values in walls.items()}, peaks, same)


def remove(path):
    if path is None or not os.path.lexists(path):
        return
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    else:
        os.unlink(path)


def same_copy(cli_copy, python_copy, document):
    """Whether the CLI wrote what Python did. The CLI writes no copy of a
    document without damage; Python's copy is then the document with a line
    feed added."""
    if os.path.isdir(document):
        return subprocess.run(["diff", "-r", "-q", cli_copy, python_copy],
                              stdout=subprocess.DEVNULL).returncode == 0
    if os.path.exists(cli_copy):
        return subprocess.run(["cmp", "-s", cli_copy, python_copy]).returncode == 0
    with open(python_copy, "rb") as copy, open(document, "rb") as original:
        return copy.read() == original.read().replace(b"\r\n", b"\n") + b"\n"


def size_of(document):
    """A file's size, or the size of all the files in a package."""
    if not os.path.isdir(document):
        return os.path.getsize(document)
    return sum(os.path.getsize(os.path.join(folder, name))
               for folder, _, names in os.walk(document) for name in names)


def files_in(document):
    return sum(len(names) for _, _, names in os.walk(document))


ENGINES = ("chromium", "firefox", "webkit")


def measure_page(page, engine, document, runs, work):
    """The page's time from the document's turn to its outcome and its
    engine's repair within it (medians, s), and its WebAssembly memory
    (MiB), for `document` in `engine`, each run on a fresh page `page`."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/web"))
    import web_test  # the browser as the tests drive it
    from selenium.webdriver.common.by import By
    web_test.PAGE = pathlib.Path(page).resolve()
    downloads = pathlib.Path(work) / "downloads"
    downloads.mkdir(exist_ok=True)
    totals, repairs, memory = [], [], 0
    for _ in range(runs + 1):  # the first run only warms up
        browser = web_test.Browser(engine, web_test.PAGE.as_uri(), downloads)
        try:
            # As a user would: the document comes once the page has settled
            # and its engine is warmed up.
            browser.wait_for(lambda: browser.driver.find_element(By.TAG_NAME, "body")
                             .get_attribute("data-engine") == "ready")
            time.sleep(1)
            if os.path.isdir(document):
                entry = browser.hand_package(pathlib.Path(document))
            else:
                entry, = browser.hand(document)
            browser.wait_for(lambda: entry.get_attribute("data-total-milliseconds"))
            if entry.get_attribute("data-outcome") != "repaired":
                sys.exit("compare: the page did not repair %s in %s" % (document, engine))
            totals.append(float(entry.get_attribute("data-total-milliseconds")) / 1000)
            repairs.append(float(entry.get_attribute("data-repair-milliseconds")) / 1000)
            memory = max(memory, int(entry.get_attribute("data-memory-bytes")) / MIB)
        finally:
            browser.close()
    return statistics.median(totals[1:]), statistics.median(repairs[1:]), memory


# A small document: one damaged run (あ) in a note, and the lines around it
# that a real one has, 284 bytes in all.
SMALL = ('{\n.appVersion = "3260";\nfamilyName = "Batch %02d";\nfontMaster = (\n{\nid = m01;\n'
         'name = Regular;\n}\n);\nglyphs = (\n{\nglyphname = a;\nlayers = (\n{\nlayerId = m01;\n'
         'note = "\\UFFE3\\UFF81\\UFF82 ok, overshoots checked.";\nwidth = 600;\n}\n);\nunicode = 0061;\n}\n);\n'
         'unitsPerEm = 1000;\nversionMajor = 1;\n}\n')


def small_documents(count, work):
    """`count` small documents in a folder of their own under `work`."""
    folder = pathlib.Path(work) / "batch"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    paths = []
    for number in range(count):
        path = folder / ("Batch %02d.glyphs" % number)
        path.write_text(SMALL % number, encoding="utf-8")
        paths.append(path)
    return paths


def measure_cli_batch(cli, documents, runs, work):
    """The command line's median wall time (s) for all `documents` in one
    run, each copy beside its document, less a process's start."""
    walls, starts = [], []
    for _ in range(runs + 1):
        for path in documents:
            path.with_name("Fixed - " + path.name).unlink(missing_ok=True)
        started = time.perf_counter()
        subprocess.run([cli, "--force", *map(str, documents)], check=True,
                       stdout=subprocess.DEVNULL, env=NO_SYNC)
        walls.append(time.perf_counter() - started)
        started = time.perf_counter()
        subprocess.run(["/bin/true"], check=True)
        starts.append(time.perf_counter() - started)
    return statistics.median(walls[1:]) - statistics.median(starts[1:])


def measure_page_batch(page, engine, documents, runs, work):
    """The page's median time (s) from the first row of `documents`, handed
    at once, to the last outcome, in `engine`, each run on a fresh page,
    once its engine is warmed up; and the engine's repairs within it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/web"))
    import web_test
    from selenium.webdriver.common.by import By
    web_test.PAGE = pathlib.Path(page).resolve()
    downloads = pathlib.Path(work) / "downloads"
    downloads.mkdir(exist_ok=True)
    totals, repairs = [], []
    for _ in range(runs + 1):  # the first run only warms up
        browser = web_test.Browser(engine, web_test.PAGE.as_uri(), downloads)
        try:
            driver = browser.driver
            browser.wait_for(lambda: driver.find_element(By.TAG_NAME, "body")
                             .get_attribute("data-engine") == "ready")
            time.sleep(1)
            driver.execute_script(
                "const list = document.getElementById('results');"
                "window.batch = {};"
                "new MutationObserver(() => {"
                "  const rows = list.querySelectorAll('li');"
                "  if (rows.length && !window.batch.first) window.batch.first = performance.now();"
                "  const done = list.querySelectorAll('li[data-outcome]');"
                "  if (done.length === arguments[0] && !window.batch.last) {"
                "    window.batch.last = performance.now();"
                "    window.batch.repairs = Array.from(done, (row) => Number(row.dataset.repairMilliseconds));"
                "  }"
                "}).observe(list, {childList: true, subtree: true, attributes: true});", len(documents))
            browser.hand(*documents)
            batch = json.loads(browser.wait_for(lambda: driver.execute_script(
                "return window.batch.last ? JSON.stringify(window.batch) : null")))
            totals.append((batch["last"] - batch["first"]) / 1000)
            repairs.append(sum(batch["repairs"]) / 1000)
        finally:
            browser.close()
    return statistics.median(totals[1:]), statistics.median(repairs[1:])


def batch_table(cli, pages, count, runs, work, engines=ENGINES):
    """The table of `count` small documents: the command line, and the page
    in each engine, each of `pages` ({label: index.html})."""
    documents = small_documents(count, work)
    cli_time = measure_cli_batch(cli, documents, runs, work)
    print("\n%d documents of %d bytes at once\n" % (count, documents[0].stat().st_size))
    print("| engine | page | all (s) | engine's repairs (s) | per document (ms) "
          "| per document beyond the CLI's (ms) |")
    print("|---|---|---:|---:|---:|---:|")
    print("| quillmend-cli | | %.3f | | %.2f | |" % (cli_time, cli_time / count * 1000))
    for engine in engines:
        for name, page in pages.items():
            total, repair = measure_page_batch(page, engine, documents, runs, work)
            print("| %s | %s | %.3f | %.3f | %.2f | %.2f |" % (
                engine, name, total, repair, total / count * 1000, (total - cli_time) / count * 1000))
            sys.stdout.flush()


def label(document):
    if os.path.isdir(document):
        return "%s (%.0f MiB, %d files)" % (os.path.basename(document),
                                            size_of(document) / MIB, files_in(document))
    return "%s (%.0f MiB)" % (os.path.basename(document), size_of(document) / MIB)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--baseline", help="the command line of an earlier commit")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work", required=True)
    parser.add_argument("--web", help="the web page's index.html")
    parser.add_argument("--batch", type=int, default=0, help="small documents handed at once")
    parser.add_argument("--web-baseline", help="an earlier build of the page's index.html")
    parser.add_argument("--engines", default=" ".join(ENGINES), help="the engines the page is timed in")
    parser.add_argument("documents", nargs="*")
    args = parser.parse_args()

    if args.batch and args.web:
        pages = {"this": args.web}
        if args.web_baseline:
            pages = {"before": args.web_baseline, "after": args.web}
        batch_table(args.cli, pages, args.batch, args.runs, args.work, args.engines.split())
    if not args.documents:
        return

    with open("/proc/loadavg") as loadavg:
        print("load average before: %s" % " ".join(loadavg.read().split()[:3]))
    print("wall: median of %d runs, less the median start of a process; "
          "peak: largest maximum resident set size of the runs\n" % args.runs)
    print("| document | tool | median wall (s) | peak memory (MiB) "
          "| x cp | x cp + sync | x Python | same bytes |")
    print("|---|---|---:|---:|---:|---:|---:|---|")
    results = {}
    all_same = True
    for document in args.documents:
        wall, peak, same = measure(args.cli, document, args.runs, args.work, args.baseline)
        results[document] = (wall, peak)
        all_same = all_same and same
        for name in wall:
            print("| %s | %s | %.3f | %.1f | %.2f | %.2f | %.3f | %s |" % (
                label(document), name, wall[name], peak[name] / 1024,
                wall[name] / wall["cp"], wall[name] / wall["cp + sync"],
                wall[name] / wall["python re"],
                ("yes" if same else "NO") if "cp" not in name else ""))
        sys.stdout.flush()

    pages = {}
    if args.web:
        forms = {"folder": args.web,
                 "one file": str(pathlib.Path(args.web).resolve().parent.parent / "quillmend.html")}
        print("\n| document | engine | page | from its turn to its outcome (s) "
              "| engine's repair (s) | engine's memory (MiB) | x CLI, no sync | x CLI |")
        print("|---|---|---|---:|---:|---:|---:|---:|")
        for document in args.documents:
            # The documents of 100 MiB with 5 % damaged, in both forms, and the package.
            if not os.path.isdir(document) and not (
                    90 * MIB < size_of(document) < 110 * MIB and document.endswith("-5.glyphs")):
                continue
            for engine in ENGINES:
                for form, page in forms.items():
                    total, repair, memory = measure_page(page, engine, document, args.runs,
                                                         args.work)
                    pages[(document, engine, form)] = (total, memory)
                    print("| %s | %s | %s | %.3f | %.3f | %.1f | %.2f | %.2f |" % (
                        label(document), engine, form, total, repair, memory,
                        total / results[document][0]["cli, no sync"],
                        total / results[document][0]["quillmend-cli"]))
                    sys.stdout.flush()

    if args.baseline:
        print("\n| document | baseline, no sync (s) | cli, no sync (s) | cli / baseline |")
        print("|---|---:|---:|---:|")
        for document, (wall, _) in results.items():
            print("| %s | %.3f | %.3f | %.3f |" % (
                label(document), wall["baseline, no sync"], wall["cli, no sync"],
                wall["cli, no sync"] / wall["baseline, no sync"]))

    with open("/proc/loadavg") as loadavg:
        print("\nload average after: %s" % " ".join(loadavg.read().split()[:3]))
    check_targets(results, pages)
    if not all_same:
        sys.exit("compare: the CLI's copy and the Python copy differ")


def check_targets(results, pages):
    """Prints each target of the comparison with the ratio that meets it or
    not; documents are recognised by the names compare.sh gives them."""
    by_name = {os.path.basename(d): (d, r) for d, r in results.items()}

    def cli_over_cp(name, bound, text):
        """The CLI against cp, without syncs and with them."""
        wall = by_name[name][1][0]
        for cli, cp in (("cli, no sync", "cp"), ("quillmend-cli", "cp + sync")):
            ratio = wall[cli] / wall[cp]
            lines.append(("%s: %s / %s = %.2f" % (text, cli, cp, ratio),
                          ratio <= bound, "<= %g" % bound))

    lines = []
    if "doc-100M-5.glyphs" in by_name:
        cli_over_cp("doc-100M-5.glyphs", 1.5, "100 MiB, 5 % damaged")
        wall = by_name["doc-100M-5.glyphs"][1][0]
        speedup = wall["python re"] / wall["cli, no sync"]
        lines.append(("100 MiB, 5 %% damaged: Python / CLI without sync = %.1f" % speedup,
                      speedup >= 10, ">= 10"))
    if "doc-100M-50.glyphs" in by_name:
        cli_over_cp("doc-100M-50.glyphs", 3, "100 MiB, 50 % damaged")
    for name in ("raw-100M-0.glyphs", "raw-100M-5.glyphs"):
        if name in by_name:
            cli_over_cp(name, 1.5, name[:-len(".glyphs")])
    for name in by_name:
        if name.endswith(".glyphspackage"):
            cli_over_cp(name, 1.5, name + ", cp -r")
    if "single-run-50M.glyphs" in by_name:
        cli_over_cp("single-run-50M.glyphs", 3, "single run of 50 MiB")
    if "doc-100M-5.glyphs" in by_name and "doc-500M-5.glyphs" in by_name:
        growth = (by_name["doc-500M-5.glyphs"][1][0]["cli, no sync"] /
                  by_name["doc-100M-5.glyphs"][1][0]["cli, no sync"])
        lines.append(("500 MiB / 100 MiB CLI time without sync = %.2f" % growth,
                      growth <= 5.5, "<= 5.5"))
    for name, (document, (wall, peak)) in sorted(by_name.items()):
        used = peak["quillmend-cli"] / 1024
        if os.path.isdir(document):
            # Files are read one at a time; what is kept of each is a record
            # of its name, kind, mode, size and time of change.
            files = files_in(document)
            limit = 8 + files / 1024
            lines.append(("%s: CLI peak %.1f MiB, limit %.1f MiB" % (name, used, limit),
                          used <= limit, "<= 8 MiB + 1 KiB per file"))
            continue
        size_mib = os.path.getsize(document) / MIB
        limit = 2.2 * size_mib + 20
        lines.append(("%s: CLI peak %.1f MiB, limit %.1f MiB" %
                      (name, used, limit), used <= limit, "<= 2.2 x size + 20"))
    for (document, engine, form), (seconds, memory) in sorted(pages.items()):
        name = "%s in %s, %s" % (os.path.basename(document), engine, form)
        ratio = seconds / results[document][0]["quillmend-cli"]
        lines.append(("%s: page / quillmend-cli = %.2f" % (name, ratio), ratio <= 2, "<= 2"))
        limit = 3 * size_of(document) / MIB
        lines.append(("%s: engine's memory %.1f MiB, limit %.1f MiB" % (name, memory, limit),
                      memory <= limit, "<= 3 x size"))
        if form == "one file":
            folder = pages[(document, engine, "folder")][0]
            lines.append(("%s: one file / folder = %.2f" % (name, seconds / folder),
                          seconds <= folder * 1.1, "<= 1.1, the noise of a run"))
    print("\ntargets:")
    for text, met, bound in lines:
        print("  %-4s %s (%s)" % ("met" if met else "MISS", text, bound))


if __name__ == "__main__":
    main()
