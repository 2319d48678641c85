#!/usr/bin/python3
"""Windows of a running sway, from its tree (swaymsg -t get_tree):

  sway.py window NAME [PID]   X Y WIDTH HEIGHT SHELL of the newest window of
                              that title (and that process), in the layout's
                              pixels, SHELL xdg_shell for a Wayland window and
                              xwayland for an X one; nothing when there is none
  sway.py names               every window's title, one a line
"""

import json
import subprocess
import sys


def windows():
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True,
                                     capture_output=True).stdout)
    found, nodes = [], [tree]
    while nodes:
        node = nodes.pop()
        nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        if node.get("pid") is not None and node.get("type") in ("con", "floating_con"):
            found.append(node)
    return sorted(found, key=lambda node: node["id"])


def main():
    if sys.argv[1] == "names":
        for node in windows():
            print(node.get("name") or "")
        return 0
    name = sys.argv[2]
    pid = int(sys.argv[3]) if len(sys.argv) > 3 else None
    for node in reversed(windows()):
        if node.get("name") == name and (pid is None or node["pid"] == pid):
            rect = node["rect"]
            print(rect["x"], rect["y"], rect["width"], rect["height"], node.get("shell"))
            break
    return 0


if __name__ == "__main__":
    sys.exit(main())
