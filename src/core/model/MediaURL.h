#pragma once

#include "core/model/BaseMedia.h"

#include <QUrl>

// A web address.
class MediaURL : public BaseMedia
{
public:
    using BaseMedia::BaseMedia;

    QString url() const { return value(QStringLiteral("url")).toString(); }
    // The stored address when it is an http or https address with a host, else an empty URL:
    // nothing else from the data is ever loaded.
    QUrl validWebsiteURL() const
    {
        const QString valid = validateWebSiteURLFromString(url());
        return valid.isEmpty() ? QUrl() : QUrl(valid);
    }
};
