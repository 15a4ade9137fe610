#!/usr/bin/env python3
"""Builds recorded voice packs for the reference server from the corpus's theme files.

A pack is two resources: voices/<lang>[-m].bin, the MP3 clips back to back, and
voices/<lang>[-m].json, an object from clip key to [offset, length] in the .bin. The clip key of
a text is the first 6 bytes of SHA-1 over the UTF-8 of "<lang>|<text>", as 12 hex digits, with
the text exactly as the interface speaks it (notes in parentheses included); the recording says
the text without its notes, as the system voice would.

Clips are synthesised with espeak-ng and encoded with lame, one file per clip in a clip
directory that persists between runs, so a rebuild after a content change only synthesises the
new texts. Each finished pack is written into a server data directory (resources/voices/...)
and registered in its resources.json, its version raised whenever its bytes changed.

    voicepack.py --themes ui/content/themes --clips build/voice-clips --data build/run-data \\
                 --langs fr,en --genders f,m
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Column order of the theme files.
CONTENT_COLUMNS = ["en", "fr", "it", "es", "de", "ru", "nl"]

# espeak-ng voice per language, by the names that accept a variant ("en" is British English; a
# name like "fr-fr" silently ignores "+f3"); the variant gives the female or male timbre.
ESPEAK_VOICES = {lang: lang for lang in CONTENT_COLUMNS}
VARIANTS = {"f": "+f3", "m": "+m3"}
WORDS_PER_MINUTE = "150"  # a little slower than espeak's default: these are for learners
LAME_OPTIONS = ["--quiet", "-m", "m", "-b", "40"]


def clip_key(lang: str, text: str) -> str:
    return hashlib.sha1(f"{lang}|{text}".encode("utf-8")).hexdigest()[:12]


def strip_notes(text: str) -> str:
    """"to breed (animals)" -> "to breed", as the interface does before speaking."""
    text = re.sub(r"\s*\([^)]*\)", "", text)
    return re.sub(r"\s{2,}", " ", text).strip()


def pack_keys(lang: str, gender: str) -> tuple:
    base = f"voices/{lang}{'-m' if gender == 'm' else ''}"
    return f"{base}.json", f"{base}.bin"


def corpus_texts(themes: Path, lang: str) -> list:
    """Every word and sentence of a language, once each, in file order."""
    column = CONTENT_COLUMNS.index(lang)
    texts = {}
    for path in sorted(themes.glob("*.txt")):
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if not line or line.startswith("#") or line.startswith("["):
                continue
            cells = [cell.strip() for cell in line.split("|")]
            if len(cells) == len(CONTENT_COLUMNS) and cells[column]:
                texts.setdefault(cells[column], None)
    return list(texts)


def synthesise(text: str, lang: str, gender: str, target: Path) -> None:
    """Records one clip into target, replacing it only once it is complete."""
    voice = ESPEAK_VOICES[lang] + VARIANTS[gender]
    # The text goes through standard input, so nothing in it can be read as an option.
    speech = subprocess.run(
        ["espeak-ng", "-v", voice, "-s", WORDS_PER_MINUTE, "--stdout"],
        input=strip_notes(text).encode("utf-8"),
        capture_output=True,
        check=True,
    )
    partial = target.with_suffix(".part")
    subprocess.run(["lame", *LAME_OPTIONS, "-", str(partial)], input=speech.stdout, capture_output=True, check=True)
    os.replace(partial, target)


def missing_clips(texts: list, lang: str, clip_dir: Path) -> list:
    return [text for text in texts if not (clip_dir / f"{clip_key(lang, text)}.mp3").exists()]


def record_clips(texts: list, lang: str, gender: str, clip_dir: Path, workers: int) -> int:
    """Synthesises the clips not yet recorded; returns how many it made."""
    clip_dir.mkdir(parents=True, exist_ok=True)
    todo = missing_clips(texts, lang, clip_dir)
    failures = 0
    # The programs spend most of their time starting up, so more workers than processors pay off.
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        jobs = {pool.submit(synthesise, text, lang, gender, clip_dir / f"{clip_key(lang, text)}.mp3"): text for text in todo}
        for job in concurrent.futures.as_completed(jobs):
            try:
                job.result()
            except (subprocess.CalledProcessError, OSError) as error:
                failures += 1
                print(f"voicepack: no clip for {lang} {jobs[job]!r}: {error}", file=sys.stderr)
    return len(todo) - failures


def assemble(texts: list, lang: str, clip_dir: Path) -> tuple:
    """The pack's index and data from the recorded clips, in a fixed order."""
    index = {}
    data = bytearray()
    for key in sorted({clip_key(lang, text) for text in texts}):
        clip = clip_dir / f"{key}.mp3"
        if not clip.exists():
            continue
        audio = clip.read_bytes()
        index[key] = [len(data), len(audio)]
        data += audio
    index_bytes = json.dumps(index, separators=(",", ":"), sort_keys=True).encode("utf-8")
    return index_bytes, bytes(data)


def write_if_changed(path: Path, content: bytes) -> bool:
    if path.exists() and path.read_bytes() == content:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=path.parent, delete=False) as partial:
        partial.write(content)
    os.chmod(partial.name, 0o644)  # served by a server that may run as another user
    os.replace(partial.name, path)
    return True


def register(data_dir: Path, changed: dict) -> None:
    """Adds or raises the versions of the given keys in resources.json, replaced in one step."""
    catalogue_path = data_dir / "resources.json"
    catalogue = json.loads(catalogue_path.read_text(encoding="utf-8")) if catalogue_path.exists() else {}
    for key, content_changed in changed.items():
        described = catalogue.get(key)
        if described is None:
            catalogue[key] = {"version": 1, "minAppVersion": None}
        elif content_changed:
            described["version"] = int(described.get("version", 0)) + 1
    write_if_changed(catalogue_path, (json.dumps(catalogue, indent=2, ensure_ascii=False) + "\n").encode("utf-8"))


def build_pack(themes: Path, clips: Path, data_dir: Path, lang: str, gender: str, workers: int) -> int:
    """Builds and registers one pack; returns the number of clips synthesised."""
    texts = corpus_texts(themes, lang)
    if not texts:
        return 0
    clip_dir = clips / f"{lang}-{gender}"
    made = record_clips(texts, lang, gender, clip_dir, workers)
    index_bytes, data = assemble(texts, lang, clip_dir)
    index_key, data_key = pack_keys(lang, gender)
    resources = data_dir / "resources"
    # Data before index: a client reading the pair never finds keys pointing past the data.
    data_changed = write_if_changed(resources / data_key, data)
    index_changed = write_if_changed(resources / index_key, index_bytes)
    changed = data_changed or index_changed
    register(data_dir, {index_key: changed, data_key: changed})
    return made


def main(argv: list) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--themes", type=Path, required=True, help="directory of the theme files")
    parser.add_argument("--clips", type=Path, required=True, help="directory keeping the recorded clips between runs")
    parser.add_argument("--data", type=Path, required=True, help="the server's data directory")
    parser.add_argument("--langs", default="fr,en,it,es,de,ru,nl", help="languages, in build order")
    parser.add_argument("--genders", default="f,m", help="f, m or both, in build order")
    parser.add_argument("--workers", type=int, default=4 * (os.cpu_count() or 1))
    args = parser.parse_args(argv)

    langs = [lang for lang in args.langs.split(",") if lang]
    genders = [gender for gender in args.genders.split(",") if gender]
    unknown = [lang for lang in langs if lang not in ESPEAK_VOICES] + [g for g in genders if g not in VARIANTS]
    if unknown:
        parser.error(f"unknown language or gender: {', '.join(unknown)}")
    for gender in genders:
        for lang in langs:
            made = build_pack(args.themes, args.clips, args.data, lang, gender, args.workers)
            print(f"voicepack: {pack_keys(lang, gender)[1]} ready ({made} new clips)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
