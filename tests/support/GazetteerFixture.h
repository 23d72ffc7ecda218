#pragma once

#include <QString>

// Builds the gazetteer of tests/data/gazetteer as an installed package would hold it, below the
// folder, and answers the database file's path ("" when building failed).
namespace GazetteerFixture {
QString buildFixtureDatabase(const QString &folder);
}
