#pragma once

#include <QUuid>

// Version 4 UUIDs for new objects: unique, not secret. They come from a fast generator of each
// thread, seeded once from the system's; the system's generator itself (which QUuid::createUuid()
// asks for every UUID) is slow on some machines, and an import makes thousands of objects.
namespace RandomUuid {

QUuid create();

} // namespace RandomUuid
