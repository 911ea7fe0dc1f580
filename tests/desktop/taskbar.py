#!/usr/bin/env python3
"""taskbar.py HEIGHT: a strip along the bottom of the X screen that the window manager keeps free, as Windows keeps
its taskbar. Wine takes the work area that the window manager announces, so the program sees a work area smaller than
its screen."""
import ctypes
import signal
import sys

x11 = ctypes.CDLL('libX11.so.6')
Display, Window, Atom = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong
x11.XOpenDisplay.restype = Display
x11.XDefaultScreen.argtypes = [Display]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [Display, ctypes.c_int]
x11.XDefaultRootWindow.argtypes = [Display]
x11.XDefaultRootWindow.restype = Window
x11.XCreateSimpleWindow.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XCreateSimpleWindow.restype = Window
x11.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = Atom
x11.XChangeProperty.argtypes = [Display, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XMapWindow.argtypes = x11.XSync.argtypes = [Display, Window]

XA_ATOM, XA_CARDINAL, PROP_MODE_REPLACE = 4, 6, 0
BACKGROUND = 0x1F2633


def main():
    height = int(sys.argv[1])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('taskbar.py: no X display')
    screen = x11.XDefaultScreen(display)
    width, screen_height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
    bar = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, screen_height - height, width, height,
                                  0, 0, BACKGROUND)

    def put(name, kind, values):
        array = (ctypes.c_ulong * len(values))(*values)
        x11.XChangeProperty(display, bar, x11.XInternAtom(display, name, 0), kind, 32, PROP_MODE_REPLACE, array,
                            len(values))

    # Where it asks to be, or the window manager would choose a place for it.
    US_POSITION, US_SIZE = 1, 2
    put(b'WM_NORMAL_HINTS', x11.XInternAtom(display, b'WM_SIZE_HINTS', 0),
        [US_POSITION | US_SIZE, 0, screen_height - height, width, height] + [0] * 13)
    put(b'_NET_WM_WINDOW_TYPE', XA_ATOM, [x11.XInternAtom(display, b'_NET_WM_WINDOW_TYPE_DOCK', 0)])
    # left, right, top, bottom, then the start and end of each of those edges' spans.
    strut = [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1]
    put(b'_NET_WM_STRUT_PARTIAL', XA_CARDINAL, strut)
    put(b'_NET_WM_STRUT', XA_CARDINAL, strut[:4])
    x11.XMapWindow(display, bar)
    x11.XSync(display, 0)
    print('taskbar ready', flush=True)
    signal.sigwait({signal.SIGTERM, signal.SIGINT})


if __name__ == '__main__':
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})
    main()
