/*
 * The hooks have empty bodies and the getters ignore their arguments, so calls may come in any
 * order.
 */
#include "kit/ZDLocalNotification.h"

void ZDLocalNotification::registerNotification() {}

void ZDLocalNotification::clearLocalNotification() {}

void ZDLocalNotification::setLocalNotification() {}

int ZDLocalNotification::getNotificationDelay(long, int) {
    return 100;
}

std::string ZDLocalNotification::getNotificationMessage(int) {
    return std::string();
}
