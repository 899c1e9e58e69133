"""The page as a tablet's game, in Debian's headless Chromium: touches, sound that starts with a
touch, any screen, offline after one visit, the back key and the goodbye. Run by scripts/test-web
(after scripts/build-web), beside test_page.py."""
import base64
import json
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, PageServer  # noqa: E402
from png import read_png  # noqa: E402
from test_page import PAGE, REPORT, native_report  # noqa: E402

SHOTS = os.environ.get('PUPPY_WEB_SHOTS')   # a folder to keep the screenshots in, if set
WIDTH, HEIGHT = 1200, 800                   # the view in CSS pixels for the touch tests


def native_rects(script, *args):
    """Where the desktop program shows each object at the test's view size after `script`."""
    with tempfile.TemporaryDirectory(prefix='puppy-script-') as d:
        lines = os.path.join(d, 'script.txt')
        with open(lines, 'w') as f:
            f.write(script)
        report = native_report('--size', '%dx%d' % (WIDTH, HEIGHT), '--script', lines, *args)
    return {o['name']: o['rect'] for o in report['objects']}


def after_game_seconds(page, seconds):
    """Waits until the game has played `seconds` more: its own time, however slowly a busy
    machine lets it run, never the clock's."""
    now = page.wait_for('puppy.gameSeconds !== null && [puppy.gameSeconds]', timeout=30)[0]
    page.wait_for('puppy.gameSeconds >= %f' % (now + seconds), timeout=120)


def centre(rect, origin):
    return origin[0] + rect[0] + rect[2] / 2, origin[1] + rect[1] + rect[3] / 2


# The page's files that say which build they are in the tests of a new build.
MARKED = ('index.html', 'store.js', 'puppy.js', 'device.js', 'game.js')
WAITING = "navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))"


def make_builds(folders):
    """Two builds of the page in folders/A and folders/B, each of whose files in MARKED says which
    build it is (window.puppyBuilds), each worker with a cache of its own; the built page's cache
    name, which theirs extend."""
    with open(os.path.join(PAGE, 'sw.js')) as f:
        worker = f.read()
    old = worker.split("var CACHE = '")[1].split("'")[0]
    for build in ('A', 'B'):
        folder = os.path.join(folders, build)
        shutil.copytree(PAGE, folder)
        mark = "(window.puppyBuilds = window.puppyBuilds || {})['%s'] = '" + build + "';"
        for name in MARKED:
            path = os.path.join(folder, name)
            with open(path) as f:
                text = f.read()
            if name == 'index.html':
                text = text.replace('</head>', '<script>' + mark % name + '</script>\n</head>')
            else:
                text += '\n' + mark % name + '\n'
            with open(path, 'w') as f:
                f.write(text)
        with open(os.path.join(folder, 'sw.js'), 'w') as f:
            f.write(worker.replace(old, old + '-' + build))
    return old


class TabletTest(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix='puppy-profile-')
        self.server = PageServer(PAGE).__enter__()

    def tearDown(self):
        if self.server:
            self.server.__exit__(None, None, None)
        shutil.rmtree(self.profile, ignore_errors=True)

    def open_view(self, browser, query):
        """A tab at the test's view size on the page with `query`, once it draws; the canvas's place."""
        page = browser.open('about:blank')
        page.send('Emulation.setDeviceMetricsOverride', width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)
        page.navigate(self.server.url('index.html' + query))
        page.wait_for('puppy.firstFrameMs !== null', timeout=20)
        origin = page.evaluate("(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y]; })()")
        return page, origin

    def test_one_touch_on_the_play_button_reaches_the_selection_screen(self):
        play = native_rects('until PlayBtn\n')['PlayBtn']
        with Browser(self.profile) as browser:
            page, origin = self.open_view(browser, '?seconds=8')
            # 2.5 s of the game's time after its start, as the menu's button has come in by then.
            page.wait_for('puppy.gameSeconds >= 2.5', timeout=60)
            page.tap(*centre(play, origin))
            report = json.loads(page.wait_for(REPORT, timeout=20))
        self.assertEqual(report['result'], 'done')
        # Through the loading screen to the selection screen.
        self.assertEqual(report['scenes'], [0, 14, 1])

    def test_a_touch_drag_of_the_shower_counts_and_a_second_finger_changes_nothing(self):
        before = native_rects('until ShowerBtn\n', '--scene', '2')
        after = native_rects('until ShowerBtn\ntap ShowerBtn\nwait 1\n', '--scene', '2')
        with Browser(self.profile) as browser:
            # A run far longer than the drag: the test ends it once done (puppy.finish), so a
            # busy machine that draws few frames slows the drag down but never cuts it short.
            page, origin = self.open_view(browser, '?scene=2&seconds=600')

            page.tap(*centre(before['ShowerBtn'], origin))
            after_game_seconds(page, 1.2)
            x, y = centre(after['Shower'], origin)
            puppy = after['Puppy']
            left, right = origin[0] + puppy[0] - 80, origin[0] + puppy[0] + puppy[2] + 80
            middle = origin[1] + puppy[1] + puppy[3] / 2
            page.touch('touchStart', [(0, x, y)])
            # Back and forth across the puppy, leaving it on every pass; a second finger lands
            # half-way, wanders and lifts again while the first goes on. Each move waits for
            # two frames of game time, as a hand moving at 0.035 s a step does.
            second = None
            for n in range(22):
                if n == 6:
                    second = (1, origin[0] + 600, origin[1] + 120)
                elif n == 14:
                    second = None
                for step in range(9):
                    t = step / 8 if n % 2 == 0 else 1 - step / 8
                    fingers = [(0, left + (right - left) * t, middle)]
                    if second:
                        second = (1, second[1] + 7, second[2] + 3)
                        fingers.append(second)
                    page.touch('touchMove', fingers)
                    after_game_seconds(page, 0.03)
            page.touch('touchEnd', [])
            after_game_seconds(page, 1.0)
            page.evaluate('puppy.finish()')
            report = json.loads(page.wait_for(REPORT, timeout=30))
        self.assertEqual(report['result'], 'quit')   # ended by the page, as a closed window ends it
        self.assertEqual(report['scenes'], [2])
        # The shower's step is done as in the window: its cheer, and the hand moves on to the soap.
        self.assertTrue(report['cheers'], report['cheers'])
        self.assertEqual((report['hint'] or {}).get('object'), 'SoapBtn', report['hint'])
        self.assertLess(report['gameSeconds'], 600)

    def test_after_one_visit_the_page_starts_and_plays_without_a_network(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.navigate(self.server.url('index.html?frames=1'))
            page.wait_for(REPORT, timeout=30)
            page.wait_for('puppy.offlineReady', timeout=30)
            port = int(page.evaluate('location.port'))
            self.server.__exit__(None, None, None)
            self.server = None   # stopped: nothing answers on the page's port now
            page.navigate('http://127.0.0.1:%d/index.html?frames=60' % port)
            report = json.loads(page.wait_for(REPORT, timeout=30))
            self.assertEqual(report['frames'], 60)
            self.assertEqual(report['result'], 'done')
            self.assertTrue(page.evaluate('navigator.serviceWorker.controller !== null'))

    def test_a_new_build_is_found_at_the_next_start_and_made_ready_while_the_old_one_plays(self):
        with open(os.path.join(PAGE, 'sw.js')) as f:
            worker = f.read()
        old = worker.split("var CACHE = '")[1].split("'")[0]
        keys = "caches.keys().then(k => k.filter(n => n.startsWith('puppy-care-')))"
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.navigate(self.server.url('index.html?frames=1'))
            page.wait_for(REPORT, timeout=30)
            page.wait_for('puppy.offlineReady', timeout=30)
            self.assertEqual(page.evaluate(keys), [old])
            # A new build lands on the server while the player is away.
            self.server.routes['/sw.js'] = ('text/javascript', worker.replace(old, 'puppy-care-0newbuild').encode())
            del self.server.requests[:]
            page.navigate(self.server.url('index.html?frames=300'))
            report = json.loads(page.wait_for(REPORT, timeout=30))
            self.assertEqual(report['result'], 'done')
            self.assertIn('/sw.js', self.server.requests)
            # Found at this start and made ready beside the old one, which plays this start out.
            page.wait_for(WAITING, timeout=30)
            self.assertEqual(sorted(page.evaluate(keys)), sorted(['puppy-care-0newbuild', old]))

    def test_a_new_build_is_taken_whole_at_the_start_after_it_was_found_and_never_during_play(self):
        folders = tempfile.mkdtemp(prefix='puppy-builds-')
        old = make_builds(folders)
        # Each page that goes says whether its game had started and not ended: a reload in the
        # middle of a run.
        record = ("addEventListener('pagehide', function () { if (!window.puppy) return;"
                  " var gone = JSON.parse(sessionStorage.getItem('gone') || '[]');"
                  " gone.push({ started: puppy.startMs !== null, ended: puppy.exitCode !== null, builds: window.puppyBuilds || {} });"
                  " sessionStorage.setItem('gone', JSON.stringify(gone)); });")
        keys = "caches.keys().then(k => k.filter(n => n.startsWith('puppy-care-')))"

        def run(page, url, frames):
            page.navigate(url + 'index.html?frames=%d' % frames)
            report = json.loads(page.wait_for(REPORT, timeout=60))
            self.assertEqual((report['result'], report['frames']), ('done', frames))
            builds = page.evaluate('window.puppyBuilds')
            self.assertEqual(sorted(builds), sorted(MARKED))
            self.assertEqual(len(set(builds.values())), 1, 'one build, never a mix: %s' % builds)
            # (Named once the start plays: the home screen still finds the manifest.)
            self.assertTrue(page.evaluate("!!document.querySelector('link[rel=manifest]')"))
            return set(builds.values()).pop()

        try:
            self.server.folder = os.path.join(folders, 'A')
            with Browser(self.profile) as browser:
                page = browser.open('about:blank')
                page.send('Page.addScriptToEvaluateOnNewDocument', source=record)
                self.assertEqual(run(page, self.server.url(), 1), 'A')
                page.wait_for('puppy.offlineReady', timeout=30)
                # Build B lands on the server while the player is away: the next start plays one
                # build whole and finds B, which makes itself ready beside A.
                self.server.folder = os.path.join(folders, 'B')
                self.assertIn(run(page, self.server.url(), 300), ('A', 'B'))
                page.wait_for(WAITING, timeout=60)
                # The start after it plays B, and B alone is kept.
                self.assertEqual(run(page, self.server.url(), 60), 'B')
                self.assertEqual(page.evaluate(keys), [old + '-B'])
                # And B plays without a network.
                port = int(page.evaluate('location.port'))
                self.server.__exit__(None, None, None)
                self.server = None
                self.assertEqual(run(page, 'http://127.0.0.1:%d/' % port, 60), 'B')
                # (A file of the same origin, so that the last page has gone and its record is read.)
                page.navigate('http://127.0.0.1:%d/manifest.webmanifest' % port)
                gone = json.loads(page.wait_for("location.pathname.endsWith('.webmanifest') && sessionStorage.getItem('gone')",
                                                timeout=10))
            self.assertEqual([g for g in gone if g['started'] and not g['ended']], [], 'no reload in the middle of a run')
            # B was taken by one reload before the game started, and only then.
            self.assertEqual([g['builds'].get('index.html') for g in gone if not g['started']], ['A'])
        finally:
            shutil.rmtree(folders, ignore_errors=True)

    def test_a_tab_asleep_behind_the_playing_one_takes_the_new_build_once_it_may_play(self):
        folders = tempfile.mkdtemp(prefix='puppy-builds-')
        make_builds(folders)
        builds = 'window.puppyBuilds'
        try:
            self.server.folder = os.path.join(folders, 'A')
            with Browser(self.profile) as browser:
                first = browser.open('about:blank')
                first.navigate(self.server.url('index.html?frames=1'))
                first.wait_for(REPORT, timeout=60)
                first.wait_for('puppy.offlineReady', timeout=30)
                # B comes while the first tab plays A's game, which finds it; a second tab
                # opened meanwhile has A's page and sleeps.
                self.server.folder = os.path.join(folders, 'B')
                first.navigate(self.server.url('index.html'))
                first.wait_for('puppy.firstFrameMs !== null', timeout=30)
                first.wait_for(WAITING, timeout=60)
                second = browser.open(self.server.url('index.html'))
                second.wait_for('puppy.refused', timeout=20)
                self.assertEqual(second.evaluate(builds)['index.html'], 'A')
                self.assertEqual(set(first.evaluate(builds).values()), {'A'})
                # Once the first tab has gone, the second takes B before its game starts: B whole.
                first.send('Page.close')
                second.send('Page.bringToFront')
                second.wait_for("puppy.firstFrameMs !== null && window.puppyBuilds['game.js']", timeout=60)
                shown = second.evaluate(builds)
                self.assertEqual(sorted(shown), sorted(MARKED))
                self.assertEqual(set(shown.values()), {'B'})
        finally:
            shutil.rmtree(folders, ignore_errors=True)

    def test_the_service_worker_keeps_exactly_the_pages_files_within_5_mb_compressed(self):
        import gzip
        import re
        with open(os.path.join(PAGE, 'sw.js')) as f:
            worker = f.read()
        kept = set(re.findall(r"'([^']+)'", worker[worker.index('FILES'):worker.index('];')]))
        self.assertNotIn('puppy-care-BUILD', worker, 'the build names its cache')
        files = set(os.listdir(PAGE))
        # Every file of the page is kept (the worker itself aside), and nothing kept is missing,
        # else its install fails and the page never plays offline. A language's voices (lang/)
        # are kept when they are first fetched.
        self.assertEqual(kept - {'./'}, files - {'sw.js', 'lang'})
        total = 0
        for name in files - {'lang'}:
            with open(os.path.join(PAGE, name), 'rb') as f:
                total += len(gzip.compress(f.read(), 9))
        self.assertLessEqual(total, 5_000_000)

    def test_a_language_is_fetched_when_heard_kept_for_offline_and_english_fetches_nothing(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.navigate(self.server.url('index.html?autoplay&lang=fr'))
            report = json.loads(page.wait_for(REPORT, timeout=60))
            self.assertTrue(any('audio/fr/' in clip for clip in report['sounds']), report['sounds'])
            fetched = {p.split('/')[2] for p in self.server.requests if p.startswith('/lang/')}
            self.assertEqual(fetched, {'fr'})
            # Fetched before the worker took the first visit's page: fetched again through it, and kept.
            page.wait_for("puppy.languages.fr === 'kept'", timeout=30)

            del self.server.requests[:]
            page.navigate(self.server.url('index.html?frames=300'))
            page.wait_for(REPORT, timeout=30)
            self.assertEqual([p for p in self.server.requests if p.startswith('/lang/')], [])

            port = int(page.evaluate('location.port'))
            self.server.__exit__(None, None, None)
            self.server = None
            page.navigate('http://127.0.0.1:%d/index.html?autoplay&lang=fr' % port)
            offline = json.loads(page.wait_for(REPORT, timeout=60))
            # (The first run's unlocks change what this one plays: its voice lines are French all the same.)
            voices = [clip for clip in offline['sounds'] if clip.count('/') == 2]
            self.assertTrue(voices)
            self.assertEqual([c for c in voices if not c.startswith('audio/fr/')], [])
            # A language never fetched speaks English offline, and the game plays on.
            page.navigate('http://127.0.0.1:%d/index.html?autoplay&lang=de' % port)
            english = json.loads(page.wait_for(REPORT, timeout=60))
            self.assertEqual(english['result'], 'done')
            self.assertFalse(any('audio/de/' in clip for clip in english['sounds']), english['sounds'])
            self.assertTrue(any('audio/en/' in clip for clip in english['sounds']), english['sounds'])

    def test_the_privacy_page_comes_with_its_language_and_shows_english_until_it_does(self):
        # In a browser speaking German the page holds the English picture alone; the shield's
        # tap shows it until German's pack has come, then the German one. A pack that never
        # comes leaves the English picture, and the game plays on.
        button = native_rects('until PrivacyBtn\n')['PrivacyBtn']
        sheet = native_rects('until PrivacyBtn\ntap PrivacyBtn\nuntil PrivacyPage\n')['PrivacyPage']
        picture = '/lang/de/art/privacy/privacy-de.png'

        def privacy_page(language, withheld=()):
            server = PageServer(PAGE, withheld=withheld).__enter__()
            profile = tempfile.mkdtemp(prefix='puppy-profile-')
            try:
                with Browser(profile, language=language) as browser:
                    page = browser.open('about:blank')
                    page.send('Emulation.setDeviceMetricsOverride', width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)
                    page.navigate(server.url('index.html?seconds=30'))
                    page.wait_for('puppy.firstFrameMs !== null', timeout=20)
                    origin = page.evaluate("(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y]; })()")
                    page.wait_for('puppy.gameSeconds >= 2.5', timeout=60)
                    page.tap(*centre(button, origin))
                    if language == 'de':
                        page.wait_for("puppy.languages.de && puppy.languages.de !== 'fetching'", timeout=60)
                    after_game_seconds(page, 1.5)   # the sheet in place, the picture that came shown
                    data = base64.b64decode(page.send('Page.captureScreenshot', format='png')['data'])
                    state = page.evaluate('puppy.languages.de || null')
                    page.evaluate('puppy.finish && puppy.finish()')
                return read_png(data)[2], origin, state, list(server.requests)
            finally:
                server.__exit__(None, None, None)
                shutil.rmtree(profile, ignore_errors=True)

        def differing(a, b, origin):
            x0, y0 = int(origin[0] + sheet[0] + 4), int(origin[1] + sheet[1] + 4)
            x1, y1 = int(origin[0] + sheet[0] + sheet[2] - 4), int(origin[1] + sheet[1] + sheet[3] - 4)
            seen = changed = 0
            for y in range(y0, y1, 2):
                for x in range(x0, x1, 2):
                    seen += 1
                    changed += max(abs(p - q) for p, q in zip(a[y][x][:3], b[y][x][:3])) > 24
            return changed / seen

        english, origin, _, asked = privacy_page('en')
        self.assertNotIn(picture, asked, 'English asks for no pack')
        german, _, state, asked = privacy_page('de')
        self.assertIn(picture, asked)
        self.assertIn(state, ('here', 'kept'))
        never, _, state, _ = privacy_page('de', withheld=('/lang/',))
        self.assertEqual(state, 'failed')
        self.assertLess(differing(english, never, origin), 0.01, 'without its pack the English page shows')
        self.assertGreater(differing(english, german, origin), 0.03, 'the German page replaces it once its pack came')

    def test_any_screen_shows_the_whole_view_letterboxed_and_sharp(self):
        screens = [('phone', 844, 390, 3), ('tablet', 1180, 820, 2), ('tablet-portrait', 820, 1180, 2),
                   ('wide-screen', 2560, 1440, 1)]
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.send('Emulation.setDeviceMetricsOverride', width=screens[0][1], height=screens[0][2],
                      deviceScaleFactor=screens[0][3], mobile=True)
            page.navigate(self.server.url('index.html'))
            page.wait_for('puppy.firstFrameMs !== null', timeout=20)
            # One page turned from one screen to the next, as a tablet is rotated.
            for name, w, h, ratio in screens:
                with self.subTest(screen=name):
                    page.send('Emulation.setDeviceMetricsOverride', width=w, height=h, deviceScaleFactor=ratio, mobile=True)
                    shown = page.evaluate('puppy.shownFrames')
                    page.wait_for('puppy.shownFrames > %d' % (shown + 20), timeout=10)
                    box = page.evaluate("(() => { const r = canvas.getBoundingClientRect(); "
                                        "return [r.x, r.y, r.width, r.height, canvas.width, canvas.height, "
                                        "document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight]; })()")
                    x, y, cw, ch, pw, ph, sw, sh = box
                    # The whole 3:2 view on the screen, as large as it fits, nothing to scroll to.
                    self.assertAlmostEqual(cw / ch, 1.5, delta=0.01)
                    self.assertAlmostEqual(max(cw / w, ch / h), 1.0, delta=0.01)
                    self.assertGreaterEqual(x, -0.5)
                    self.assertGreaterEqual(y, -0.5)
                    self.assertLessEqual(x + cw, w + 0.5)
                    self.assertLessEqual(y + ch, h + 0.5)
                    self.assertLessEqual((sw, sh), (w, h))
                    # Drawn at the screen's own pixels (sharp on a tablet) up to the game's
                    # reference size of 1920x1280, scaled up by the browser beyond it.
                    self.assertAlmostEqual(pw, min(cw * ratio, 1920), delta=ratio)
                    self.assertAlmostEqual(ph, min(ch * ratio, 1280), delta=ratio)
                    data = base64.b64decode(page.send('Page.captureScreenshot', format='png')['data'])
                    if SHOTS:
                        os.makedirs(SHOTS, exist_ok=True)
                        with open(os.path.join(SHOTS, 'menu-%s-%dx%d.png' % (name, w, h)), 'wb') as f:
                            f.write(data)
                    iw, ih, pixels = read_png(data)
                    # Standing upright the screen shows a picture of the tablet turning over the
                    # game (which plays on); lying down, the game alone.
                    turn = page.evaluate("getComputedStyle(document.getElementById('turn')).display")
                    if h > w:
                        self.assertEqual(turn, 'flex')
                        self.assertEqual(tuple(pixels[2][2][:3]), (0x64, 0xC1, 0xF2))
                        continue
                    self.assertEqual(turn, 'none')
                    scale = iw / w
                    # The bars are plain; the view's edges are drawn (the menu reaches all four).
                    bars = [pixels[int(py)][int(px)] for px, py in
                            ((1, 1), (iw - 2, ih - 2), (1, ih - 2), (iw - 2, 1))
                            if not (x * scale <= px < (x + cw) * scale and y * scale <= py < (y + ch) * scale)]
                    for colour in bars:
                        self.assertEqual(tuple(colour[:3]), (0, 0, 0))
                    inside = [pixels[int((y + ch * fy) * scale)][int((x + cw * fx) * scale)]
                              for fx, fy in ((0.02, 0.02), (0.98, 0.02), (0.02, 0.98), (0.98, 0.98))]
                    for colour in inside:
                        self.assertNotEqual(tuple(colour[:3]), (0, 0, 0))

    def test_sound_starts_with_a_touch_and_rests_while_the_page_is_hidden(self):
        with Browser(self.profile, sound_needs_touch=True) as browser:
            page, origin = self.open_view(browser, '')
            state = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null'
            self.assertEqual(page.wait_for(state, timeout=10), 'suspended')
            page.tap(origin[0] + 20, origin[1] + 20)
            page.wait_for(state + " === 'running'", timeout=10)
            other = browser.open('about:blank')
            other.send('Page.bringToFront')
            page.wait_for('document.hidden', timeout=10)
            page.wait_for(state + " === 'suspended'", timeout=10)
            page.send('Page.bringToFront')
            page.wait_for(state + " === 'running'", timeout=10)
            # The page's clips are Ogg Vorbis: the mixer decodes them (the menu's music among them).
            self.assertNotIn('cannot load the clip', page.console())

    def test_the_back_key_asks_to_leave_and_yes_shows_the_goodbye(self):
        exit_yes = native_rects('until PlayBtn\nwait 0.5\nback\nwait 1.5\n')['ExitYesBtn']
        with Browser(self.profile) as browser:
            page, origin = self.open_view(browser, '')
            after_game_seconds(page, 0.5)
            page.tap(origin[0] + 20, origin[1] + 20)   # a first touch: the page now stands guard over back
            after_game_seconds(page, 0.5)
            page.evaluate('history.back()')
            after_game_seconds(page, 1.5)
            self.assertEqual(page.evaluate('location.pathname'), '/index.html')
            page.tap(*centre(exit_yes, origin))
            page.wait_for('puppy.exitCode === 0', timeout=10)
            page.wait_for("!document.getElementById('goodbye').hidden", timeout=5)
            if SHOTS:
                page.screenshot(os.path.join(SHOTS, 'goodbye.png'))


if __name__ == '__main__':
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print('%d passed, %d failed' % (result.testsRun - failed, failed))
    sys.exit(1 if failed else 0)
