#pragma once

#include "core/gedcom/GedcomDocument.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The jurisdictions of GEDCOM places. A place value lists its parts from the smallest to the
// largest, separated by commas ("Salem, Essex, Massachusetts, USA"); a FORM (on the place, or
// HEAD.PLAC.FORM for the whole file) names them in the same order ("City, County, State,
// Country"). Names are turned into template keys: lower case, without spaces, with the usual
// English names mapped to the keys "city", "county", "state" and "country".
class GedcomPlaceForm
{
public:
    GedcomPlaceForm() = default;
    explicit GedcomPlaceForm(const QString &form);

    // The file's form (HEAD.PLAC.FORM); empty when the file declares none.
    static GedcomPlaceForm fromHeader(const GedcomDocument &document);
    // The form of one PLAC node: its own FORM, else the file's.
    static GedcomPlaceForm forPlace(const GedcomNode &place, const GedcomPlaceForm &fileForm);

    bool isEmpty() const { return m_keys.isEmpty(); }
    const QStringList &keys() const { return m_keys; }

    // The parts of a place value with their keys, smallest first. Parts beyond the form get
    // the key "part<n>" (1-based); empty parts are kept, so positions stay right.
    QList<QPair<QString, QString>> split(const QString &placeValue) const;

    static QString templateKey(const QString &jurisdictionName);
    static QStringList parts(const QString &placeValue);

private:
    QStringList m_keys;
};
