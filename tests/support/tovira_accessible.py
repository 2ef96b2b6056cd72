"""What the end-to-end scripts share when they read Tovira through the accessibility bus."""
import time

import pyatspi


def application():
    # The registry can list the application a moment after the bus knows it: ask again for a few seconds.
    for _ in range(30):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and (app.name or "").lower() == "tovira":
                return app
        time.sleep(0.1)
    return None


def press(node):
    # Performs the node's press action (its first action where none is named so).
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("press", "Press"):
            action.doAction(index)
            return
    action.doAction(0)
