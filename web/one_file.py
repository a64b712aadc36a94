#!/usr/bin/env python3
"""Writes the page as one file, quillmend.html: the page (index.html) with
its styles and scripts (texts, worker and engine, zip writer, the page's
parts) written into it in the order the page loads them, so that the one
file works double-clicked from a Downloads folder, with nothing beside it.
Its Content-Security-Policy allows exactly those scripts and styles, by
their SHA-256 hashes, where the folder's allows the folder's own files.

Usage: one_file.py PAGE_FOLDER OUT.html
"""

import base64
import hashlib
import pathlib
import re
import sys


def sha256(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def main(folder, out):
    folder = pathlib.Path(folder)
    page = (folder / "index.html").read_text(encoding="utf-8")
    scripts = []
    styles = []

    def inliner(tag, hashes):
        """Writes the file a match names into the page as a `tag` element,
        keeping its hash for the policy."""
        def inline(match):
            source = (folder / match.group(1)).read_text(encoding="utf-8")
            # Only its own end tag may end an element written into the page.
            if re.search(r"</" + tag, source, re.IGNORECASE):
                sys.exit("%s holds </%s, which would end it early" % (match.group(1), tag))
            hashes.append(sha256(source))
            return "<%s>%s</%s>" % (tag, source, tag)
        return inline

    # The page's script runs once the page is there: written at the body's
    # end, as an inline script cannot be deferred.
    deferred = re.search(r'<script src="([^"]+)" defer></script>\n', page)
    page = page.replace(deferred.group(0), "")
    page = page.replace("</body>", '<script src="%s"></script>\n</body>' % deferred.group(1))
    page = re.sub(r'<script src="([^"]+)"></script>', inliner("script", scripts), page)
    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', inliner("style", styles), page)

    policy = re.search(r'content="(default-src [^"]+)"', page).group(1)
    rules = policy.replace("script-src 'self'", "script-src " + " ".join(scripts))
    rules = rules.replace("style-src 'self'", "style-src " + " ".join(styles))
    # Nothing to install from a folder: no manifest, no service worker.
    rules = rules.replace("worker-src 'self' blob:", "worker-src blob:")
    rules = rules.replace("manifest-src 'self'; ", "")
    img = "img-src 'self' data:"
    rules = rules.replace(img, "img-src data:")
    if rules.count("'self'") or rules == policy:
        sys.exit("the page's policy is not what this script expects: " + policy)
    page = page.replace(policy, rules)
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
