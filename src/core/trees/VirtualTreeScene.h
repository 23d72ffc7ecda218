#pragma once

#include <QHash>
#include <QVector3D>

#include <vector>

class Person;
class VirtualTreeCamera;

// One person of the 3D tree: a card on the plane of its generation (level 0 is the selected
// person's, ancestors above, descendants below).
struct VirtualTreeCard
{
    Person *person = nullptr;
    int level = 0;
    QVector3D position;
    bool marked = false;
};

// A line between two cards: descent (parent to child) or marriage (between partners).
struct VirtualTreeLink
{
    enum Kind { Descent, Marriage };
    int from = 0; // card indexes
    int to = 0;
    Kind kind = Descent;
    bool marked = false;
};

// The persons of the 3D tree around a selected person, their places in space, the lines between
// them and the marked kinship path. Pure geometry: drawing is left to the view.
class VirtualTreeScene
{
public:
    static constexpr float CardWidth = 2.0f;
    static constexpr float CardHeight = 2.6f;
    static constexpr float CardGap = 0.6f;
    static constexpr float LevelSpacing = 5.0f;
    // Levels with more cards than this are laid out on a ring instead of a row.
    static constexpr int MaximumCardsInRow = 12;
    // "All generations" stops after this many cards, nearest generations first.
    static constexpr int MaximumCardsForAllGenerations = 3000;

    // Collects the persons for a collect mode (1: two generations, 2: three, 0: all) and lays
    // them out. A null person gives an empty scene.
    void build(Person *selected, int collectMode,
               int maximumCards = MaximumCardsForAllGenerations);
    void clear();

    const std::vector<VirtualTreeCard> &cards() const { return m_cards; }
    const std::vector<VirtualTreeLink> &links() const { return m_links; }
    Person *selectedPerson() const { return m_selected; }
    bool isCardLimitReached() const { return m_limitReached; }
    int indexOfPerson(const Person *person) const { return m_indexByPerson.value(person, -1); }
    // Half the extent of the scene around the origin (for the camera's zoom range).
    float radius() const { return m_radius; }

    // The card under a viewport point for the camera, or -1.
    int cardAtPoint(const VirtualTreeCamera &camera, const QPointF &point) const;

    // Marks the cards of the path's persons and the links between consecutive ones; an empty
    // path clears the marks.
    void markPath(const std::vector<Person *> &persons);

private:
    void collectNear(Person *selected, int generations);
    void collectAll(Person *selected, int maximumCards);
    int addCard(Person *person, int level);
    void makeLinks();
    void layout();

    Person *m_selected = nullptr;
    std::vector<VirtualTreeCard> m_cards;
    std::vector<VirtualTreeLink> m_links;
    QHash<const Person *, int> m_indexByPerson;
    bool m_limitReached = false;
    float m_radius = 0;
};
