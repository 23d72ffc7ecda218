#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

// Joins documents that this program's PDF writer (Qt's) wrote, the parts of one book drawn on
// several threads, into one document: every object of every part, renumbered, under one
// catalog and one page tree whose pages run as the runs say. It reads a part an object at a
// time and writes as it reads, so that neither the parts nor the whole are held. Only documents
// of that writer's form are joined (a cross-reference table, no object streams); anything else
// fails. The parts are files this program made, not documents from outside.
class ReportPDFPartsJoiner
{
public:
    // A run of pages: the next `pages` pages of part `part`.
    struct Run
    {
        int part = 0;
        int pages = 0;
    };
    // The parts joined into the file at path, the pages in the order of the runs (which take
    // every page of every part, each once). False, with the reason in why, when a part is not
    // of that form, the runs do not match the parts' pages, the file could not be written, or
    // when cancelled (why then empty); the file at path is then incomplete.
    static bool join(const QStringList &parts, const std::vector<Run> &runs, const QString &path,
                     const std::atomic_bool *cancelled, QString *why);
};
