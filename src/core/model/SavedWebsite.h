#pragma once

#include "core/model/BaseObject.h"

#include <QDateTime>

#include <memory>

class WebSite;

// A web site the user stored: its title, its settings and themes ("configurationData", the web
// site's stored form) and the date it was last exported.
class SavedWebsite : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }
    QDateTime lastExportDate() const { return value(QStringLiteral("lastExportDate")).toDateTime(); }
    void setLastExportDate(const QDateTime &date) { setValue(QStringLiteral("lastExportDate"), date); }
    QByteArray configurationData() const { return value(QStringLiteral("configurationData")).toByteArray(); }

    // The title, or the text for an untitled web site.
    QString titleToDisplay() const;
    // The stored web site (the defaults when nothing was stored yet or the form is damaged).
    std::unique_ptr<WebSite> restoreWebSite() const;
    // Keeps the web site's stored form and its title; false in a read-only database or for a
    // deleted record.
    bool storeWebSite(const WebSite &webSite);

    QString objectDescription() const override { return titleToDisplay(); }
    QString objectIcon() const override { return QStringLiteral("WebSiteExportMaskIcon"); }
};
