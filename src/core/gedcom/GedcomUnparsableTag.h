#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One kind of tag the importer cannot map, in one place of the record tree (for example every
// "_MILT" directly below an INDI), with where it occurs and what can be done with it. The
// possible actions are dictionaries with the key "actionDisplayName" (the text shown) and
// "actionIdentifier" (one of the Action* values below); the selected one is applied by the
// importer's resolve step.
class GedcomUnparsableTag
{
public:
    static inline const QString ActionDisplayNameKey = QStringLiteral("actionDisplayName");
    static inline const QString ActionIdentifierKey = QStringLiteral("actionIdentifier");
    static inline const QString ActionIgnore = QStringLiteral("ignore");
    static inline const QString ActionImportAsNote = QStringLiteral("importAsNote");
    static inline const QString ActionImportAsEvent = QStringLiteral("importAsEvent");
    static inline const QString ActionImportAsFact = QStringLiteral("importAsFact");

    static constexpr int MaxKeptLines = 50;

    GedcomUnparsableTag(const QString &tag, const QString &context, bool misplaced,
                        bool looksLikeEvent);

    const QString &tag() const { return m_tag; }
    // Tags of the enclosing structures, outermost first ("INDI", "INDI.BIRT").
    const QString &context() const { return m_context; }
    QString path() const { return m_context + u'.' + m_tag; }
    // A standard tag in a place where it does not belong, rather than an unknown one.
    bool isMisplaced() const { return m_misplaced; }
    int occurrenceCount() const { return m_count; }
    const QList<int> &lineNumbers() const { return m_lines; }
    const QString &sampleValue() const { return m_sample; }

    void addOccurrence(int lineNumber, const QString &value);

    QList<QVariantMap> possibleResolveActionDictionaries() const { return m_actions; }
    QVariantMap selectedResolveActionDictionary() const;
    // Only one of the possible actions can be selected; anything else is ignored.
    void setSelectedResolveActionDictionary(const QVariantMap &action);
    QString selectedActionIdentifier() const;

private:
    QString m_tag;
    QString m_context;
    QString m_sample;
    QList<int> m_lines;
    QList<QVariantMap> m_actions;
    int m_selected = 0;
    int m_count = 0;
    bool m_misplaced = false;
};
