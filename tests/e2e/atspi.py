#!/usr/bin/python3
"""What a screen reader does with attribox, over the accessibility bus of the running session.

  atspi.py action NAME ACTION   runs ACTION ("Press", "Toggle") on the object named NAME
  atspi.py state NAME STATE     exits 0 when the object named NAME has STATE ("checked",
                                "multiselectable"), 1 when it has not
  atspi.py selected NAME        prints how many rows of the list named NAME are selected
  atspi.py extents NAME         prints the object's width and height

Objects are looked up by their accessible name in the application named attribox.
"""
import sys

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "attribox":
            return app
    sys.exit("attribox is not on the accessibility bus")


def find(name):
    found = pyatspi.findDescendant(application(), lambda o: o is not None and o.name == name, True)
    if found is None:
        sys.exit(f"no object named {name!r}")
    return found


def main(command, name, *rest):
    target = find(name)
    if command == "action":
        action = target.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if rest[0] not in names:
            sys.exit(f"{name!r} offers {names}, not {rest[0]!r}")
        action.doAction(names.index(rest[0]))
    elif command == "state":
        state = getattr(pyatspi, "STATE_" + rest[0].upper())
        sys.exit(0 if target.getState().contains(state) else 1)
    elif command == "selected":
        print(target.queryTable().nSelectedRows)
    elif command == "extents":
        extents = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(extents.width, extents.height)
    else:
        sys.exit(f"no such command {command!r}")


if __name__ == "__main__":
    main(*sys.argv[1:])
