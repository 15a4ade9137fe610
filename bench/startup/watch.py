"""Starts a desktop program under the current X display and reports, as one line
`<milliseconds to first painted frame> <kB of memory after ten seconds>`:
 - the time from exec to the first frame in which its window shows more than one colour (an
   unpainted web view is a single flat colour);
 - the proportional set size (PSS) of the program and all its descendants, such as its web
   processes, ten seconds after start.
usage: /usr/bin/python3 watch.py PROGRAM [ARGUMENTS...]
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11  # noqa: E402

SETTLE_SECONDS = 10.0
GIVE_UP_SECONDS = 60.0


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def pss_kb(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def painted(display, xid):
    window = GdkX11.X11Window.foreign_new_for_display(display, xid)
    if window is None:
        return False
    # Only the part on the screen: the rest reads as black, which is not the program's painting.
    root = display.get_default_screen().get_root_window()
    _, x, y = window.get_origin()
    width = min(window.get_width(), root.get_width() - x)
    height = min(window.get_height(), root.get_height() - y)
    if width < 2 or height < 2:
        return False
    pixbuf = Gdk.pixbuf_get_from_window(window, 0, 0, width, height)
    if pixbuf is None:
        return False
    pixels = pixbuf.get_pixels()
    stride, channels = pixbuf.get_rowstride(), pixbuf.get_n_channels()
    first = pixels[:channels]
    row = first * width
    if all(pixels[y * stride:y * stride + width * channels] == row for y in range(height)):
        return False
    # What counted as the first frame, to check the measure by eye.
    if os.environ.get("TALVINO_BENCH_FRAME"):
        pixbuf.savev(os.environ["TALVINO_BENCH_FRAME"], "png", [], [])
    return True


def windows_of(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    return [int(xid) for xid in found]


def main():
    display = Gdk.Display.get_default()
    start = time.monotonic()
    program = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first_frame = None
    try:
        while first_frame is None:
            if program.poll() is not None:
                sys.exit(f"{sys.argv[1]} ended with status {program.returncode} before painting")
            if time.monotonic() - start > GIVE_UP_SECONDS:
                sys.exit(f"{sys.argv[1]} painted nothing in {GIVE_UP_SECONDS:.0f} s")
            for xid in windows_of(program.pid):
                if painted(display, xid):
                    first_frame = time.monotonic() - start
                    break
            else:
                time.sleep(0.005)
        time.sleep(max(0.0, SETTLE_SECONDS - (time.monotonic() - start)))
        memory = pss_kb(descendants(program.pid))
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
    print(f"{first_frame * 1000:.0f} {memory}")


if __name__ == "__main__":
    main()
