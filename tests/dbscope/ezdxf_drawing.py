"""A drawing made by an outside library for the inspector tests.

  make DIR   writes DIR/scope.dxf with ezdxf: layers with varied flags,
             colours and linetypes, a dashed linetype, a block with three
             entities the host models and two it keeps as proxies and nested dictionaries with an XRECORD.
"""
import os
import sys

import ezdxf


def make(folder):
    os.makedirs(folder, exist_ok=True)
    doc = ezdxf.new("R2000")
    doc.linetypes.add("DASHED", pattern=[1.25, 0.75, -0.5], description="Dashed __ __")
    walls = doc.layers.add("Walls", color=1, linetype="DASHED")
    walls.off()
    doors = doc.layers.add("Doors", color=5)
    doors.freeze()
    doors.lock()
    notes = doc.layers.add("Notes", color=3)
    notes.dxf.plot = 0
    door = doc.blocks.new("Door")
    door.add_line((0, 0), (1, 0))
    door.add_circle((0, 0), 2)
    door.add_text("DOOR")
    # Kinds the host keeps as proxies.
    door.add_lwpolyline([(0, 0), (1, 1), (2, 0)])
    door.add_mtext("门^J第二行")
    kv = doc.rootdict.add_new_dict("KV_DICT")
    inner = kv.add_new_dict("Inner")
    leaf = inner.add_xrecord("Leaf")
    leaf.reset([(1, "leaf text"), (70, 7)])
    doc.saveas(os.path.join(folder, "scope.dxf"))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
