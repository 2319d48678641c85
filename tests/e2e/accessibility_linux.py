#!/usr/bin/python3
"""The Linux program as a screen reader sees it, through AT-SPI.

Starts the program (which must reach the AT-SPI bus of the D-Bus session this
runs in, and an X server at DISPLAY), types into it and presses its title with
xdotool as a user would, and reads the window's tree as Orca reads it: the
labels of the two controls, the ID and the subtitle in words, and the change
events that tell a screen reader of a new ID.

    accessibility_linux.py PROGRAM WORKDIR
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0  # seconds for anything to happen on a loaded machine
checks = 0


def fail(what):
    print(f"accessibility: FAILED: {what}", file=sys.stderr)
    sys.exit(1)


def ok(what):
    global checks
    checks += 1
    print(f"accessibility: ok: {what}")


def pump():
    """Hands the events that came in to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


app = None  # the program's object on the bus, once found


def wait_for(what, condition):
    """Runs the events until `condition` gives something true, and gives it."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        pump()
        try:
            found = condition()
        except (GLib.Error, LookupError):  # the tree changed while being read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            tree = "\n  ".join(tree_lines(app)) if app else "(none)"
            fail(f"no {what} within {TIMEOUT:.0f} s; the tree:\n  {tree}")
        time.sleep(0.02)


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def tree_lines(node, depth=0):
    """The tree as lines of role, 'name' and [description]: what the note shows."""
    lines = []
    for child in node:
        if child is None:
            continue
        line = f"{'  ' * depth}{child.getRoleName()} '{child.name}'"
        if child.description:
            line += f" [{child.description}]"
        lines.append(line)
        lines += tree_lines(child, depth + 1)
    return lines


def only(app, role):
    """The one object of `role` in the tree, or None."""
    found = [node for node in descendants(app) if node.getRole() == role]
    return found[0] if len(found) == 1 else None


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    program, workdir = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(workdir, "zantu.log"), "w")
    events = listen()
    # No zantu.ini: the program starts in mode 2.
    process = subprocess.Popen([program], cwd=workdir, env=env, stdout=log, stderr=log)
    try:
        run(process, events)
    finally:
        process.terminate()
        process.wait(timeout=10)


def listen():
    """The change events heard from now on, as (type, source), in a list.

    Registered before the program starts, as a screen reader that runs from
    the login on is: when the two registrations raced the program's start,
    the description changes once went unsent for the program's whole life
    (Qt reads the wanted events once as it sets up its accessibility and
    follows later registrations only from a moment after that)."""
    events = []

    def heard(event):
        # Which object changed: a screen reader then reads that object anew.
        events.append((event.type, event.source))

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name",
        "object:property-change:accessible-description")
    return events


def run(process, events):
    global app
    app = wait_for("program on the AT-SPI bus", lambda: find_app(process.pid))
    # The window, with the face as an image, the name box and the class list.
    face, name_box, class_list = wait_for("face and controls in the tree", lambda: all(
        only(app, role) for role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX))
        and [only(app, role) for role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_TEXT,
                                          pyatspi.ROLE_COMBO_BOX)])
    print("the tree at the start:\n  " + "\n  ".join(tree_lines(app)))

    if name_box.name != "name":
        fail(f"the name box is called '{name_box.name}', not 'name'")
    if class_list.name != "class":
        fail(f"the class list is called '{class_list.name}', not 'class'")
    chosen = class_list.queryText().getText(0, -1)
    if chosen != "HUmar":
        fail(f"the class list shows '{chosen}', not HUmar")
    ok("the controls are called 'name' and 'class', and the class list has HUmar chosen")
    if face.name != "" or face.description != "forPSOBB v1.13.3":
        fail(f"the face at the start says '{face.name}' [{face.description}]")
    ok("the face at the start: no ID, the subtitle of mode 2")

    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^zantu$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    geometry = dict(
        line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window],
            check=True, capture_output=True, text=True).stdout.split())
    left, top = int(geometry["X"]), int(geometry["Y"])

    # Typed into the name box, clicked first as a user would. "Sonic" of the
    # class HUmar is BLUEFULL in mode 2.
    xdotool("mousemove", str(left + 150), str(top + 73), "click", "1")
    xdotool("type", "--delay", "50", "Sonic")
    wait_for("BLUEFULL on the face", lambda: face.name == "BLUEFULL")
    ok("after typing 'Sonic' the face is called BLUEFULL")
    # The events come their own way over the bus, and may come after the
    # name can be read: wait for them.
    named = lambda: [source for kind, source in events
                     if kind.startswith("object:property-change:accessible-name")]
    wait_for("name change announced on typing", named)
    if any(source != face for source in named()):
        fail(f"the name changes heard on typing were not all the face's: {events}")
    ok(f"{len(named())} name changes of the face were announced while typing 'Sonic'")
    print("the tree after typing 'Sonic':\n  " + "\n  ".join(tree_lines(app)))

    # A press on the title: mode 0, whose ID of "Sonic" is YELLOWBOZE.
    events.clear()
    xdotool("mousemove", str(left + 30), str(top + 10), "click", "1")
    wait_for("subtitle of mode 0", lambda: face.description == "forPSOeInII")
    if face.name != "YELLOWBOZE":
        fail(f"in mode 0 the face is called '{face.name}', not YELLOWBOZE")
    described = lambda: [source for kind, source in events
                         if kind.startswith("object:property-change:accessible-description")]
    wait_for("description change announced on the title press", described)
    if described() != [face]:
        fail(f"the description changes heard on the title press were not the face's one: {events}")
    ok("after a title press the face says YELLOWBOZE [forPSOeInII], and the change was announced")
    print("the tree after a title press:\n  " + "\n  ".join(tree_lines(app)))
    print(f"accessibility: all {checks} checks passed")


if __name__ == "__main__":
    main()
