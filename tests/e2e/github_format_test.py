#!/usr/bin/env python3
"""--check --format=github: each finding as a GitHub Actions workflow
command, read back here as the runner reads it (its escapes taken back), so
that every annotation names the real file, and the line, that holds what it
says, whatever the file is called."""

import os
import re
import subprocess
import unittest

from support import A, CLI, FolderTestCase

COMMAND = re.compile(r"::(error|warning)(?: ([^:]*))?::(.*)")


def unescape_message(text):
    return text.replace("%0D", "\r").replace("%0A", "\n").replace("%25", "%")


def unescape_property(text):
    return unescape_message(text.replace("%3A", ":").replace("%2C", ","))


def read_commands(output):
    """Each workflow command of `output`: (level, properties, message)."""
    commands = []
    for line in output.split("\n"):
        match = COMMAND.fullmatch(line)
        if match:
            properties = {}
            for pair in (match.group(2) or "").split(","):
                name, _, value = pair.partition("=")
                properties[name] = unescape_property(value)
            commands.append((match.group(1), properties, unescape_message(match.group(3))))
    return commands


class GithubFormatTest(FolderTestCase):
    def test_each_finding_names_its_file_and_line_whatever_the_name(self):
        document = '{\nfamilyName = "%s";\nglyphs = (\n{\nglyphname = a;\nnote = "x\\U0007";\n}\n);\n}\n' % A
        names = ["a,line=1.glyphs", "x:y::z.glyphs", "100%0A%.glyphs",
                 "two\nlines::error file=f.glyphs::forged.glyphs", "cr\r.glyphs"]
        for name in names:
            self.write(name, document)
        package = self.dir / "P,q:r.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        self.write("P,q:r.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write("P,q:r.glyphspackage/glyphs/a:b,c.glyph",
                   '{\nglyphname = a;\n\nnote = "%s";\n}\n' % A)
        run = self.run_cli("--check", "--format=github", *names, package.name)
        self.assertEqual(run.returncode, 1, run.stderr)
        commands = read_commands(run.stdout)

        seen = set()
        for level, properties, message in commands:
            self.assertEqual(set(properties), {"file", "line", "title"}, properties)
            file = self.dir / properties["file"]
            self.assertTrue(file.is_file(), properties["file"])
            line = file.read_text().split("\n")[int(properties["line"]) - 1]
            if level == "error":
                self.assertIn(A, line)
                self.assertEqual(properties["title"], "Damaged text")
                self.assertRegex(message, "-> \u3042$")
            else:
                self.assertIn("\\U0007", line)
                self.assertEqual(properties["title"], "Warning")
                self.assertIn("glyph a, note: warning: control character", message)
            seen.add((level, properties["file"], properties["line"]))
        expected = set()
        for name in names:
            expected |= {("error", name, "2"), ("warning", name, "6")}
        expected |= {("error", "P,q:r.glyphspackage/fontinfo.plist", "2"),
                     ("error", "P,q:r.glyphspackage/glyphs/a:b,c.glyph", "4")}
        self.assertEqual(seen, expected)
        self.assertEqual(len(commands), len(expected))

    def test_no_name_can_give_the_runner_a_command_of_its_own(self):
        """The runner takes a line for a command when it starts with "::"
        once leading white space is trimmed, or holds "##[" anywhere (the old
        form), on standard output and standard error alike; a later
        ::stop-commands:: would hide every annotation after it. Only our
        own commands may read as commands; each name comes through whole."""
        damaged = '{\nfamilyName = "%s";\n}\n' % A
        intact = '{\nfamilyName = "a";\n}\n'
        names = [  # (name, damaged)
            ("::stop-commands::tok.glyphs", False),
            ("::error file=x::forged.glyphs", False),
            (" \t::warning::indented.glyphs", False),
            ("\u3000::error::ideographic space.glyphs", False),
            ("\u00a0::error::no-break space.glyphs", False),
            ("\u200b::error::zero width.glyphs", False),
            ("old ##[error]form.glyphs", False),
            ("old ##[stop-commands]tok2.glyphs", True),
            ("::error::damaged.glyphs", True),
            ("Font.glyphs", True),
        ]
        for name, is_damaged in names:
            self.write(name, damaged if is_damaged else intact)
        missing = "::error::gone ##[warning]x.glyphs"
        run = self.run_cli("--check", "--format=github", *[n for n, _ in names], missing)
        self.assertEqual(run.returncode, 2, run.stderr)

        def read_as_command(line):
            # .NET's TrimStart: every Unicode white space; and, as it
            # compares by culture, characters it ignores, such as U+200B.
            return (line.lstrip(" \t\v\f\r\u0085\u00a0\u1680\u2000\u2001\u2002\u2003"
                                "\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u200b\u2028"
                                "\u2029\u202f\u205f\u3000\ufeff").startswith("::")
                    or "##[" in line)

        ours = []
        for stream, output in (("stdout", run.stdout), ("stderr", run.stderr)):
            for line in output.split("\n"):
                if not read_as_command(line):
                    continue
                with self.subTest(stream=stream, line=line):
                    self.assertEqual(stream, "stdout")
                    self.assertRegex(line, COMMAND)
                ours.append(line)
        commands = read_commands("\n".join(ours))
        self.assertEqual(len(commands), len(ours))
        self.assertEqual(sorted((level, p["file"], p.get("line", "0")) for level, p, _ in commands),
                         sorted([("error", n, "2") for n, d in names if d] +
                                [("error", missing, "0")]))
        # Every document is still summed up, its name quoted where it has
        # to be, so that it can be pasted back into a shell.
        summaries = [line for line in run.stdout.split("\n")
                     if not line.startswith("::") and
                     ("no mojibake" in line or "1 run of damaged text" in line)]
        self.assertEqual(len(summaries), len(names), run.stdout)
        self.assertIn("$'::stop-commands::tok.glyphs': no mojibake; nothing to repair", summaries)
        self.assertIn("$'\\u200B::error::zero width.glyphs': no mojibake; nothing to repair",
                      summaries)
        self.assertIn("$'old #\\x23[stop-commands]tok2.glyphs': 1 run of damaged text; "
                      "1 can be repaired, 0 would be left", summaries)
        self.assertIn("Font.glyphs: 1 run of damaged text; 1 can be repaired, 0 would be left",
                      summaries)
        for line in summaries:
            shown = line.split(": ")[0]
            if shown.startswith("$'"):
                pasted = subprocess.run(["bash", "-c", "printf %s " + shown],
                                        capture_output=True, text=True, check=True).stdout
                self.assertIn(pasted, [n for n, _ in names])

    def test_a_document_that_was_not_checked_is_an_error_of_its_file(self):
        self.write("Font.glyphs", b"\xff\xfe{\x00}\x00")  # UTF-16
        run = self.run_cli("--check", "--format=github", "Font.glyphs", "gone,1.glyphs")
        self.assertEqual(run.returncode, 2)
        commands = read_commands(run.stdout)
        self.assertEqual([(level, p["file"], p["title"]) for level, p, _ in commands],
                         [("error", "Font.glyphs", "Not checked"),
                          ("error", "gone,1.glyphs", "Not checked")])
        self.assertIn("UTF-16", commands[0][2])
        self.assertIn("no such file", commands[1][2])

    def test_the_readme_step_annotates_each_finding_once_however_xargs_splits_the_list(self):
        """xargs, as pre-commit does, splits a long list of names over
        several runs of the command (here, -s, a few names a run). With
        --split-list a package is taken by one of them; where its record
        cannot be trusted (a folder that others may write to), by each run
        it comes to rather than by none."""
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        self.write("Font.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        for i in range(40):
            self.write("Font.glyphspackage/glyphs/g%02d.glyph" % i,
                       '{\nglyphname = g%d;\nnote = "%s";\n}\n' % (i, A if i % 10 == 0 else "ok"))
        self.write("-v.glyphs", '{\nfamilyName = "%s";\n}\n' % A)
        names = sorted(str(p.relative_to(self.dir)) for p in self.dir.rglob("*") if p.is_file())
        trusted = self.dir / "tmp"
        trusted.mkdir()
        shared = self.dir / "shared-tmp"
        (shared / ("quillmend-cli-%d" % os.geteuid())).mkdir(parents=True)
        (shared / ("quillmend-cli-%d" % os.geteuid())).chmod(0o777)
        cases = [  # options, TMPDIR, each package's findings said once
            (["--split-list"], trusted, True),
            ([], trusted, False),
            (["--split-list"], shared, False),
        ]
        for options, tmpdir, once in cases:
            with self.subTest(options=options, tmpdir=tmpdir.name):
                run = subprocess.run(
                    ["xargs", "-0", "-r", "-s", "400", CLI, "--check", "--format=github",
                     "--whole-packages", *options, "--"],
                    input="\0".join(names), cwd=self.dir, capture_output=True, text=True,
                    env=dict(os.environ, TMPDIR=str(tmpdir)), timeout=60)
                self.assertEqual(run.returncode, 123, run.stderr)  # xargs: a run said 1
                commands = read_commands(run.stdout)
                files = sorted(p["file"] for _, p, _ in commands)
                summaries = run.stdout.count("Font.glyphspackage: 5 runs of damaged text")
                if once:
                    self.assertEqual(files, sorted(["-v.glyphs", "Font.glyphspackage/fontinfo.plist"] +
                                                   ["Font.glyphspackage/glyphs/g%02d.glyph" % i
                                                    for i in range(0, 40, 10)]))
                    self.assertEqual(summaries, 1)
                else:
                    self.assertGreater(summaries, 1)
                    self.assertEqual(len(files), 1 + 5 * summaries)

    def test_text_is_the_default(self):
        self.write("Font.glyphs", '{\nfamilyName = "%s";\n}\n' % A)
        plain = self.run_cli("--check", "Font.glyphs")
        text = self.run_cli("--check", "--format=text", "Font.glyphs")
        self.assertEqual((text.returncode, text.stdout), (plain.returncode, plain.stdout))
        self.assertIn("Font.glyphs:2: familyName: ", text.stdout)
        self.assertEqual(read_commands(text.stdout), [])


if __name__ == "__main__":
    unittest.main()
