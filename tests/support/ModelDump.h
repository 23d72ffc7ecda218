#pragma once

#include <QStringList>

class ManagedObjectContext;

namespace ModelDump {
// Everything the tree holds, by unique ID: attributes and relationships, one sorted line per
// object (the change log aside, which records an undo as a change of its own).
QStringList dump(ManagedObjectContext *context);
}
