"""Drawings with every kind of entity and object, made by ezdxf, for the
host to open and save (imported by ezdxf_check.py).

  make(folder)   writes kinds_<name>.dxf: ASCII R12, R2000 and R2018, binary
                 R12, R2000 and R2018, and files other readers take although
                 they are not quite right (R12 without handles, no EOF, two
                 records with one handle, a block without its record, a
                 header without its ENDSEC) or
                 that are unusual (a group 5 in an object's own data,
                 dimension styles naming their text style by name or by
                 nothing, and the same by handle to compare with);
  check(folder)  for every kept_<name>.dxf the host saved: ezdxf's audit
                 finds no error, and every entity, block and object of
                 kinds_<name>.dxf is there with the same groups.
"""
import os
import re

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader, tag_compiler

SAT = ["400 0 1 0", "8 ezdxf 19 ASM 221.0.0.1253 NT 24 Thu Jan 01 00:00:00 2027",
       "25.4 9.9999999999999995e-07 1e-10", "body $-1 -1 $-1 $1 $-1 $2 #", "End-of-ACIS-data"]
XML = "<root>^J  <item name=\"a\"/>^J  <item name=\"b\"/>^J</root>"


def make_drawing(version):
    doc = ezdxf.new(version)
    r12 = version == "R12"
    msp = doc.modelspace()
    # Extended data of another program on what the host models, too.
    doc.appids.new("KV_APP")
    doc.layers.add("Kinds", color=3).set_xdata("KV_APP", [(1000, "图层说明"), (1070, 3)])
    doc.dimstyles.new("KV_DIM", dxfattribs={"dimscale": 2.5, "dimtxt": 3.5, "dimasz": 1.5, "dimdec": 3,
                                            "dimlfac": 1.7976931348623158e+307})

    inner = doc.blocks.new("Inner", base_point=(1, 1))
    inner.add_circle((0, 0), 1)
    inner.add_attdef("NO", (0, 0), dxfattribs={"height": 0.5, "prompt": "编号"})
    outer = doc.blocks.new("Outer")
    ref = outer.add_blockref("Inner", (5, 5))
    ref.add_attrib("NO", "内-1", (5, 5))
    outer.add_attdef("NAME", (0, -2), dxfattribs={"height": 0.5})
    top = msp.add_blockref("Outer", (10, 10), dxfattribs={"layer": "Kinds"})
    top.add_attrib("NAME", "外层 A", (10, 8))
    msp.add_blockref("Inner", (20, 20), dxfattribs={"xscale": 2, "rotation": 30}).add_attrib("NO", "7", (20, 20))

    msp.add_polyline2d([(0, 0), (1, 0), (1, 1)], dxfattribs={"closed": True, "layer": "Kinds"})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"color": 5})
    msp.add_trace([(0, 0), (2, 0), (0, 2), (2, 2)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    # What the host does not model of the kinds it models is kept too.
    doc.linetypes.add("KV_DASH", pattern=[1, 0.5, -0.5])
    line = msp.add_line((0, 0), (5, 5), dxfattribs={"linetype": "KV_DASH", "thickness": 2, "extrusion": (0, 0, -1)})
    line.set_xdata("KV_APP", [(1000, "墙线"), (1040, 2.5), (1070, 7), (1010, (1, 2, 3))])
    msp.add_text("R12 也有文字", dxfattribs={"height": 2, "width": 0.8, "oblique": 15, "halign": 1, "valign": 2,
                                        "align_point": (5, 5)}).set_xdata("KV_APP", [(1000, "注")])
    circle = msp.add_circle((3, 3), 1, dxfattribs={"thickness": 3})
    # What the host keeps aside of what it models holds any finite number.
    msp.add_circle((9, 9), 1, dxfattribs={"thickness": 1.7976931348623158e+307})
    if not r12:
        line.dxf.lineweight = 50
        line.dxf.true_color = 0x123456
        line.dxf.transparency = 0x02000040
        circle.dxf.ltscale = 2
    if not r12:
        msp.add_lwpolyline([(0, 0, 0.5), (10, 0), (10, 10, -0.25)], format="xyb", dxfattribs={"const_width": 0.1})
        long_text = "\\P".join("第%d行 %s" % (i, "x" * 40) for i in range(20))
        long_text = (long_text + " " + "m" * 1000)[:1000]
        msp.add_mtext(long_text, dxfattribs={"char_height": 2.5, "width": 80})
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
        msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0)).render()
        msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
        msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
        msp.add_leader([(0, 0), (1, 1), (2, 1)])
        msp.add_mline([(0, 0), (10, 0), (10, 10)])
        image_def = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 480))
        msp.add_image(image_def, insert=(0, 0), size_in_units=(6.4, 4.8))
        msp.add_xline((0, 0), (1, 1))
        msp.add_ray((0, 0), (1, 0))
        if version == "R2000":
            msp.add_region().sat = SAT
            msp.add_3dsolid().sat = SAT
        layout = doc.layouts.get("Layout1")
        layout.add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0), view_height=20)
        layout.add_circle((10, 10), 3)
        doc.layouts.new("第二页").add_line((0, 0), (1, 1))
        group = doc.groups.new("Pair")
        group.extend([e for e in msp.query("LINE")])
        line.new_extension_dict().add_xrecord("KV_NOTE").reset([(1, "线的字典"), (90, 12)])
        doc.appids.new("KV_LINK")
        line.set_xdata("KV_LINK", [(1000, "图层"), (1005, doc.layers.get("Kinds").dxf.handle)])
        xr = doc.rootdict.add_new_dict("KV_KINDS").add_xrecord("Xml")
        xr.reset([(1, XML), (3, "a" * 250), (3, "b" * 250), (70, 3), (40, 1.5), (10, (1, 2, 3))])
        # Longer than the 2,049 characters some readers keep of a group.
        doc.rootdict["KV_KINDS"].add_xrecord("Long").reset([(1, "长" * 1500 + "z" * 1500), (300, "end")])
        page_setups = doc.rootdict.get_required_dict("ACAD_PLOTSETTINGS")
        page_setups["A3 横向"] = doc.objects.new_entity("PLOTSETTINGS", {
            "owner": page_setups.dxf.handle, "page_setup_name": "A3 横向",
            "plot_configuration_file": "DWG To PDF.pc3", "paper_size": "ISO_A3_(420.00_x_297.00_MM)",
            # A number no computation could take, as dynamic blocks' grips
            # hold: a kept group keeps it.
            "paper_width": 1.7976931348623158e+307})
        doc.viewports.new("*Active", dxfattribs={"center": (5, 5), "height": 30})
    return doc


def pairs(text):
    """The file's groups as (code line, value line) pairs."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def joined(groups):
    return "".join("%s\n%s\n" % g for g in groups)


def without_handles(text):
    """R12 as some programs write it: no handles at all."""
    out = []
    for code, value in pairs(text):
        if code.strip() in ("5", "105"):
            continue
        if value == "$HANDSEED":
            out.append(("999", "no handles"))
            continue
        out.append((code, value))
    # The value of $HANDSEED went with its name.
    fixed = []
    skip = False
    for code, value in out:
        if skip:
            skip = False
            continue
        if code == "999":
            skip = False
            continue
        fixed.append((code, value))
    return joined(fixed).replace("$HANDLING\n 70\n1", "$HANDLING\n 70\n0")


def duplicate_handle(text):
    """The ELLIPSE gets the handle of the LWPOLYLINE before it."""
    groups = pairs(text)
    first = None
    for i, (code, value) in enumerate(groups):
        if code.strip() == "0" and value == "LWPOLYLINE":
            first = groups[i + 1][1]
        if code.strip() == "0" and value == "ELLIPSE" and first:
            groups[i + 1] = (groups[i + 1][0], first)
            break
    return joined(groups)


def without_block_record(text, name="Inner"):
    """The block keeps its BLOCK, but its BLOCK_RECORD is gone."""
    groups = pairs(text)
    for i, (code, value) in enumerate(groups):
        if code.strip() == "0" and value == "BLOCK_RECORD":
            end = i + 1
            while groups[end][0].strip() != "0":
                end += 1
            if (" 2", name) in [(c[-2:], v) for c, v in groups[i:end]]:
                return joined(groups[:i] + groups[end:])
    raise ValueError("no block record " + name)


def own_data_handle(text):
    """An object's own data holds a group 5 that is no handle, as the
    objects of a mechanical add-on do."""
    at = text.index("  0\nPLOTSETTINGS\n")
    marker = "100\nAcDbPlotSettings\n"
    at = text.index(marker, at) + len(marker)
    return text[:at] + "  5\n*\n" + text[at:]


def dim_text_styles(text, by_name):
    """Dimension styles naming their text style as libdxfrw writes them:
    KV_DIM by the name "Standard", Standard by nothing; or, for the
    drawing to compare with, by handle and by 0."""
    groups = pairs(text)
    style = None
    for i, (code, value) in enumerate(groups):
        if code.strip() == "0" and value == "STYLE":
            end = i + 1
            while groups[end][0].strip() != "0":
                end += 1
            if ("  2", "Standard") in groups[i:end]:
                style = next(v for c, v in groups[i:end] if c.strip() == "5")
    for name, given in (("KV_DIM", "Standard" if by_name else style), ("Standard", "" if by_name else "0")):
        mark = "100\nAcDbDimStyleTableRecord\n  2\n%s\n" % name
        at = text.index(mark) + len(mark)
        text = text[:at] + "340\n%s\n" % given + text[at:]
    return text


def make(folder):
    originals = {}
    for version in ("R12", "R2000", "R2018"):
        path = os.path.join(folder, "kinds_%s.dxf" % version)
        doc = make_drawing(version)
        doc.saveas(path)
        doc.saveas(os.path.join(folder, "kinds_%s_binary.dxf" % version), fmt="bin")
        with open(path, encoding="cp1252" if version != "R2018" else "utf-8", newline="") as f:
            originals[version] = f.read().replace("\r\n", "\n")
    variants = {
        "R12_nohandles": without_handles(originals["R12"]),
        "R2000_noeof": originals["R2000"][:originals["R2000"].rindex("  0\nEOF")],
        "R2000_duplicate": duplicate_handle(originals["R2000"]),
        "R2000_norecord": without_block_record(originals["R2000"]),
        "R2000_owndata": own_data_handle(originals["R2000"]),
        # The header's ENDSEC is gone: the next section closes it.
        "R2000_noendsec": originals["R2000"].replace("  0\nENDSEC\n", "", 1),
        "R2000_dimnames": dim_text_styles(originals["R2000"], True),
        "R2000_dimhandles": dim_text_styles(originals["R2000"], False),
    }
    for name, text in variants.items():
        with open(os.path.join(folder, "kinds_%s.dxf" % name), "w", encoding="cp1252", newline="") as f:
            f.write(text)


def original_of(name):
    """The drawing a variant was made from."""
    if name == "R2000_dimnames":
        return "R2000_dimhandles"
    return re.sub(r"_(binary|nohandles|noeof|duplicate|norecord|owndata|noendsec)$", "", name)


def value(v):
    if isinstance(v, float):
        return "%.9g" % (v + 0.0)
    if isinstance(v, (tuple, list)) or hasattr(v, "x"):
        return "(" + ",".join(value(x) for x in v) + ")"
    return str(v)


def attribs(e):
    d = e.dxfattribs()
    # Handles may be new where the file had none or had one twice.
    return " ".join("%s=%s" % (k, value(v)) for k, v in sorted(d.items())
                    if "handle" not in k and k not in ("owner", "paperspace"))


def entity_lines(e, where):
    kind = e.dxftype()
    lines = ["%s %s %s" % (where, kind, attribs(e))]
    if e.xdata:
        for app in sorted(e.xdata.data):
            lines.append("%s  xdata %s %s" % (where, app, " ".join(
                "%d:%s" % (t.code, value(t.value)) for t in e.get_xdata(app) if t.code != 1005)))
    if kind == "POLYLINE":
        lines += ["%s  vertex %s" % (where, attribs(v)) for v in e.vertices]
    elif kind == "INSERT":
        lines += ["%s  attrib %s" % (where, attribs(a)) for a in e.attribs]
    elif kind == "MTEXT":
        lines.append("%s  text %s" % (where, e.text))
    elif kind == "LWPOLYLINE":
        lines.append("%s  points %s" % (where, value(list(e.get_points()))))
    elif kind == "HATCH":
        lines.append("%s  paths %d" % (where, len(e.paths)))
    elif kind in ("SPLINE",):
        lines.append("%s  control %s" % (where, value(list(e.control_points))))
    elif kind in ("LEADER", "MLINE"):
        lines.append("%s  vertices %d" % (where, len(e.vertices)))
    elif kind in ("REGION", "3DSOLID"):
        lines.append("%s  acis %s" % (where, "|".join(e.sat)))
    return lines


def describe(doc):
    lines = []
    for block in doc.blocks:
        lines.append("block %s %s" % (block.name, attribs(block.block)))
        for i, e in enumerate(block):
            lines += entity_lines(e, "%s#%d" % (block.name, i))
    for e in doc.objects:
        kind = e.dxftype()
        # ezdxf stamps each save of its own.
        if kind == "DICTIONARYVAR" and " @ " in str(e.dxf.get("value", "")):
            continue
        line = "object %s %s" % (kind, attribs(e))
        if kind == "XRECORD":
            line += " tags " + " ".join("%d:%s" % (t.code, value(t.value)) for t in e.tags)
        lines.append(line)
    if doc.dxfversion > "AC1009":
        lines += ["layout %s" % name for name in doc.layouts.names()]
        lines += ["group %s %d" % (name, len(g)) for name, g in doc.groups]
    # The host models the viewport records: their names are what matters
    # here (a configuration of several *ACTIVE).
    lines += ["viewport %s %s" % (v.dxf.name, value(v.dxf.center)) for v in doc.viewports]
    return sorted(unescaped(line) for line in lines)


def unescaped(s):
    """The text with its \\U+XXXX escapes as the characters they stand for."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def unlinked_layouts(path):
    """The layouts of an ASCII file whose block record does not name them
    back (ezdxf mends these links when it reads, so the file is looked at)."""
    with open(path, encoding="cp1252", errors="replace") as f:
        groups = [(int(c), v) for c, v in pairs(f.read().replace("\r\n", "\n"))]
    records, layouts = {}, []
    i = 0
    while i < len(groups):
        if groups[i][0] != 0:
            i += 1
            continue
        kind, j, tags = groups[i][1], i + 1, []
        while j < len(groups) and groups[j][0] != 0:
            tags.append(groups[j])
            j += 1
        handle = next((v for c, v in tags if c == 5), None)
        if kind == "BLOCK_RECORD":
            records[handle] = next((v for c, v in tags if c == 340), None)
        elif kind == "LAYOUT":
            at = tags.index((100, "AcDbLayout"))
            name = next((v for c, v in tags[at:] if c == 1), None)
            owner = next((v for c, v in tags[at:] if c == 330), None)
            layouts.append((name, handle, owner))
        i = j
    return [name for name, handle, owner in layouts if records.get(owner) != handle]


MODELLED = ("LINE", "CIRCLE", "ARC", "POINT", "TEXT")


def pointer(code):
    return 320 <= code <= 369 or 390 <= code <= 399 or code in (480, 481, 1005)


def group_lines(path):
    """Every header variable, every entity the host does not model and
    every object with all of its groups as the file has them, every other
    entity and table record with its braces and extended data; a handle
    given as the kind (and table name) of what it names, an entity by its
    block and place there. And beside them, each table record's groups."""
    doc = ezdxf.readfile(path)
    encoding = "utf-8" if doc.dxfversion >= "AC1021" else doc.encoding
    with open(path, encoding=encoding, errors="replace") as f:
        tags = list(tag_compiler(ascii_tags_loader(f)))
    records, section = [], None
    for t in tags:
        if t.code == 0:
            records.append((t.value, section, []))
        elif records:
            records[-1][2].append(t)
            if records[-1][0] == "SECTION" and t.code == 2:
                section = t.value
    named = {}
    for kind, where, body in records:
        handle = next((t.value for t in body if t.code in (5, 105)), None)
        name = next((t.value for t in body if t.code == 2), None)
        if handle:
            named[handle.upper()] = kind + (" " + name if name and where == "TABLES" else "")

    def app_groups(body):
        """What the host keeps of a record it models: the groups in 102
        braces and the extended data."""
        out, inside = [], False
        for i, t in enumerate(body):
            if t.code == 1001:
                return out + body[i:]
            if t.code == 102:
                inside = str(t.value).startswith("{")
                out.append(t)
            elif inside:
                out.append(t)
        return out

    def groups(kind, body):
        # A dictionary whose entries are hard-owned may name them as such.
        hard = kind == "DICTIONARY" and any(t.code == 280 and t.value == 1 for t in body)
        out = []
        for t in body:
            if t.code in (5, 105):
                continue
            code = 350 if hard and t.code == 360 else t.code
            v = named.get(str(t.value).upper(), "nothing") if pointer(code) else value(t.value)
            out.append("%d:%s" % (code, unescaped(v)))
        return " ".join(out)

    lines, block, count, records_groups = [], None, {}, {}
    for kind, where, body in records:
        if kind == "SECTION" and body and body[0].value == "HEADER":
            # The variables the host writes from the drawing itself, and
            # R12's $HANDLING, which AutoCAD 2000 files do not have.
            own = ("$ACADVER", "$ACADMAINTVER", "$DWGCODEPAGE", "$HANDSEED", "$HANDLING")
            # ezdxf stamps each save of its own.
            own += ("$VERSIONGUID", "$TDUPDATE", "$TDUUPDATE")
            starts = [i for i, t in enumerate(body) if t.code == 9] + [len(body)]
            for a, b in zip(starts, starts[1:]):
                if body[a].value not in own:
                    lines.append("header %s %s" % (body[a].value, groups(kind, body[a + 1:b])))
            continue
        if kind in ("SECTION", "ENDSEC", "EOF"):
            continue
        if where == "TABLES":
            if kind == "ENDTAB":
                continue
            name = next((t.value for t in body if t.code == 2), "")
            lines.append("table %s %s %s" % (kind, name, groups(kind, app_groups(body))))
            if kind != "TABLE":
                # Every group of the record, in any order: the host writes
                # what it models its own way, and may add what it always
                # writes. A reference to nothing says nothing.
                records_groups.setdefault("%s %s" % (kind, name), []).extend(
                    g for g in groups(kind, [t for t in body if t.code not in (5, 105, 100)]).split(" ")
                    if not g.endswith(":nothing"))
            continue
        if where == "OBJECTS":
            line = "object %s %s" % (kind, groups(kind, body))
            # ezdxf stamps each save of its own.
            if not (kind == "DICTIONARYVAR" and " @ " in line):
                lines.append(line)
            continue
        if where == "BLOCKS":
            if kind in ("BLOCK", "ENDBLK"):
                block = next((t.value for t in body if t.code == 2), block)
                continue
            owner = block
        elif where == "ENTITIES":
            owner = named.get(str(next((t.value for t in body if t.code == 330), "")).upper(), "")
            if owner.startswith("BLOCK_RECORD "):
                owner = owner[len("BLOCK_RECORD "):]
            else:
                owner = "*Paper_Space" if any(t.code == 67 and t.value == 1 for t in body) else "*Model_Space"
        else:
            continue
        owner = owner.upper()
        n = count.get(owner, 0)
        count[owner] = n + 1
        lines.append("%s#%d %s %s" % (owner, n, kind, groups(kind, app_groups(body) if kind in MODELLED else body)))
    return sorted(lines), records_groups


def saved_drawings(folder, pattern):
    """The name, the match and the path of each file of the folder whose
    name matches the pattern, in the order of their names."""
    for name in sorted(os.listdir(folder)):
        m = re.match(pattern, name)
        if m:
            yield name, m, os.path.join(folder, name)


def passes_audit(name, doc, path, fixes_too=False):
    """Whether ezdxf's audit finds no error in the drawing (and, with
    fixes_too, nothing to fix) and the block record of each layout names
    the layout back; what is wrong is printed."""
    auditor = doc.audit()
    for error in auditor.errors:
        print("%s: audit error %s: %s" % (name, error.code, error.message))
    ok = not auditor.has_errors
    if fixes_too:
        for fix in auditor.fixes:
            print("%s: audit fixed %s: %s" % (name, fix.code, fix.message))
        ok = ok and not auditor.has_fixes
    for layout in unlinked_layouts(path):
        print("%s: the block of layout %s does not name it" % (name, layout))
        ok = False
    return ok


def differ(name, want, got):
    if want == got:
        return False
    print("%s: what was written and what is read differ" % name)
    for line in sorted(set(want) - set(got)):
        print("  written only: " + line[:300])
    for line in sorted(set(got) - set(want)):
        print("  read only:    " + line[:300])
    return True


def check(folder):
    """The count of drawings checked, and whether each was right."""
    ok = True
    checked = 0
    for name, m, path in saved_drawings(folder, r"kept(dwg)?_(.*)\.dxf$"):
        doc = ezdxf.readfile(path)
        ok = passes_audit(name, doc, path) and ok
        original_path = os.path.join(folder, "kinds_%s.dxf" % original_of(m.group(2)))
        original = ezdxf.readfile(original_path)
        want, got = describe(original), describe(doc)
        # An R12 drawing comes back as AutoCAD 2000 DXF, which has objects
        # and layouts R12 has not: its entities and blocks are compared.
        if original.dxfversion <= "AC1009":
            r12 = ("object ", "layout ", "group ")
            want = [line for line in want if not line.startswith(r12)]
            got = [line for line in got if not line.startswith(r12)]
        if differ(name, want, got):
            ok = False
        # What the host keeps as it came, group by group. An R12 drawing
        # comes back with the subclass markers and handles of AutoCAD 2000.
        if original.dxfversion > "AC1009":
            want, want_records = group_lines(original_path)
            got, got_records = group_lines(path)
            # The records the reader makes for names used without a record
            # (as other readers do) have no groups of their own.
            got = [line for line in got if line in want or not re.match(r"table \S+ \S+ $", line)]
            if differ(name, want, got):
                ok = False
            for record, record_groups in sorted(want_records.items()):
                lost = list(record_groups)
                for g in got_records.get(record, []):
                    if g in lost:
                        lost.remove(g)
                # A later dimension style has a second group 70 (the text
                # fill colour), which AutoCAD 2000 files have no place for.
                second = [g for g in lost if g.startswith("70:")]
                if record.startswith("DIMSTYLE ") and original.dxfversion >= "AC1021" and second:
                    lost.remove(second[0])
                if lost:
                    print("%s: the record %s lost %s" % (name, record, " ".join(lost)[:300]))
                    ok = False
        checked += 1
    return checked, ok
