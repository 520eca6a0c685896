/*
 * Holds one shared set of service pointers; install() overwrites the whole set, and services()
 * hands out a reference to it.
 */
#include "platform/Services.h"

#include <QWidget>

namespace qd::platform {
namespace {
Services installed;
}

void install(const Services& services)
{
    installed = services;
}

const Services& services()
{
    return installed;
}

void bringToFront(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

}  // namespace qd::platform
