// host.exe: the CAD host. Options:
//   /ld module.arx   load a module at start-up (repeatable)
//   /b script.scr    run a script of commands once started
//   /quit            close when the script has run
#include "hostcore.h"

#include <string.h>

int main(int argc, char** argv)
{
    host::Options options;
    for (int i = 1; i < argc; ++i) {
        if (_stricmp(argv[i], "/ld") == 0 && i + 1 < argc)
            options.modules.push_back(argv[++i]);
        else if (_stricmp(argv[i], "/b") == 0 && i + 1 < argc)
            options.script = argv[++i];
        else if (_stricmp(argv[i], "/quit") == 0)
            options.quitAfterScript = true;
    }
    if (!host::startup(options))
        return 1;
    int code = host::run();
    host::shutdown();
    return code;
}
