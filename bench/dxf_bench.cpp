// Reading and writing a DXF of 100,000 entities that ezdxf made, half of
// them kept as proxies, against ezdxf reading the same file in the same
// run; and reading 100,000 lines on as many layers against 10,000 on
// 10,000, which a linear reader does in ten times the time. dxf_bench.py
// makes the files, times ezdxf and starts this program with them and
// ezdxf's time (scripts/bench.sh dxf_bench).
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "benchclock.h"
#include "dbmain.h"

namespace {

const int kRounds = 5;

// The best time of reading the file, and of saving what was read to out
// (when given).
bool timeFile(const char* path, const std::string* out, double& read, double& write)
{
    std::vector<double> reads, writes;
    for (int round = 0; round < kRounds; ++round) {
        AcDbDatabase db(false, true);
        double t0 = now();
        if (db.dxfIn(path) != Acad::eOk) {
            fprintf(stderr, "dxf read of %s failed\n", path);
            return false;
        }
        reads.push_back(now() - t0);
        if (!out)
            continue;
        double t1 = now();
        if (db.saveAs(out->c_str()) != Acad::eOk) {
            fprintf(stderr, "dxf write failed\n");
            return false;
        }
        writes.push_back(now() - t1);
    }
    read = *std::min_element(reads.begin(), reads.end());
    write = writes.empty() ? 0 : *std::min_element(writes.begin(), writes.end());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: dxf_bench <kinds.dxf> <ezdxf read seconds> <layers_10k.dxf> <layers_100k.dxf>\n");
        return 2;
    }
    const char* path = argv[1];
    double ezdxf = atof(argv[2]);
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string out = std::string(dir) + "kv_bench.dxf";

    double read = 0, write = 0, small = 0, large = 0, unused = 0;
    if (!timeFile(path, &out, read, write) || !timeFile(argv[3], nullptr, small, unused) ||
        !timeFile(argv[4], nullptr, large, unused))
        return 1;
    DeleteFileA(out.c_str());
    printf("host dxf read (100,000 entities, half proxies): %.1f ms\n", read * 1000);
    printf("host dxf write: %.1f ms\n", write * 1000);
    printf("ezdxf read of the same file: %.1f ms\n", ezdxf * 1000);
    printf("ratio (ezdxf read / host read): %.1f\n", ezdxf / read);
    printf("host dxf read, 10,000 lines on 10,000 layers: %.1f ms\n", small * 1000);
    printf("host dxf read, 100,000 lines on 100,000 layers: %.1f ms\n", large * 1000);
    printf("ratio (100,000 layers / 10,000 layers, linear is 10): %.1f\n", large / small);
    return 0;
}
