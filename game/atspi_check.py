#!/usr/bin/python3
# Reads the running game as a screen reader does, through the accessibility bus: dumps the
# start-up window's tree, opens the game by its button, dumps the game window's tree, then
# plays one word by AT-SPI actions alone (a topic box, the start button, letter tiles) until
# the end of the word is announced. Exits 0 when all of it worked, else 1 with the reason.
import sys
import time

import pyatspi

DEADLINE = time.monotonic() + 38


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    start = time.monotonic()
    end = min(start + seconds, DEADLINE)
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("within %d s: %s" % (round(end - start), what))


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do(node, wanted):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in wanted:
            action.doAction(i)
            return
    fail("%s has no %s action (%s)" % (node.name, "/".join(wanted), actions(node)))


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def dump(window):
    print("== %s: %s" % (window.getRoleName(), window.name))
    for node, depth in walk(window):
        states = node.getState()
        extra = []
        if states.contains(pyatspi.STATE_FOCUSED):
            extra.append("focused")
        if not states.contains(pyatspi.STATE_ENABLED):
            extra.append("unavailable")
        if node.description:
            extra.append("description=%r" % node.description)
        if actions(node):
            extra.append("actions=%s" % ",".join(actions(node)))
        text = text_of(node)
        if text and text != node.name:
            extra.append("text=%r" % text)
        print("%s%s %r %s" % ("  " * depth, node.getRoleName(), node.name, " ".join(extra)))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "kelmora":
            return app
    return None


def window_with(app, child_name):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        for node, _ in walk(window):
            if node.name == child_name:
                return window
    return None


def named(window, role, name):
    for node, _ in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    return None


app = wait_for("the game on the accessibility bus", application, 40)

# The start-up window and its button.
startup = wait_for("the start-up window", lambda: window_with(app, "Kezdés"))
dump(startup)
do(named(startup, pyatspi.ROLE_PUSH_BUTTON, "Kezdés"), ("press", "click"))

game = wait_for("the game window", lambda: window_with(app, "Megfejtés"))
dump(game)

expected = [
    (pyatspi.ROLE_LABEL, "Témák"),
    (pyatspi.ROLE_PUSH_BUTTON, "Hangszóró"),
    (pyatspi.ROLE_LABEL, "Megfejtés"),
    (pyatspi.ROLE_LABEL, "Kapható pont"),
    (pyatspi.ROLE_LABEL, "Összes pont"),
]
for role, name in expected:
    if named(game, role, name) is None and not any(
        n.name == name for n, _ in walk(game)
    ):
        fail("no %r in the game window" % name)
letters = "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ"
for letter in letters:
    tile = named(game, pyatspi.ROLE_PUSH_BUTTON, letter)
    if tile is None:
        fail("no tile button %s" % letter)
    if "Press" not in actions(tile) and "press" not in [a.lower() for a in actions(tile)]:
        fail("tile %s cannot be pressed (%s)" % (letter, actions(tile)))

# One word: a topic, the start button, letters by how often they come in Hungarian words.
topic = named(game, pyatspi.ROLE_CHECK_BOX, "Országok")
if topic is None:
    fail("no topic box Országok")
do(topic, ("toggle", "press", "click"))
wait_for("the topic box ticked", lambda: topic.getState().contains(pyatspi.STATE_CHECKED), 5)
start = named(game, pyatspi.ROLE_PUSH_BUTTON, "Kezdés")
do(start, ("press", "click"))
line = named(game, pyatspi.ROLE_LABEL, "Megfejtés")
wait_for("a word on the answer line", lambda: "üres" in (text_of(line) or ""), 10)
print("word: %r" % text_of(line))


def announcement():
    for node, _ in walk(game):
        if "A megfejtés:" in node.name:
            if node.getState().contains(pyatspi.STATE_SHOWING):
                return node.name
    return None


for letter in "AEOITLSNRKMÁÉUGBDZVHJYÖÓPFCŐÍÚÜŰQWX":
    if announcement():
        break
    tile = named(game, pyatspi.ROLE_PUSH_BUTTON, letter)
    if not tile.getState().contains(pyatspi.STATE_ENABLED):
        continue
    do(tile, ("press", "click"))
    # The tile goes unavailable; a letter that ends the word may open the end-of-game window
    # while the tiles are put back, and the announcement says so.
    wait_for(
        "tile %s unavailable after its press" % letter,
        lambda: not tile.getState().contains(pyatspi.STATE_ENABLED) or announcement(),
        15,
    )
    print("pressed %s: %r" % (letter, text_of(line)))

said = wait_for("the end of the word announced", announcement, 10)
print("announced: %s" % said)
if "üres" in (text_of(line) or "") and said.startswith("Gratulálok"):
    fail("a won word still has blanks: %r" % text_of(line))
print("OK")
