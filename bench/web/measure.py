"""The browser benchmark's runs and table (bench/web-page.sh): see there."""
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root, runs, cpus = sys.argv[1], int(sys.argv[2]), sys.argv[3]
sys.path.insert(0, os.path.join(root, 'tests', 'web'))
from chromium import Browser, PageServer  # noqa: E402
import chromium  # noqa: E402

PAGE = os.environ.get('PUPPY_BENCH_PAGE', os.path.join(root, 'build', 'web'))   # another build to compare
FLOOR = os.path.join(root, 'build', 'web-floor')
NATIVE = os.path.join(root, 'build', 'release', 'puppy-care')
REPORT = "document.getElementById('report').textContent"
MEMORY = 'Module.HEAP8.length'

# Chromium on the chosen cores only (its child processes inherit the mask).
wrapper = tempfile.NamedTemporaryFile('w', suffix='.sh', delete=False)
wrapper.write('#!/bin/sh\nexec taskset -c %s %s "$@"\n' % (cpus, chromium.CHROMIUM))
wrapper.close()
os.chmod(wrapper.name, 0o755)
chromium.CHROMIUM = wrapper.name


def page_run(server, query):
    with Browser() as browser:
        page = browser.open('about:blank')
        page.navigate(server.url('index.html?' + query))
        json.loads(page.wait_for(REPORT, timeout=120))
        return page.evaluate('[puppy.firstFrameMs, puppy.startMs, puppy.reportMs, %s]' % MEMORY)


# The scene change: the game (no query) in a 1200x800 view at a pixel ratio, the Play button
# tapped once the menu shows and its art is made, and the longest interval between two of the
# browser's animation frames from the tap until the selection screen has played 2 s (through
# the loading screen). A script that runs before the page's own counts the animation frames.
VIEW = (1200, 800)
RAF = 'window.rafTimes = []; (function tick() { rafTimes.push(performance.now()); requestAnimationFrame(tick); })();'


def play_button():
    with tempfile.TemporaryDirectory(prefix='puppy-bench-') as d:
        subprocess.run([NATIVE, '--headless', '--data-dir', d + '/data', '--report', d + '/r.json', '--size', '%dx%d' % VIEW,
                        '--frames', '60'], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(d + '/r.json') as f:
            return next(o['rect'] for o in json.load(f)['objects'] if o['name'] == 'PlayBtn')


def scene_change_run(server, ratio, play):
    with Browser() as browser:
        page = browser.open('about:blank')
        page.send('Emulation.setDeviceMetricsOverride', width=VIEW[0], height=VIEW[1], deviceScaleFactor=ratio, mobile=False)
        page.send('Page.addScriptToEvaluateOnNewDocument', source=RAF)
        page.navigate(server.url('index.html'))
        page.wait_for('puppy.gameSeconds >= 3', timeout=120)
        x, y = page.evaluate('(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y]; })()')
        tapped = page.evaluate('performance.now()')
        page.tap(x + play[0] + play[2] / 2, y + play[1] + play[3] / 2)
        end = time.monotonic() + 120
        while 'scene 1 "Selection"' not in page.console():
            if time.monotonic() > end:
                raise RuntimeError('the tap on Play never reached the selection screen')
            time.sleep(0.1)
        page.wait_for('puppy.gameSeconds >= %f' % (page.evaluate('puppy.gameSeconds') + 2), timeout=120)
        times = [t for t in page.evaluate('rafTimes') if t >= tapped]
        return max(b - a for a, b in zip(times, times[1:])), page.evaluate('puppy.firstFrameMs')


def floor_run(server):
    with Browser() as browser:
        page = browser.open('about:blank')
        page.navigate(server.url('floor.html'))
        return page.wait_for('window.floorFrameMs && [window.floorFrameMs, %s]' % MEMORY, timeout=60)


def native_run():
    with tempfile.TemporaryDirectory(prefix='puppy-bench-') as d:
        env = dict(os.environ, PUPPY_ART_CACHE='off', SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
        start = time.monotonic()
        subprocess.run(['taskset', '-c', cpus, NATIVE, '--headless', '--autoplay', '--data-dir', d + '/data'],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return (time.monotonic() - start) * 1000


def compressed(folder, skip=()):
    total_gz = total_br = 0
    for d, dirs, names in os.walk(folder):
        dirs[:] = [x for x in dirs if os.path.relpath(os.path.join(d, x), folder) not in skip]
        for n in names:
            with open(os.path.join(d, n), 'rb') as f:
                data = f.read()
            total_gz += len(gzip.compress(data, 9))
            total_br += len(subprocess.run(['brotli', '-q', '11', '-c'], input=data, capture_output=True).stdout)
    return total_gz, total_br


figures = {k: [] for k in ('first', 'frames1', 'autoplay', 'mem1', 'memauto', 'floorfirst', 'floormem', 'native', 'tap1', 'tap2',
                           'game1', 'game2')}
play = play_button()
with PageServer(PAGE) as page_server, PageServer(FLOOR) as floor_server:
    for _ in range(runs):
        for ratio in (1, 2):
            longest, first = scene_change_run(page_server, ratio, play)
            figures['tap%d' % ratio].append(longest)
            figures['game%d' % ratio].append(first)
        first, _start, report, memory = page_run(page_server, 'frames=1')
        figures['first'].append(first)
        figures['frames1'].append(report)
        figures['mem1'].append(memory)
        _first, start, report, memory = page_run(page_server, 'autoplay')
        figures['autoplay'].append(report - start)
        figures['memauto'].append(memory)
        first, memory = floor_run(floor_server)
        figures['floorfirst'].append(first)
        figures['floormem'].append(memory)
        figures['native'].append(native_run())
os.unlink(wrapper.name)

m = {k: statistics.median(v) for k, v in figures.items()}
page_gz, page_br = compressed(PAGE, skip=('lang',))
floor_gz, floor_br = compressed(FLOOR)
langs = sorted(os.listdir(os.path.join(PAGE, 'lang'))) if os.path.isdir(os.path.join(PAGE, 'lang')) else []
lang_gz = [compressed(os.path.join(PAGE, 'lang', c))[0] for c in langs]
MiB = 1 << 20
rows = [
    ('navigation -> first frame (?frames=1), ms', m['first'], m['floorfirst'], 'floor page', 3.0),
    ('?frames=1 report, ms after navigation', m['frames1'], m['floorfirst'], 'floor page', 3.5),
    ('the game (no query), 1200x800: navigation -> first frame, ratio 1, ms', m['game1'], m['floorfirst'], 'floor page', 3.0),
    ('the game (no query), 1200x800: navigation -> first frame, ratio 2, ms', m['game2'], m['floorfirst'], 'floor page', 3.0),
    ('whole ?autoplay (runtime start -> report), ms', m['autoplay'], m['native'], 'native headless, art cache off', 4.0),
    ('first visit, gzip -9, MB', page_gz / 1e6, floor_gz / 1e6, 'floor page', None),
    ('first visit, brotli 11, MB', page_br / 1e6, floor_br / 1e6, 'floor page', None),
    ('wasm memory after ?frames=1, MiB', m['mem1'] / MiB, m['floormem'] / MiB, 'floor page', None),
    ('wasm memory after ?autoplay, MiB', m['memauto'] / MiB, m['floormem'] / MiB, 'floor page', 1.5),
]
print('runs: %d, cores %s, load average %s' % (runs, cpus, open('/proc/loadavg').read().split()[:3]))
print('| figure | the page | floor | ratio | goal |')
print('|---|---|---|---|---|')
for name, case, floor, what, goal in rows:
    print('| %s | %.2f | %.2f (%s) | %.2fx | %s |' % (name, case, floor, what, case / floor if floor else 0,
                                                    '<= %.1fx' % goal if goal else ''))
# Absolute goals: no animation frame over 50 ms at ratio 1 and 100 ms at ratio 2.
for ratio, goal in ((1, 50), (2, 100)):
    v = figures['tap%d' % ratio]
    print('| longest animation frame from the tap on Play to the selection screen, ratio %d, ms | %.0f (runs %s) | | | <= %d ms |'
          % (ratio, m['tap%d' % ratio], ' '.join('%.0f' % x for x in v), goal))
if langs:
    print('| each further language, gzip -9, MB | %s | | | <= 0.3 |' % ' '.join('%s %.2f' % (c, g / 1e6) for c, g in zip(langs, lang_gz)))
