#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class InteractiveTreeViewConfiguration;
class InteractiveTreeViewFamilySearchRelatives;
class InteractiveTreeViewInfoContainer;
class ManagedObjectContext;

// Places of the tree's cards, in tree units (one unit is one point at zoom 1).
struct InteractiveTreeViewLayoutMetrics
{
    static constexpr qreal CardWidth = 216;
    static constexpr qreal CardHeight = 68;
    static constexpr qreal HorizontalGap = 22;
    static constexpr qreal PartnerGap = 40;
    static constexpr qreal GenerationGap = 64;
    static constexpr qreal RowPitch = CardHeight + GenerationGap;
    static constexpr qreal FamilyBadgeSize = 20;
    static constexpr qreal RelationBadgeWidth = 120;
    static constexpr qreal RelationBadgeHeight = 20;
};

// Makes the infos of the tree around a root object into a container. Builders are known by
// name from a fixed table; an unknown name gives the family-tree builder.
class InteractiveTreeViewBaseBuilder
{
public:
    static inline const QString TreeBuilderClassName = QStringLiteral("InteractiveTreeViewTreeBuilder");
    static inline const QString AssociatePersonsBuilderClassName =
        QStringLiteral("InteractiveTreeViewAssociatePersonsBuilder");

    static QStringList builderClassNames();
    // The name itself when it is in the table, else the tree builder's name.
    static QString validatedBuilderClassName(const QString &name);
    static std::unique_ptr<InteractiveTreeViewBaseBuilder> createBuilderWithClassName(const QString &name);

    virtual ~InteractiveTreeViewBaseBuilder() = default;
    virtual QString builderClassName() const = 0;

    InteractiveTreeViewConfiguration *configuration() const { return m_configuration; }
    void setConfiguration(InteractiveTreeViewConfiguration *configuration)
    {
        m_configuration = configuration;
    }

    // Where FamilySearch persons come from while signed in (none: the tree is local only).
    InteractiveTreeViewFamilySearchRelatives *familySearchRelatives() const { return m_familySearchRelatives; }
    void setFamilySearchRelatives(InteractiveTreeViewFamilySearchRelatives *relatives)
    {
        m_familySearchRelatives = relatives;
    }

    // Clears the container and fills it for the root (a database object as a selection
    // value); an absent or unusable root leaves it empty.
    virtual void buildInfoContainer(InteractiveTreeViewInfoContainer *container,
                                    const QVariant &rootObject) = 0;

private:
    InteractiveTreeViewConfiguration *m_configuration = nullptr;
    InteractiveTreeViewFamilySearchRelatives *m_familySearchRelatives = nullptr;
};
