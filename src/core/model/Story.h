#pragma once

#include "core/model/BaseObject.h"

// A written story of the tree, made of sections.
class Story : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }
    QString subtitle() const { return value(QStringLiteral("subtitle")).toString(); }
    const ObjectList &sections() const { return toMany(QStringLiteral("sections")); }
    QString titleOrUnnamed() const;
    // The time span the story covers, as dates typed by the user; each keeps its sortable day in
    // "cached_fromDateAsDate" and "cached_toDateAsDate".
    QString fromDate() const { return value(QStringLiteral("fromDate")).toString(); }
    QString toDate() const { return value(QStringLiteral("toDate")).toString(); }
    void setFromDate(const QString &text);
    void setToDate(const QString &text);
    // The span shown under the title ("1850 – 1920", "from 1850", "until 1920") in the display
    // format of dates; the subtitle when the story has no dates.
    QString fromToDateString() const;
    QString storyIconOrImage() const { return QStringLiteral("SectionedListStoryIcon"); }
    QString objectDescription() const override { return titleOrUnnamed(); }
    QString objectIcon() const override { return QStringLiteral("SectionedListStoryIcon"); }
};
