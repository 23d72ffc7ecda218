/*
 * Answers a configuration panel's questions from tables filled beforehand. Properties supply
 * names, values and description makers, while groups are looked up by identifier. Descriptions are
 * made anew and recorded on request, whereas a group is one shared object returned each time.
 * Writes go through setValue, which logs them and notifies observers.
 */
#include "support/FakeConfiguration.h"

FakeConfiguration::FakeConfiguration(const QList<Property> &properties)
{
    for (const Property &p : properties)
        addProperty(p);
}

void FakeConfiguration::addProperty(const Property &property)
{
    // The list fixes the order in which names are reported, and the hash holds the current value.
    // Adding a name twice lists it twice, with the later value in force.
    m_properties.append(property);
    m_values.insert(property.name, property.value);
}

void FakeConfiguration::addMajorGroup(const QString &identifier, const QString &title,
                                      int sortOrder)
{
    auto g = std::make_shared<MajorGroupConfigurationUserInterfaceControlConfiguration>();
    g->setMajorGroupIdentifier(identifier);
    g->setTitle(title);
    g->setSortOrder(sortOrder);
    // A second group with the same identifier replaces the first.
    m_majors.insert(identifier, g);
}

void FakeConfiguration::addMidGroup(const QString &identifier,
                                    const QStringList &placementIdentifiers,
                                    const QStringList &placementTitles, int sortOrder)
{
    auto g = std::make_shared<MidGroupConfigurationUserInterfaceControlConfiguration>();
    g->setMidGroupIdentifier(identifier);
    g->setMidGroupPlacementIdentifiers(placementIdentifiers);
    g->setMidGroupPlacementTitles(placementTitles);
    g->setSortOrder(sortOrder);
    m_mids.insert(identifier, g);
}

void FakeConfiguration::addMinorGroup(const QString &identifier, const QString &title,
                                      const QString &helpString, bool twoColumns, int sortOrder)
{
    auto g = std::make_shared<MinorGroupConfigurationUserInterfaceControlConfiguration>();
    g->setMinorGroupIdentifier(identifier);
    g->setTitle(title);
    g->setHelpString(helpString);
    g->setPreferresTwoColumnLayout(twoColumns);
    g->setSortOrder(sortOrder);
    m_minors.insert(identifier, g);
}

void FakeConfiguration::setDependents(const QString &propertyName, const QStringList &dependents)
{
    m_dependents.insert(propertyName, dependents);
}

void FakeConfiguration::setEnabledRule(
    std::function<bool(const FakeConfiguration &, const QString &)> rule)
{
    m_enabledRule = std::move(rule);
}

QStringList FakeConfiguration::propertyNamesToRequestControlConfigurations() const
{
    QStringList names;
    for (const Property &p : m_properties)
        names.append(p.name);
    return names;
}

ConfigurationUserInterface::ControlConfigurationPointer
FakeConfiguration::userInterfaceControlConfigurationForPropertyName(const QString &name)
{
    for (const Property &p : m_properties) {
        // A property without a maker is passed over, so it has a value but no control.
        if (p.name != name || !p.description)
            continue;
        // The maker runs on each request, so two requests give two separate objects, both kept in
        // m_made. If it returns null, that null is passed on and nothing is recorded.
        Description d = p.description();
        if (d) {
            // Links the description to this object and its property before it is recorded or
            // returned.
            d->setConfigurationObject(this);
            d->setPropertyName(name);
            m_made[name].append(d);
        }
        return d;
    }
    return {};
}

std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
FakeConfiguration::userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(
    const QString &identifier)
{
    // An unknown identifier gives a null pointer, as in the two lookups below.
    return m_majors.value(identifier);
}

std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
FakeConfiguration::userInterfaceMidGroupConfigurationForMidGroupIdentifier(
    const QString &identifier)
{
    return m_mids.value(identifier);
}

std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
FakeConfiguration::userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(
    const QString &identifier)
{
    return m_minors.value(identifier);
}

bool FakeConfiguration::isUserInterfaceConfigurationEnabledForPropertyName(const QString &name)
{
    // The rule receives the whole configuration, so it can make one property's state depend on the
    // value of another.
    return m_enabledRule ? m_enabledRule(*this, name) : true;
}

QStringList FakeConfiguration::propertyNamesDependentOnPropertyName(const QString &name) const
{
    return m_dependents.value(name);
}

bool FakeConfiguration::setValue(const QString &key, const QVariant &value)
{
    // Counted and logged before the notifications, so an observer already sees this write in the
    // counters. Writing an equal value counts too.
    ++m_writes[key];
    m_written[key].append(value);
    // The two calls must enclose the insert: an observer told beforehand can still read the old
    // value, and one told afterwards reads the new one.
    willChangeValueForKey(key);
    m_values.insert(key, value);
    didChangeValueForKey(key);
    return true;
}
