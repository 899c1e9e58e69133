"""What the browser build packs, without a browser: the staged content (Ogg clips of the same
length, no notes) and the scene check that stops a build packing a broken scene. Run by
scripts/test-web after scripts/build-web."""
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
CHECK = os.path.join(ROOT, 'scripts', 'web', 'check-content')
STAGED = os.environ.get('PUPPY_WEB_CONTENT', os.path.join(ROOT, 'build', 'web-content'))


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
        os.makedirs(os.path.join(self.src, 'audio', 'de'))
        os.makedirs(os.path.join(self.src, 'scenes'))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def stage(self):
        run = subprocess.run([STAGE, self.src, self.out], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stderr

    def files(self):
        return sorted(os.path.relpath(os.path.join(d, n), self.out) for d, _, names in os.walk(self.out) for n in names)

    def test_clips_become_ogg_of_the_same_length_and_notes_stay_out(self):
        # Odd sample counts: a clip cut or padded to a block by the encoder would show.
        write_wav(os.path.join(self.src, 'audio', 'pop.wav'), 1543)
        write_wav(os.path.join(self.src, 'audio', 'de', 'hi.wav'), 16001, rate=16000)
        for name in ('audio/README.md', 'scenes/a.json'):
            with open(os.path.join(self.src, name), 'w') as f:
                f.write('{}')
        self.stage()
        self.assertEqual(self.files(), ['audio/de/hi.ogg', 'audio/pop.ogg', 'scenes/a.json'])
        self.assertEqual(ogg_samples(os.path.join(self.out, 'audio', 'pop.ogg')), 1543)
        self.assertEqual(ogg_samples(os.path.join(self.out, 'audio', 'de', 'hi.ogg')), 16001)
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


class SceneCheckTest(unittest.TestCase):
    """The check build-web runs on the staged content (which it made before these tests)."""

    def check(self, content):
        return subprocess.run([CHECK, content], capture_output=True, text=True, timeout=300)

    def test_the_staged_content_passes_and_a_broken_scene_fails_naming_its_file(self):
        run = self.check(STAGED)
        self.assertEqual(run.returncode, 0, run.stderr)
        with tempfile.TemporaryDirectory(prefix='puppy-broken-') as d:
            broken = os.path.join(d, 'content')
            shutil.copytree(STAGED, broken)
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
