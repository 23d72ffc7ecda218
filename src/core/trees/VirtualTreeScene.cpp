/*
 * Turns a selected person into cards with levels, links and positions that a view can draw and
 * hit-test. build() runs its stages in a fixed order: empty the scene, collect cards, link them,
 * place them; the later stages look persons up in the index that collecting fills. A card is known
 * by its position in m_cards, which the links, the index and the layout share, so cards are
 * appended and not reordered until the next clear(). Persons are bare pointers and are not deleted
 * here.
 */
#include "VirtualTreeScene.h"

#include "VirtualTreeCamera.h"

#include "core/model/Family.h"
#include "core/model/Person.h"

#include <QtMath>

#include <algorithm>
#include <deque>
#include <map>

namespace {
template <typename F>
void forEachPerson(const ObjectList &objects, F &&f)
{
    for (BaseObject *object : objects)
        if (auto *p = dynamic_cast<Person *>(object))
            f(p);
}
} // namespace

// Cards, links and index go together: links and index hold positions in m_cards and would point at
// wrong cards if one outlived the others.
void VirtualTreeScene::clear()
{
    m_selected = nullptr;
    m_cards.clear();
    m_links.clear();
    m_indexByPerson.clear();
    m_limitReached = false;
    m_radius = 0;
}

// Returns the new card's index, or -1 when the person already has one. The first level given to a
// person stays, so the order of the collecting calls decides the level of somebody related in two
// ways. Callers also use the -1 to avoid following a person twice.
int VirtualTreeScene::addCard(Person *person, int level)
{
    if (const int existing = m_indexByPerson.value(person, -1); existing >= 0)
        return -1;
    m_indexByPerson.insert(person, int(m_cards.size()));
    m_cards.push_back({person, level, {}, false});
    return int(m_cards.size()) - 1;
}

void VirtualTreeScene::build(Person *selected, int collectMode, int maximumCards)
{
    clear();
    if (!selected)
        return;
    m_selected = selected;
    if (collectMode == 1 || collectMode == 2)
        collectNear(selected, collectMode);
    else
        collectAll(selected, qMax(1, maximumCards));
    makeLinks();
    layout();
}

// The selected person with partners and siblings, ancestors up and descendants down the given
// generations, and the partners of the descendants.
void VirtualTreeScene::collectNear(Person *selected, int generations)
{
    addCard(selected, 0);
    forEachPerson(selected->allPartners(), [&](Person *p) { addCard(p, 0); });
    // The ring holds the persons added on the level before. Only newly added ones enter the next
    // ring, so an ancestor reached through two lines is followed once. With two generations the
    // cards run from level -2 to 2.
    std::vector<Person *> ring {selected};
    for (int level = 1; level <= generations; ++level) {
        std::vector<Person *> next;
        for (Person *person : ring)
            forEachPerson(person->allParents(), [&](Person *p) {
                if (addCard(p, level) >= 0)
                    next.push_back(p);
            });
        ring = std::move(next);
    }
    // Siblings come through each parent, which brings in half-siblings too; the selected person is
    // among these children and is turned away by addCard(). Siblings enter no ring, so their own
    // children are not followed.
    forEachPerson(selected->allParents(), [&](Person *parent) {
        forEachPerson(parent->allChildren(), [&](Person *sibling) { addCard(sibling, 0); });
    });
    ring = {selected};
    for (int level = 1; level <= generations; ++level) {
        std::vector<Person *> next;
        for (Person *person : ring)
            forEachPerson(person->allChildren(), [&](Person *child) {
                if (addCard(child, -level) >= 0) {
                    next.push_back(child);
                    forEachPerson(child->allPartners(), [&](Person *p) { addCard(p, -level); });
                }
            });
        ring = std::move(next);
    }
}

// Everyone connected to the selected person, nearest first, until the limit.
void VirtualTreeScene::collectAll(Person *selected, int maximumCards)
{
    // Holds card indexes rather than references, since m_cards may move its elements as the visits
    // append to it. First in, first out makes nearness the number of family steps from the
    // selected person.
    std::deque<int> queue;
    queue.push_back(addCard(selected, 0));
    auto visit = [&](Person *p, int level) {
        if (int(m_cards.size()) >= maximumCards) {
            // A full scene counts as cut short only if somebody without a card turns up: with a
            // limit of 3000, exactly 3000 connected persons leave the flag unset.
            if (m_indexByPerson.value(p, -1) < 0)
                m_limitReached = true;
            return;
        }
        if (const int index = addCard(p, level); index >= 0)
            queue.push_back(index);
    };
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        Person *person = m_cards[size_t(index)].person;
        const int level = m_cards[size_t(index)].level;
        forEachPerson(person->allPartners(), [&](Person *p) { visit(p, level); });
        forEachPerson(person->allParents(), [&](Person *p) { visit(p, level + 1); });
        forEachPerson(person->allChildren(), [&](Person *p) { visit(p, level - 1); });
    }
}

void VirtualTreeScene::makeLinks()
{
    for (int i = 0; i < int(m_cards.size()); ++i) {
        Person *person = m_cards[size_t(i)].person;
        forEachPerson(person->allChildren(), [&](Person *child) {
            if (const int j = m_indexByPerson.value(child, -1); j >= 0)
                m_links.push_back({i, j, VirtualTreeLink::Descent, false});
        });
        forEachPerson(person->allPartners(), [&](Person *partner) {
            // With j > i a couple at cards 3 and 7 is linked while visiting 3 and passed over
            // while visiting 7; a partner without a card gives -1 and fails the same test.
            if (const int j = m_indexByPerson.value(partner, -1); j > i)
                m_links.push_back({i, j, VirtualTreeLink::Marriage, false});
        });
    }
}

// Each level is a plane; its cards are ordered by the mean place of their relatives on the
// level nearer the selected person (so families stay together), partners next to each other,
// then spread in a row, or on a ring when the row would be too long.
void VirtualTreeScene::layout()
{
    std::map<int, std::vector<int>> levels;
    for (int i = 0; i < int(m_cards.size()); ++i)
        levels[m_cards[size_t(i)].level].push_back(i);

    // Serves twice per level: first as the sort key, the mean place of the relatives, then as the
    // final place in the level, which the next level outward reads.
    std::vector<float> order(m_cards.size(), 0.0f);
    auto arrange = [&](int level) {
        std::vector<int> &indexes = levels[level];
        if (level != 0) {
            const int inner = level > 0 ? level - 1 : level + 1;
            for (int i : indexes) {
                Person *person = m_cards[size_t(i)].person;
                const ObjectList relatives = level > 0 ? person->allChildren() : person->allParents();
                float sum = 0;
                int count = 0;
                forEachPerson(relatives, [&](Person *p) {
                    const int j = m_indexByPerson.value(p, -1);
                    if (j >= 0 && m_cards[size_t(j)].level == inner) {
                        sum += order[size_t(j)];
                        ++count;
                    }
                });
                // A parent whose children stand at places 1 and 4 gets 2.5. Values from 1e9 up
                // mark a card with no relative on the inner level, far above real places.
                order[size_t(i)] = count ? sum / float(count) : 1e9f + float(i);
            }
            std::vector<int> placed, partnersOnly;
            for (int i : indexes)
                (order[size_t(i)] >= 1e9f ? partnersOnly : placed).push_back(i);
            std::stable_sort(placed.begin(), placed.end(),
                             [&](int a, int b) { return order[size_t(a)] < order[size_t(b)]; });
            // Partners without relatives of their own on the inner level sit next to their partner.
            std::vector<bool> taken(partnersOnly.size(), false);
            std::vector<int> sorted;
            auto takePartnersOf = [&](int i) {
                for (size_t k = 0; k < partnersOnly.size(); ++k) {
                    if (taken[k])
                        continue;
                    const ObjectList partners = m_cards[size_t(partnersOnly[k])].person->allPartners();
                    if (std::find(partners.begin(), partners.end(), m_cards[size_t(i)].person)
                        != partners.end()) {
                        taken[k] = true;
                        sorted.push_back(partnersOnly[k]);
                    }
                }
            };
            for (int i : placed) {
                sorted.push_back(i);
                takePartnersOf(i);
            }
            for (size_t k = 0; k < partnersOnly.size(); ++k)
                if (!taken[k])
                    sorted.push_back(partnersOnly[k]);
            indexes = std::move(sorted);
        }
        for (size_t k = 0; k < indexes.size(); ++k)
            order[size_t(indexes[k])] = float(k);
    };
    // From the selected level outward, as arrange() needs the inner level's final places. The
    // loops may stop at the first missing level because collecting moves at most one level per
    // step and leaves no gaps.
    arrange(0);
    for (int level = 1; levels.count(level); ++level)
        arrange(level);
    for (int level = -1; levels.count(level); --level)
        arrange(level);

    const float pitch = CardWidth + CardGap;
    m_radius = 0;
    for (auto &[level, indexes] : levels) {
        const int n = int(indexes.size());
        const float y = float(level) * LevelSpacing;
        if (n <= MaximumCardsInRow) {
            for (int k = 0; k < n; ++k) {
                const float x = (float(k) - float(n - 1) / 2) * pitch;
                m_cards[size_t(indexes[size_t(k)])].position = QVector3D(x, y, 0);
                m_radius = qMax(m_radius, std::abs(x) + CardWidth);
            }
        } else {
            // Chord between neighbours = pitch.
            const float r = pitch / (2 * std::sin(float(M_PI) / float(n)));
            for (int k = 0; k < n; ++k) {
                // Starts at z = 0, in the plane of the rows, and runs round a centre at z = r, so
                // the far side is at 2r. Thirteen cards give a radius of about 5.4.
                const float angle = 2 * float(M_PI) * float(k) / float(n);
                m_cards[size_t(indexes[size_t(k)])].position =
                    QVector3D(r * std::sin(angle), y, r - r * std::cos(angle));
            }
            m_radius = qMax(m_radius, 2 * r + CardWidth);
        }
        m_radius = qMax(m_radius, std::abs(y) + CardHeight);
    }
}

int VirtualTreeScene::cardAtPoint(const VirtualTreeCamera &camera, const QPointF &point) const
{
    QVector3D origin, direction;
    camera.rayThroughPoint(point, &origin, &direction);
    // Cards face the camera: each is a rectangle in a plane across the view direction.
    const QVector3D normal = camera.forward();
    const QVector3D right = camera.right();
    const QVector3D up = camera.up();
    const float denominator = QVector3D::dotProduct(direction, normal);
    // A ray across or against the view direction cannot meet the cards' planes in front of the
    // camera; the test also keeps the division below from a zero.
    if (denominator <= 1e-6f)
        return -1;
    int best = -1;
    float bestT = std::numeric_limits<float>::max();
    for (int i = 0; i < int(m_cards.size()); ++i) {
        const QVector3D &centre = m_cards[size_t(i)].position;
        const float t = QVector3D::dotProduct(centre - origin, normal) / denominator;
        if (t <= 0 || t >= bestT)
            continue;
        const QVector3D local = origin + direction * t - centre;
        if (std::abs(QVector3D::dotProduct(local, right)) <= CardWidth / 2
            && std::abs(QVector3D::dotProduct(local, up)) <= CardHeight / 2) {
            best = i;
            bestT = t;
        }
    }
    return best;
}

void VirtualTreeScene::markPath(const std::vector<Person *> &persons)
{
    for (auto &card : m_cards)
        card.marked = false;
    for (auto &link : m_links)
        link.marked = false;
    std::vector<int> indexes;
    for (Person *p : persons) {
        const int i = indexOfPerson(p);
        // A person without a card is kept as -1, so that the neighbours on either side of the gap
        // are not taken for consecutive.
        indexes.push_back(i);
        if (i >= 0)
            m_cards[size_t(i)].marked = true;
    }
    for (size_t k = 1; k < indexes.size(); ++k) {
        const int a = indexes[k - 1], b = indexes[k];
        if (a < 0 || b < 0)
            continue;
        for (auto &link : m_links)
            if ((link.from == a && link.to == b) || (link.from == b && link.to == a))
                link.marked = true;
    }
}
