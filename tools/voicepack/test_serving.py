"""A pack built by the tool, offered by the reference server, installed and read back by the
host's own resource commands (talvino-cmd): the clip found under the interface's clip key for a
text is that text's MP3. Needs the built programs, named by TALVINO_SERVER_BIN and
TALVINO_CMD_BIN (the Makefile's test-tools sets both)."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import voicepack  # noqa: E402
from test_voicepack import THEME, sha1sum_key  # noqa: E402

SERVER = os.environ.get("TALVINO_SERVER_BIN")
CMD = os.environ.get("TALVINO_CMD_BIN")


@unittest.skipUnless(SERVER and CMD, "set TALVINO_SERVER_BIN and TALVINO_CMD_BIN to the built programs")
class PackThroughServerAndHost(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="voicepack-serving-"))
        themes = self.root / "themes"
        themes.mkdir()
        (themes / "fixture.txt").write_text(THEME, encoding="utf-8")
        self.data = self.root / "data"
        voicepack.build_pack(themes, self.root / "clips", self.data, "fr", "f", workers=4)
        self.server = subprocess.Popen([SERVER, "--listen", "127.0.0.1:0", "--data", str(self.data)],
                                       stderr=subprocess.PIPE, text=True)
        # The server may say other things first (where its mail goes, say); the port line decides.
        said = []
        port = None
        while port is None and len(said) < 20:
            line = self.server.stderr.readline()
            if not line:
                break
            said.append(line)
            port = re.search(r"listening on [\d.]+:(\d+)", line)
        self.assertIsNotNone(port, f"server said: {''.join(said)}")
        self.base = f"http://127.0.0.1:{port.group(1)}"
        self.env = {**os.environ, "XDG_DATA_HOME": str(self.root / "user-data"), "HOME": str(self.root)}

    def tearDown(self):
        self.server.kill()
        self.server.wait()
        self.server.stderr.close()
        shutil.rmtree(self.root)

    def command(self, name, args):
        run = subprocess.run([CMD, "--server", self.base, name, json.dumps(args)], capture_output=True, env=self.env)
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        return run.stdout, run.stderr.decode()

    def test_clip_of_a_text_is_found_and_decodes(self):
        catalogue = json.loads(self.command("resources_catalog", {})[0])
        for key in ["voices/fr.json", "voices/fr.bin"]:
            entry = catalogue[key]
            self.assertEqual(entry["size"], (self.data / "resources" / key).stat().st_size)
            _, progress = self.command("download_resource", {"key": key, "entry": entry, "onProgress": {"__channel": 7}})
            last = json.loads(progress.strip().splitlines()[-1])
            self.assertEqual(last["message"], {"downloaded": entry["size"], "total": entry["size"]})

        index = json.loads(self.command("read_resource", {"key": "voices/fr.json"})[0])
        data = self.command("read_resource", {"key": "voices/fr.bin"})[0]
        offset, length = index[sha1sum_key("fr", "le chat (animal)")]
        clip = self.root / "clip.mp3"
        clip.write_bytes(data[offset:offset + length])
        decoded = subprocess.run(["lame", "--quiet", "--decode", str(clip), "-"], capture_output=True, check=True)
        self.assertGreater(len(decoded.stdout), 1000)


if __name__ == "__main__":
    unittest.main()
