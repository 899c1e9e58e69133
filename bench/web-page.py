#!/usr/bin/python3
"""The browser page's start-up and whole-run times, and its bytes, for one or more builds of
the page side by side (say a build before a change and one after): each run in a fresh
Chromium profile, the builds' runs interleaved so that a machine whose speed drifts treats
them alike. Prints the medians per build.

    bench/web-page.py [--runs N] [--cores 0,1] BUILD_DIR [BUILD_DIR ...]

BUILD_DIR is a folder scripts/build-web made (build/web). --cores pins the browser to those
cores (taskset). Needs Debian's chromium and python3-websocket (scripts/web/install-deps).
"""
import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from chromium import Browser, PageServer  # noqa: E402


def gzip_bytes(path):
    with open(path, 'rb') as f:
        return len(gzip.compress(f.read(), 9))


def one_run(folder, query):
    """The page's own figures (ms since navigation) for one run of `query` in a fresh profile."""
    profile = tempfile.mkdtemp(prefix='puppy-bench-')
    try:
        with PageServer(folder) as server, Browser(profile) as browser:
            page = browser.open(server.url('index.html?' + query))
            page.wait_for('puppy.exitCode !== null', timeout=300)
            if page.evaluate('puppy.exitCode') != 0:
                raise RuntimeError('%s ?%s ended with %s' % (folder, query, page.evaluate('puppy.exitCode')))
            return {k: page.evaluate('puppy.' + k) for k in ('startMs', 'firstFrameMs', 'reportMs', 'shownFrames')}
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--cores', default='')
    parser.add_argument('builds', nargs='+')
    args = parser.parse_args()
    if args.cores:
        os.sched_setaffinity(0, {int(c) for c in args.cores.split(',')})

    figures = {b: {} for b in args.builds}
    def add(build, name, value):
        figures[build].setdefault(name, []).append(value)

    for _ in range(args.runs):
        for b in args.builds:
            r = one_run(b, 'frames=1')
            add(b, 'frames=1: first frame (ms after navigation)', r['firstFrameMs'])
            add(b, 'frames=1: report (ms after navigation)', r['reportMs'])
            add(b, 'frames=1: runtime start (ms after navigation)', r['startMs'])
            r = one_run(b, 'autoplay')
            add(b, 'autoplay: runtime start -> report (ms)', r['reportMs'] - r['startMs'])
            add(b, 'autoplay: report (ms after navigation)', r['reportMs'])

    for b in args.builds:
        print('== %s (medians of %d runs)' % (b, args.runs))
        for name, values in figures[b].items():
            print('  %-48s %8.0f   (%s)' % (name, statistics.median(values), ', '.join('%.0f' % v for v in values)))
        sizes = {f: gzip_bytes(os.path.join(b, f)) for f in sorted(os.listdir(b)) if os.path.isfile(os.path.join(b, f))}
        print('  %-48s %8.2f MB' % ('game.wasm, gzip -9', sizes.get('game.wasm', 0) / 1e6))
        print('  %-48s %8.2f MB' % ('the page (every file), gzip -9', sum(sizes.values()) / 1e6))


if __name__ == '__main__':
    main()
