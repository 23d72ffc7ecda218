#pragma once

#include "core/configuration/BaseConfiguration.h"

// The settings of one web site: its title and texts, which persons it shows, how it treats
// living persons, whether media and sources are part of it, and the FTP server it is uploaded
// to (kept here, edited by the upload sheet).
class WebSiteConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("WebSiteConfiguration");
    static inline const QString TitleKey = QStringLiteral("websiteTitle");
    static inline const QString IntroductionKey = QStringLiteral("introductionText");
    static inline const QString FooterKey = QStringLiteral("footerText");
    static inline const QString PersonsSelectionKey = QStringLiteral("personsSelection");
    static inline const QString LivingPersonsKey = QStringLiteral("livingPersonsPrivacy");
    static inline const QString IncludeMediaKey = QStringLiteral("includeMedia");
    static inline const QString IncludeSourcesKey = QStringLiteral("includeSources");
    static inline const QString FtpServerKey = QStringLiteral("ftpServer");
    static inline const QString FtpPortKey = QStringLiteral("ftpPort");
    static inline const QString FtpPathKey = QStringLiteral("ftpPath");
    static inline const QString FtpUseTLSKey = QStringLiteral("ftpUseTLS");
    // The public key ("sha256//...") of a certificate the user chose to trust for ftpServer, and
    // the server it was trusted for (a pin of another server is not used).
    static inline const QString FtpPinnedPublicKeyKey = QStringLiteral("ftpPinnedPublicKey");
    static inline const QString FtpPinnedServerKey = QStringLiteral("ftpPinnedServer");

    enum PersonsSelection { AllPersons = 0, AncestorsOfStartPerson = 1, DescendantsOfStartPerson = 2 };
    // Living persons: their names only (the default), left out, or shown as any other person.
    enum LivingPersons { HideLivingPersonsDetails = 0, LeaveOutLivingPersons = 1, ShowLivingPersons = 2 };

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString websiteTitle() const { return value(TitleKey).toString(); }
    QString introductionText() const { return value(IntroductionKey).toString(); }
    QString footerText() const { return value(FooterKey).toString(); }
    int personsSelection() const;
    int livingPersonsPrivacy() const;
    bool includeMedia() const { return value(IncludeMediaKey).toBool(); }
    bool includeSources() const { return value(IncludeSourcesKey).toBool(); }
    QString ftpServer() const { return value(FtpServerKey).toString(); }
    int ftpPort() const { return value(FtpPortKey).toInt(); }
    QString ftpPath() const { return value(FtpPathKey).toString(); }
    bool ftpUseTLS() const { return value(FtpUseTLSKey).toBool(); }
    // The pin trusted for that server, or empty.
    QString ftpPinnedPublicKeyForServer(const QString &server) const;
};
