#!/usr/bin/env python3
"""The settings sidebar's rows as assistive tools see them, over the session's accessibility bus.

  sidebar_rows.py switch NAME   "NAME: On" or "NAME: Off" for the switch (a check box) named NAME
  sidebar_rows.py press NAME    performs the Press action of the button named NAME (a section header or a
                                switch row)

Exit status 1 when nothing matches, 2 when the application "tovira" is not on the bus.
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tovira_accessible import application, press  # noqa: E402


def find(node, role, name, depth=0):
    if node is None or depth > 60:
        return None
    try:
        if node.getRole() == role and (node.name or "") == name:
            return node
        for index in range(node.childCount):
            found = find(node.getChildAtIndex(index), role, name, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node that went away while we walked
        return None
    return None


def main(argv):
    app = application()
    if app is None:
        print("no tovira on the accessibility bus", file=sys.stderr)
        return 2
    if argv[1] == "switch":
        node = find(app, pyatspi.ROLE_CHECK_BOX, argv[2])
        if node is None:
            return 1
        on = node.getState().contains(pyatspi.STATE_CHECKED)
        print("%s: %s" % (node.name, "On" if on else "Off"))
        return 0
    if argv[1] == "press":
        node = find(app, pyatspi.ROLE_PUSH_BUTTON, argv[2])
        if node is None:
            return 1
        press(node)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
