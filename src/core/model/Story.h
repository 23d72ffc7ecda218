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
    // The subtitle shown under the title (the story's time span as its author wrote it).
    QString fromToDateString() const { return subtitle(); }
    QString storyIconOrImage() const { return QStringLiteral("SectionedListStoryIcon"); }
    QString objectDescription() const override { return titleOrUnnamed(); }
    QString objectIcon() const override { return QStringLiteral("SectionedListStoryIcon"); }
};
