#!/usr/bin/python3
"""The real program on a Wayland compositor, driven through the accessibility bus (a compositor
takes no synthetic input from outside): it runs on Qt's Wayland platform, computes a chart,
opens and closes the print preview, prints from it, opens and closes the about box, ends with
status 0 through Exit, and writes nothing on its standard error stream.

Usage: e2e_wayland.py PROGRAM CHART_TOOL OUTPUT_DIR
Runs in a D-Bus session of its own (dbus-run-session) with WAYLAND_DISPLAY set and DISPLAY
unset. Screenshots of the three windows go to OUTPUT_DIR/wayland-*.png.
Exit status: 0 every step passed, 1 a step failed (the step is named).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Its successor (Atspi.Action.get_name) is not in Debian 12's libatspi yet.
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name is deprecated")

# A last resort against a state that never comes; every wait ends as soon as its state is there.
LIMIT_S = int(os.environ.get("LIMIT_S", "60"))
MAIN_TITLE = os.environ.get("RATEWRIGHT_PROGRAM_TITLE", "")
PREVIEW_TITLE = "Print Preview"
# The size of weston's output (e2e_wayland.sh starts it so).
OUTPUT_WIDTH, OUTPUT_HEIGHT = 1024, 768
ABOUT_TITLE = "Compliments of Quindle Software"

program, chart_tool, output_dir = sys.argv[1:4]
work = tempfile.mkdtemp(prefix="e2e-wayland-py.")
stderr_path = os.path.join(work, "stderr.txt")
app_process = None
step_name = "start"


def fail(message):
    print(f"FAIL - {step_name}: {message}")
    if app_process and app_process.poll() is None:
        app_process.kill()
        app_process.wait()
    with open(stderr_path, encoding="utf-8", errors="replace") as err:
        text = err.read()
    if text:
        print("--- the program's standard error ---")
        print(text, end="")
    sys.exit(1)


def step(name):
    global step_name
    step_name = name


def passed(what):
    print(f"ok   - {what}")


def tree(accessible, depth=0):
    """Roles, names and states below accessible, to show what was there instead."""
    try:
        names = [state.value_nick for state in accessible.get_state_set().get_states()]
        lines = [f"#   {'  ' * depth}{accessible.get_role_name()} \"{accessible.get_name()}\" "
                 f"{' '.join(names)}"]
        if accessible.get_role_name() != "table":
            for child in children(accessible):
                lines += tree(child, depth + 1) if child is not None else []
        return lines
    except GLib.Error as error:
        return [f"#   {'  ' * depth}({error.message})"]


def wait_for(what, probe, within=None):
    """Polls probe until it returns something true; the program ending stops the wait. On a
    failure the accessible tree of within is shown."""
    deadline = time.monotonic() + LIMIT_S
    while True:
        try:
            value = probe()
        except GLib.Error:
            # Objects go away while windows open and close: asked again on the next round.
            value = None
        if value:
            return value
        if app_process.poll() is not None and step_name != "Exit":
            fail(f"the program ended with status {app_process.returncode} while waiting for {what}")
        if time.monotonic() > deadline:
            if within is not None:
                print("\n".join(tree(within)))
            fail(f"no {what} within {LIMIT_S} s")
        time.sleep(0.05)


def states(accessible):
    return accessible.get_state_set()


def showing(accessible):
    return states(accessible).contains(Atspi.StateType.SHOWING)


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def descendant(accessible, role, name):
    """The first showing descendant with that role name and accessible name."""
    for child in children(accessible):
        if child is None:
            continue
        if child.get_role_name() == role and child.get_name() == name and showing(child):
            return child
        found = descendant(child, role, name)
        if found:
            return found
    return None


def program_accessible():
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application is not None and application.get_process_id() == app_process.pid:
            return application
    return None


def window(application, title):
    for child in children(application):
        if child is not None and child.get_name() == title and showing(child):
            return child
    return None


def closable_window(application, title):
    """The Close button of the showing window with that title that has one."""
    for child in children(application):
        if child is not None and child.get_name() == title and showing(child):
            close = descendant(child, "push button", "Close")
            if close:
                return close
    return None


def window_of(accessible):
    while accessible.get_role_name() != "filler":
        accessible = accessible.get_parent()
    return accessible


def action_index(accessible, name):
    for i in range(accessible.get_n_actions()):
        if accessible.get_action_name(i) == name:
            return i
    fail(f'"{accessible.get_name()}" has no action {name}')


# Actions that open a modal window answer only once it is closed again: they are sent without
# waiting for the answer, on a connection of our own to the accessibility bus.
def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None)
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)


def press_without_waiting(bus, button):
    bus.call(button.app.bus_name, button.path, "org.a11y.atspi.Action", "DoAction",
             GLib.Variant("(i)", (action_index(button, "Press"),)), None,
             Gio.DBusCallFlags.NONE, -1, None, None, None)
    bus.flush_sync(None)


def press(button):
    if not button.do_action(action_index(button, "Press")):
        fail(f'"{button.get_name()}" refused its Press action')


def screenshot(name):
    """The whole output as weston draws it, in OUTPUT_DIR/wayland-NAME.png."""
    shots = tempfile.mkdtemp(dir=work)
    result = subprocess.run(["weston-screenshooter"], cwd=shots, capture_output=True, text=True,
                            timeout=LIMIT_S)
    taken = os.listdir(shots)
    if result.returncode != 0 or len(taken) != 1:
        fail(f"weston-screenshooter: status {result.returncode}, {result.stderr.strip()}")
    target = os.path.join(output_dir, f"wayland-{name}.png")
    shutil.move(os.path.join(shots, taken[0]), target)
    print(f"# screenshot {target}")


def grid_rows(table):
    return ["\t".join(table.get_accessible_at(row, column).get_name()
                      for column in range(table.get_n_columns()))
            for row in range(table.get_n_rows())]


def main():
    global app_process
    if not MAIN_TITLE:
        fail("RATEWRIGHT_PROGRAM_TITLE names no main window title (CMake sets it)")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if "DISPLAY" in env or "QT_QPA_PLATFORM" in env or not env.get("WAYLAND_DISPLAY"):
        fail("the test needs WAYLAND_DISPLAY set and neither DISPLAY nor QT_QPA_PLATFORM")
    with open(stderr_path, "w") as err:
        app_process = subprocess.Popen([program], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                       stderr=err)
    bus = a11y_bus()

    step("start")
    application = wait_for("program on the accessibility bus", program_accessible)
    main_window = wait_for("main window", lambda: window(application, MAIN_TITLE))
    with open(f"/proc/{app_process.pid}/maps") as maps:
        libraries = maps.read()
    if "libqwayland" not in libraries or "libqxcb" in libraries:
        fail("the program is not on Qt's Wayland platform")
    passed("the main window is shown on Qt's Wayland platform")

    step("chart")
    # A loan of 150,000 and a loan step of 2,000; the radio item's action chooses it as a click
    # does, which computes the chart from the fields.
    loan = wait_for("Loan field", lambda: descendant(main_window, "text", "Loan"), main_window)
    if not loan.set_text_contents("150000"):
        fail("the Loan field refused its new text")
    step_item = descendant(main_window, "radio button", " 2000")
    if not step_item:
        fail('no loan step " 2000"')
    if not step_item.do_action(action_index(step_item, "Toggle")):
        fail('the loan step " 2000" refused its Toggle action')
    expected = subprocess.run([chart_tool, "chart", "150000", "25", "8.75", "4", "3"],
                              capture_output=True, text=True, check=True).stdout.splitlines()
    table = descendant(main_window, "table", "Payment chart")
    if not table:
        fail("no payment chart")
    wait_for("chart of 150,000 by 2,000", lambda: grid_rows(table) == expected)
    passed("the chart of a loan of 150,000 by steps of 2,000 is the chart tool's")
    screenshot("main")

    step("preview")
    print_button = wait_for("enabled Print Preview button", lambda: (
        lambda b: b if b and states(b).contains(Atspi.StateType.ENABLED) else None)(
        descendant(main_window, "push button", "Print Preview")))
    press_without_waiting(bus, print_button)
    close = wait_for("print preview with its Close button",
                     lambda: closable_window(application, PREVIEW_TITLE), application)
    # Maximized by the compositor: the whole output but its panel and the window's own title bar
    # and border, which Qt draws on Wayland.
    preview = window_of(close)
    extent = preview.get_extents(Atspi.CoordType.SCREEN)
    if extent.width < OUTPUT_WIDTH - 16 or extent.height < OUTPUT_HEIGHT - 100:
        fail(f"the preview is {extent.width} x {extent.height}, not maximized on the "
             f"{OUTPUT_WIDTH} x {OUTPUT_HEIGHT} output")
    passed("the print preview opens maximized")
    screenshot("preview")
    press(close)
    wait_for("print preview closed", lambda: not window(application, PREVIEW_TITLE))
    passed("the print preview closes")

    step("print")
    # The default printer is e2e_wayland.sh's private cups-pdf queue, which checks the job.
    press_without_waiting(bus, print_button)
    close = wait_for("print preview with its Close button",
                     lambda: closable_window(application, PREVIEW_TITLE), application)
    press_without_waiting(bus, descendant(window_of(close), "push button", "Print"))
    wait_for("print preview closed after Print", lambda: not window(application, PREVIEW_TITLE))
    passed("Print in the preview prints and closes it")

    step("about box")
    press_without_waiting(bus, descendant(main_window, "push button", "About..."))
    # The splash screen has the same title, and may still be up: the box is the one with a button.
    close = wait_for("about box with its Close button",
                     lambda: closable_window(application, ABOUT_TITLE), application)
    passed("the about box opens")
    screenshot("about")
    press(close)
    wait_for("about box closed", lambda: not closable_window(application, ABOUT_TITLE))
    passed("the about box closes")

    step("Exit")
    press_without_waiting(bus, descendant(main_window, "push button", "Exit"))
    wait_for("end of the program", lambda: app_process.poll() is not None)
    if app_process.returncode != 0:
        fail(f"the program ended with status {app_process.returncode}")
    passed("Exit ends the program with status 0")

    step("standard error")
    with open(stderr_path, encoding="utf-8", errors="replace") as err:
        if err.read():
            fail("the program wrote on its standard error")
    passed("nothing on the standard error")


try:
    main()
except Exception:  # what the steps did not foresee still names the step
    traceback.print_exc(file=sys.stdout)
    fail("an unexpected error")
finally:
    if app_process and app_process.poll() is None:
        app_process.kill()
        app_process.wait()
    shutil.rmtree(work, ignore_errors=True)
