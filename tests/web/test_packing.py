"""What the browser build packs, without a browser: the staged content (Ogg clips of the same
length, no notes, each language's voices but English's apart), the compressed copies of the
package, and the scene check that stops a build packing a broken scene. Run by scripts/test-web."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
STAGE = os.path.join(ROOT, 'scripts', 'web', 'stage-content')
PRECOMPRESS = os.path.join(ROOT, 'scripts', 'web', 'precompress')
CHECK = os.path.join(ROOT, 'scripts', 'web', 'check-content')
CONTENT = os.path.join(ROOT, 'content')


def ogg_samples(path):
    """The granule position of an Ogg file's last page: its sample count."""
    with open(path, 'rb') as f:
        data = f.read()
    last = data.rfind(b'OggS')
    return struct.unpack('<Q', data[last + 6:last + 14])[0]


def write_wav(path, samples, rate=22050):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', (i * 37) % 2000 - 1000) for i in range(samples)))


class StagedContentTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='puppy-stage-')
        self.src, self.out = os.path.join(self.dir, 'content'), os.path.join(self.dir, 'staged')
        self.langs = os.path.join(self.dir, 'lang')
        os.makedirs(os.path.join(self.src, 'audio', 'en'))
        os.makedirs(os.path.join(self.src, 'audio', 'de'))
        os.makedirs(os.path.join(self.src, 'scenes'))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def stage(self):
        run = subprocess.run([STAGE, self.src, self.out, self.langs], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stderr

    def files(self, top=None):
        top = top or self.out
        return sorted(os.path.relpath(os.path.join(d, n), top) for d, _, names in os.walk(top) for n in names)

    def test_clips_become_ogg_of_the_same_length_notes_stay_out_and_languages_go_apart(self):
        # Odd sample counts: a clip cut or padded to a block by the encoder would show.
        write_wav(os.path.join(self.src, 'audio', 'pop.wav'), 1543)
        write_wav(os.path.join(self.src, 'audio', 'en', 'hi.wav'), 15999, rate=16000)
        write_wav(os.path.join(self.src, 'audio', 'de', 'hi.wav'), 16001, rate=16000)
        write_wav(os.path.join(self.src, 'audio', 'de', 'bye.wav'), 800, rate=16000)
        for name in ('audio/README.md', 'scenes/a.json'):
            with open(os.path.join(self.src, name), 'w') as f:
                f.write('{}')
        self.stage()
        self.assertEqual(self.files(), ['audio/en/hi.ogg', 'audio/pop.ogg', 'scenes/a.json'])
        self.assertEqual(self.files(self.langs), ['de/bye.ogg', 'de/hi.ogg', 'de/index.json'])
        self.assertEqual(ogg_samples(os.path.join(self.out, 'audio', 'pop.ogg')), 1543)
        self.assertEqual(ogg_samples(os.path.join(self.out, 'audio', 'en', 'hi.ogg')), 15999)
        self.assertEqual(ogg_samples(os.path.join(self.langs, 'de', 'hi.ogg')), 16001)
        # The page writes what the index names into the folder it names.
        with open(os.path.join(self.langs, 'de', 'index.json')) as f:
            self.assertEqual(json.load(f), {'folder': 'audio/de', 'files': ['bye.ogg', 'hi.ogg']})
        self.assertTrue(os.path.exists(self.out + '.stamp'))

    def test_a_second_stage_makes_only_what_changed_and_drops_what_went(self):
        write_wav(os.path.join(self.src, 'audio', 'pop.wav'), 500)
        write_wav(os.path.join(self.src, 'audio', 'bark.wav'), 700)
        self.stage()
        os.remove(os.path.join(self.src, 'audio', 'bark.wav'))
        os.utime(self.out + '.stamp', (1, 1))
        self.assertIn('0 files made, 1 removed', self.stage())
        self.assertEqual(self.files(), ['audio/pop.ogg'])
        self.assertGreater(os.path.getmtime(self.out + '.stamp'), 1, 'a change relinks the page')
        os.utime(self.out + '.stamp', (1, 1))
        self.assertIn('0 files made, 0 removed', self.stage())
        self.assertEqual(os.path.getmtime(self.out + '.stamp'), 1, 'nothing changed: the page is not linked again')


class PrecompressTest(unittest.TestCase):
    def test_each_file_that_compresses_gets_its_gzip_and_brotli_copy_of_the_same_bytes(self):
        import gzip
        with tempfile.TemporaryDirectory(prefix='puppy-package-') as d:
            os.makedirs(os.path.join(d, 'lang', 'de'))
            files = {'game.js': b'var a = 1;\n' * 500, 'lang/de/index.json': b'{"files": []}\n',
                     'lang/de/hi.ogg': b'OggS' + bytes(300), 'icon.png': b'\x89PNG' + bytes(300)}
            for name, data in files.items():
                with open(os.path.join(d, name), 'wb') as f:
                    f.write(data)
            for _ in range(2):   # a second run rewrites the copies, never copies of copies
                run = subprocess.run([PRECOMPRESS, d], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
            found = sorted(os.path.relpath(os.path.join(f, n), d) for f, _, names in os.walk(d) for n in names)
            self.assertEqual(found, sorted(list(files) + ['game.js.br', 'game.js.gz', 'lang/de/index.json.br',
                                                          'lang/de/index.json.gz']))
            for name in ('game.js', 'lang/de/index.json'):
                with open(os.path.join(d, name + '.gz'), 'rb') as f:
                    self.assertEqual(gzip.decompress(f.read()), files[name])
                unpacked = subprocess.run(['brotli', '-d', '-c', os.path.join(d, name + '.br')], capture_output=True)
                self.assertEqual(unpacked.stdout, files[name])


class SceneCheckTest(unittest.TestCase):
    """The check build-web runs on the content before it stages it."""

    def check(self, content):
        return subprocess.run([CHECK, content], capture_output=True, text=True, timeout=300)

    def test_the_staged_content_passes_and_a_broken_scene_fails_naming_its_file(self):
        run = self.check(CONTENT)
        self.assertEqual(run.returncode, 0, run.stderr)
        with tempfile.TemporaryDirectory(prefix='puppy-broken-') as d:
            broken = os.path.join(d, 'content')
            shutil.copytree(CONTENT, broken)
            cases = [('05-feeding.json', '{"objects": [ {"name": "x", "components": {"NoSuchComponent": {}}} ]}'),
                     ('09-dress-up.json', '{ cut short')]
            for scene, text in cases:
                with self.subTest(scene=scene):
                    path = os.path.join(broken, 'scenes', scene)
                    with open(path) as f:
                        good = f.read()
                    with open(path, 'w') as f:
                        f.write(text)
                    run = self.check(broken)
                    with open(path, 'w') as f:
                        f.write(good)
                    self.assertEqual(run.returncode, 1)
                    self.assertIn(scene, run.stderr)
                    self.assertIn('nothing was packed', run.stderr)


if __name__ == '__main__':
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print('%d passed, %d failed' % (result.testsRun - failed, failed))
    sys.exit(1 if failed else 0)
