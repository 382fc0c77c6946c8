"""The outside side of the DXF tests, run by Debian's python3 with ezdxf.

  make DIR   writes ezdxf_<version>.dxf drawings and, beside each, the
             .txt that says what the drawing holds (the host test opens the
             drawings and compares what it sees with the text);
  check DIR  reads every host_*.dxf the host test saved: ezdxf's audit
             must find no error and ezdxf must see what the host's .txt
             says; every roundtrip_*.dxf (an ezdxf drawing the host opened
             and saved again) must hold all the original held.

The drawings of every entity and object kind are ezdxf_kinds.py's.

Both sides describe a drawing the same way, one sorted line per item,
numbers with nine significant digits and angles in degrees.
"""
import os
import re
import sys

import ezdxf

import ezdxf_kinds
import ezdxf_shapes

VERSIONS = ["R12", "R2000", "R2018"]
MODELLED = ("LINE", "CIRCLE", "ARC", "POINT", "TEXT")


def text(s):
    """The text with its \\U+XXXX escapes as the characters they stand for."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), str(s))


def num(v):
    return "%.9g" % (float(v) + 0.0)


def pt(v, n=3):
    v = tuple(v) + (0.0, 0.0, 0.0)
    return ",".join(num(x) for x in v[:n])


def describe(doc, full=False):
    lines = []
    for layer in doc.layers:
        d = layer.dxf
        # R12 files have no plot flag.
        plot = " plot=%d" % d.get("plot", 1) if doc.dxfversion > "AC1009" else ""
        lines.append("layer %s color=%d off=%d frozen=%d locked=%d linetype=%s%s" % (
            d.name, abs(d.get("color", 7)), int(layer.is_off()), int(layer.is_frozen()),
            int(layer.is_locked()), d.get("linetype", "Continuous"), plot))
    for lt in doc.linetypes:
        dashes = [t.value for t in lt.pattern_tags.tags if t.code == 49]
        length = [t.value for t in lt.pattern_tags.tags if t.code == 40]
        lines.append("linetype %s description=%s length=%s dashes=%s" % (
            lt.dxf.name, lt.dxf.get("description", ""), num(length[0] if length else 0),
            ";".join(num(x) for x in dashes)))
    for s in doc.styles:
        d = s.dxf
        lines.append("style %s flags=%d height=%s width=%s oblique=%s font=%s bigfont=%s" % (
            d.name, d.get("flags", 0) & 5, num(d.get("height", 0)), num(d.get("width", 1)),
            num(d.get("oblique", 0)), d.get("font", ""), d.get("bigfont", "")))
    for u in doc.ucs:
        d = u.dxf
        lines.append("ucs %s origin=%s x=%s y=%s" % (
            d.name, pt(d.get("origin", (0, 0, 0))), pt(d.get("xaxis", (1, 0, 0))),
            pt(d.get("yaxis", (0, 1, 0)))))
    for v in doc.views:
        d = v.dxf
        lines.append("view %s height=%s width=%s center=%s target=%s direction=%s lens=%s front=%s "
                     "back=%s twist=%s" % (
                         d.name, num(d.height), num(d.width), pt(d.center, 2), pt(d.target),
                         pt(d.direction), num(d.focal_length), num(d.front_clipping),
                         num(d.back_clipping), num(d.view_twist)))
    for b in doc.blocks:
        base = b.block.dxf.get("base_point", (0, 0, 0))
        lines.append("block %s base=%s anonymous=%d" % (b.name, pt(base), int(b.block.dxf.flags & 1)))
        index = 0
        for e in b:
            if e.dxftype() not in MODELLED:
                continue
            d = e.dxf
            s = "entity %s#%d %s layer=%s color=%d" % (b.name, index, e.dxftype(), d.layer,
                                                     d.get("color", 256))
            if e.dxftype() == "LINE":
                s += " start=%s end=%s" % (pt(d.start), pt(d.end))
            elif e.dxftype() == "CIRCLE":
                s += " center=%s radius=%s" % (pt(d.center), num(d.radius))
            elif e.dxftype() == "ARC":
                s += " center=%s radius=%s angles=%s..%s" % (pt(d.center), num(d.radius),
                                                            num(d.start_angle), num(d.end_angle))
            elif e.dxftype() == "POINT":
                s += " at=%s" % pt(d.location)
            else:
                s += " at=%s height=%s rotation=%s text=%s" % (pt(d.insert), num(d.height),
                                                             num(d.get("rotation", 0)), d.text)
            lines.append(s)
            index += 1
    if doc.dxfversion > "AC1009":
        def walk(d, path):
            for key, value in sorted(d.items()):
                if not full and path == "" and key.upper().startswith(("ACAD_", "EZDXF")):
                    continue
                here = path + "/" + key
                kind = value.dxftype() if hasattr(value, "dxftype") else "?"
                if kind == "XRECORD" and full:
                    tags = " ".join("%d:%s" % (t.code, pt(t.value) if isinstance(t.value, tuple)
                                               else num(t.value) if isinstance(t.value, float)
                                               else str(t.value)) for t in value.tags)
                    lines.append("object %s XRECORD %s" % (here, tags))
                else:
                    lines.append("object %s %s" % (here, kind))
                if kind == "DICTIONARY":
                    walk(value, here)
        walk(doc.rootdict, "")
    return sorted(text(line) for line in lines)


def make_drawing(version):
    doc = ezdxf.new(version)
    doc.linetypes.add("KVDASH", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
    doc.linetypes.add("KVDOT", pattern=[0.2, 0.0, -0.2], description="点线")
    doc.layers.add("Walls", color=1, linetype="KVDASH")
    frozen = doc.layers.add("墙体", color=254)
    frozen.freeze()
    frozen.lock()
    off = doc.layers.add("Hidden", color=3)
    off.off()
    if version != "R12":
        doc.layers.add("NoPlot", color=5).dxf.plot = 0
    doc.styles.add("Notes", font="simplex.shx", dxfattribs={
        "height": 3.5, "width": 0.8, "oblique": 15, "bigfont": "gbcbig.shx"})
    doc.styles.add("竖排", font="txt", dxfattribs={"flags": 4, "width": 1.25})
    doc.ucs.new("Tilted", dxfattribs={"origin": (1, 2, 3), "xaxis": (0, 1, 0), "yaxis": (-1, 0, 0)})
    doc.views.new("Front", dxfattribs={
        "height": 120.5, "width": 240.25, "center": (60, 30), "target": (1, 2, 3),
        "direction": (0, -1, 0), "focal_length": 35, "front_clipping": 10,
        "back_clipping": -10, "view_twist": 30, "view_mode": 0})

    door = doc.blocks.new("Door", base_point=(5, 5, 0))
    door.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls", "color": 1})
    door.add_circle((5, 5), 2.5, dxfattribs={"layer": "Walls", "color": 2})
    door.add_arc((0, 0), 10, 0, 90, dxfattribs={"color": 3})
    door.add_point((7, 8, 9), dxfattribs={"layer": "Walls"})
    door.add_text("推拉门 A", dxfattribs={"insert": (1, 1), "height": 3.5, "rotation": 15})
    door.add_lwpolyline([(0, 0), (1, 1)]) if version != "R12" else door.add_polyline2d([(0, 0), (1, 1)])

    msp = doc.modelspace()
    msp.add_line((-1, -1, 0.5), (1, 1, -0.5), dxfattribs={"layer": "Walls"})
    msp.add_circle((0.1, 0.2, 0.3), 1e-3, dxfattribs={"color": 7})
    msp.add_arc((100, 200), 50, 350, 10, dxfattribs={"layer": "墙体"})
    msp.add_text("中文 and ASCII", dxfattribs={"insert": (3, 4), "height": 2.5})
    msp.add_point((1e6, -1e6, 0))
    msp.add_blockref("Door", (10, 10))
    msp.add_line((0, 0), (0, 1), dxfattribs={"layer": "Undefined"})
    doc.layouts.get("Layout1").add_circle((20, 20), 5, dxfattribs={"color": 4})

    if version != "R12":
        outer = doc.rootdict.add_new_dict("KV_DICT")
        inner = outer.add_new_dict("Inner")
        inner.add_new_dict("Deep")
        xr = inner.add_xrecord("Beta")
        xr.reset([(1, "abc"), (40, 1.5), (10, (1, 2, 3)), (70, 42), (1, "变量")])
        xr2 = outer.add_xrecord("变量")
        xr2.reset([(300, "x"), (90, 123456)])
    return doc


def compare(name, want, got, made=()):
    """The lines must be equal, but for lines of what the reader makes of
    its own (ezdxf makes the layer Defpoints, the host a layer that an
    entity names without defining)."""
    got = [line for line in got if line in want or not line.startswith(made)]
    if want == got:
        return True
    print("%s: what was written and what is read differ" % name)
    for line in sorted(set(want) - set(got)):
        print("  written only: " + line)
    for line in sorted(set(got) - set(want)):
        print("  read only:    " + line)
    return False


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return sorted(line for line in f.read().split("\n") if line)


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("%s: audit error %s: %s" % (path, error.code, error.message))
    return doc, not auditor.has_errors


def main():
    what, folder = sys.argv[1], sys.argv[2]
    ok = True
    if what == "make":
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        for version in VERSIONS:
            path = os.path.join(folder, "ezdxf_%s.dxf" % version)
            make_drawing(version).saveas(path)
            write_lines(path[:-4] + ".txt", describe(ezdxf.readfile(path)))
        ezdxf_kinds.make(folder)
        ezdxf_shapes.make(folder)
    else:
        checked = 0
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if name.startswith("host_") and name.endswith(".dxf"):
                doc, clean = audited(path)
                ok = clean and compare(name, read_lines(path[:-4] + ".txt"), describe(doc),
                                       ("layer Defpoints ",)) and ok
                checked += 1
            elif name.startswith("roundtrip_") and name.endswith(".dxf"):
                doc, clean = audited(path)
                original = ezdxf.readfile(os.path.join(folder, name.replace("roundtrip_", "ezdxf_")))
                # An R12 drawing comes back as AutoCAD 2000 DXF, which has
                # more than R12 could say: only what both say is compared.
                r12 = original.dxfversion <= "AC1009"
                got = describe(doc, not r12)
                if r12:
                    got = [re.sub(r" plot=\d+$", "", line) for line in got if not line.startswith("object ")]
                ok = clean and compare(name, describe(original, not r12), got, ("layer Undefined ",)) and ok
                checked += 1
        kinds, kinds_ok = ezdxf_kinds.check(folder)
        checked += kinds
        ok = kinds_ok and ok
        shapes, shapes_ok = ezdxf_shapes.check(folder, describe, compare, read_lines)
        checked += shapes
        ok = shapes_ok and ok
        if shapes == 0:
            print("no drawing of the shapes other programs write saved by the host in " + folder)
            ok = False
        if kinds == 0:
            print("no drawing of every kind saved by the host in " + folder)
            ok = False
        if checked == 0:
            print("no drawing of the host to check in " + folder)
            ok = False
        print("%d drawings checked" % checked)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
