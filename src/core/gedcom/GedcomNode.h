#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A tag or text written in the code, u"DATE"_tag: compared with a QString by its length first,
// without measuring the literal at run time as a plain u"DATE" is.
constexpr QStringView operator""_tag(const char16_t *text, size_t size)
{
    return QStringView(text, qsizetype(size));
}

// One line of a GEDCOM file with the lines below it: a record (level 0) or one of its
// structures. CONC and CONT lines are already joined into the value; escapes are resolved, so
// the value is the text as the user wrote it. A pointer value ("@I1@") is kept without its
// at-signs and flagged. Xrefs are kept without their at-signs as well.
struct GedcomNode
{
    QString tag;
    QString xref;
    QString value;
    std::vector<GedcomNode> children;
    int level = 0;
    int lineNumber = 0; // 1-based line of the file the node started on
    bool valueIsPointer = false;

    bool hasChild(QStringView childTag) const { return child(childTag) != nullptr; }
    // The first child with the tag, or nullptr.
    const GedcomNode *child(QStringView childTag) const;
    // Value of the first child with the tag; empty when there is none.
    QString childValue(QStringView childTag) const;
    std::vector<const GedcomNode *> childrenWithTag(QStringView childTag) const;
    // Follows a path of tags ("GEDC.VERS"); nullptr when some step is missing.
    const GedcomNode *descendant(QStringView tagPath) const;
    // Number of nodes in this subtree, this one included.
    qsizetype nodeCount() const;
};
