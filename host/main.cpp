// The host program: runs the demo application in a window, or headless for a number of frames.
#include <cstdio>
#include <string>

#include "host/DemoApplication.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"

#ifndef FS_DEFAULT_RESOURCES
#define FS_DEFAULT_RESOURCES ""
#endif

int main(int argc, char** argv) {
    HostOptions options;
    options.resources = FS_DEFAULT_RESOURCES;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), hostUsage(argv[0]).c_str());
        return kHostUsage;
    }
    if (options.help) {
        std::printf("%s", hostUsage(argv[0]).c_str());
        return kHostOk;
    }
    DemoApplication app;
    return runHost(options, app);
}
