"""Makes a DXF of 100,000 entities with ezdxf, times ezdxf reading it, and
runs dxf_bench.exe under Wine on the same file, which prints the host's
times and the ratio. scripts/bench.sh runs it (scripts/bench.sh dxf_bench);
the argument is the build folder.
"""
import os
import subprocess
import sys
import time

import ezdxf

ENTITIES = 100000
ROUNDS = 3


def make(path):
    doc = ezdxf.new("R2018")
    doc.layers.add("Walls", color=1)
    msp = doc.modelspace()
    for i in range(ENTITIES):
        x, y = i % 1000, i // 1000
        kind = i % 5
        if kind == 0:
            msp.add_line((x, y), (x + 1, y + 1), dxfattribs={"layer": "Walls"})
        elif kind == 1:
            msp.add_circle((x, y), 0.5)
        elif kind == 2:
            msp.add_arc((x, y), 0.5, 0, 170)
        elif kind == 3:
            msp.add_point((x, y))
        else:
            msp.add_text("标注 text", dxfattribs={"insert": (x, y), "height": 2.5})
    doc.saveas(path)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    path = os.path.join(build, "bench_100k.dxf")
    if not os.path.exists(path):
        make(path)
    best = None
    for _ in range(ROUNDS):
        start = time.perf_counter()
        ezdxf.readfile(path)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print("file: %s, %d bytes" % (path, os.path.getsize(path)))
    env = dict(os.environ, WINEPATH="Z:" + os.path.join(build, "dist").replace("/", "\\"))
    exe = os.path.join(build, "bench", "dxf_bench.exe")
    return subprocess.call(["wine", exe, "Z:" + path.replace("/", "\\"), "%.6f" % best], env=env)


if __name__ == "__main__":
    sys.exit(main())
