/*
 * Provides a table-driven configuration together with the means to fill it briefly: describe()
 * produces makers, Place says where a control belongs, and Property joins a maker to a name and a
 * value. A test fills the tables before giving the object to a panel, then reads the counters and
 * records to see what the panel did. Values changed through setValue are counted and announced,
 * while the silent setter leaves no trace but the value itself.
 */
#pragma once

#include "core/configuration/BaseConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "core/configuration/MajorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MidGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MinorGroupConfigurationUserInterfaceControlConfiguration.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A configuration object for panel tests, built from tables: its properties (name, value,
// description), its group descriptions and its dependent properties. It counts uses, writes
// and the descriptions it handed out, and is never released by returnConfiguration.
class FakeConfiguration : public ConfigurationUserInterface
{
public:
    using Description = std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>;
    using DescriptionMaker = std::function<Description()>;

    // Where a description sits: major, mid, placement and minor group identifiers.
    struct Place
    {
        // Arguments run from the outermost group inwards, and those left out stay empty:
        // {"general", "names"} sets major and mid only. Not being explicit, it lets a braced list
        // be passed straight to describe().
        Place(const QString &major = {}, const QString &mid = {}, const QString &placement = {},
              const QString &minor = {})
            : major(major)
            , mid(mid)
            , placement(placement)
            , minor(minor)
        {
        }
        QString major;
        QString mid;
        QString placement;
        QString minor;
    };

    // A plain aggregate, so a test can write a table row as {name, value, maker}.
    struct Property
    {
        QString name;
        // Only the starting value; later writes change m_values and not this copy.
        QVariant value;
        DescriptionMaker description; // null: the property has no control
    };

    FakeConfiguration() = default;
    explicit FakeConfiguration(const QList<Property> &properties);

    // A description of that kind with a title, a place and a sort order.
    template <typename T>
    static DescriptionMaker describe(const QString &title, const Place &place = {},
                                     int sortOrder = 0, std::function<void(T &)> configure = {})
    {
        // Captures by copy, because the maker is kept and called long after describe() has
        // returned. T must derive from the base description type for the result to convert to
        // Description.
        return [=] {
            auto d = std::make_shared<T>();
            d->setTitle(title);
            d->setMajorGroupIdentifier(place.major);
            d->setMidGroupIdentifier(place.mid);
            d->setMidGroupPlacementIdentifier(place.placement);
            d->setMinorGroupIdentifier(place.minor);
            d->setSortOrder(sortOrder);
            // Runs last, so it can set what is specific to T and also override the title, place or
            // sort order given above.
            if (configure)
                configure(*d);
            return d;
        };
    }

    void addProperty(const Property &property);
    void addMajorGroup(const QString &identifier, const QString &title, int sortOrder = 0);
    void addMidGroup(const QString &identifier, const QStringList &placementIdentifiers,
                     const QStringList &placementTitles, int sortOrder = 0);
    void addMinorGroup(const QString &identifier, const QString &title,
                       const QString &helpString = {}, bool twoColumns = false, int sortOrder = 0);
    // Replaces the list stored earlier for that property instead of adding to it.
    void setDependents(const QString &propertyName, const QStringList &dependents);
    // Answers isUserInterfaceConfigurationEnabledForPropertyName (default: every one enabled).
    void setEnabledRule(std::function<bool(const FakeConfiguration &, const QString &)> rule);
    void setTitle(const QString &title) { m_title = title; }

    // ConfigurationUserInterface
    QStringList propertyNamesToRequestControlConfigurations() const override;
    ControlConfigurationPointer
    userInterfaceControlConfigurationForPropertyName(const QString &name) override;
    std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier) override;
    std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMidGroupConfigurationForMidGroupIdentifier(const QString &identifier) override;
    std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(const QString &identifier) override;
    bool isUserInterfaceConfigurationEnabledForPropertyName(const QString &name) override;
    QStringList propertyNamesDependentOnPropertyName(const QString &name) const override;
    QString configurationTitle() const override { return m_title; }
    void increaseUsageCountOfConfiguration() override { ++m_usageCount; }
    void returnConfiguration() override
    {
        // Only the numbers change and nothing is deleted, so the object can still be examined
        // afterwards. From the initial 1, one increase and two returns leave a usage count of 0
        // and a return count of 2.
        --m_usageCount;
        ++m_returnCount;
    }
    // An unknown key gives an invalid QVariant.
    QVariant value(const QString &key) const override { return m_values.value(key); }
    bool setValue(const QString &key, const QVariant &value) override;
    // Changes a value without announcing it (a value that follows from another one).
    void setValueWithoutAnnouncing(const QString &key, const QVariant &value)
    {
        // Skips the write counter and the log as well as the notifications, so writeCount()
        // reflects only calls of setValue().
        m_values.insert(key, value);
    }

    int usageCount() const { return m_usageCount; }
    int returnCount() const { return m_returnCount; }
    // Gives 0 for a key that was not written; the initial value from addProperty is not counted.
    int writeCount(const QString &key) const { return m_writes.value(key); }
    QList<QVariant> writtenValues(const QString &key) const { return m_written.value(key); }
    // The descriptions handed out, newest last.
    QList<Description> madeDescriptions(const QString &name) const { return m_made.value(name); }

private:
    // A list rather than a hash, because the order of the properties matters to
    // propertyNamesToRequestControlConfigurations().
    QList<Property> m_properties;
    QHash<QString, QVariant> m_values;
    QHash<QString, std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>>
        m_majors;
    QHash<QString, std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>> m_mids;
    QHash<QString, std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>>
        m_minors;
    QHash<QString, QStringList> m_dependents;
    // Empty unless a test sets a rule, and an empty one means enabled.
    std::function<bool(const FakeConfiguration &, const QString &)> m_enabledRule;
    QString m_title;
    // Starts at 1, so a matched increase and return brings it back to 1 and not to 0.
    int m_usageCount = 1;
    int m_returnCount = 0;
    // Grows together with m_written in setValue, so the count for a key equals the length of its
    // list of written values.
    QHash<QString, int> m_writes;
    QHash<QString, QList<QVariant>> m_written;
    // Holds shared pointers, so descriptions stay alive here after a panel has let go of them and
    // can still be inspected.
    QHash<QString, QList<Description>> m_made;
};
