#pragma once

#include <QString>
#include <QStringList>

class QMessageBox;

namespace PublishingTestSupport {

// The alert on screen, if any, and closing every one.
QMessageBox *visibleMessageBox();
void closeMessageBoxes();

// Every file below a folder (relative paths, sorted).
QStringList filesBelow(const QString &folder);

// Targets that cannot be written, as rows of a data table: "locked/<name>" lies in a read-only
// folder (skipped as the super-user, whom permissions do not stop), "plain/<name>" below a
// plain file. prepareUnwritableTargets makes both below the folder; releaseUnwritableTargets
// gives the folder its permissions back.
void addUnwritableTargetRows(const QString &fileName);
// Answers false (after QSKIP-worthy rows) when the row cannot run here.
bool prepareUnwritableTargets(const QString &folder, bool needsReadOnlyFolder);
void releaseUnwritableTargets(const QString &folder);

} // namespace PublishingTestSupport
