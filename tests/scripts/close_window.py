#!/usr/bin/env python3
"""Asks the X window of the process whose ID is on the command line to close, as a window
manager's close button does: a WM_DELETE_WINDOW message. With "destroy" after the ID the window
is destroyed instead, and with "kill" its client's connection is closed, as xkill does. The window is found by its _NET_WM_PID,
not its title, because other tests' windows on the same display carry the game's title too.
Waits up to 20 s for the window to appear; exit 1 if it never does."""
import ctypes
import sys
import time

c_ulong, c_long, c_int, c_void_p = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p


class ClientMessage(ctypes.Structure):
    _fields_ = [('type', c_int), ('serial', c_ulong), ('send_event', c_int),
                ('display', c_void_p), ('window', c_ulong), ('message_type', c_ulong),
                ('format', c_int), ('data', c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [('xclient', ClientMessage), ('pad', c_long * 24)]


x = ctypes.cdll.LoadLibrary('libX11.so.6')
x.XOpenDisplay.restype = c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = c_ulong
x.XDefaultRootWindow.argtypes = [c_void_p]
x.XQueryTree.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_ulong), ctypes.POINTER(c_ulong),
                         ctypes.POINTER(ctypes.POINTER(c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [c_void_p, c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XInternAtom.restype = c_ulong
x.XInternAtom.argtypes = [c_void_p, ctypes.c_char_p, c_int]
x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [c_void_p]
x.XGetWindowProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_long, c_long, c_int, c_ulong,
                                 ctypes.POINTER(c_ulong), ctypes.POINTER(c_int),
                                 ctypes.POINTER(c_ulong), ctypes.POINTER(c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x.XFree.argtypes = [c_void_p]
x.XDestroyWindow.argtypes = [c_void_p, c_ulong]
x.XKillClient.argtypes = [c_void_p, c_ulong]

display = x.XOpenDisplay(None)
if not display:
    sys.exit('close_window: no display')


def pid_of(window):
    kind, fmt, count, after = c_ulong(), c_int(), c_ulong(), c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x.XGetWindowProperty(display, window, net_wm_pid, 0, 1, 0, 6,  # XA_CARDINAL
                            ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                            ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return None
    pid = None
    if count.value == 1 and fmt.value == 32:
        pid = ctypes.cast(data, ctypes.POINTER(c_ulong))[0]
    x.XFree(data)
    return pid


def find(window, pid):
    if pid_of(window) == pid:
        return window
    root, parent = c_ulong(), c_ulong()
    children, count = ctypes.POINTER(c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                        ctypes.byref(children), ctypes.byref(count)):
        return None
    for i in range(count.value):
        found = find(children[i], pid)
        if found:
            return found
    return None


net_wm_pid = x.XInternAtom(display, b'_NET_WM_PID', 0)
pid = int(sys.argv[1])
action = sys.argv[2] if len(sys.argv) > 2 else 'close'
if action not in ('close', 'destroy', 'kill'):
    sys.exit('close_window: the action is close, destroy or kill, not ' + action)
deadline = time.time() + 20
window = None
while window is None and time.time() < deadline:
    window = find(x.XDefaultRootWindow(display), pid)
    if window is None:
        time.sleep(0.2)
if window is None:
    sys.exit('close_window: no window of process ' + sys.argv[1])
if action == 'destroy':
    x.XDestroyWindow(display, window)
    x.XFlush(display)
    sys.exit(0)
if action == 'kill':
    x.XKillClient(display, window)
    x.XFlush(display)
    sys.exit(0)
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b'WM_PROTOCOLS', 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
