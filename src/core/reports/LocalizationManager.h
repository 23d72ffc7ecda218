#pragma once

#include <QHash>
#include <QString>

// The language a report is written in: its texts come from the core table
// "ReportOutput_<identifier>", so another language is another resource file. A missing key
// falls back to English, then to the key.
class LocalizationManager
{
public:
    static LocalizationManager *localizationManagerForLocaleIdentifier(const QString &identifier);
    static QString defaultLocalizationIdentifier() { return QStringLiteral("en"); }

    QString localeIdentifier() const { return m_identifier; }
    QString string(const QString &key) const;

private:
    explicit LocalizationManager(const QString &identifier);
    QString m_identifier;
    QHash<QString, QString> m_strings;
};
