"""Makes the DXF files with ezdxf, times ezdxf reading the first, and runs
dxf_bench.exe under Wine on them, which prints the host's times and the
ratios. scripts/bench.sh runs it (scripts/bench.sh dxf_bench); the argument
is the build folder.

  bench_kinds_100k.dxf    100,000 entities, half of them of kinds the host
                          models and half of kinds it keeps as proxies;
  bench_layers_10k.dxf    10,000 lines, each on a layer of its own;
  bench_layers_100k.dxf   100,000 lines, each on a layer of its own.
"""
import os
import subprocess
import sys
import time

import ezdxf

ENTITIES = 100000
ROUNDS = 3


def make_kinds(path):
    doc = ezdxf.new("R2018")
    doc.layers.add("Walls", color=1)
    msp = doc.modelspace()
    for i in range(ENTITIES):
        x, y = i % 1000, i // 1000
        kind = i % 10
        if kind == 0:
            msp.add_line((x, y), (x + 1, y + 1), dxfattribs={"layer": "Walls"})
        elif kind == 1:
            msp.add_circle((x, y), 0.5)
        elif kind == 2:
            msp.add_arc((x, y), 0.5, 0, 170)
        elif kind == 3:
            msp.add_point((x, y))
        elif kind == 4:
            msp.add_text("标注 text", dxfattribs={"insert": (x, y), "height": 2.5})
        elif kind == 5:
            msp.add_lwpolyline([(x, y), (x + 1, y), (x + 1, y + 1)], dxfattribs={"layer": "Walls"})
        elif kind == 6:
            msp.add_mtext("多行^J文字 %d" % i, dxfattribs={"insert": (x, y), "char_height": 2.5})
        elif kind == 7:
            msp.add_ellipse((x, y), major_axis=(1, 0), ratio=0.5)
        elif kind == 8:
            msp.add_solid([(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)])
        else:
            msp.add_3dface([(x, y, 0), (x + 1, y, 0), (x + 1, y + 1, 1)])
    doc.saveas(path)


def make_layers(path, count):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for i in range(count):
        name = "L%06d" % i
        doc.layers.add(name)
        msp.add_line((i, 0), (i, 1), dxfattribs={"layer": name})
    doc.saveas(path)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    kinds = os.path.join(build, "bench_kinds_100k.dxf")
    small = os.path.join(build, "bench_layers_10k.dxf")
    large = os.path.join(build, "bench_layers_100k.dxf")
    if not os.path.exists(kinds):
        make_kinds(kinds)
    if not os.path.exists(small):
        make_layers(small, ENTITIES // 10)
    if not os.path.exists(large):
        make_layers(large, ENTITIES)
    best = None
    for _ in range(ROUNDS):
        start = time.perf_counter()
        ezdxf.readfile(kinds)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print("file: %s, %d bytes" % (kinds, os.path.getsize(kinds)))
    env = dict(os.environ, WINEPATH="Z:" + os.path.join(build, "dist").replace("/", "\\"))
    exe = os.path.join(build, "bench", "dxf_bench.exe")
    wine = lambda p: "Z:" + p.replace("/", "\\")
    return subprocess.call(["wine", exe, wine(kinds), "%.6f" % best, wine(small), wine(large)], env=env)


if __name__ == "__main__":
    sys.exit(main())
