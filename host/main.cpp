// The host program: runs the demo application, or a scene file of the resources, in a window or
// headless for a number of frames.
#include <cstdio>
#include <string>

#include "host/DemoApplication.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/LayoutApplication.h"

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
    if (!options.layout.empty()) {
        LayoutApplication app(options.layout, options.animation);
        return runHost(options, app);
    }
    DemoApplication app;
    return runHost(options, app);
}
