#!/usr/bin/env python3
"""Plays pull-back shots into the X display through the XTest extension, so the game receives
them the way it receives a player's mouse: from the X server, through SDL and the window.
usage: xtest_drag.py X1 Y1 X2 Y2 [X1 Y1 X2 Y2 ...]   (window pixels of a window at 0,0)"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xtest_drag: no X display")


def motion(x, y):
    xtst.XTestFakeMotionEvent(display, -1, int(x), int(y), 0)
    x11.XFlush(display)
    time.sleep(0.03)


def button(down):
    xtst.XTestFakeButtonEvent(display, 1, 1 if down else 0, 0)
    x11.XFlush(display)
    time.sleep(0.05)


coords = [float(v) for v in sys.argv[1:]]
for i in range(0, len(coords) - 3, 4):
    x1, y1, x2, y2 = coords[i:i + 4]
    motion(x1, y1)
    button(True)
    for k in range(1, 11):
        motion(x1 + (x2 - x1) * k / 10, y1 + (y2 - y1) * k / 10)
    button(False)
    time.sleep(1.5)
