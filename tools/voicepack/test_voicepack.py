"""Builds real packs from a small theme fixture with espeak-ng and lame, and reads them back."""

import hashlib
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).parent))
import voicepack  # noqa: E402

THEME = """# Fixture (A1)
[words]
hello | bonjour | buongiorno | hola | hallo | здравствуйте | hallo
cat (animal) | le chat (animal) | il gatto | el gato | die Katze | кошка | de kat
[sentences]
I am here. | Je suis là. | Sono qui. | Estoy aquí. | Ich bin hier. | Я здесь. | Ik ben hier.
"""

EXTRA_ROW = "yes | oui | sì | sí | ja | да | ja\n"


def sha1sum_key(lang: str, text: str) -> str:
    """The clip key computed by another program than the one under test."""
    digest = subprocess.run(["sha1sum"], input=f"{lang}|{text}".encode("utf-8"), capture_output=True, check=True)
    return digest.stdout.decode()[:12]


@unittest.skipUnless(shutil.which("espeak-ng") and shutil.which("lame"), "needs espeak-ng and lame")
class VoicePackBuild(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="voicepack-test-"))
        self.themes = self.root / "themes"
        self.themes.mkdir()
        (self.themes / "fixture.txt").write_text(THEME, encoding="utf-8")
        self.data = self.root / "data"
        self.data.mkdir()
        (self.data / "resources.json").write_text('{"demo/a.txt": {"version": 4}}', encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.root)

    def build(self, langs="fr", genders="f"):
        with mock.patch("sys.stdout"):
            voicepack.main(["--themes", str(self.themes), "--clips", str(self.root / "clips"), "--data", str(self.data),
                            "--langs", langs, "--genders", genders, "--workers", "4"])

    def read_pack(self, name):
        voices = self.data / "resources" / "voices"
        return json.loads((voices / f"{name}.json").read_text(encoding="utf-8")), (voices / f"{name}.bin").read_bytes()

    def catalogue(self):
        return json.loads((self.data / "resources.json").read_text(encoding="utf-8"))

    def test_pack_holds_one_decodable_clip_per_text_under_its_key(self):
        self.build()
        index, data = self.read_pack("fr")
        texts = ["bonjour", "le chat (animal)", "Je suis là."]
        self.assertEqual(sorted(index), sorted(sha1sum_key("fr", text) for text in texts))
        # Back to back, nothing between or after.
        ranges = sorted(index.values())
        self.assertEqual(ranges[0][0], 0)
        for (offset, length), (following, _) in zip(ranges, ranges[1:]):
            self.assertEqual(offset + length, following)
        self.assertEqual(ranges[-1][0] + ranges[-1][1], len(data))
        offset, length = index[sha1sum_key("fr", "bonjour")]
        clip = self.root / "clip.mp3"
        clip.write_bytes(data[offset:offset + length])
        decoded = subprocess.run(["lame", "--quiet", "--decode", str(clip), "-"], capture_output=True, check=True)
        self.assertGreater(len(decoded.stdout), 1000)

    def test_registers_both_genders_and_keeps_other_resources(self):
        self.build(genders="f,m")
        catalogue = self.catalogue()
        for key in ["voices/fr.json", "voices/fr.bin", "voices/fr-m.json", "voices/fr-m.bin"]:
            self.assertEqual(catalogue[key], {"version": 1, "minAppVersion": None})
        self.assertEqual(catalogue["demo/a.txt"], {"version": 4})
        # Two voices: no clip of one equals the clip of the same text in the other.
        (female_index, female), (male_index, male) = self.read_pack("fr"), self.read_pack("fr-m")
        self.assertEqual(sorted(female_index), sorted(male_index))
        for key, (offset, length) in female_index.items():
            male_offset, male_length = male_index[key]
            self.assertNotEqual(hashlib.sha1(female[offset:offset + length]).hexdigest(),
                                hashlib.sha1(male[male_offset:male_offset + male_length]).hexdigest())

    def test_rebuild_synthesises_only_new_texts_and_raises_the_version_only_on_change(self):
        self.build()
        with mock.patch.object(voicepack, "synthesise", wraps=voicepack.synthesise) as synthesise:
            self.build()
            self.assertEqual(synthesise.call_count, 0)
            self.assertEqual(self.catalogue()["voices/fr.bin"]["version"], 1)

            with (self.themes / "fixture.txt").open("a", encoding="utf-8") as theme:
                theme.write(EXTRA_ROW)
            self.build()
            self.assertEqual([call.args[0] for call in synthesise.call_args_list], ["oui"])
        self.assertEqual(self.catalogue()["voices/fr.bin"]["version"], 2)
        self.assertEqual(self.catalogue()["voices/fr.json"]["version"], 2)
        self.assertIn(sha1sum_key("fr", "oui"), self.read_pack("fr")[0])


class Texts(unittest.TestCase):
    def test_notes_are_not_spoken(self):
        self.assertEqual(voicepack.strip_notes("to breed (animals)"), "to breed")
        self.assertEqual(voicepack.strip_notes("le (petit) chat"), "le chat")
        self.assertEqual(voicepack.strip_notes("a (b"), "a (b")

    def test_pack_keys(self):
        self.assertEqual(voicepack.pack_keys("nl", "f"), ("voices/nl.json", "voices/nl.bin"))
        self.assertEqual(voicepack.pack_keys("nl", "m"), ("voices/nl-m.json", "voices/nl-m.bin"))


if __name__ == "__main__":
    unittest.main()
