#pragma once

#include <string>

/// The app's local notifications. This platform schedules none: the hooks that the application calls
/// at start, on going to the background and on coming back do nothing.
class ZDLocalNotification {
public:
    ZDLocalNotification() = delete;

    static void registerNotification();
    /// Called at start and on returning to the foreground.
    static void clearLocalNotification();
    /// Called when the app goes to the background.
    static void setLocalNotification();
    /// The delay of notification index after the given time: always 100.
    static int getNotificationDelay(long time, int index);
    /// The text of notification index: always empty.
    static std::string getNotificationMessage(int index);
};
