#!/usr/bin/python3
"""Reads the inspector's window over AT-SPI, as a screen reader does, and checks that its name
holds the file and that its header names each value.

Usage: atspi-header.py IMAGE SIZE_TEXT
The program must already be running on the accessibility bus; it is waited for."""

import sys
import time

import pyatspi

# Each header value's accessible name: what the value is, and what its value holds. A label's
# text does not reach AT-SPI apart from its name, which is all that a screen reader reads.
VALUES = {
    "Disk": None,
    "Size": None,
    "Geometry used": "sectors per track",
    "Candidate geometries": "stored tuples",
}


def poll(what, look, seen=None, seconds=10):
    """Calls look until it returns something, or fails after the given seconds, saying what seen
    gives."""
    deadline = time.monotonic() + seconds
    while True:
        found = look()
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: no {what} within {seconds} s" + (f"; seen: {seen()}" if seen else ""))
        time.sleep(0.1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    named = (app for app in desktop if app is not None and app.name == "vexmar-inspector")
    return next(named, None)


def window(app):
    return next((child for child in app if child is not None and
                 child.getRole() == pyatspi.ROLE_FRAME and
                 child.name.endswith(" - Vexmar Inspector")), None)


def find(node, wanted):
    """The first node under node, node included, for which wanted is true, or None."""
    if wanted(node):
        return node
    for child in node:
        found = find(child, wanted) if child is not None else None
        if found is not None:
            return found
    return None


def labels(node):
    """The accessible names of every label under node that is on the screen: a screen reader
    passes over the others, such as the image row's value, hidden for a raw image."""
    shown = node.getRole() == pyatspi.ROLE_LABEL and node.getState().contains(pyatspi.STATE_SHOWING)
    names = [node.name] if shown else []
    for child in node:
        if child is not None:
            names += labels(child)
    return names


def header_values(header):
    """Each header value's accessible name, by what it is, once every one of them has a value."""
    shown = {}
    for name in labels(header):
        what, _, value = name.partition(": ")
        if what in VALUES and value:
            shown[what] = value
    return shown if len(shown) == len(VALUES) else None


def main():
    image, size = sys.argv[1], sys.argv[2]
    app = poll("application named vexmar-inspector on the accessibility bus", application)
    frame = poll("window named after the file", lambda: window(app))
    if image not in frame.name:
        sys.exit(f"FAIL: the window's name {frame.name!r} does not hold {image!r}")
    header = poll("header named Disk", lambda: find(
        frame, lambda node: node.name == "Disk" and node.getRole() != pyatspi.ROLE_LABEL))
    shown = poll("header values", lambda: header_values(header), lambda: labels(header))
    expected = dict(VALUES, Disk=image, Size=size)
    for what, value in shown.items():
        if expected[what] not in value:
            sys.exit(f"FAIL: {what!r} is {value!r}, without {expected[what]!r}")
        print(f"{what}: {value}")
    print(f"window: {frame.name}")


main()
