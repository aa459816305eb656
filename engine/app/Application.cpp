/*
 * Registers the newest application in one global pointer that getInstance hands out; when a
 * replaced application is destroyed later, the pointer stays with its successor.
 */
#include "engine/app/Application.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}  // namespace

Application::Application() {
    if (s_application)
        logPrint(LogPriority::Warn, "engine", "Application: a second application replaces the first");
    s_application = this;
}

Application::~Application() {
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() {
    return s_application;
}

}  // namespace engine
