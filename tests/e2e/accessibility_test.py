#!/usr/bin/python3
"""The program as a screen reader sees it, through the AT-SPI registry of a private D-Bus session
(accessibility_test.sh starts one): the tree's roles, names and states, the events as the form, the list
and the dialogs take the keyboard, and the program's answers to a reader's calls.

    accessibility_test.py BINARY tree [openbox|metacity|weston]   # the tree and its events
    accessibility_test.py BINARY buses                     # no bus, broken buses, a bus that goes
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# How long a wait for the desktop, the program or the accessibility bus gives it, in seconds: far
# longer than anything takes on a loaded machine. A wait ends as soon as what it waits for holds.
PATIENCE = 30

BINARY = sys.argv[1]
MODE = sys.argv[2]
WINDOW_MANAGER = sys.argv[3] if len(sys.argv) > 3 else None
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)
    return condition


def wait_for(predicate, seconds, pump=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if pump:
            pump()
        value = predicate()
        if value:
            return value
        time.sleep(0.02)
    return predicate()


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def start_xvfb():
    """A server of its own: Xvfb picks a free display number and tells it."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as told:
        number = told.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    os.environ["DISPLAY"] = f":{number}"
    return server


def start_weston(work):
    """weston's headless back end with Xwayland: the X display it serves, once it says."""
    log = os.path.join(work, "weston.log")
    compositor = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=quorvane-access",
                                   "--width=1024", "--height=768", "--idle-time=0", "--xwayland", f"--log={log}"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def serving():
        if not os.path.exists(log):
            return None
        for line in open(log, errors="replace"):
            if "xserver listening on display" in line:
                return line.split()[-1]
        return None

    display = wait_for(serving, PATIENCE)
    if not display:
        sys.exit("weston with Xwayland did not start")
    os.environ["DISPLAY"] = display
    os.environ["WAYLAND_DISPLAY"] = "quorvane-access"
    return compositor


def start_window_manager(name):
    manager = subprocess.Popen([name], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Managing once it names its check window on the root; a moment more to take windows.
    check(wait_for(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), PATIENCE),
          f"{name} came up")
    time.sleep(0.5)
    return manager


def own_folders(work):
    """The program's own home and XDG folders, and its English texts, which the checks name."""
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"):
        env[name] = os.path.join(work, name.lower())
        os.makedirs(env[name], exist_ok=True)
    return env


def start_program(env):
    return subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def main_window_shown(seconds=PATIENCE):
    return wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Quorvane$").split(), seconds)


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/" in line}


BRIDGE_LIBRARIES = ("libatk-1.0.so.0", "libatk-bridge-2.0.so.0", "libglib-2.0.so.0", "libdbus-1.so.3")


def bridge_loaded(pid):
    names = mapped_libraries(pid)
    return [name for name in BRIDGE_LIBRARIES if any(n.startswith(name) for n in names)]


def close_and_wait(program, unsaved=False, seconds=PATIENCE):
    """Ends the program as its user does: Exit, and No to saving the labels or OK to quitting;
    it must end by itself. On a busy machine the question may take the keyboard only after the
    answer was typed, and the window the keyboard only after Exit was typed (a compositor gives
    it back in its own time): the answer is typed again while the question stays up, and Exit
    again while no question comes."""
    subprocess.run(["xdotool", "key", "ctrl+q"], capture_output=True)
    question_up = lambda: len(run("xdotool", "search", "--onlyvisible", "--name", "^Quorvane$").split()) > 1
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if wait_for(question_up, 3):
            time.sleep(0.2)
            subprocess.run(["xdotool", "key", "n" if unsaved else "Return"], capture_output=True)
        elif program.poll() is None:
            subprocess.run(["xdotool", "key", "ctrl+q"], capture_output=True)
        try:
            return program.wait(3)
        except subprocess.TimeoutExpired:
            pass
    program.kill()
    program.wait()
    return None


# ----------------------------------------------------------------------------------------------
# The tree and its events


def tree_test(work):
    import pyatspi
    from gi.repository import GLib

    context = GLib.MainContext.default()

    def pump():
        while context.iteration(False):
            pass

    events = []

    def heard(event):
        try:
            name, role = event.source.name, event.source.getRoleName()
        except Exception:
            name, role = None, None
        events.append((event.type, name, role, event.detail1, event.detail2, event.any_data))

    pyatspi.Registry.registerEventListener(
        heard, "object:state-changed:focused", "object:text-changed", "object:text-caret-moved",
        "object:selection-changed", "object:property-change:accessible-name", "window:create",
        "window:activate", "window:destroy", "object:children-changed")

    program = start_program(own_folders(work))
    check(main_window_shown(), "the main window is shown")

    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "quorvane":
                return app
        return None

    app = wait_for(application, PATIENCE, pump)
    if not check(app is not None, "the program is on the accessibility bus"):
        program.kill()
        return

    def states(accessible):
        return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    def find(root, role, name=None):
        return pyatspi.findDescendant(
            root, lambda a: a is not None and a.getRoleName() == role and (name is None or a.name == name))

    def heard_event(kind, name=None, role=None, since=0):
        return [e for e in events[since:] if e[0].startswith(kind) and (name is None or e[1] == name)
                and (role is None or e[2] == role)]

    frame = wait_for(lambda: find(app, "frame", "Quorvane"), PATIENCE, pump)
    if not check(frame is not None, "a frame named Quorvane"):
        program.kill()
        return
    check({"active", "showing", "enabled", "focusable"} <= states(frame), f"the frame's states: {states(frame)}")

    fields = [find(frame, "text", f"Line {i}") for i in range(1, 5)]
    check(all(fields), "the form's four fields are text named Line 1 to Line 4")
    check({"editable", "focusable", "focused", "showing", "single line"} <= states(fields[0]),
          f"Line 1 is editable and has the keyboard: {states(fields[0])}")
    check("focused" not in states(fields[1]), "Line 2 has not the keyboard")
    labels = find(frame, "list", "Labels")
    check(labels is not None and labels.childCount == 0, "an empty list named Labels")
    toolbar = find(frame, "tool bar")
    buttons = [toolbar.getChildAtIndex(i) for i in range(toolbar.childCount)] if toolbar else []
    check([b.name for b in buttons] == ["New", "Open", "Save", "Print", "Exit", "Cut", "Copy", "Paste",
                                        "Trash", "Store Label", "Creating a Label"],
          f"the tool buttons' names: {[b.name for b in buttons]}")
    check(all(b.getRoleName() == "push button" for b in buttons), "the tool buttons are push buttons")
    bar = find(frame, "menu bar")
    check(bar is not None and [bar.getChildAtIndex(i).name for i in range(bar.childCount)] == ["File", "Edit", "Help"],
          "the menu bar holds File, Edit and Help")
    if bar is not None:
        file_menu = bar.getChildAtIndex(0)
        shortcuts = {c.name: c.queryAction().getKeyBinding(0)
                     for c in (file_menu.getChildAtIndex(i) for i in range(file_menu.childCount))}
        check(shortcuts.get("New") == ";;<Control>n" and shortcuts.get("Save As...") == ";;<Control><Shift>s"
              and shortcuts.get("Import...") == "", f"the File menu's items tell their shortcuts: {shortcuts}")
    check(find(frame, "status bar") is not None, "a status bar")

    # A dialog's fields are named by the labels before them; its own field takes the keyboard.
    mark = len(events)
    subprocess.run(["xdotool", "key", "ctrl+o"], check=True)
    opened = wait_for(lambda: find(app, "dialog", "Open"), PATIENCE, pump)
    if check(opened is not None, "the Open dialog is a dialog named Open"):
        names = lambda: [(c.getRoleName(), c.name) for c in
                         (opened.getChildAtIndex(i) for i in range(opened.childCount)) if c.getRoleName() in ("text", "list")]
        check(wait_for(lambda: names() == [("text", "File Name:"), ("list", "File Name:"), ("list", "Folders:"),
                                           ("list", "List Files of Type:")], PATIENCE, pump),
              f"the Open dialog's fields by their labels: {names()}")
        check(wait_for(lambda: heard_event("object:state-changed:focused", "File Name:", "text", since=mark), PATIENCE, pump),
              "the file name field is told taking the keyboard")
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        check(wait_for(lambda: find(app, "dialog", "Open") is None, PATIENCE, pump), "the Open dialog has gone")
        check(wait_for(lambda: "focused" in states(fields[0]), PATIENCE, pump), "Line 1 has the keyboard again")

    # Typing into the form: the text arrives as it is typed, and AtkText reads it.
    mark = len(events)
    subprocess.run(["xdotool", "type", "--delay", "30", "Ada"], check=True)
    text = fields[0].queryText()
    check(wait_for(lambda: text.getText(0, -1) == "Ada", PATIENCE, pump), f"Line 1 reads {text.getText(0, -1)!r}")
    inserted = lambda: "".join(e[5] for e in heard_event("object:text-changed:insert", "Line 1", since=mark))
    check(wait_for(lambda: inserted() == "Ada", PATIENCE, pump), f"the text-changed events of Line 1 brought {inserted()!r}")
    check(text.caretOffset == 3, f"the caret is after the text: {text.caretOffset}")
    check(wait_for(lambda: heard_event("object:text-caret-moved", "Line 1", since=mark), PATIENCE, pump),
          "the caret's moves are told")

    # A reader writes into a field too (AtkEditableText), in the field's own characters.
    mark = len(events)
    check(fields[3].queryEditableText().insertText(0, "Zoë ", len("Zoë ".encode())),
          "Line 4 takes text through AtkEditableText")
    check(wait_for(lambda: fields[3].queryText().getText(0, -1) == "Zoë ", PATIENCE, pump),
          f"Line 4 reads {fields[3].queryText().getText(0, -1)!r}")
    check(wait_for(lambda: heard_event("object:text-changed:insert", "Line 4", since=mark), PATIENCE, pump),
          "the insertion is told")
    fields[3].queryEditableText().deleteText(0, -1)
    check(wait_for(lambda: fields[3].queryText().characterCount == 0, PATIENCE, pump), "Line 4 emptied again")

    # A second field through the keyboard, then a button pressed through its action: the label
    # is stored, the form cleared, and the keyboard is back in Line 1.
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    check(wait_for(lambda: heard_event("object:state-changed:focused", "Line 2", "text"), PATIENCE, pump),
          "Tab tells the focus in Line 2")
    subprocess.run(["xdotool", "type", "--delay", "30", "12 Row"], check=True)
    wait_for(lambda: fields[1].queryText().getText(0, -1) == "12 Row", PATIENCE, pump)
    mark = len(events)
    store = [b for b in buttons if b.name == "Store Label"][0]
    action = store.queryAction()
    check(action.nActions == 1 and action.getName(0) == "click", "a tool button's one action is click")
    check(action.doAction(0), "the Store Label button is pressed through its action")
    check(wait_for(lambda: labels.childCount == 1, PATIENCE, pump), "the stored label is in the list")
    item = labels.getChildAtIndex(0) if labels.childCount else None
    check(item is not None and item.getRoleName() == "list item" and item.name == "Ada",
          "the list's item is a list item named Ada")
    focus = wait_for(lambda: [e for e in heard_event("object:state-changed:focused", since=mark) if e[3] == 1], PATIENCE, pump)
    check(focus and (focus[-1][1], focus[-1][2]) == ("Line 1", "text"),
          f"the form takes the keyboard: Line 1, text ({focus[-1][1:3] if focus else None})")
    print("heard as the form took the keyboard:", focus[-1][:3] if focus else None)
    check(wait_for(lambda: text.getText(0, -1) == "" and heard_event("object:text-changed:delete", "Line 1", since=mark),
                   PATIENCE, pump), "clearing the form is told as text taken out")
    status = find(frame, "status bar")
    check(wait_for(lambda: "1 records" in status.name, PATIENCE, pump), f"the status bar says the count: {status.name!r}")
    check(wait_for(lambda: heard_event("object:property-change:accessible-name", role="status bar", since=mark), PATIENCE, pump),
          "the status bar's change is told")

    # The menus take the keyboard: each item as it is highlighted, and the form again after.
    mark = len(events)
    subprocess.run(["xdotool", "key", "--delay", "80", "alt+f", "Down"], check=True)
    check(wait_for(lambda: [e[1:3] for e in heard_event("object:state-changed:focused", since=mark) if e[3] == 1][-2:]
                   == [("New", "menu item"), ("Open...", "menu item")], PATIENCE, pump),
          f"the File menu's items are told as they are highlighted: {heard_event('object:state-changed:focused', since=mark)}")
    # Where they are: the open popup's item below its title in the bar, inside the frame.
    if bar is not None:
        extents = lambda a: a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        title, opened_item, whole = extents(bar.getChildAtIndex(0)), extents(bar.getChildAtIndex(0).getChildAtIndex(1)), extents(frame)
        check(title.width > 0 and opened_item.width > 0 and opened_item.y >= title.y + title.height
              and whole.x <= title.x < whole.x + whole.width and whole.y <= title.y < whole.y + whole.height,
              f"the File title {title}, the open item below it {opened_item}, in the frame {whole}")
    mark = len(events)
    subprocess.run(["xdotool", "key", "--delay", "80", "Escape", "Escape"], check=True)
    check(wait_for(lambda: [e[1:3] for e in heard_event("object:state-changed:focused", since=mark) if e[3] == 1][-1:]
                   == [("Line 1", "text")], PATIENCE, pump), "the form has the keyboard again after the menu")

    # Two labels more, sorted into the list: each is told as the one item it adds, where it goes.
    for name, count, place in (("Bo", 2, 1), ("Ab", 3, 0)):
        mark = len(events)
        subprocess.run(["xdotool", "type", "--delay", "30", name], check=True)
        wait_for(lambda: text.getText(0, -1) == name, PATIENCE, pump)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        check(wait_for(lambda: labels.childCount == count, PATIENCE, pump), f"{count} labels in the list")
        added = lambda: [e[3] for e in heard_event("object:children-changed", "Labels", since=mark)]
        check(wait_for(lambda: added() == [place], PATIENCE, pump), f"{name} is told as the item added at {place}: {added()}")
    check([labels.getChildAtIndex(i).name for i in range(3)] == ["Ab", "Ada", "Bo"], "the list's items in order")

    # The list's selection moves, and the move is told.
    mark = len(events)
    selection = labels.querySelection()
    check(selection.selectChild(2), "the list's third item is selected through AtkSelection")
    check(wait_for(lambda: heard_event("object:selection-changed", "Labels", since=mark), PATIENCE, pump),
          "the list tells its selection changed")
    check(selection.nSelectedChildren == 1 and selection.getSelectedChild(0).name == "Bo"
          and "selected" in states(labels.getChildAtIndex(2)), "Bo is the selected item")

    # A dialog, from its menu item's action: a modal dialog with its name and its controls.
    help_menu = bar.getChildAtIndex(2)
    about = find(help_menu, "menu item", "About Quorvane...")
    mark = len(events)
    check(about is not None and about.queryAction().doAction(0), "About Quorvane... chosen through its action")
    dialog = wait_for(lambda: find(app, "dialog", "About Quorvane"), PATIENCE, pump)
    if check(dialog is not None, "the About box is a dialog named About Quorvane"):
        check({"modal", "active", "showing"} <= states(dialog), f"the About box's states: {states(dialog)}")
        check(find(dialog, "label", "Quorvane Version 3.1B") is not None, "the About box's version label")
        check(wait_for(lambda: heard_event("window:create", "About Quorvane", since=mark)
                       or heard_event("window:activate", "About Quorvane", since=mark), PATIENCE, pump),
              "the About box's window is announced")
        ok = find(dialog, "push button", "OK")
        check(ok is not None and ok.queryAction().doAction(0), "the About box's OK pressed through its action")
        check(wait_for(lambda: find(app, "dialog", "About Quorvane") is None, PATIENCE, pump), "the About box has gone")
        check(wait_for(lambda: heard_event("window:destroy", since=mark), PATIENCE, pump), "its going is told")

    # A message box is an alert: Exit asks about the labels not saved.
    exit_button = [b for b in buttons if b.name == "Exit"][0]
    check(exit_button.queryAction().doAction(0), "the Exit button pressed through its action")
    alert = wait_for(lambda: find(app, "alert"), PATIENCE, pump)
    if check(alert is not None, "the question is an alert"):
        check(alert.name == "Quorvane" and {"modal", "showing"} <= states(alert),
              f"the alert's name and states: {alert.name!r} {states(alert)}")
        contents = lambda: [(alert.getChildAtIndex(i).getRoleName(), alert.getChildAtIndex(i).name)
                            for i in range(alert.childCount)]
        check(wait_for(lambda: contents() == [("label", "Save the new labels?"), ("push button", "Yes"),
                                              ("push button", "No"), ("push button", "Cancel")], PATIENCE, pump),
              f"the alert asks about the labels, its buttons named without their marks: {contents()}")
        cancel = find(alert, "push button", "Cancel")
        check(cancel is not None and cancel.queryAction().doAction(0), "Cancel pressed through its action")
        check(wait_for(lambda: find(app, "alert") is None, PATIENCE, pump), "the alert has gone")
    check(program.poll() is None, "the program runs on after Cancel")

    # The accessibility bus goes away while the program runs: it runs on, and still ends when
    # asked. The bus is the dbus-daemon that this session's launcher started.
    launcher = run("dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                   "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                   "string:org.a11y.Bus").split()
    check(len(launcher) == 2 and launcher[0] == "uint32", f"the launcher's process: {launcher}")
    if len(launcher) == 2:
        for pid in run("pgrep", "-P", launcher[1]).split() + [launcher[1]]:
            os.kill(int(pid), signal.SIGKILL)
    time.sleep(0.5)
    subprocess.run(["xdotool", "type", "--delay", "30", "Cy"], check=True)
    time.sleep(0.5)
    check(program.poll() is None, "the program runs on without its accessibility bus")
    code = close_and_wait(program, unsaved=True)
    check(code == 0, f"the program ends when closed, with 0: {code}")


# ----------------------------------------------------------------------------------------------
# Buses missing, broken, silent or refused


def hanging_bus(path):
    """A socket that takes connections and never answers, as a stuck session bus would."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    return server


def bus_test(work):
    plain = own_folders(work)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "NO_AT_BRIDGE"):
        plain.pop(name, None)
    silent = os.path.join(work, "silent-bus")
    keep = hanging_bus(silent)
    session = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    # What the session offers; whether the bridge is then loaded (None: either way); how long
    # the program runs first (past the first frame, and past a silent bus's time to answer).
    cases = [
        ("no bus", {}, False, 1.5),
        ("NO_AT_BRIDGE with a bus", {"NO_AT_BRIDGE": "1", "DBUS_SESSION_BUS_ADDRESS": session}, False, 1.5),
        ("a bus", {"DBUS_SESSION_BUS_ADDRESS": session}, True, 1.5),
        ("a session bus that is not there", {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={work}/none"}, None, 1.5),
        ("an accessibility bus that is not there", {"AT_SPI_BUS_ADDRESS": f"unix:path={work}/none"}, None, 1.5),
        ("a session bus that never answers", {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={silent}"}, None, 4),
        ("an address that is no address", {"DBUS_SESSION_BUS_ADDRESS": "no such transport"}, None, 1.5),
    ]
    for name, extra, loads, seconds in cases:
        env = dict(plain, **extra)
        started = time.monotonic()
        program = start_program(env)
        shown = main_window_shown()
        took = time.monotonic() - started
        check(shown, f"{name}: the window is shown")
        check(took < 5, f"{name}: the window came in {took:.1f} s")
        time.sleep(seconds)
        if program.poll() is None and loads is not None:
            loaded = bridge_loaded(program.pid)
            check(bool(loaded) == loads, f"{name}: the bridge's libraries mapped: {loaded}")
        # It still takes input and ends when asked, at once (the name typed and not stored is
        # unsaved work, which Exit asks about).
        subprocess.run(["xdotool", "type", "--delay", "20", "Ada"], capture_output=True)
        started = time.monotonic()
        code = close_and_wait(program, unsaved=True, seconds=5)
        check(code == 0, f"{name}: the program ends when asked, with 0: {code} "
                         f"{program.stderr.read().decode(errors='replace') if program.stderr else ''}")
        check(time.monotonic() - started < 5, f"{name}: it ended at once")
    keep.close()


def start_accessibility_bus():
    """The session's launcher starts the accessibility bus when first asked for its address:
    asked before anyone (a window manager, the test, the program) needs it."""
    address = wait_for(lambda: run("dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                   "/org/a11y/bus", "org.a11y.Bus.GetAddress").strip(), PATIENCE)
    check(address.startswith("unix:"), f"the session has an accessibility bus: {address!r}")


work = tempfile.mkdtemp(prefix="quorvane-access-")
# Xvfb, bare or with a window manager; or weston's Xwayland, whose compositor manages the windows.
server = start_weston(work) if WINDOW_MANAGER == "weston" else start_xvfb()
if MODE == "tree":
    start_accessibility_bus()
manager = start_window_manager(WINDOW_MANAGER) if WINDOW_MANAGER not in (None, "weston") else None
try:
    if MODE == "tree":
        tree_test(work)
    else:
        bus_test(work)
finally:
    if manager:
        manager.kill()
    server.kill()
    shutil.rmtree(work, ignore_errors=True)
if failures:
    sys.exit(f"{len(failures)} failed")
print("passed")
