#!/usr/bin/python3
"""The program as a screen reader meets it: on its own Xvfb and session bus (run this under
dbus-run-session), read through pyatspi, the library Orca reads with.

    dbus-run-session -- /usr/bin/python3 read_the_trick.py PATH/TO/Corvalina [TREE_OUT]

Checks the tree of each page (roles, names, states, extents against the X window), the
cards' names, the text of the second page, that Tab moves the reported focus and is
announced, that the information box comes as a dialog, and that pressing the buttons
through the Action interface plays the trick to its end with exit code 0. Prints the tree of
page 1 (and writes it to TREE_OUT when given)."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = sys.argv[1]
TREE_OUT = sys.argv[2] if len(sys.argv) > 2 else None
SIX = "Re di cuori, Fante di fiori, Re di picche, Donna di quadri, Donna di fiori, Fante di quadri"
FIVE = "Donna di cuori, Re di fiori, Fante di cuori, Donna di picche, Re di quadri"
MEMO2 = ("E adesso, pronuncia il nome della tua \ncarta.\nPer favore, non omettere di farlo, \u00e8 \n"
         "molto importante. \nPoi premi il tasto Avanza")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr)


def wait_for(condition, what, seconds=10.0):
    """Polls `condition` (pumping the reader's own events meanwhile) until it holds."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        try:
            value = condition()
        except Exception:  # an object that went with the page being read: look again
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        display += chunk
    os.close(read_end)
    return server, ":" + display.decode().strip()


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Corvalina":
            return app
    return None


def frames(app, role):
    return [child for child in app if child is not None and child.getRole() == role]


def has(accessible, state):
    return accessible.getState().contains(state)


def children(frame):
    return [(child.getRoleName(), child.name) for child in frame]


def child_named(frame, role, name):
    for child in frame:
        if child.getRole() == role and child.name == name:
            return child
    raise AssertionError("no %s named %r in %s" % (role, name, children(frame)))


def press(frame, name):
    button = child_named(frame, pyatspi.ROLE_PUSH_BUTTON, name)
    action = button.queryAction()
    check(action.nActions == 1 and action.getName(0) == "click", name + " offers one action, click")
    return action.doAction(0)


def describe(accessible, depth=0):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if depth else None
    states = sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())
    line = "%s%s  states=%s" % ("  " * depth, accessible, ",".join(states))
    if extents is not None:
        line += "  extents=(%d, %d, %d, %d)" % (extents.x, extents.y, extents.width, extents.height)
    lines = [line]
    for child in accessible:
        lines += describe(child, depth + 1)
    return lines


def window_geometry(display, title):
    info = subprocess.run(["xwininfo", "-display", display, "-name", title], capture_output=True,
                          text=True, check=True).stdout
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cached_items():
    """What the program's Cache interface hands a reader that fills its cache in one call:
    (name, role, child count) of every object it serves."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                Gio.DBusCallFlags.NONE, 5000).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    call = lambda name, path, interface, method, args=None: bus.call_sync(
        name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 5000).unpack()
    for name, path in call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                           "org.a11y.atspi.Accessible", "GetChildren")[0]:
        title = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))[0]
        if title == "Corvalina":
            items = call(name, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems")[0]
            return [(item[6], item[7], item[4]) for item in items]
    return []


def bus_running():
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           capture_output=True, text=True, check=True).stdout
    return reply.split()[-1] == "true"


def accessibility_bus_pid():
    """The bus daemon the launcher of this session started: the launcher's one child."""
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                            "string:org.a11y.Bus"], capture_output=True, text=True, check=True).stdout
    launcher = int(reply.split()[-1])
    with open("/proc/%d/task/%d/children" % (launcher, launcher)) as children:
        return int(children.read().split()[0])


def main():
    server, display = start_xvfb()
    program = None
    try:
        env = dict(os.environ, DISPLAY=display)
        # The program first, the reader later (Orca turned on while it runs): asking for the
        # desktop starts the accessibility bus, as a session does, and the program joins it.
        program = subprocess.Popen([PROGRAM], env=env)
        subprocess.run(["xdotool", "search", "--sync", "--name", "Corvalina By"], env=env, capture_output=True,
                       check=True, timeout=30)
        check(not bus_running(), "no accessibility bus before the reader starts")
        pyatspi.Registry.getDesktop(0)
        app = wait_for(application, "the program on the accessibility bus started after it")
        frame = wait_for(lambda: (frames(app, pyatspi.ROLE_FRAME) or [None])[0], "the main window")
        check(frame.name == "Corvalina By Orvo Quarzello Zelandri", "the frame is named by the caption")
        check(has(frame, pyatspi.STATE_ACTIVE), "the main window is active")

        # The title page.
        check(children(frame) == [("label", "Corvalina"), ("push button", "Informazioni"),
                                  ("label", "Corvalina"), ("label", "Una produzione QUARZELLO SOFT"),
                                  ("push button", "Inizia")], "title page: " + repr(children(frame)))
        inizia = child_named(frame, pyatspi.ROLE_PUSH_BUTTON, "Inizia")
        check(cached_items() == [("Corvalina", pyatspi.ROLE_APPLICATION, 1),
                                 ("Corvalina By Orvo Quarzello Zelandri", pyatspi.ROLE_FRAME, 5),
                                 ("Corvalina", pyatspi.ROLE_LABEL, 0), ("Informazioni", pyatspi.ROLE_PUSH_BUTTON, 0),
                                 ("Corvalina", pyatspi.ROLE_LABEL, 0),
                                 ("Una produzione QUARZELLO SOFT", pyatspi.ROLE_LABEL, 0),
                                 ("Inizia", pyatspi.ROLE_PUSH_BUTTON, 0)], "the cache: %r" % cached_items())
        for state in (pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED, pyatspi.STATE_ENABLED,
                      pyatspi.STATE_SENSITIVE, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE):
            check(has(inizia, state), "Inizia is " + pyatspi.stateToString(state))

        # Extents: the frame is the X window's client, the button where the layout puts it.
        x, y, width, height = window_geometry(display, frame.name)
        box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check((box.x, box.y, box.width, box.height) == (x, y, width, height),
              "frame extents %s match the window %s" % ((box.x, box.y, box.width, box.height), (x, y, width, height)))
        button = inizia.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check((button.x - x, button.y - y, button.width, button.height) == (231, 304, 75, 25),
              "Inizia's extents in the window")
        inside = inizia.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        check((inside.x, inside.y) == (231, 304), "Inizia's window coordinates")
        check(frame.queryComponent().getAccessibleAtPoint(x + 240, y + 310, pyatspi.DESKTOP_COORDS) == inizia,
              "the accessible at Inizia's place is Inizia")

        # Tab moves the focus, and the reader is told.
        told = []
        listener = lambda event: told.append((event.source.name, event.detail1))
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        informazioni = child_named(frame, pyatspi.ROLE_PUSH_BUTTON, "Informazioni")
        wait_for(lambda: has(informazioni, pyatspi.STATE_FOCUSED), "the focus on Informazioni")
        check(not has(inizia, pyatspi.STATE_FOCUSED), "Inizia lost the focus")
        wait_for(lambda: ("Informazioni", 1) in told, "the focus event for Informazioni")
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")

        # The information box: a dialog with its text and a default OK.
        check(press(frame, "Informazioni"), "Informazioni can be pressed")
        dialog = wait_for(lambda: (frames(app, pyatspi.ROLE_DIALOG) or [None])[0], "the information box")
        check(dialog.description == "Codice realizzato da Dalmiro Zelandri da un idea di un altro.......",
              "the dialog's description is its message: " + repr(dialog.description))
        check(has(dialog, pyatspi.STATE_MODAL), "the dialog is modal")
        ok = child_named(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
        check(has(ok, pyatspi.STATE_IS_DEFAULT), "OK is the default button")
        check(not press(frame, "Inizia"), "the main window takes no press while the box is open")
        check(press(dialog, "OK"), "OK can be pressed")
        wait_for(lambda: not frames(app, pyatspi.ROLE_DIALOG), "the information box to close")

        # Page 1: the six cards.
        check(press(frame, "Inizia"), "Inizia can be pressed")
        wait_for(lambda: any(role == "image" for role, _ in children(frame)), "page 1")
        check(children(frame) == [("label", "Corvalina"), ("push button", "Informazioni"), ("text", ""),
                                  ("image", SIX), ("push button", "Avanza --->")],
              "page 1: " + repr(children(frame)))
        tree = describe(app)
        print("\n".join(tree))
        if TREE_OUT:
            with open(TREE_OUT, "w") as out:
                out.write("\n".join(tree) + "\n")
        check(not any(name == "Inizia" for _, name in children(frame)), "a hidden button is not in the tree")

        # Page 2: the request, read as text.
        check(press(frame, "Avanza --->"), "Avanza can be pressed on page 1")
        memo = wait_for(lambda: [c for c in frame if c.getRole() == pyatspi.ROLE_TEXT and
                                 c.queryText().getText(0, -1).startswith("E adesso")], "page 2")[0]
        text = memo.queryText()
        check(text.getText(0, -1) == MEMO2, "Memo2's text: " + repr(text.getText(0, -1)))
        check(text.characterCount == len(MEMO2), "Memo2's length in characters")
        check(text.getTextAtOffset(40, pyatspi.TEXT_BOUNDARY_LINE_START)[0] == "carta.\n", "a line by offset")
        check(has(memo, pyatspi.STATE_MULTI_LINE), "Memo2 is multi-line")
        # Where the characters are, as a magnifier or a reader's mouse review asks.
        area = memo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        box = lambda offset: text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
        inside = lambda b: (area.x <= b[0] and b[0] + b[2] <= area.x + area.width and
                            area.y <= b[1] and b[1] + b[3] <= area.y + area.height)
        line2 = MEMO2.index("carta.")
        check(all(inside(box(i)) and box(i)[2] > 0 for i in (0, 1, line2)), "characters lie inside Memo2")
        check(box(1)[0] == box(0)[0] + box(0)[2] and box(1)[1] == box(0)[1], "'E' and ' ' side by side")
        check(box(line2)[0] == box(0)[0] and box(line2)[1] == box(0)[1] + box(0)[3], "the second line below the first")
        check(box(line2 - 1)[2] == 0, "a line's end takes no width")
        first_line = text.getRangeExtents(0, line2, pyatspi.DESKTOP_COORDS)
        last = box(line2 - 2)  # the space before the line's end
        check(first_line == (box(0)[0], box(0)[1], last[0] + last[2] - box(0)[0], box(0)[3]),
              "the first line's box: %r" % (first_line,))
        middle = box(line2 + 2)
        check(text.getOffsetAtPoint(middle[0] + middle[2] // 2, middle[1] + middle[3] // 2,
                                    pyatspi.DESKTOP_COORDS) == line2 + 2, "the character at a point")
        check(text.getOffsetAtPoint(area.x - 5, area.y - 5, pyatspi.DESKTOP_COORDS) == -1, "no character outside")
        editable = memo.queryEditableText()
        check(editable.insertText(0, "Allora: ", 8), "Memo2 takes a reader's text")
        wait_for(lambda: text.getText(0, -1) == "Allora: " + MEMO2, "the text a reader inserted")
        check(editable.deleteText(0, 8), "Memo2 lets a reader delete")
        wait_for(lambda: text.getText(0, -1) == MEMO2, "the text as it was")

        # Page 3: the five cards.
        check(press(frame, "Avanza --->"), "Avanza can be pressed on page 2")
        wait_for(lambda: ("image", FIVE) in children(frame), "page 3 with the five cards")

        # The end of the trick.
        check(press(frame, "Avanza --->"), "Avanza can be pressed on page 3")
        code = program.wait(timeout=10)
        check(code == 0, "the program ended with 0, not %s" % code)

        # The readers' bus going away leaves the program as it was without one.
        program = subprocess.Popen([PROGRAM], env=env)
        wait_for(lambda: application() and frames(application(), pyatspi.ROLE_FRAME), "the program again")
        os.kill(accessibility_bus_pid(), 9)
        # Not a busy loop on the dead connection: the program sleeps in its wait.
        before = cpu_seconds(program.pid)
        time.sleep(0.5)
        check(cpu_seconds(program.pid) - before < 0.25, "the program idles once its bus is gone")
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Corvalina By"], env=env,
                                capture_output=True, text=True, check=True).stdout.split()[0]
        for x, y in [(268, 316)] + [(493, 316)] * 3:  # Inizia, then Avanza three times
            time.sleep(0.2)
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], env=env,
                           check=True)
        code = program.wait(timeout=10)
        check(code == 0, "without its bus, the program played to the end with 0, not %s" % code)
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
    if failures:
        print("%d checks failed" % len(failures), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
