# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game as a screen reader does, over the desktop's accessibility bus.

Lists the accessible tree of the table and of the options window, checks names, roles and
states, and presses buttons through their accessibility action: the records on disk must show
what a click would have done. Usage: access_tree.py CONFIG_DIR
"""

import configparser
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

config_dir = sys.argv[1]
failures = []
heard = []  # (event type, the source's name) of every change the game announced


def hear(event):
    try:
        heard.append((event.type, event.source.name if event.source is not None else ""))
    except Exception:  # a source gone by the time it is read
        pass


pyatspi.Registry.registerEventListener(hear, "object:property-change:accessible-value",
                                       "object:property-change:accessible-name")


def listening():
    """True once the registry lists this reader's listeners. It tells the game of them before it
    answers, so the game sends its announcements from the presses that follow; a press sent
    earlier may reach the game before it knows anyone listens."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    events = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                           "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    bus.close_sync(None)
    return any("property" in event.lower() and "value" in event.lower() for _, event in events)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        # Announcements arrive through the main loop.
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            if condition():
                return True
        except Exception:  # the tree changes under the reader while the game plays
            pass
        time.sleep(0.1)
    return False


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def describe(node):
    s = states(node)
    flags = [name for name, state in (("showing", pyatspi.STATE_SHOWING), ("enabled", pyatspi.STATE_ENABLED),
                                       ("checkable", pyatspi.STATE_CHECKABLE), ("checked", pyatspi.STATE_CHECKED))
             if s.contains(state)]
    return f"{node.getRoleName()} '{node.name}' [{' '.join(flags)}]"


def listing(root):
    return "\n".join("  " * depth + describe(node) for node, depth in walk(root))


def find(root, name, role=None):
    for node, _ in walk(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def frames():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in range(desktop.childCount):
        app = desktop.getChildAtIndex(a)
        if app is None:
            continue
        for w in range(app.childCount):
            window = app.getChildAtIndex(w)
            if window is not None:
                yield window


def table_frame():
    for window in frames():
        if find(window, "Game buttons") is not None:
            return window
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(any(n.lower() == "press" for n in names), f"{node.name} has a press action ({names})")
    action.doAction([n.lower() for n in names].index("press"))


# What a reader can act on or look at, each of which must be told apart by its name alone.
CONTROL_ROLES = ("push button", "toggle button", "check box", "radio button", "menu item", "combo box", "text",
                 "image", "menu button", "spin button", "slider")


def read_as_a_reader_needs(root, what):
    """No two controls of one window named alike, names without padding, and no figure with an
    action: a meter is read, never set."""
    names = []
    for node, _ in walk(root):
        if node is root:
            continue
        role = node.getRoleName()
        check(all(line == " ".join(line.split()) for line in node.name.split("\n")),
              f"{what}: '{node.name}' has no padding")
        if role in CONTROL_ROLES and node.name.strip():
            names.append(node.name)
        if role == "label":
            try:
                action = node.queryAction()
                actions = [action.getName(i) for i in range(action.nActions)]
            except NotImplementedError:
                actions = []
            check(not actions, f"{what}: the figure '{node.name}' offers no action ({actions})")
    alike = sorted({n for n in names if names.count(n) > 1})
    check(not alike, f"{what}: no two controls named alike ({alike})")


def frame_named(title):
    for window in frames():
        if window.name == title and states(window).contains(pyatspi.STATE_SHOWING):
            return window
    return None


def saved(key):
    game = configparser.ConfigParser(interpolation=None)
    game.read(f"{config_dir}/halvekslot.ini", encoding="utf-8")
    return game["player1"].get(key, "") if "player1" in game else ""


# The table.
check(wait(lambda: table_frame() is not None), "the table window is on the accessibility bus")
table = table_frame()
print(listing(table), flush=True)

for node, _ in walk(table):
    if node is table:
        continue
    check(node.name.strip() != "", f"a {node.getRoleName()} has a name")
    check(node.getRoleName() not in ("unknown", "invalid"), f"'{node.name}' has a role")

expected = [
    ("Insert credit", "push button", True),
    ("Lines", "push button", True),
    ("Bet per line", "push button", True),
    ("Spin", "push button", True),
    ("Gamble", "push button", False),
    ("Autoplay", "check box", True),
    ("Options", "push button", True),
    ("Menu", "push button", True),
    ("Last games", "menu item", False),
    ("Exit", "menu item", False),
    ("Red", "push button", False),
    ("Spades", "push button", False),
]
for name, role, showing_and_enabled in expected:
    node = find(table, name, role)
    check(node is not None, f"{role} '{name}' is listed")
    if node is None:
        continue
    s = states(node)
    usable = s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_ENABLED)
    check(usable == showing_and_enabled, f"'{name}' is {'usable' if showing_and_enabled else 'not usable'} now")
check(not states(find(table, "Autoplay", "check box")).contains(pyatspi.STATE_CHECKED), "autoplay is off")


def meter(title):
    for node, _ in walk(table_frame()):
        if node.getRoleName() == "label" and (node.name == title or node.name.startswith(title + ": ")):
            return node
    return None


for title in ("Credit", "Lines played", "Coins a line", "Total bet", "Win", "Grand jackpot", "Major jackpot", "Minor jackpot"):
    check(meter(title) is not None, f"the meter '{title}' is listed as a label")
check(meter("Lines played").name == "Lines played: 25",
      f"the lines meter reads its figure ({meter('Lines played').name})")
read_as_a_reader_needs(table, "the table and its gamble")
lines = find(table, "Lines", "push button")
check(lines is not None and "1, 5, 10, 15 or 25" in lines.description,
      f"the lines button tells the lines there are ({lines.description if lines else ''})")

# A press through the action does what a click does: credit in, then a game.
check(wait(listening), "the registry lists the reader's listeners")
press(find(table, "Insert credit", "push button"))
check(wait(lambda: saved("amountinvested") == "5000"), "the credit press inserted $ 50")
check(wait(lambda: meter("Credit").name == "Credit: 5000"), "the credit meter reads 5000")
check(wait(lambda: ("object:property-change:accessible-name", "Credit: 5000") in heard),
      "the credit meter announced its new figure")
press(find(table, "Spin", "push button"))
check(wait(lambda: saved("games") == "1"), "the spin press played a game")
check(wait(lambda: any(name == "Win: Good Luck" for _, name in heard)), "the win meter announced the spin")
check(wait(lambda: int(saved("bank") or -1) == 5000 - 25 + int(saved("total") or 0)), "the credit is exact")

# The options window, opened by its button's action once the game has settled.
check(wait(lambda: states(find(table_frame(), "Options", "push button")).contains(pyatspi.STATE_ENABLED), 60),
      "the options button is enabled again after the game")
press(find(table_frame(), "Options", "push button"))


def options_frame():
    for window in frames():
        if window.name == "Velmo Options":
            return window
    return None


check(wait(lambda: options_frame() is not None), "the options window opens")
options = options_frame()
if options is not None:
    print(listing(options), flush=True)
    for node, _ in walk(options):
        role = node.getRoleName()
        if role in ("push button", "radio button", "check box", "text", "label", "panel") and node is not options:
            if role == "label" and node.name == "":
                continue  # a statistic not filled for this player
            if role == "panel" and node.name == "":
                continue
            check(node.name.strip() != "", f"an options {role} has a name")
    for name in ("Sound on", "Sound off", "Win counter on", "Win counter off", "Reel speed 1", "Reel speed 5",
                 "Realistic", "Loose", "Dream Machine !!"):
        node = find(options, name, "radio button")
        check(node is not None, f"radio button '{name}' is listed")
    slot = next((n for n, _ in walk(options) if n.getRoleName() == "radio button" and n.name.startswith("Player slot 1: ")),
                None)
    check(slot is not None and states(slot).contains(pyatspi.STATE_CHECKED), "player slot 1 is listed and chosen")
    sound = [find(options, n, "radio button") for n in ("Sound on", "Sound off")]
    if all(sound):
        check([states(n).contains(pyatspi.STATE_CHECKED) for n in sound].count(True) == 1,
              "exactly one sound choice reads checked")
    check(find(options, "Player's name", "text") is not None, "the name box is named")
    read_as_a_reader_needs(options, "the options window")
    for label in ("Stop after", "Stop if a win is over", "Stop if credit falls by", "Reality check"):
        check(find(options, label, "combo box") is not None, f"the list '{label}' is named by its label")
    for caption in ("Win Counter", "toggle sound", "Reel Speed", "Payout %", "Autoplay Limits", "Screen Size"):
        check(find(options, caption, "panel") is not None, f"the panel '{caption}' is named by its caption")
    ok = find(options, "O.K. Close and save changes", "push button")
    check(ok is not None, "the OK button is listed")
    if ok is not None:
        press(ok)
        check(wait(lambda: options_frame() is None or not states(options_frame()).contains(pyatspi.STATE_SHOWING)),
              "OK closes the options window")



# LAST GAMES and MY PLAY, opened from the menu as a reader opens them, each closed by its button.
for item, title in (("Last games", "LAST GAMES"), ("My play", "MY PLAY")):
    check(wait(lambda: states(find(table_frame(), "Menu", "push button")).contains(pyatspi.STATE_ENABLED), 60),
          "the menu button is enabled")
    press(find(table_frame(), "Menu", "push button"))
    check(wait(lambda: states(find(table_frame(), item, "menu item")).contains(pyatspi.STATE_SHOWING)),
          f"the menu shows '{item}'")
    press(find(table_frame(), item, "menu item"))
    check(wait(lambda: frame_named(title) is not None), f"{title} opens")
    window = frame_named(title)
    if window is None:
        continue
    print(listing(window), flush=True)
    read_as_a_reader_needs(window, title)
    close = find(window, "Close", "push button")
    check(close is not None and states(close).contains(pyatspi.STATE_FOCUSABLE), f"{title}'s Close takes the focus")
    if close is not None:
        press(close)
        check(wait(lambda: frame_named(title) is None), f"Close closes {title}")

print(f"{len(failures)} failed" if failures else "the accessible tree reads as it should", flush=True)
sys.exit(1 if failures else 0)
