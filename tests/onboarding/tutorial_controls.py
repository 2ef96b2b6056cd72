#!/usr/bin/env python3
"""The tutorial's controls as assistive tools see them, over the session's accessibility bus.

  tutorial_controls.py list         one line per named object of the application "tovira": role, a tab, name
  tutorial_controls.py press NAME   performs the Press action of the first push button named NAME
  tutorial_controls.py extents NAME "x y width height" on the screen of every object named NAME, a line each

Exit status 1 when no button matches, 2 when the application is not on the bus.
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tovira_accessible import application, press  # noqa: E402


def walk(node, found, depth=0):
    if node is None or depth > 60:
        return
    try:
        if node.name:
            found.append(node)
        for index in range(node.childCount):
            walk(node.getChildAtIndex(index), found, depth + 1)
    except Exception:  # a node that went away while we walked
        return


def main(argv):
    app = application()
    if app is None:
        print("no tovira on the accessibility bus", file=sys.stderr)
        return 2
    found = []
    walk(app, found)
    if argv[1] == "list":
        for node in found:
            print("%s\t%s" % (node.getRoleName(), node.name))
        return 0
    if argv[1] == "press":
        for node in found:
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == argv[2]:
                press(node)
                return 0
        return 1
    if argv[1] == "extents":
        for node in found:
            if node.name == argv[2]:
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x, box.y, box.width, box.height)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
