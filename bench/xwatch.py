#!/usr/bin/python3
"""Watches the X screen for the paint benchmarks and types at the X level.

Pixels are what a person sees, so the figures are taken here rather than in the page: a
frame the page has produced but the compositor has not yet put on the screen does not
count. Commands arrive one per line on stdin and every answer is one line on stdout:

  box <x,y,w,h>                                the part of the screen watched from now on
                                               (default: $XWATCH_BOX or 0,0,1440,900)    -> ok
  spawn <json: {"argv": [...], "env": {...}}>  starts a program; the clock starts now  -> pid
                                               ("stderr": <file> keeps what it prints there)
  mark                                         the clock starts now                      -> ok
  key <text>                                   the clock starts; types the text's first
                                               character through XTest (the text
                                               BackSpace: that key)                      -> ok
  first <timeout_ms>                           ms from the clock's start to the first
                                               visible change                            -> ms or -1
  settle <quiet_ms> <timeout_ms>               ms to the last visible change before the
                                               screen stayed still for quiet_ms          -> ms or -1
  watch <quiet_ms> <timeout_ms>                every visible change until the screen stayed
                                               still for quiet_ms, as wall-clock times (ms
                                               since 1970, the clock of the page's
                                               Date.now()), so they can be set against
                                               what the page itself recorded            -> JSON
  more <quiet_ms> <timeout_ms>                 as watch, going on from the last grab of the
                                               watch before (a screen that was still for a
                                               while and then changed again)            -> JSON
  quit

A change smaller than MIN_CHANGED pixels is not a change: a text caret blinks.

Grabs go through one X connection kept open, into shared memory (MIT-SHM) when the
server offers it: opening a connection per grab, as PIL's own grab does, costs up to a
second on a busy machine and would blur every figure to that step. Each change is dated
at the middle of the grab that first showed it; `grab_ms` in the answer of `watch` is
the median time between grabs, the figures' resolution.
"""
import ctypes
import ctypes.util
import json
import os
import statistics
import subprocess
import sys
import time

from PIL import Image, ImageChops

MIN_CHANGED = 200
DISPLAY = os.environ["DISPLAY"]

x11 = ctypes.CDLL("libX11.so.6")
xext = ctypes.CDLL("libXext.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


class XImage(ctypes.Structure):
    # Only the leading fields are read or written here; the structure is never allocated
    # on this side, so its tail need not be declared.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class ShmSegmentInfo(ctypes.Structure):
    _fields_ = [
        ("shmseg", ctypes.c_ulong),
        ("shmid", ctypes.c_int),
        ("shmaddr", ctypes.c_void_p),
        ("readOnly", ctypes.c_int),
    ]


ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
IPC_PRIVATE, IPC_CREAT, IPC_RMID = 0, 0o1000, 0

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XDefaultVisual.restype = ctypes.c_void_p
x11.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
xext.XShmCreateImage.restype = ctypes.POINTER(XImage)
xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_void_p,
                                 ctypes.POINTER(ShmSegmentInfo), ctypes.c_uint, ctypes.c_uint]
xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(ShmSegmentInfo)]
xext.XShmDetach.argtypes = [ctypes.c_void_p, ctypes.POINTER(ShmSegmentInfo)]
xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int,
                              ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
libc.shmget.restype = ctypes.c_int
libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
libc.shmat.restype = ctypes.c_void_p
libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
libc.shmdt.argtypes = [ctypes.c_void_p]
libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]

dpy = x11.XOpenDisplay(DISPLAY.encode())
if not dpy:
    sys.exit(f"cannot open display {DISPLAY}")
root = x11.XDefaultRootWindow(dpy)


class Grabber:
    """Grabs one box of the screen as BGRX bytes, into shared memory when it can."""

    def __init__(self, box):
        self.x, self.y, self.w, self.h = box
        self.image = None
        self.shm = None
        if xext.XShmQueryExtension(dpy):
            screen = x11.XDefaultScreen(dpy)
            shm = ShmSegmentInfo()
            image = xext.XShmCreateImage(dpy, x11.XDefaultVisual(dpy, screen), x11.XDefaultDepth(dpy, screen),
                                         ZPIXMAP, None, ctypes.byref(shm), self.w, self.h)
            if image:
                size = image.contents.bytes_per_line * image.contents.height
                shm.shmid = libc.shmget(IPC_PRIVATE, size, IPC_CREAT | 0o600)
                addr = libc.shmat(shm.shmid, None, 0) if shm.shmid >= 0 else None
                if addr not in (None, ctypes.c_void_p(-1).value):
                    shm.shmaddr = addr
                    shm.readOnly = 0
                    image.contents.data = addr
                    ok = xext.XShmAttach(dpy, ctypes.byref(shm))
                    x11.XSync(dpy, 0)
                    # Marked for removal now: it goes once both sides have let go of it.
                    libc.shmctl(shm.shmid, IPC_RMID, None)
                    if ok:
                        self.image, self.shm, self.size = image, shm, size
                        return
                    libc.shmdt(addr)
                image.contents.data = None
                x11.XFree(image)

    def close(self):
        if self.shm is not None:
            xext.XShmDetach(dpy, ctypes.byref(self.shm))
            x11.XSync(dpy, 0)
            libc.shmdt(self.shm.shmaddr)
            self.image.contents.data = None
            x11.XFree(self.image)
            self.image = self.shm = None

    def grab(self):
        if self.shm is not None:
            xext.XShmGetImage(dpy, root, self.image, self.x, self.y, ALL_PLANES)
            return ctypes.string_at(self.shm.shmaddr, self.size)
        image = x11.XGetImage(dpy, root, self.x, self.y, self.w, self.h, ALL_PLANES, ZPIXMAP)
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
        x11.XFree(image.contents.data)
        image.contents.data = None
        x11.XFree(image)
        return data


grabber = Grabber(tuple(int(v) for v in os.environ.get("XWATCH_BOX", "0,0,1440,900").split(",")))


def grab():
    """The box's pixels and the wall-clock time (ms) they were on the screen."""
    before = time.time()
    data = grabber.grab()
    return data, (before + time.time()) * 500


def as_image(data):
    return Image.frombuffer("RGB", (grabber.w, grabber.h), data, "raw", "BGRX", grabber.w * 4, 1)


def changed(a, b):
    """How many pixels differ visibly between two grabs."""
    if a == b:
        return 0
    diff = ImageChops.difference(as_image(a), as_image(b)).convert("L").point(lambda v: 255 if v > 24 else 0)
    return diff.histogram()[255]


def type_char(ch):
    name = {" ": "space", "\n": "Return", ".": "period", "\b": "BackSpace"}.get(ch, ch)
    code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(dpy, code, True, 0)
    xtst.XTestFakeKeyEvent(dpy, code, False, 0)
    x11.XFlush(dpy)


def watch(start, base, quiet, timeout):
    """Every visible change from `base` on, until the screen stays still for `quiet` ms;
    the last grab comes back too, for going on from there."""
    previous, changes, stamps = base, [], []
    while True:
        current, t = grab()
        stamps.append(t)
        if changed(previous, current) >= MIN_CHANGED:
            changes.append(t)
        previous = current
        if changes and t - changes[-1] >= quiet:
            return changes, changes[-1], stamps, previous
        if t >= start + timeout:
            return changes, None, stamps, previous


def main():
    global grabber
    base, start = grab()
    last_grab = base
    children = []
    for line in sys.stdin:
        cmd, _, rest = line.strip().partition(" ")
        answer = "ok"
        if cmd == "box":
            grabber.close()
            grabber = Grabber(tuple(int(v) for v in rest.split(",")))
            base, start = grab()
        elif cmd == "spawn":
            launch = json.loads(rest)
            base, _ = grab()
            err = open(launch["stderr"], "wb") if launch.get("stderr") else subprocess.DEVNULL
            start = time.time() * 1000
            proc = subprocess.Popen(launch["argv"], env={**os.environ, **launch.get("env", {})},
                                    stdout=subprocess.DEVNULL, stderr=err,
                                    start_new_session=True)
            if err is not subprocess.DEVNULL:
                err.close()
            children.append(proc)
            answer = str(proc.pid)
        elif cmd == "mark":
            base, _ = grab()
            start = time.time() * 1000
        elif cmd == "key":
            base, _ = grab()
            start = time.time() * 1000
            type_char("\b" if rest == "BackSpace" else rest[:1] if rest else " ")
        elif cmd == "first":
            deadline = start + float(rest)
            answer = "-1"
            while True:
                current, t = grab()
                if changed(base, current) >= MIN_CHANGED:
                    answer = f"{t - start:.1f}"
                    break
                if t >= deadline:
                    break
        elif cmd == "settle":
            quiet, timeout = (float(v) for v in rest.split())
            _, last, _, last_grab = watch(start, base, quiet, timeout)
            answer = "-1" if last is None else f"{last - start:.1f}"
        elif cmd in ("watch", "more"):
            quiet, timeout = (float(v) for v in rest.split())
            if cmd == "more":
                changes, last, stamps, last_grab = watch(time.time() * 1000, last_grab, quiet, timeout)
            else:
                changes, last, stamps, last_grab = watch(start, base, quiet, timeout)
            gaps = [b - a for a, b in zip(stamps, stamps[1:])]
            answer = json.dumps({
                "start": round(start, 1),
                "changes": [round(t, 1) for t in changes],
                "settled": None if last is None else round(last, 1),
                "grab_ms": round(statistics.median(gaps), 1) if gaps else None,
            })
        elif cmd == "quit":
            break
        else:
            answer = f"error unknown command {cmd}"
        print(answer, flush=True)
    grabber.close()


main()
