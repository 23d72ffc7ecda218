#pragma once

#include "core/gedcom/GedcomIssueList.h"
#include "core/gedcom/GedcomNode.h"
#include "core/gedcom/GedcomVersion.h"

#include <vector>

// A whole GEDCOM file read into memory: its records (HEAD first, without TRLR), the issues
// found while reading, and what the file turned out to be.
struct GedcomDocument
{
    std::vector<GedcomNode> records;
    GedcomIssueList issues;
    int encoding = 0;         // the encoding the text was read with
    QString declaredCharset;  // HEAD.CHAR as written
    QString versionText;      // HEAD.GEDC.VERS as written
    GedcomVersion version = GedcomVersion::Gedcom551;
    int lineCount = 0;

    const GedcomNode *header() const;
    qsizetype countRecords(QStringView tag) const;
};
