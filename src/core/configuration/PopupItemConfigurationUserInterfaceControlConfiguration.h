/*
 * Describes one menu entry as a plain value that can be copied into lists. The entry carries both
 * a tag and a represented object, and the tag decides which of the two is written when the entry
 * is chosen.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// One entry of a pop-up menu description. An item titled
// PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle is a separator.
class PopupItemConfigurationUserInterfaceControlConfiguration
{
public:
    PopupItemConfigurationUserInterfaceControlConfiguration() = default;
    PopupItemConfigurationUserInterfaceControlConfiguration(const QString &title, qint64 tag,
                                                            const QVariant &representedObject = {},
                                                            const QImage &platformIcon = {})
        : m_title(title)
        , m_tag(tag)
        , m_representedObject(representedObject)
        , m_platformIcon(platformIcon)
    {
    }

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // An entry tagged 3 writes 3; one tagged RepresentedObjectTag (-12345) writes its represented
    // object.
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    const QVariant &representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }
    const QImage &platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &icon) { m_platformIcon = icon; }

private:
    QString m_title;
    // Entries built without a tag all share 0, so set distinct tags where the written number must
    // tell them apart.
    qint64 m_tag = 0;
    QVariant m_representedObject;
    QImage m_platformIcon;
};

// What an observed item source answers for its key.
using PopupItemList = QList<PopupItemConfigurationUserInterfaceControlConfiguration>;
// Lets the list travel in a QVariant, the type in which an item source's value() answers.
Q_DECLARE_METATYPE(PopupItemList)
