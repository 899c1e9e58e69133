"""The browser build in Debian's headless Chromium: the page served from 127.0.0.1 by the test,
driven over the DevTools protocol. Run by scripts/test-web (after scripts/build-web)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, PageServer  # noqa: E402
from png import read_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
PAGE = os.environ.get('PUPPY_WEB_PAGE', os.path.join(ROOT, 'build', 'web'))
NATIVE = os.environ.get('PUPPY_NATIVE', os.path.join(ROOT, 'build', 'release', 'puppy-care'))
PICTURE = os.path.join(ROOT, 'tests', 'fixtures', 'promotion', 'picture.png')
KEYS = ['Button%d' % i for i in range(1, 7)]
REPORT = "document.getElementById('report').textContent"
# What the page's own script measured (ms since navigation): kept for the figures printed at the end.
FIGURES = {}


def native_report(*args):
    """The desktop program's report for the same options, from a fresh data folder."""
    with tempfile.TemporaryDirectory(prefix='puppy-native-') as d:
        report = os.path.join(d, 'r.json')
        run = subprocess.run([NATIVE, '--headless', '--data-dir', os.path.join(d, 'data'), '--report', report] + list(args),
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise AssertionError('native run failed (%d): %s' % (run.returncode, run.stderr[-2000:]))
        with open(report) as f:
            return json.load(f)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGE).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix='puppy-profile-')

    def tearDown(self):
        shutil.rmtree(self.profile, ignore_errors=True)

    def run_page(self, page, query, timeout=60):
        """Navigates `page` to the page with `query` and returns its report, parsed."""
        page.navigate(self.server.url('index.html?' + query))
        text = page.wait_for(REPORT, timeout=timeout)
        return json.loads(text)

    @staticmethod
    def open_blank(browser, first_script):
        """A blank tab where `first_script` runs before the page's own scripts at each navigation."""
        page = browser.open('about:blank')
        page.send('Page.addScriptToEvaluateOnNewDocument', source=first_script)
        return page

    def assert_no_page_errors(self, page):
        errors = [l for l in page.console().split('\n') if l.startswith('exception') and 'ExitStatus' not in l]
        self.assertEqual(errors, [])

    def test_autoplay_reports_as_the_desktop_does_and_a_reload_keeps_the_unlocks(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            web = self.run_page(page, 'autoplay&seed=3')
            FIGURES['autoplay: report written (ms after navigation)'] = page.evaluate('puppy.reportMs')
            self.assert_no_page_errors(page)
            self.assertEqual(web['result'], 'done')
            self.assertEqual(sorted(set(web['scenes'])), list(range(15)))
            self.assertEqual({k: web['settings'].get(k) for k in KEYS}, {k: 1 for k in KEYS})

            native = native_report('--autoplay', '--seed', '3')
            self.assertEqual(sorted(web), sorted(native))
            for field in native:
                if field in ('log', 'frameMs'):
                    continue
                self.assertEqual(web[field], native[field], field)
            # Milliseconds of work measured on each machine: the same scenes, other times.
            self.assertEqual(sorted(web['frameMs']), sorted(native['frameMs']))
            # The one line more: the page says what it draws with (WebGL); a headless run draws nothing.
            self.assertEqual(web['log'], dict(native['log'], info=native['log']['info'] + 1))

            page.wait_for('puppy.settled()', timeout=10)
            again = self.run_page(page, 'frames=120')
            self.assertEqual(again['frames'], 120)
            self.assertEqual({k: again['settings'].get(k) for k in KEYS}, {k: 1 for k in KEYS})
            self.assertEqual(again['scenes'], [0])

    def test_a_browser_killed_after_the_store_was_written_keeps_the_unlocks(self):
        browser = Browser(self.profile).start()
        try:
            page = browser.open('about:blank')
            first = self.run_page(page, 'autoplay')
            self.assertEqual(first['result'], 'done')
            page.wait_for('puppy.settled()', timeout=10)
            self.assertGreater(page.evaluate('puppy.saves'), 0)
            FIGURES['store: the last write to IndexedDB (ms from the store to its end)'] = page.evaluate('puppy.saveMs')
        finally:
            browser.kill()
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            report = self.run_page(page, 'frames=120')
            self.assertEqual({k: report['settings'].get(k) for k in KEYS}, {k: 1 for k in KEYS})

    def test_a_browser_killed_right_after_a_finish_keeps_a_whole_store_and_the_unlock_once_stored(self):
        # The built-in player's first activity is the bath: the frame that logs this line stores
        # its unlock (Button2); the selection screen stored Button1 before it. The first write the
        # page begins after it holds the unlock.
        finish = 'NextSceneCalling'
        for moment in ('the page has the unlock in IndexedDB', 'the game logs the finish'):
            with self.subTest(killed=moment):
                profile = tempfile.mkdtemp(prefix='puppy-profile-', dir=self.profile)
                browser = Browser(profile).start()
                try:
                    page = browser.open('about:blank')
                    since = len(page.events)
                    page.navigate(self.server.url('index.html?autoplay'))
                    # The moment the line comes, while the game plays on (a later store may be on its way).
                    page.wait_for_console(finish, timeout=60, since=since)
                    if moment.startswith('the page'):
                        begun = page.wait_for_console(' begun', timeout=60)
                        kept = page.wait_for_console(begun.replace(' begun', ' kept'), timeout=60)
                finally:
                    browser.kill()
                if moment.startswith('the page'):
                    FIGURES['store: the unlock in IndexedDB (ms after its frame)'] = float(kept.split('(')[1].split()[0])
                with Browser(profile) as browser:
                    page = browser.open('about:blank')
                    report = self.run_page(page, 'frames=1')
                    notices = page.evaluate('puppy.notices')
                self.assertEqual(report['result'], 'done')
                # Every record reads back whole, however late the kill came.
                self.assertEqual([n for n in notices if 'cannot be read' in n], [])
                settings = report['settings']
                if moment.startswith('the page'):
                    self.assertEqual(settings.get('Button2'), 1, settings)
                else:
                    # Stored or not yet: either way the store as it was after a store, never part of one.
                    self.assertIn(settings.get('Button2'), (None, 1), settings)
                    if settings.get('Button2'):
                        self.assertEqual(settings.get('Button1'), 1, settings)

    def test_with_the_storage_full_the_game_plays_on_keeps_its_progress_and_says_so_once(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.send('Storage.overrideQuotaForOrigin', origin=self.server.url().rstrip('/'), quotaSize=1)
            report = self.run_page(page, 'autoplay')
            self.assertEqual(report['result'], 'done')
            # Unlocked in memory, as on the desktop when its disk is full.
            self.assertEqual({k: report['settings'].get(k) for k in KEYS}, {k: 1 for k in KEYS})
            page.wait_for('puppy.settled()', timeout=20)
            told = [n for n in page.evaluate('puppy.notices') if 'cannot be saved' in n]
            self.assertEqual(len(told), 1, page.evaluate('puppy.notices'))
            self.assertFalse(page.evaluate('puppy.saving'))

    def test_an_unreadable_record_is_left_alone_and_the_game_starts_after_every_record_loaded(self):
        bad = "/data/broken.json"
        records = ("new Promise(done => { const r = indexedDB.open('/data'); r.onsuccess = () => {"
                   " const all = {}; const c = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();"
                   " c.onsuccess = () => { const k = c.result; if (!k) { r.result.close(); return done(all); }"
                   " const v = k.value; all[k.key] = v.contents ? new TextDecoder().decode(v.contents) : null; k.continue(); }; }; })")
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            self.assertEqual(self.run_page(page, 'autoplay')['result'], 'done')
            page.wait_for('puppy.settled()', timeout=20)
            page.evaluate("new Promise(done => { const r = indexedDB.open('/data'); r.onsuccess = () => {"
                          " const t = r.result.transaction(['FILE_DATA'], 'readwrite');"
                          " t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188, contents: null}, '%s');"
                          " t.oncomplete = () => { r.result.close(); done(true); }; }; })" % bad)
            for attempt in range(3):
                with self.subTest(attempt=attempt):
                    report = self.run_page(page, 'frames=120')
                    self.assertEqual({k: report['settings'].get(k) for k in KEYS}, {k: 1 for k in KEYS})
                    self.assertTrue(any(bad in n for n in page.evaluate('puppy.notices')))
                    page.wait_for('puppy.settled()', timeout=20)
                    stored = page.evaluate(records)
                    self.assertIsNone(stored[bad])
                    self.assertIn('"Button6"', stored['/data/settings.json'])

    def test_a_fresh_profile_starts_locked_and_frames_1_reports_at_once(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            report = self.run_page(page, 'frames=1')
            FIGURES['frames=1: report written (ms after navigation)'] = page.evaluate('puppy.reportMs')
            FIGURES['frames=1: first frame drawn (ms after navigation)'] = page.evaluate('puppy.firstFrameMs')
            self.assertEqual(report['frames'], 1)
            self.assertEqual(report['settings'], {})
            self.assertEqual(report['result'], 'done')
            self.assert_no_page_errors(page)
            # The run's last frame stays on the page: the canvas is not emptied when the program ends.
            self.assertGreater(page.evaluate("document.getElementById('canvas').width * document.getElementById('canvas').height"), 0)

    def test_the_first_screen_fits_in_the_pages_memory_budget(self):
        # The page starts with 16 MiB of WebAssembly memory, as the least SDL2 page ends with;
        # memory never shrinks, so each growth stays. Its budget is 1.5 times that. (The page
        # once grew past it on its first screen: a trial allocation before each picture was
        # rasterised, and 5 MB of stack.)
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            self.assertEqual(self.run_page(page, 'frames=1')['result'], 'done')
            self.assertLessEqual(page.evaluate('Module.HEAP8.length'), 24 << 20)

    def test_the_page_asks_for_its_files_at_once_and_keeps_them_for_offline_play_after_the_first_frame(self):
        # When the page's worker is registered, seen by a script that runs before the page's own.
        watch = ('window.registeredAt = null; if (navigator.serviceWorker) { var register = navigator.serviceWorker.register;'
                 ' navigator.serviceWorker.register = function () { window.registeredAt = performance.now();'
                 ' return register.apply(this, arguments); }; }')
        with Browser(self.profile) as browser:
            page = self.open_blank(browser, first_script=watch)
            self.assertEqual(self.run_page(page, 'frames=1')['result'], 'done')
            page.wait_for('window.registeredAt !== null', timeout=30)
            timing = page.evaluate("(() => { const t = {}; performance.getEntriesByType('resource').forEach(e => {"
                                   " const n = e.name.split('/').pop(); (t[n] = t[n] || []).push([e.startTime, e.responseEnd]); });"
                                   " return t; })()")
            # The module and the packed content are asked for with the page, not once game.js has run,
            # and each is fetched once.
            for name in ('game.wasm', 'game.data'):
                self.assertEqual(len(timing[name]), 1, name)
                self.assertLessEqual(timing[name][0][0], timing['game.js'][0][1], name)
            # The worker's download of every file waits until the game has drawn.
            self.assertGreaterEqual(page.evaluate('window.registeredAt'), page.evaluate('puppy.firstFrameMs'))

    def test_a_browser_without_webassembly_exceptions_is_told_to_update(self):
        # A browser older than WebAssembly's exception handling, as the page sees one: the probe
        # module does not validate and the game's module does not compile.
        old = ("(function () { var Fail = WebAssembly.CompileError; WebAssembly.validate = function () { return false; };"
               " WebAssembly.instantiateStreaming = WebAssembly.instantiate = WebAssembly.compile = function () {"
               " return Promise.reject(new Fail('invalid opcode 0x6')); }; })();")
        with Browser(self.profile) as browser:
            page = self.open_blank(browser, first_script=old)
            page.navigate(self.server.url('index.html?frames=1'))
            self.assertEqual(page.wait_for('puppy.exitCode', timeout=30), 1)
            self.assertIn('too old', page.evaluate("document.getElementById('message').textContent"))
            self.assertEqual(page.evaluate("getComputedStyle(document.getElementById('loading')).display"), 'none')

    def test_each_animation_frame_counts_once_as_a_shown_frame(self):
        # The browser's animation frames while the game runs, counted by a script that runs
        # before the page's own. (The page once counted each hand-back to the page twice.)
        count = ('window.runFrames = 0; (function tick() {'
                 ' if (window.puppy && puppy.startMs !== null && puppy.exitCode === null) window.runFrames++;'
                 ' requestAnimationFrame(tick); })();')
        with Browser(self.profile) as browser:
            page = self.open_blank(browser, first_script=count)
            report = self.run_page(page, 'autoplay')
            self.assertEqual(report['result'], 'done')
            shown, frames = page.evaluate('puppy.shownFrames'), page.evaluate('window.runFrames')
            self.assertGreater(shown, 0)
            self.assertLessEqual(shown, frames + 1)

    def test_a_touched_run_draws_every_animation_frame_and_times_its_frames_as_the_page_sees_them(self):
        # A run with a time limit plays in real time, as the game does: every animation frame while
        # it runs draws the canvas (counted from WebGL's own draw calls), and its report's frame
        # times are the intervals between those animation frames, not the work inside one.
        count = ('window.drawsNow = 0; window.runFrames = []; window.lastTick = null;'
                 ' for (const C of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))'
                 '   for (const f of ["drawArrays", "drawElements"]) { const o = C.prototype[f];'
                 '     C.prototype[f] = function() { window.drawsNow++; return o.apply(this, arguments); }; }'
                 ' (function tick(t) {'
                 '   const running = window.puppy && puppy.startMs !== null && puppy.exitCode === null;'
                 '   if (running && window.lastTick !== null) window.runFrames.push([t - window.lastTick, window.drawsNow]);'
                 '   window.lastTick = running ? t : null; window.drawsNow = 0;'
                 '   requestAnimationFrame(tick); })(null);')
        with Browser(self.profile) as browser:
            page = self.open_blank(browser, first_script=count)
            report = self.run_page(page, 'scene=2&seconds=4')
            self.assertEqual(report['result'], 'done')
            frames = page.evaluate('window.runFrames')
            # The first frames load the scene; the rest are the bath playing.
            played = frames[len(frames) // 4:]
            self.assertGreater(len(played), 20)
            drawn = sum(1 for _, draws in played if draws > 0)
            self.assertGreaterEqual(drawn, 0.9 * len(played), 'frames drawn of %d: %d' % (len(played), drawn))
            intervals = sorted(ms for ms, _ in played)
            seen = intervals[len(intervals) // 2]
            p50 = report['frameMs']['2']['p50']
            self.assertGreater(p50, 0.5 * seen, (p50, seen))
            self.assertLess(p50, 2.0 * seen, (p50, seen))

    def test_each_query_key_means_its_command_line_option(self):
        cases = [('seconds=0.5&ads=offline', ['--seconds', '0.5', '--ads', 'offline']),
                 ('frames=45&seed=9&ads=slow', ['--frames', '45', '--seed', '9', '--ads', 'slow']),
                 ('ads=nofill&frames=40', ['--ads', 'nofill', '--frames', '40']),
                 # A language of its own: its voices are fetched before the run starts, so it hears them from the first line.
                 ('autoplay&seed=5&lang=de', ['--autoplay', '--seed', '5', '--lang', 'de'])]
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            for query, args in cases:
                with self.subTest(query=query):
                    web, native = self.run_page(page, query), native_report(*args)
                    for field in ('frames', 'gameSeconds', 'scenes', 'ads', 'objects', 'sounds', 'result'):
                        self.assertEqual(web[field], native[field], field)
                    if '--lang' in args:
                        self.assertTrue(any('/de/' in clip for clip in web['sounds']), web['sounds'])

    def test_query_keys_that_mean_nothing_are_named_and_left_out(self):
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            report = self.run_page(page, 'frames=2&data-dir=/etc&autoplay=yes')
            self.assertEqual(report['frames'], 2)
            notices = page.evaluate('puppy.notices')
            self.assertTrue(any("'data-dir'" in n for n in notices), notices)
            self.assertTrue(any("'autoplay' takes no value" in n for n in notices), notices)
            # A value the command line refuses: its usage message on the page, no report, exit 2.
            # A NUL would cut the value short for the program: refused, not read up to it.
            for query, option in (('frames=-3', '--frames'), ('frames=5%00junk', '--frames'),
                                  ('lang=xx&frames=5', '--lang'), ('frames=5&lang=de%00', '--lang')):
                with self.subTest(query=query):
                    page.navigate(self.server.url('index.html?' + query))
                    page.wait_for('puppy.exitCode !== null', timeout=30)
                    self.assertEqual(page.evaluate('puppy.exitCode'), 2)
                    self.assertIn(option, page.evaluate("document.getElementById('message').textContent"))
                    self.assertEqual(page.evaluate(REPORT), '')

    def test_the_page_speaks_the_browsers_language_by_the_desktops_rules(self):
        # Autoplay reaches the bath's first cheer within 15 s of game time.
        cases = [('pt-BR', 'pt-BR'), ('pt-PT', 'pt'), ('es-MX', 'es-419'), ('es-419', 'es-419'), ('es-ES', 'es'),
                 ('de-AT', 'de'), ('sv-SE', 'en')]
        for tag, spoken in cases:
            with self.subTest(browser=tag), Browser(tempfile.mkdtemp(prefix='puppy-profile-', dir=self.profile), language=tag) as browser:
                page = browser.open('about:blank')
                self.assertEqual(page.evaluate('navigator.languages[0]'), tag)
                report = self.run_page(page, 'autoplay&seconds=15')
                voices = {clip.split('/')[1] for clip in report['sounds'] if '/greet' in clip or '/task' in clip}
                self.assertEqual(voices, {spoken}, report['sounds'])

    def test_a_second_tab_is_refused_and_the_first_plays_on(self):
        with Browser(self.profile) as browser:
            first = browser.open(self.server.url('index.html'))
            first.wait_for('puppy.firstFrameMs !== null', timeout=20)
            second = browser.open(self.server.url('index.html'))
            text = second.wait_for("puppy.refused && document.getElementById('message').textContent", timeout=10)
            self.assertIn('already open in another tab', text)
            self.assertIsNone(second.evaluate('puppy.startMs'))
            # Its game.js may load meanwhile, but it reads nothing of the data folder the first tab writes.
            self.assertFalse(second.evaluate('puppy.settled()'))
            # A picture a child understands says it, not a line of text alone.
            self.assertEqual(second.evaluate("getComputedStyle(document.getElementById('busy')).display"), 'flex')
            self.assertEqual(second.evaluate("getComputedStyle(document.getElementById('loading')).display"), 'none')
            # A tab in the background gets no animation frames: the first plays on once in front.
            first.send('Page.bringToFront')
            shown = first.evaluate('puppy.shownFrames')
            first.wait_for('puppy.shownFrames > %d' % (shown + 10), timeout=10)
            FIGURES['game: first frame drawn (ms after navigation)'] = first.evaluate('puppy.firstFrameMs')
            # Once the first tab has gone, the second takes over by itself: no reload, no touch.
            first.send('Page.close')
            second.send('Page.bringToFront')
            second.wait_for('puppy.firstFrameMs !== null', timeout=30)
            self.assertFalse(second.evaluate('puppy.refused'))
            self.assertEqual(second.evaluate("getComputedStyle(document.getElementById('busy')).display"), 'none')

    def test_the_loading_picture_shows_from_the_first_paint_and_goes_with_the_first_frame(self):
        import base64
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            # game.data held back: the page stands as a slow connection leaves it.
            page.send('Fetch.enable', patterns=[{'urlPattern': '*game.data*'}])
            page.navigate(self.server.url('index.html'))
            paused = None
            end = time.monotonic() + 30
            while paused is None and time.monotonic() < end:
                page.evaluate('0')
                paused = next((e for e in page.events if e.get('method') == 'Fetch.requestPaused'), None)
            self.assertIsNotNone(paused, 'game.data was never asked for')
            # The page asks for game.data as it starts to load: its own scripts run meanwhile.
            page.wait_for("window.puppy && document.readyState === 'complete'", timeout=30)
            self.assertEqual(page.evaluate("getComputedStyle(document.getElementById('loading')).display"), 'flex')
            self.assertIsNone(page.evaluate('puppy.firstFrameMs'))
            w, h, pixels = read_png(base64.b64decode(page.send('Page.captureScreenshot', format='png')['data']))
            # Not a black page: the loading picture's sky, with the game's picture in the middle.
            self.assertNotEqual(tuple(pixels[h // 10][w // 10][:3]), (0, 0, 0))
            self.assertNotEqual(tuple(pixels[h // 2][w // 2][:3]), tuple(pixels[h // 10][w // 10][:3]))
            page.send('Fetch.continueRequest', requestId=paused['params']['requestId'])
            page.send('Fetch.disable')
            page.wait_for('puppy.firstFrameMs !== null', timeout=30)
            self.assertEqual(page.evaluate("getComputedStyle(document.getElementById('loading')).display"), 'none')
            self.assertEqual(page.evaluate("document.querySelector('#bar div').style.width"), '100%')

    def test_a_click_on_the_play_button_opens_the_selection_screen(self):
        width, height = 1200, 800
        button = next(o['rect'] for o in native_report('--size', '%dx%d' % (width, height), '--frames', '60')['objects']
                      if o['name'] == 'PlayBtn')
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1, mobile=False)
            page.navigate(self.server.url('index.html'))
            page.wait_for('puppy.shownFrames > 60', timeout=20)
            first = page.evaluate('puppy.art')
            x, y = page.evaluate('(() => { const r = canvas.getBoundingClientRect(); return [r.x, r.y]; })()')
            page.click(x + button[0] + button[2] / 2, y + button[1] + button[3] / 2)
            end = time.monotonic() + 20
            while 'scene 1 "Selection"' not in page.console() and time.monotonic() < end:
                time.sleep(0.1)
            self.assertIn('scene 1 "Selection"', page.console())
            page.wait_for('puppy.gameSeconds >= %f' % (page.evaluate('puppy.gameSeconds') + 1), timeout=30)
            art = page.evaluate('puppy.art')
        # The page has one thread: its frames make art a band of rows at a time within a budget,
        # and a frame that lacks a picture is held (not drawn) until it is made. (Once the first
        # frame, and the frames after the press, each made whole pictures in one go.)
        self.assertGreater(first['held'], 0, 'the first frame shown has every picture of the menu: %s' % first)
        self.assertGreater(art['frames'], first['frames'])
        # A band is a few rows: never a tenth of the screen in one go.
        piece = width * height // 10
        self.assertLessEqual(first['largestPiece'], piece, 'the first screen: %s' % first)
        self.assertLessEqual(art['largestPiece'], piece, 'through the press on Play: %s' % art)
        self.assertGreater(art['largestPiece'], 0)
        FIGURES['art: the longest frame of rasterising, start to the selection screen (ms)'] = art['longestMs']

    def test_a_page_without_a_promotion_asks_nobody_and_promotion_txt_sets_one(self):
        # Neither promo-url nor promotion.txt: not one request leaves the page's own origin.
        with Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.send('Network.enable')
            report = self.run_page(page, 'seconds=4')
            self.assertEqual(report['result'], 'done')
            urls = [e['params']['request']['url'] for e in page.events if e.get('method') == 'Network.requestWillBeSent']
            self.assertTrue(any(u.endswith('game.wasm') for u in urls), urls)
            self.assertEqual([u for u in urls if not u.startswith(self.server.url())], [])
            self.assertNotIn('/promo/', ' '.join(urls))
        # A host sets one up with a file beside the page: its first line is the promotion's base.
        link = b'https://store.example/store/apps/details?id=com.example.kittens'
        with PageServer(tempfile.gettempdir(), {'/promo/1/link.txt': ('text/plain', link),
                                                '/promo/1/status.txt': ('text/plain', b'on')}) as promo:
            with PageServer(PAGE, {'/promotion.txt': ('text/plain', (promo.url() + '\n').encode())}) as hosted, \
                    Browser(self.profile) as browser:
                page = browser.open('about:blank')
                page.navigate(hosted.url('index.html?seconds=4'))
                page.wait_for(REPORT, timeout=60)
                self.assertIn('/promo/1/status.txt', promo.requests)

    def test_a_promotion_from_another_origin_shows_its_picture(self):
        with open(PICTURE, 'rb') as f:
            picture = f.read()
        link = 'https://store.example/store/apps/details?id=com.example.kittens'
        routes = {'/promo/1/picture.png': ('image/png', picture), '/promo/1/link.txt': ('text/plain', link.encode()),
                  '/promo/1/status.txt': ('text/plain', b'on')}
        width, height = 1200, 800
        with PageServer(tempfile.gettempdir(), routes) as promo, Browser(self.profile) as browser:
            page = browser.open('about:blank')
            page.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1, mobile=False)
            page.navigate(self.server.url('index.html?promo-url=' + promo.url()))
            page.wait_for('puppy.firstFrameMs !== null', timeout=20)
            end = time.monotonic() + 20
            while '/promo/1/picture.png' not in promo.requests and time.monotonic() < end:
                time.sleep(0.05)
            self.assertIn('/promo/1/picture.png', promo.requests)
            shown = page.evaluate('puppy.shownFrames')
            page.wait_for('puppy.shownFrames > %d' % (shown + 30), timeout=10)
            self.assertIn(link, page.console())
            canvas = page.evaluate("(() => { const r = canvas.getBoundingClientRect(); "
                                   "return [r.x, r.y, canvas.width, canvas.height]; })()")
            self.assertEqual(canvas[2:], [width, height])

            # Where the desktop program puts the tile on a screen of the same size.
            tile = next(o['rect'] for o in native_report('--size', '%dx%d' % (width, height), '--frames', '120',
                                                         '--promo-url', promo.url())['objects']
                        if o['name'] == 'PromoTile')
            import base64
            shot = page.send('Page.captureScreenshot', format='png',
                             clip={'x': canvas[0] + tile[0], 'y': canvas[1] + tile[1], 'width': tile[2],
                                   'height': tile[3], 'scale': 1})['data']
            w, h, pixels = read_png(base64.b64decode(shot))
            pw, ph, source = read_png(picture)
            for fx, fy in ((0.5, 0.5), (0.25, 0.83), (0.4, 0.58), (0.1, 0.1)):
                got = pixels[int(fy * h)][int(fx * w)]
                want = source[int(fy * ph)][int(fx * pw)]
                for c in range(3):
                    self.assertLess(abs(got[c] - want[c]), 24, 'at %.2f,%.2f: %s, the picture has %s' % (fx, fy, got, want))


if __name__ == '__main__':
    result = unittest.main(exit=False, verbosity=2).result
    for name, value in FIGURES.items():
        print('figure: %s = %s' % (name, 'n/a' if value is None else '%.0f' % value))
    failed = len(result.failures) + len(result.errors)
    print('%d passed, %d failed' % (result.testsRun - failed, failed))
    sys.exit(1 if failed else 0)
