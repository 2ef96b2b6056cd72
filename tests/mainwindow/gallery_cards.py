#!/usr/bin/env python3
"""The gallery's cards as assistive tools see them, over the session's accessibility bus.

  gallery_cards.py list            one line per card: its accessible name
  gallery_cards.py press PREFIX    performs the Press action of the first card whose name starts with PREFIX
  gallery_cards.py extents PREFIX  "x y width height" of that card on the screen

A card is a push button of the application "tovira" whose name holds " clock face". Exit status 1 when no
card matches, 2 when the application is not on the bus.
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tovira_accessible import application, press  # noqa: E402


def cards(node, found, depth=0):
    if node is None or depth > 60:
        return
    try:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and " clock face" in (node.name or ""):
            found.append(node)
            return
        for index in range(node.childCount):
            cards(node.getChildAtIndex(index), found, depth + 1)
    except Exception:  # a node that went away while we walked
        return


def main(argv):
    app = application()
    if app is None:
        print("no tovira on the accessibility bus", file=sys.stderr)
        return 2
    found = []
    cards(app, found)
    if argv[1] == "list":
        for card in found:
            print(card.name)
        return 0
    matching = [card for card in found if card.name.startswith(argv[2])]
    if not matching:
        return 1
    card = matching[0]
    if argv[1] == "press":
        press(card)
        return 0
    if argv[1] == "extents":
        box = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x, box.y, box.width, box.height)
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
