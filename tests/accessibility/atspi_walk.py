#!/usr/bin/python3
"""Walks the running program's accessibility tree as a screen reader does (AT-SPI, pyatspi).

Started by atspi-walk.sh inside its own X display and D-Bus session. A small world on 127.0.0.1
greets whoever connects; the walk finds the main frame, the input line by its name, connects
through the Connect window's own controls, reads the world's text line by line from its display,
and checks that every control of the Connect window has a name. Exits 0 when all holds, 1 with
the reasons otherwise.
"""
import os
import socket
import subprocess
import sys
import threading
import time

import pyatspi

GREETING = ["Welcome to the walking world.", "Bob says, \"Can you read me?\"", "Bob pages: Line three."]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def serve(listener):
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        for line in GREETING:
            connection.sendall(line.encode() + b"\r\n")


def wait_for(find, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role=None, name=None, showing=True):
    for node in walk(root):
        try:
            if role is not None and node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            return node
        except Exception:
            continue
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "SetFocus"):
            action.doAction(i)
            return True
    if action.nActions:
        action.doAction(0)
        return True
    return False


def main():
    program, settings_dir = sys.argv[1], sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    # A returning player with one site, the world above, and no automatic login.
    os.makedirs(settings_dir, exist_ok=True)
    with open(os.path.join(settings_dir, "Lanthorn.ini"), "w") as out:
        out.write("[Settings]\nVersion=Lanthorn Version 2.2.6\n"
                  "[Sites]\nTotal=1\nSite0=Walking World\n"
                  "[Walking World]\nHost=127.0.0.1\nPort=%d\nUserId= \nPassword= \nType=0\n"
                  % listener.getsockname()[1])
    threading.Thread(target=serve, args=(listener,), daemon=True).start()

    # A display that has only just come up may still turn a first client away.
    for _ in range(5):
        lanthorn = subprocess.Popen([program])
        try:
            lanthorn.wait(1.5)
        except subprocess.TimeoutExpired:
            break
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in desktop if a is not None and a.name.lower() == "lanthorn"), None))
        if not check(app is not None, "the program never appeared on the accessibility bus"):
            return
        frame = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Lanthorn"))
        check(frame is not None, "no main frame named Lanthorn")
        check(frame is not None and frame.description != "", "the main frame has no description")
        box = wait_for(lambda: find(app, name="Input line"))
        check(box is not None, "no control named Input line")

        # Connect as a player would, through the menu item and the Connect window's button.
        item = wait_for(lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Connect", showing=False))
        if check(item is not None, "no Connect menu item"):
            press(item)
        window = wait_for(lambda: find(app, None, "Connect Window"))
        if check(window is not None, "the Connect window did not open"):
            unnamed = []
            for node in walk(window):
                state = node.getState()
                if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING) \
                        and state.contains(pyatspi.STATE_ENABLED) and not node.name.strip():
                    unnamed.append(node.getRoleName())
            check(not unnamed, "Connect window controls without a name: %s" % unnamed)
            button = wait_for(lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, "Connect"))
            if check(button is not None, "no Connect button"):
                press(button)

        display = wait_for(lambda: find(app, pyatspi.ROLE_TERMINAL, "World text"))
        if check(display is not None, "no world display named World text"):
            text = display.queryText()
            whole = wait_for(lambda: (lambda t: t if GREETING[-1] in t else None)(
                text.getText(0, text.characterCount)))
            check(whole is not None, "the display's text never held the world's lines")
            if whole:
                offset = whole.index(GREETING[0])
                lines = []
                for _ in GREETING:
                    line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
                    lines.append(line.strip())
                    offset = end
                check(lines == GREETING, "line by line the display read %s" % lines)
                print("read:", lines)
    finally:
        lanthorn.terminate()
        try:
            lanthorn.wait(5)
        except subprocess.TimeoutExpired:
            lanthorn.kill()
        listener.close()


if __name__ == "__main__":
    main()
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)
