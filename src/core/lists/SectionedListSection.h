#pragma once

#include "core/model/BaseObject.h"

#include <QImage>
#include <QString>

class SectionedListController;

// One section of a sectioned list: its key, the name and image its header shows, and the listed
// objects in list order. Sections are made and changed by their controller only.
class SectionedListSection
{
public:
    static constexpr int NotFound = -1;

    const QString &sectionKey() const { return m_sectionKey; }
    const QString &sectionName() const { return m_sectionName; }
    // A null image when the section has none.
    const QImage &sectionImage() const { return m_sectionImage; }
    bool highlighted() const { return m_highlighted; }

    int numberOfObjects() const { return int(m_objects.size()); }
    // Null outside the section.
    BaseObject *objectAtIndex(int index) const;
    // NotFound when the object is not listed in this section. Binary search over the list order.
    int indexOfObject(BaseObject *object) const;
    const ObjectList &objects() const { return m_objects; }

private:
    friend class SectionedListController;
    SectionedListSection(const SectionedListController *controller, const QString &key)
        : m_controller(controller)
        , m_sectionKey(key)
    {
    }

    const SectionedListController *m_controller;
    quint32 m_slot = 0;
    QString m_sectionKey;
    QString m_sectionName;
    QImage m_sectionImage;
    bool m_highlighted = false;
    ObjectList m_objects;
};

// One row of a list as a view shows it: a section's header row or an object row.
struct SectionedListRowItem
{
    SectionedListSection *section = nullptr;
    BaseObject *object = nullptr;

    static SectionedListRowItem forSection(SectionedListSection *s) { return {s, nullptr}; }
    static SectionedListRowItem forObject(BaseObject *o) { return {nullptr, o}; }
    bool isSection() const { return section; }
    friend bool operator==(const SectionedListRowItem &a, const SectionedListRowItem &b)
    {
        return a.section == b.section && a.object == b.object;
    }
};
