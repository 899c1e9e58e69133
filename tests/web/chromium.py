"""Drives Debian's headless Chromium over its DevTools protocol (a local websocket), and serves a
folder from 127.0.0.1 for it: what the browser tests of the page are built on.

    with PageServer(folder) as server, Browser(profile) as browser:
        page = browser.open(server.url('index.html?frames=1'))
        report = page.wait_for("document.getElementById('report').textContent", timeout=10)

Needs /usr/bin/python3 with Debian's python3-websocket. The browser's network stays on this
machine: no background requests, no updates, no sync, a fresh profile unless one is given.
"""
import http.server
import json
import os
import shutil
import signal
import socketserver
import subprocess
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import websocket

CHROMIUM = os.environ.get('PUPPY_CHROMIUM', '/usr/bin/chromium')


class PageServer:
    """Serves `folder` on 127.0.0.1 at a port of its own choosing, in a thread. `routes` maps a
    path ('/promo/1/picture.png') to (content type, bytes), served with the CORS header a page
    of another origin needs; a path that starts with one of `withheld` answers 404, as a file
    that never comes."""

    def __init__(self, folder, routes=None, withheld=()):
        self.folder = folder
        self.routes = dict(routes or {})
        self.withheld = tuple(withheld)
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.folder, **kwargs)

            def do_GET(self):
                path = self.path.split('?', 1)[0]
                server.requests.append(path)
                if server.withheld and path.startswith(server.withheld):
                    self.send_error(404)
                    return
                if path in server.routes:
                    kind, body = server.routes[path]
                    self.send_response(200)
                    self.send_header('Content-Type', kind)
                    self.send_header('Content-Length', str(len(body)))
                    self.send_header('Access-Control-Allow-Origin', '*')
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header('Cache-Control', 'no-store')
                super().end_headers()

            def log_message(self, *args):
                pass

        Handler.extensions_map = dict(Handler.extensions_map, **{'.wasm': 'application/wasm', '.js': 'text/javascript'})

        class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True

        self.httpd = Server(('127.0.0.1', 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def url(self, path=''):
        return 'http://127.0.0.1:%d/%s' % (self.port, path)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


class BrowserError(Exception):
    pass


class Page:
    """One tab, over its own DevTools websocket."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        call = self.next_id
        self.ws.send(json.dumps({'id': call, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == call:
                if 'error' in message:
                    raise BrowserError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise BrowserError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def wait_for(self, expression, timeout=10.0, interval=0.02):
        """Polls `expression` until it is truthy; returns its value. Raises on time-out."""
        end = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except BrowserError as e:   # the page may not have loaded yet
                value, error = None, e
            else:
                error = None
            if value:
                return value
            if time.monotonic() > end:
                raise error or BrowserError('still false after %.0f s: %s' % (timeout, expression))
            time.sleep(interval)

    def navigate(self, url):
        self.send('Page.navigate', url=url)

    def reload(self):
        self.send('Page.reload', ignoreCache=True)

    def screenshot(self, path):
        import base64
        data = self.send('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, points):
        """One touch event: kind is 'touchStart', 'touchMove' or 'touchEnd'; points are the fingers
        down after it, as (id, x, y) in CSS pixels of the page."""
        self.send('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': i} for i, x, y in points])

    def tap(self, x, y):
        self.touch('touchStart', [(0, x, y)])
        self.touch('touchEnd', [])

    def click(self, x, y):
        for kind in ('mousePressed', 'mouseReleased'):
            self.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)

    @staticmethod
    def console_line(event):
        """The text of a console line or an uncaught exception; None for any other event."""
        if event.get('method') == 'Runtime.consoleAPICalled':
            return ' '.join(str(a.get('value', a.get('description', ''))) for a in event['params']['args'])
        if event.get('method') == 'Runtime.exceptionThrown':
            d = event['params']['exceptionDetails']
            return 'exception: ' + d.get('exception', {}).get('description', d.get('text', ''))
        return None

    def console(self):
        """The page's console lines and uncaught exceptions so far, as text."""
        self.evaluate('0')   # collects what arrived meanwhile
        return '\n'.join(line for line in map(self.console_line, self.events) if line is not None)

    def wait_for_console(self, text, timeout=30.0, since=None):
        """Waits for a console line holding `text` that the page logs from now on (or since the
        event numbered `since`) and returns it: the line's own message ends the wait, the moment
        it arrives (no polling)."""
        for event in self.events[len(self.events) if since is None else since:]:
            line = self.console_line(event)
            if line is not None and text in line:
                return line
        end = time.monotonic() + timeout
        try:
            while True:
                left = end - time.monotonic()
                if left <= 0:
                    raise BrowserError('no console line with %r within %.0f s' % (text, timeout))
                self.ws.settimeout(left)
                try:
                    message = json.loads(self.ws.recv())
                except websocket.WebSocketTimeoutException:
                    continue
                self.events.append(message)
                line = self.console_line(message)
                if line is not None and text in line:
                    return line
        finally:
            self.ws.settimeout(30)

    def close(self):
        self.ws.close()


class Browser:
    """Headless Chromium on a profile folder (a fresh one unless given; kept for a restart)."""

    def __init__(self, profile=None, width=1280, height=853, sound_needs_touch=False, language=None):
        self.own_profile = profile is None
        # The browser's language (navigator.languages[0]), a tag such as 'pt-BR'; else Chromium's own.
        self.language = language
        # As on a tablet, Web Audio waits for the player's first touch; else it may start at once.
        self.sound_needs_touch = sound_needs_touch
        self.profile = profile or tempfile.mkdtemp(prefix='puppy-chromium-')
        self.size = (width, height)
        self.process = None
        self.port = None
        self.pages = []

    def start(self):
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [CHROMIUM, '--headless=new', '--disable-gpu', '--remote-debugging-port=0',
                '--user-data-dir=' + self.profile, '--no-first-run', '--no-default-browser-check',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-extensions', '--mute-audio',
                '--window-size=%d,%d' % self.size, 'about:blank']
        if not self.sound_needs_touch:
            args.insert(-1, '--autoplay-policy=no-user-gesture-required')
        if self.language:
            args[-1:-1] = ['--lang=' + self.language, '--accept-lang=' + self.language]
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        self.port = None
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        end = time.monotonic() + 30
        while not self.port:
            if self.process.poll() is not None or time.monotonic() > end:
                raise BrowserError('chromium did not start (%s)' % CHROMIUM)
            time.sleep(0.05)
            if os.path.exists(port_file):
                with open(port_file) as f:
                    first = f.read().split()
                self.port = int(first[0]) if first else None
        return self

    def open(self, url):
        """A new tab at `url`."""
        address = 'http://127.0.0.1:%d/json/new?%s' % (self.port, urllib.parse.quote(url, safe=''))
        request = urllib.request.Request(address, method='PUT')
        with urllib.request.urlopen(request, timeout=10) as answer:
            target = json.load(answer)
        page = Page(target['webSocketDebuggerUrl'])
        self.pages.append(page)
        page.send('Page.enable')
        page.send('Runtime.enable')
        return page

    def close_pages(self):
        for page in self.pages:
            page.close()
        self.pages = []

    def kill(self):
        """Ends the browser at once, as a crash or a killed process would: no clean shutdown
        (the tabs' connections are dropped after, not closed first)."""
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process = None
        for page in self.pages:
            try:
                page.ws.shutdown()
            except Exception:   # already gone with the browser
                pass
        self.pages = []

    def stop(self):
        self.close_pages()
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.kill()
        self.process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
