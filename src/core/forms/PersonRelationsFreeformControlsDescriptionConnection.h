/*
 * Holds one line of the form as plain data: the constructor fills it, there are no setters, and
 * the getters hand back what was stored, unchecked.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A line of the person relations form between boxes (by control identifier) or out to an edge
// ("TOP", "BOTTOM", "LEFT", "RIGHT").
class PersonRelationsFreeformControlsDescriptionConnection
{
public:
    enum Type { StraightLines = 0, Bracket = 1 };

    // Anchors travel in the same string lists as control identifiers, so a control must not have
    // one of these four words as its identifier, or the two could not be told apart.
    static inline const QString TopAnchor = QStringLiteral("TOP");
    static inline const QString BottomAnchor = QStringLiteral("BOTTOM");
    static inline const QString LeftAnchor = QStringLiteral("LEFT");
    static inline const QString RightAnchor = QStringLiteral("RIGHT");

    PersonRelationsFreeformControlsDescriptionConnection(const QString &identifier, int type,
                                                         const QStringList &from,
                                                         const QStringList &to)
        : m_identifier(identifier)
        , m_type(type)
        , m_from(from)
        , m_to(to)
    {
    }

    QString identifier() const { return m_identifier; }
    int type() const { return m_type; }
    QStringList connectedFromControlDescriptionIdentifiers() const { return m_from; }
    QStringList connectedToControlDescriptionIdentifiers() const { return m_to; }

private:
    QString m_identifier;
    // An int rather than Type, so a reader must be ready for values outside the enum.
    int m_type;
    QStringList m_from;
    QStringList m_to;
};

using PersonRelationsFreeformControlsDescriptionConnectionPtr =
    std::shared_ptr<PersonRelationsFreeformControlsDescriptionConnection>;
