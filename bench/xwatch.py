#!/usr/bin/python3
"""Watches the X screen for the paint benchmarks and types at the X level.

Pixels are what a person sees, so the figures are taken here rather than in the page: a
frame the page has produced but the compositor has not yet put on the screen does not
count. Commands arrive one per line on stdin and every answer is one line on stdout:

  spawn <json: {"argv": [...], "env": {...}}>  starts a program; the clock starts now  -> pid
  mark                                         the clock starts now                      -> ok
  key <text>                                   the clock starts; types the text's first
                                               character through XTest                   -> ok
  first <timeout_ms>                           ms from the clock's start to the first
                                               visible change                            -> ms or -1
  settle <quiet_ms> <timeout_ms>               ms to the last visible change before the
                                               screen stayed still for quiet_ms          -> ms or -1
  quit

A change smaller than MIN_CHANGED pixels is not a change: a text caret blinks.
"""
import ctypes
import json
import os
import subprocess
import sys
import time

from PIL import ImageChops, ImageGrab

MIN_CHANGED = 200
DISPLAY = os.environ["DISPLAY"]
BOX = tuple(int(v) for v in os.environ.get("XWATCH_BOX", "0,0,1440,900").split(","))

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
dpy = x11.XOpenDisplay(DISPLAY.encode())
if not dpy:
    sys.exit(f"cannot open display {DISPLAY}")


def grab():
    return ImageGrab.grab(bbox=BOX, xdisplay=DISPLAY).convert("RGB")


def changed(a, b):
    """How many pixels differ visibly between two grabs."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0)
    return diff.histogram()[255]


def now_ms():
    return time.monotonic() * 1000


def type_char(ch):
    name = {" ": "space", "\n": "Return"}.get(ch, ch)
    code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(dpy, code, True, 0)
    xtst.XTestFakeKeyEvent(dpy, code, False, 0)
    x11.XFlush(dpy)


def main():
    start = now_ms()
    base = grab()
    children = []
    for line in sys.stdin:
        cmd, _, rest = line.strip().partition(" ")
        answer = "ok"
        if cmd == "spawn":
            launch = json.loads(rest)
            base = grab()
            start = now_ms()
            proc = subprocess.Popen(launch["argv"], env={**os.environ, **launch.get("env", {})},
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
            children.append(proc)
            answer = str(proc.pid)
        elif cmd == "mark":
            base = grab()
            start = now_ms()
        elif cmd == "key":
            base = grab()
            start = now_ms()
            type_char(rest[:1] if rest else " ")
        elif cmd == "first":
            deadline = start + float(rest)
            answer = "-1"
            while now_ms() < deadline:
                if changed(base, grab()) >= MIN_CHANGED:
                    answer = f"{now_ms() - start:.1f}"
                    break
        elif cmd == "settle":
            quiet, timeout = (float(v) for v in rest.split())
            previous, last_change, answer = base, None, "-1"
            while now_ms() < start + timeout:
                current = grab()
                t = now_ms()
                if changed(previous, current) >= MIN_CHANGED:
                    last_change = t
                previous = current
                if last_change is not None and t - last_change >= quiet:
                    answer = f"{last_change - start:.1f}"
                    break
        elif cmd == "quit":
            break
        else:
            answer = f"error unknown command {cmd}"
        print(answer, flush=True)


main()
