"""Small drawings in the shapes other programs write them, for the host to
open and save (imported by ezdxf_check.py).

  make(folder)   writes shape_<name>.dxf: an R12 file without $DWGCODEPAGE
                 in the DXF default code page, one in the code page it
                 names, one with the obsolete 3DLINE and REPEAT/ENDREP, and
                 layout sets whose layouts and block records do not name
                 each other (as dxflib and others write them, or name
                 one that is not there);
  check(folder)  for every shaped_<name>.dxf the host saved: ezdxf's audit
                 finds no error and fixes nothing, every layout's block
                 names it back, ezdxf sees what the host's .txt says, and
                 every layer of the original is there.
"""
import os
import re

import ezdxf
from ezdxf import recover

import ezdxf_kinds

MODELLED = ("LINE", "CIRCLE", "ARC", "POINT", "TEXT")


def text_of(path, encoding="cp1252"):
    with open(path, encoding=encoding, newline="") as f:
        return f.read().replace("\r\n", "\n")


def saved(doc, folder, name, encoding="cp1252"):
    path = os.path.join(folder, "scratch_%s.dxf" % name)
    doc.saveas(path)
    text = text_of(path, encoding)
    os.remove(path)
    return text


def record_at(groups, kind, code, value):
    """The range of the first record of the kind with the group."""
    for i, (c, v) in enumerate(groups):
        if c.strip() == "0" and v == kind:
            end = i + 1
            while groups[end][0].strip() != "0":
                end += 1
            if any(cc.strip() == str(code) and ezdxf_kinds.unescaped(vv) == value for cc, vv in groups[i:end]):
                return i, end
    raise ValueError("no %s with %d %s" % (kind, code, value))


def set_group(groups, span, code, value, after=None):
    """The value of the record's group (the one after the marker given)."""
    start = span[0]
    if after:
        start = next(i for i in range(*span) if groups[i] == ("100", after))
    for i in range(start, span[1]):
        if groups[i][0].strip() == str(code):
            groups[i] = (groups[i][0], value)
            return
    raise ValueError("no group %d" % code)


def insert_before_endsec(text, section, records):
    at = text.index("  0\nENDSEC", text.index("  2\n" + section))
    return text[:at] + records + text[at:]


def r12(name_of_layer, text, codepage):
    doc = ezdxf.new("R12")
    doc.header["$DWGCODEPAGE"] = codepage
    doc.encoding = "cp" + codepage[5:]
    doc.layers.add(name_of_layer, color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": name_of_layer})
    msp.add_text(text, dxfattribs={"insert": (2, 3), "height": 2.5, "layer": name_of_layer})
    return doc


def layouts(folder, name):
    """An R2000 drawing with a line in model space, a circle on the first
    layout and a line on a second; as text."""
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 5))
    doc.layouts.get("Layout1").add_circle((20, 20), 5, dxfattribs={"color": 4})
    doc.layouts.new("第二页").add_line((1, 2), (3, 4), dxfattribs={"color": 2})
    doc.blocks.new("Door").add_line((0, 0), (0, 2))
    return saved(doc, folder, name)


def dxflib_layouts(text):
    """Three more LAYOUT objects besides the real ones, with no owner and no
    block record, which no dictionary holds."""
    extra = ""
    for n, (handle, layout) in enumerate((("FF1", "Layout2"), ("FF2", "Layout3"), ("FF3", "Layout4"))):
        extra += ("  0\nLAYOUT\n  5\n%s\n100\nAcDbPlotSettings\n  1\n\n 70\n0\n100\nAcDbLayout\n  1\n%s\n"
                  " 70\n1\n 71\n%d\n" % (handle, layout, n + 3))
    return insert_before_endsec(text, "OBJECTS", extra)


def dead_links(text):
    """The first layout names no block record, and its block no layout."""
    groups = ezdxf_kinds.pairs(text)
    set_group(groups, record_at(groups, "LAYOUT", 1, "Layout1"), 330, "DEAD", after="AcDbLayout")
    set_group(groups, record_at(groups, "BLOCK_RECORD", 2, "*Paper_Space"), 340, "BEEF")
    return ezdxf_kinds.joined(groups)


def stray_links(text):
    """The block of the second layout names the first layout, and a block
    that is no layout's names the second."""
    groups = ezdxf_kinds.pairs(text)

    def handle(kind, code, value):
        start, end = record_at(groups, kind, code, value)
        return next(v for c, v in groups[start:end] if c.strip() == "5")
    first, second = handle("LAYOUT", 1, "Layout1"), handle("LAYOUT", 1, "第二页")
    set_group(groups, record_at(groups, "BLOCK_RECORD", 2, "*Paper_Space0"), 340, first)
    set_group(groups, record_at(groups, "BLOCK_RECORD", 2, "Door"), 340, second)
    return ezdxf_kinds.joined(groups)


def renumbered_blocks(text):
    """The block records of the two spaces under other handles than the
    layouts (and the blocks) name; the records still name their layouts."""
    groups = ezdxf_kinds.pairs(text)
    for name, handle in (("*Model_Space", "AA1"), ("*Paper_Space", "AA2")):
        set_group(groups, record_at(groups, "BLOCK_RECORD", 2, name), 5, handle)
    return ezdxf_kinds.joined(groups)


def without_block(text, name):
    """The block record is gone, and so is its block."""
    text = ezdxf_kinds.without_block_record(text, name)
    groups = ezdxf_kinds.pairs(text)
    start, _ = record_at(groups, "BLOCK", 2, name)
    end = next(i for i in range(start, len(groups)) if groups[i] == ("  0", "ENDBLK"))
    end = next(i for i in range(end + 1, len(groups)) if groups[i][0].strip() == "0")
    return ezdxf_kinds.joined(groups[:start] + groups[end:])


def obsolete(folder):
    """R12 with a 3DLINE of R10 and a REPEAT/ENDREP pair around a line."""
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((1, 2, 3), (4, 5, 6))
    msp.add_line((7, 8, 9), (1, 1, 1), dxfattribs={"color": 1})
    text = saved(doc, folder, "obsolete")
    text = text.replace("  0\nLINE\n", "  0\n3DLINE\n", 1)
    groups = ezdxf_kinds.pairs(text)
    start, end = record_at(groups, "LINE", 62, "1")
    repeat = [("  0", "REPEAT"), ("  5", "F0"), ("  8", "0"), (" 10", "0.0"), (" 20", "0.0"), (" 30", "0.0")]
    endrep = [("  0", "ENDREP"), ("  5", "F1"), ("  8", "0"), (" 70", "3"), (" 71", "2"),
              (" 44", "10.0"), (" 45", "10.0")]
    return ezdxf_kinds.joined(groups[:start] + repeat + groups[start:end] + endrep + groups[end:])


def make(folder):
    ansi = saved(r12("ÄÜÖ", "Größe", "ANSI_1252"), folder, "ansi")
    ansi = ansi.replace("  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", "")
    assert "$DWGCODEPAGE" not in ansi
    doc = r12("Стены", "Стена 1", "ANSI_1251")
    shapes = {
        "R12_nocodepage": (ansi, "cp1252"),
        "R12_codepage1251": (saved(doc, folder, "cyrillic", "cp1251"), "cp1251"),
        "R12_obsolete": (obsolete(folder), "cp1252"),
        "R2000_dxflib": (dxflib_layouts(layouts(folder, "dxflib")), "cp1252"),
        "R2000_deadlinks": (dead_links(layouts(folder, "dead")), "cp1252"),
        "R2000_straylinks": (stray_links(layouts(folder, "stray")), "cp1252"),
        "R2000_renumbered": (renumbered_blocks(layouts(folder, "renumbered")), "cp1252"),
        "R2000_norecord": (ezdxf_kinds.without_block_record(layouts(folder, "norecord"), "*Paper_Space0"),
                           "cp1252"),
        "R2000_noblock": (without_block(layouts(folder, "noblock"), "*Paper_Space0"), "cp1252"),
    }
    for name, (text, encoding) in shapes.items():
        with open(os.path.join(folder, "shape_%s.dxf" % name), "w", encoding=encoding, newline="") as f:
            f.write(text)


def describe(doc, describe_drawing):
    lines = describe_drawing(doc)
    lines += ["layout %s" % name for name in doc.layouts.names()]
    lines += ["kept %s" % e.dxftype() for e in doc.modelspace() if e.dxftype() not in MODELLED]
    return sorted(ezdxf_kinds.unescaped(line) for line in lines)


def layers(doc, describe_drawing):
    return sorted(re.sub(r" plot=\d+$", "", line) for line in describe_drawing(doc) if line.startswith("layer "))


def check(folder, describe_drawing, compare, read_lines):
    """The count of drawings checked, and whether each was right."""
    ok = True
    checked = 0
    for name, m, path in ezdxf_kinds.saved_drawings(folder, r"shaped_(.*)\.dxf$"):
        # The plain reader must take the file as it is (it loads a layout
        # through its block record); the recovering one also reads the
        # \U+XXXX escapes of characters the file's code page lacks, and
        # must find nothing to recover.
        try:
            ezdxf.readfile(path)
        except Exception as e:
            print("%s: ezdxf cannot read it: %r" % (name, e))
            ok = False
            continue
        doc, recovered = recover.readfile(path)
        for fix in recovered.errors + recovered.fixes:
            print("%s: recovered %s: %s" % (name, fix.code, fix.message))
        ok = ok and not recovered.has_errors and not recovered.has_fixes
        ok = ezdxf_kinds.passes_audit(name, doc, path, fixes_too=True) and ok
        # ezdxf makes the layer Defpoints of its own, and the two layouts
        # of a drawing that has none (one from R12).
        want = [ezdxf_kinds.unescaped(line) for line in read_lines(path[:-4] + ".txt")
                if not line.startswith("layer Defpoints ")]
        got = [line for line in describe(doc, describe_drawing) if not line.startswith("layer Defpoints ")]
        if not any(line.startswith("layout ") for line in want):
            got = [line for line in got if not line.startswith("layout ")]
        ok = compare(name, sorted(want), got) and ok
        # Of an original that ezdxf itself cannot load (a layout naming no
        # block) the layers are not compared.
        try:
            original = ezdxf.readfile(os.path.join(folder, "shape_%s.dxf" % m.group(1)))
        except KeyError:
            original = None
        lost = sorted(set(layers(original, describe_drawing)) - set(layers(doc, describe_drawing))) if original else []
        for line in lost:
            print("%s: lost %s" % (name, line))
        ok = ok and not lost
        checked += 1
    return checked, ok
