#pragma once

#include "FamilySearchNote.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A citation of a source description: the text that cites the source.
class FamilySearchSourceCitation
{
public:
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    bool operator==(const FamilySearchSourceCitation &other) const = default;

private:
    QString m_value;
};

// Who made or changed an object on the service.
struct FamilySearchAttribution
{
    QString contributorFamilySearchID;
    QString changeMessage;
    bool operator==(const FamilySearchAttribution &other) const = default;
};

// A source on the service: titles, the address it is about, notes and citations. The user may
// change the descriptions they made.
class FamilySearchSourceDescription
{
public:
    QString familySearchID() const { return m_id; }
    void setFamilySearchID(const QString &id) { m_id = id; }
    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles) { m_titles = titles; }
    // The first title that is not empty, else a text saying there is none.
    QString titleToDisplay() const;
    QString about() const { return m_about; }
    void setAbout(const QString &about) { m_about = about; }
    QList<FamilySearchNote> notes() const { return m_notes; }
    void setNotes(const QList<FamilySearchNote> &notes) { m_notes = notes; }
    QList<FamilySearchSourceCitation> citations() const { return m_citations; }
    void setCitations(const QList<FamilySearchSourceCitation> &citations) { m_citations = citations; }
    // The first citation's text (empty without one).
    QString citationToDisplay() const;
    bool isUserEditable() const { return m_userEditable; }
    void setUserEditable(bool editable) { m_userEditable = editable; }
    FamilySearchAttribution attribution() const { return m_attribution; }
    void setAttribution(const FamilySearchAttribution &attribution) { m_attribution = attribution; }
    // The address of about when it is a web page (http or https), else an empty URL.
    QString webPageAddress() const;

    // From a GEDCOM X source description; editable when its contributor is that user.
    static FamilySearchSourceDescription fromJson(const QJsonObject &object, const QString &currentUserID);
    QJsonObject toJson() const;
    bool operator==(const FamilySearchSourceDescription &other) const = default;

private:
    QString m_id;
    QStringList m_titles;
    QString m_about;
    QList<FamilySearchNote> m_notes;
    QList<FamilySearchSourceCitation> m_citations;
    bool m_userEditable = false;
    FamilySearchAttribution m_attribution;
};
