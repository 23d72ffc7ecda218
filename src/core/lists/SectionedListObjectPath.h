#pragma once

#include <QHash>
#include <QString>

class BaseObject;

// An object together with the key of the section it is shown in: the unit of selection, since
// one object may be listed in several sections.
class SectionedListObjectPath
{
public:
    SectionedListObjectPath() = default;
    static SectionedListObjectPath objectPathWithSectionKey(const QString &sectionKey,
                                                            BaseObject *object)
    {
        SectionedListObjectPath p;
        p.m_sectionKey = sectionKey;
        p.m_object = object;
        return p;
    }

    const QString &sectionKey() const { return m_sectionKey; }
    BaseObject *object() const { return m_object; }
    bool isNull() const { return !m_object; }

    friend bool operator==(const SectionedListObjectPath &a, const SectionedListObjectPath &b)
    {
        return a.m_object == b.m_object && a.m_sectionKey == b.m_sectionKey;
    }
    friend size_t qHash(const SectionedListObjectPath &p, size_t seed = 0)
    {
        return qHashMulti(seed, p.m_sectionKey, static_cast<const void *>(p.m_object));
    }

private:
    QString m_sectionKey;
    BaseObject *m_object = nullptr;
};
