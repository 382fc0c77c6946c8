// Reading and writing a DXF of 100,000 entities that ezdxf made, against
// ezdxf reading the same file in the same run. dxf_bench.py makes the file,
// times ezdxf and starts this program with the file and ezdxf's time
// (scripts/bench.sh dxf_bench).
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: dxf_bench <file.dxf> <ezdxf read seconds>\n");
        return 2;
    }
    const char* path = argv[1];
    double ezdxf = atof(argv[2]);
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string out = std::string(dir) + "kv_bench.dxf";

    std::vector<double> reads, writes;
    for (int round = 0; round < kRounds; ++round) {
        AcDbDatabase db(false, true);
        double t0 = now();
        if (db.dxfIn(path) != Acad::eOk) {
            fprintf(stderr, "dxf read failed\n");
            return 1;
        }
        reads.push_back(now() - t0);
        double t1 = now();
        if (db.saveAs(out.c_str()) != Acad::eOk) {
            fprintf(stderr, "dxf write failed\n");
            return 1;
        }
        writes.push_back(now() - t1);
    }
    DeleteFileA(out.c_str());
    double read = *std::min_element(reads.begin(), reads.end());
    double write = *std::min_element(writes.begin(), writes.end());
    printf("host dxf read: %.1f ms\n", read * 1000);
    printf("host dxf write: %.1f ms\n", write * 1000);
    printf("ezdxf read of the same file: %.1f ms\n", ezdxf * 1000);
    printf("ratio (ezdxf read / host read): %.1f\n", ezdxf / read);
    return 0;
}
