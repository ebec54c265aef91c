#!/usr/bin/python3
"""What a screen reader does with attribox, over the accessibility bus of the running session.

  atspi.py action NAME ACTION   runs ACTION ("Press", "Toggle") on the object named NAME
  atspi.py state NAME STATE     exits 0 when the object named NAME has STATE ("checked",
                                "multiselectable"), 1 when it has not
  atspi.py selected NAME        prints how many rows of the list named NAME are selected
  atspi.py extents NAME         prints the object's width and height
  atspi.py geometry NAME        prints the object's x, y, width and height on the screen
  atspi.py actions NAME         prints the object's action names, one a line
  atspi.py role NAME            prints the object's role name
  atspi.py selection NAME CALL [INDEX]
                                calls the Selection interface of the list named NAME: select,
                                deselect, is-selected, select-all, clear (prints True or
                                False), count (prints the number of selected names) or
                                child (prints the name of the INDEX-th selected name)
  atspi.py describe NAME        prints the object and each object inside it, one a line:
                                role, name and actions, separated by "|"
  atspi.py watch NAME EVENT SECONDS
                                prints one line for each EVENT ("object:state-changed:checked")
                                that the object named NAME sends within SECONDS, the line
                                "ready" once it listens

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
    elif command == "geometry":
        extents = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(extents.x, extents.y, extents.width, extents.height)
    elif command == "actions":
        try:
            action = target.queryAction()
        except NotImplementedError:
            return
        for i in range(action.nActions):
            print(action.getName(i))
    elif command == "role":
        print(target.getRoleName())
    elif command == "selection":
        selection = target.querySelection()
        call = rest[0]
        index = int(rest[1]) if len(rest) > 1 else 0
        if call == "count":
            print(selection.nSelectedChildren)
        elif call == "child":
            print(selection.getSelectedChild(index).name)
        else:
            method = {"select": selection.selectChild, "deselect": selection.deselectChild,
                      "is-selected": selection.isChildSelected}.get(call)
            if method is not None:
                print(bool(method(index)))
            else:
                print(bool({"select-all": selection.selectAll, "clear": selection.clearSelection}[call]()))
    elif command == "describe":
        describe(target)
    elif command == "watch":
        watch(target, rest[0], float(rest[1]))
    else:
        sys.exit(f"no such command {command!r}")


def describe(target):
    try:
        action = target.queryAction()
        actions = ",".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        actions = ""
    print(f"{target.getRoleName()}|{target.name}|{actions}")
    for child in target:
        if child is not None:
            describe(child)


def watch(target, event_name, seconds):
    from gi.repository import GLib

    def heard(event):
        if event.source == target:
            print(event.type, event.detail1, flush=True)

    pyatspi.Registry.registerEventListener(heard, event_name)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(*sys.argv[1:])
