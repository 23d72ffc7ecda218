#include "InteractiveTreeViewTreeBuilder.h"

#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/ManagedObjectContext.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewFamilySearchRelatives.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
using M = InteractiveTreeViewLayoutMetrics;

struct Options
{
    int up = 4;
    int down = 4;
    bool siblings = true;
    bool partners = true;
    bool addCards = true;
    int maximumCards = InteractiveTreeViewConfiguration::DefaultMaximumNumberOfCards;
    int familySearchExtent = 0;
    InteractiveTreeViewFamilySearchRelatives *familySearch = nullptr;
};

using FamilySearchPerson = InteractiveTreeViewFamilySearchRelatives::Person;

qreal rowTop(int generation)
{
    return generation * M::RowPitch;
}

Family *firstChildFamily(const Person *person)
{
    const ObjectList &families = person->familiesWithPersonAsChild();
    return families.empty() ? nullptr : static_cast<Family *>(families.front());
}

class Session
{
public:
    Session(InteractiveTreeViewInfoContainer *container, const Options &options)
        : m_container(container)
        , m_options(options)
    {
    }

    void build(Person *root);
    // A FamilySearch person without a local one as the root: the person with the partners,
    // descendants and ancestors that are read.
    void buildFamilySearchRoot(const QString &familySearchID);

private:
    struct DescFamily
    {
        Family *family = nullptr; // none for a couple or children only FamilySearch knows
        Person *partner = nullptr;
        bool partnerIsLink = false;
        // A partner only FamilySearch knows (instead of a local one).
        QString familySearchPartner;
        std::vector<int> children;
        qreal childrenWidth = 0;
        bool hasPartnerCard() const { return partner || !familySearchPartner.isEmpty(); }
    };
    struct DescNode
    {
        Person *person = nullptr;
        // A person only FamilySearch knows (person is null then).
        QString familySearchID;
        bool link = false;
        int generation = 0;
        std::vector<DescFamily> families;
        qreal rowWidth = M::CardWidth;
        qreal childrenWidth = 0;
        qreal width = M::CardWidth;
    };
    struct AncNode
    {
        Person *person = nullptr; // the person, or the one a placeholder adds to
        bool link = false;
        bool placeholder = false;
        InteractiveTreeRelation relation = InteractiveTreeRelation::Father;
        Family *parents = nullptr;
        int father = -1;
        int mother = -1;
        int generation = 0;
        qreal width = M::CardWidth;
        // A FamilySearch person that is no local person (person is the child it was met from).
        QString familySearchID;
        // The FamilySearch person the FamilySearch tree has at this local person's place, when
        // the local person is linked to another (or to none).
        QString familySearchCounterpartID;
    };

    bool takeCard()
    {
        if (m_cards >= m_options.maximumCards) {
            m_container->setTruncated(true);
            return false;
        }
        ++m_cards;
        return true;
    }
    // Marks the person as shown; answers whether it was shown before.
    bool markSeen(const Person *person)
    {
        if (m_seen.contains(person))
            return true;
        m_seen.insert(person);
        return false;
    }

    int buildDescendants(Person *person, int generation, bool link);
    // A person only FamilySearch knows and, while the extent lasts, its partners and
    // descendants there.
    int buildFamilySearchDescendants(const QString &familySearchID, int generation, int extent);
    // The families FamilySearch gives a person beyond those the tree has: each partner that
    // is no local partner of the person (localPartners holds the IDs of those) with the
    // children they have together, then the children of no such partner. Children in placed
    // are left out; the ones taken are added to it. childExtent is what the children's own
    // families may still use of the extent.
    void addFamilySearchFamilies(std::vector<DescFamily> &families, const FamilySearchPerson *person,
                                 const QSet<QString> &localPartners, QSet<QString> &placed, int generation,
                                 int childExtent);
    // Adds to part the FamilySearch children of person whose other parent is otherParent
    // (any other parent when anyOtherParent), leaving out those in placed.
    void addFamilySearchChildren(DescFamily &part, const FamilySearchPerson *person, const QString &otherParent,
                                 bool anyOtherParent, QSet<QString> &placed, int generation, int childExtent);
    // Sizes the descendant at index from its families.
    int setDescendantFamilies(int index, std::vector<DescFamily> families);
    void placeDescendants(int index, qreal left);
    int buildAncestors(Person *person, int generation);
    // Links the parents to the ancestor at index and widens it to cover them; answers index.
    int setAncestorParents(int index, int father, int mother);
    // The FamilySearch person and, while the extent lasts, its FamilySearch parents.
    int buildFamilySearchAncestors(Person *child, const QString &familySearchID, int generation, int extent);
    // The parent the FamilySearch tree gives the linked person where the tree has no local one
    // (or an empty string): only a FamilySearch person that no local person is linked to.
    QString familySearchParentToAdd(const FamilySearchPerson *linked, bool father);
    // Whether a FamilySearch relative gets a card of its own: shown nowhere yet in this tree,
    // and no local person is linked to it (that one stands for it).
    bool isFamilySearchRelativeToAdd(const QString &familySearchID);
    // What FamilySearch says of the local person's families while the tree may show
    // FamilySearch persons and the person is linked; null otherwise or while it is read.
    const FamilySearchPerson *familySearchFamiliesOf(const Person *person) const;
    InteractiveTreeViewBaseInfo *addFamilySearchCard(const QString &familySearchID, const QRectF &rect,
                                                     int generation);
    void placeAncestorParents(int index, qreal centerX, const QRectF &childCard);
    InteractiveTreeViewBaseInfo *addAncestorCard(const AncNode &node, qreal centerX);
    InteractiveTreeViewPersonInfo *addPersonCard(Person *person, bool link, const QRectF &rect,
                                                 int generation);
    void addChildrenConnection(Family *family, const QPointF &anchor,
                               const std::vector<QRectF> &children, int generation);
    void resolveLinks();
    // A sibling of the root: a local person, or one only FamilySearch knows.
    struct Sibling
    {
        Person *person = nullptr;
        bool link = false;
        QString familySearchID;
    };
    // The root's siblings on FamilySearch (root is what FamilySearch says of the root's
    // families) that the tree does not show yet.
    // parents is the root's local family as a child, if any.
    void addFamilySearchSiblings(const FamilySearchPerson *root, const QString &rootID, Family *parents,
                                 std::vector<Sibling> &left, std::vector<Sibling> &right);
    // Places the siblings beside the root's row (which ends at rowEnd), then the root's
    // ancestors, and joins the siblings to their parents.
    void placeSiblings(Family *parents, const std::vector<Sibling> &left, const std::vector<Sibling> &right,
                       qreal rowEnd, int ancestorIndex);

    InteractiveTreeViewInfoContainer *m_container;
    Options m_options;
    int m_cards = 0;
    QSet<const Person *> m_seen;
    std::vector<DescNode> m_desc;
    std::vector<AncNode> m_anc;
    std::vector<InteractiveTreeViewPersonInfo *> m_links;
    InteractiveTreeViewBaseInfo *m_rootInfo = nullptr;
    std::optional<QPointF> m_rootParentsAnchor;
    // Whether the line from the root's parents ends on the bar over the root and its siblings.
    bool m_rootSiblingsJoinParents = false;
    QSet<QString> m_seenFamilySearchIDs;
    // The FamilySearch IDs local persons are linked to, gathered the first time one is asked.
    std::optional<QSet<QString>> m_locallyLinkedIDs;

public:
    InteractiveTreeViewBaseInfo *familySearchRootInfo() const { return m_rootInfo; }
    ManagedObjectContext *context = nullptr;
};

int Session::buildDescendants(Person *person, int generation, bool link)
{
    const int index = int(m_desc.size());
    m_desc.push_back({});
    m_desc[index].person = person;
    m_desc[index].link = link;
    m_desc[index].generation = generation;
    if (link)
        return index;
    // What FamilySearch adds to a linked person: the children it has with a local partner
    // join that family, the rest follow as families of their own.
    const FamilySearchPerson *linked = familySearchFamiliesOf(person);
    const int childExtent = m_options.familySearchExtent - 1;
    QSet<QString> localPartners;
    QSet<QString> placed;
    std::vector<DescFamily> families;
    for (BaseObject *f : person->familiesWithPersonAsParent()) {
        auto *family = static_cast<Family *>(f);
        DescFamily part;
        part.family = family;
        Person *localPartner = family->partnerForPerson(person);
        Person *partner = m_options.partners ? localPartner : nullptr;
        if (partner && takeCard()) {
            part.partner = partner;
            part.partnerIsLink = markSeen(partner);
        }
        if (generation < m_options.down) {
            for (BaseObject *c : family->allSortedChildsInFamily()) {
                auto *child = static_cast<Person *>(c);
                if (!takeCard())
                    break;
                const bool childLink = markSeen(child);
                part.children.push_back(buildDescendants(child, generation + 1, childLink));
            }
        }
        if (linked) {
            // Children of the person alone on FamilySearch join a local family without a
            // partner; with a partner, the partner must be linked to their other parent.
            const QString partnerID = localPartner ? localPartner->familySearchID() : QString();
            if (!partnerID.isEmpty())
                localPartners.insert(partnerID);
            if (!localPartner || !partnerID.isEmpty())
                addFamilySearchChildren(part, linked, partnerID, false, placed, generation, childExtent);
        }
        if (!part.partner && part.children.empty() && !m_options.partners)
            continue;
        families.push_back(std::move(part));
    }
    if (linked)
        addFamilySearchFamilies(families, linked, localPartners, placed, generation, childExtent);
    return setDescendantFamilies(index, std::move(families));
}

int Session::buildFamilySearchDescendants(const QString &familySearchID, int generation, int extent)
{
    m_seenFamilySearchIDs.insert(familySearchID);
    const int index = int(m_desc.size());
    m_desc.push_back({});
    m_desc[index].familySearchID = familySearchID;
    m_desc[index].generation = generation;
    std::vector<DescFamily> families;
    if (extent > 0) {
        if (const FamilySearchPerson *known = m_options.familySearch->personWithFamilies(familySearchID)) {
            QSet<QString> placed;
            addFamilySearchFamilies(families, known, {}, placed, generation, extent - 1);
        }
    }
    return setDescendantFamilies(index, std::move(families));
}

void Session::addFamilySearchFamilies(std::vector<DescFamily> &families, const FamilySearchPerson *person,
                                      const QSet<QString> &localPartners, QSet<QString> &placed, int generation,
                                      int childExtent)
{
    for (const QString &partner : person->partners) {
        if (localPartners.contains(partner))
            continue;
        DescFamily part;
        if (m_options.partners && isFamilySearchRelativeToAdd(partner) && takeCard()) {
            part.familySearchPartner = partner;
            m_seenFamilySearchIDs.insert(partner);
        }
        addFamilySearchChildren(part, person, partner, false, placed, generation, childExtent);
        if (part.familySearchPartner.isEmpty() && part.children.empty())
            continue;
        families.push_back(std::move(part));
    }
    DescFamily rest;
    addFamilySearchChildren(rest, person, QString(), true, placed, generation, childExtent);
    if (!rest.children.empty())
        families.push_back(std::move(rest));
}

void Session::addFamilySearchChildren(DescFamily &part, const FamilySearchPerson *person, const QString &otherParent,
                                      bool anyOtherParent, QSet<QString> &placed, int generation, int childExtent)
{
    if (generation >= m_options.down)
        return;
    for (const QString &child : person->children) {
        if (placed.contains(child) || (!anyOtherParent && person->otherParentOfChild.value(child) != otherParent))
            continue;
        placed.insert(child);
        if (!isFamilySearchRelativeToAdd(child) || !takeCard())
            continue;
        part.children.push_back(buildFamilySearchDescendants(child, generation + 1, childExtent));
    }
}

int Session::setDescendantFamilies(int index, std::vector<DescFamily> families)
{
    qreal rowWidth = M::CardWidth;
    qreal childrenWidth = 0;
    int groups = 0;
    for (DescFamily &part : families) {
        rowWidth += M::PartnerGap + (part.hasPartnerCard() ? M::CardWidth : 0);
        part.childrenWidth = 0;
        for (size_t i = 0; i < part.children.size(); ++i)
            part.childrenWidth += m_desc[part.children[i]].width + (i ? M::HorizontalGap : 0);
        if (!part.children.empty()) {
            childrenWidth += part.childrenWidth + (groups ? M::HorizontalGap * 2 : 0);
            ++groups;
        }
    }
    DescNode &node = m_desc[index];
    node.families = std::move(families);
    node.rowWidth = rowWidth;
    node.childrenWidth = childrenWidth;
    node.width = std::max(rowWidth, childrenWidth);
    return index;
}

bool Session::isFamilySearchRelativeToAdd(const QString &familySearchID)
{
    if (familySearchID.isEmpty() || m_seenFamilySearchIDs.contains(familySearchID))
        return false;
    if (!context)
        return true;
    if (!m_locallyLinkedIDs) {
        m_locallyLinkedIDs.emplace();
        for (BaseObject *object : context->allPersonsInContext())
            if (const QString id = static_cast<Person *>(object)->familySearchID(); !id.isEmpty())
                m_locallyLinkedIDs->insert(id);
    }
    return !m_locallyLinkedIDs->contains(familySearchID);
}

const FamilySearchPerson *Session::familySearchFamiliesOf(const Person *person) const
{
    if (!m_options.familySearch || m_options.familySearchExtent <= 0 || person->familySearchID().isEmpty())
        return nullptr;
    return m_options.familySearch->personWithFamilies(person->familySearchID());
}

InteractiveTreeViewBaseInfo *Session::addFamilySearchCard(const QString &familySearchID, const QRectF &rect,
                                                          int generation)
{
    const FamilySearchPerson *known = m_options.familySearch ? m_options.familySearch->knownPerson(familySearchID)
                                                             : nullptr;
    auto card = std::make_unique<InteractiveTreeViewFamilySearchPersonInfo>(
        familySearchID, known && !known->name.isEmpty() ? known->name : familySearchID);
    if (known) {
        card->setLifeDates(known->birthDate, known->deathDate);
        card->setGender(known->gender);
    }
    auto *info = m_container->addInfo(std::move(card));
    info->setRect(rect);
    info->setGeneration(generation);
    return info;
}

InteractiveTreeViewPersonInfo *Session::addPersonCard(Person *person, bool link, const QRectF &rect,
                                                      int generation)
{
    auto *info = m_container->addInfo(std::make_unique<InteractiveTreeViewPersonInfo>(person));
    info->setRect(rect);
    info->setGeneration(generation);
    if (link)
        m_links.push_back(info);
    else if (!m_container->showsObject(person))
        m_container->setFirstInfoForObject(person, info);
    return info;
}

void Session::addChildrenConnection(Family *family, const QPointF &anchor,
                                    const std::vector<QRectF> &children, int generation)
{
    if (children.empty())
        return;
    const qreal barY = rowTop(generation + 1) - M::GenerationGap / 2;
    qreal minX = anchor.x();
    qreal maxX = anchor.x();
    for (const QRectF &child : children) {
        minX = std::min(minX, child.center().x());
        maxX = std::max(maxX, child.center().x());
        m_container->addLine(QLineF(child.center().x(), barY, child.center().x(), child.top()));
    }
    m_container->addLine(QLineF(anchor, QPointF(anchor.x(), barY)));
    m_container->addLine(QLineF(minX, barY, maxX, barY));
    if (family) {
        auto *connection = m_container->addInfo(
            std::make_unique<InteractiveTreeViewLocalFamilyConnectionInfo>(family));
        connection->setRect(QRectF(minX, barY - 4, std::max<qreal>(maxX - minX, 1), 8));
        connection->setGeneration(generation);
    }
}

void Session::placeDescendants(int index, qreal left)
{
    const DescNode &node = m_desc[index];
    const int generation = node.generation;
    const qreal top = rowTop(generation);
    const qreal centerY = top + M::CardHeight / 2;
    qreal x = left + (node.width - node.rowWidth) / 2;
    const QRectF personRect(x, top, M::CardWidth, M::CardHeight);
    InteractiveTreeViewBaseInfo *personInfo
        = node.person ? addPersonCard(node.person, node.link, personRect, generation)
                      : addFamilySearchCard(node.familySearchID, personRect, generation);
    if (generation == 0 && !m_rootInfo)
        m_rootInfo = personInfo;
    x += M::CardWidth;
    qreal childLeft = left + (node.width - node.childrenWidth) / 2;
    for (const DescFamily &part : node.families) {
        const QPointF badgeCenter(x + M::PartnerGap / 2, centerY);
        // A local family has its badge; a couple only FamilySearch knows is joined by the line.
        QPointF anchor = badgeCenter;
        qreal lineEnd = badgeCenter.x();
        if (part.family) {
            const QRectF badge(badgeCenter.x() - M::FamilyBadgeSize / 2,
                               badgeCenter.y() - M::FamilyBadgeSize / 2, M::FamilyBadgeSize,
                               M::FamilyBadgeSize);
            auto *familyInfo = m_container->addInfo(
                std::make_unique<InteractiveTreeViewFamilyInfo>(part.family));
            familyInfo->setRect(badge);
            familyInfo->setGeneration(generation);
            if (!m_container->showsObject(part.family))
                m_container->setFirstInfoForObject(part.family, familyInfo);
            m_container->addLine(QLineF(x, centerY, badge.left(), centerY));
            anchor = QPointF(badgeCenter.x(), badge.bottom());
            lineEnd = badge.right();
        } else if (!part.hasPartnerCard()) {
            m_container->addLine(QLineF(x, centerY, badgeCenter.x(), centerY));
        }
        if (part.hasPartnerCard()) {
            const QRectF partnerRect(x + M::PartnerGap, top, M::CardWidth, M::CardHeight);
            m_container->addLine(QLineF(part.family ? lineEnd : x, centerY, partnerRect.left(), centerY));
            if (part.partner)
                addPersonCard(part.partner, part.partnerIsLink, partnerRect, generation);
            else
                addFamilySearchCard(part.familySearchPartner, partnerRect, generation);
            x += M::PartnerGap + M::CardWidth;
        } else {
            x += M::PartnerGap;
        }
        if (part.children.empty())
            continue;
        std::vector<QRectF> childRects;
        childRects.reserve(part.children.size());
        for (int child : part.children) {
            const DescNode &c = m_desc[child];
            const qreal childRowLeft = childLeft + (c.width - c.rowWidth) / 2;
            childRects.emplace_back(childRowLeft, rowTop(generation + 1), M::CardWidth, M::CardHeight);
            placeDescendants(child, childLeft);
            childLeft += c.width + M::HorizontalGap;
        }
        childLeft += M::HorizontalGap;
        addChildrenConnection(part.family, anchor, childRects, generation);
    }
}

int Session::buildAncestors(Person *person, int generation)
{
    const int index = int(m_anc.size());
    m_anc.push_back({});
    m_anc[index].person = person;
    m_anc[index].generation = generation;
    if (generation < 0)
        m_anc[index].link = markSeen(person);
    if (m_anc[index].link || -generation >= m_options.up)
        return index;
    Family *parents = firstChildFamily(person);
    m_anc[index].parents = parents;
    int father = -1;
    int mother = -1;
    auto placeholder = [&](InteractiveTreeRelation relation) {
        if (!m_options.addCards || !takeCard())
            return -1;
        const int p = int(m_anc.size());
        m_anc.push_back({});
        m_anc[p].person = person;
        m_anc[p].placeholder = true;
        m_anc[p].relation = relation;
        m_anc[p].generation = generation - 1;
        return p;
    };
    Person *man = parents ? parents->man() : nullptr;
    Person *woman = parents ? parents->woman() : nullptr;
    // What the FamilySearch tree says of a linked person's parents.
    const FamilySearchPerson *linked = familySearchFamiliesOf(person);
    auto parent = [&](Person *local, bool isFather) {
        int index = -1;
        if (local) {
            if (takeCard())
                index = buildAncestors(local, generation - 1);
            const QString there = linked ? (isFather ? linked->father : linked->mother) : QString();
            if (index >= 0 && !there.isEmpty() && local->familySearchID() != there)
                m_anc[index].familySearchCounterpartID = there;
            return index;
        }
        const QString add = familySearchParentToAdd(linked, isFather);
        if (!add.isEmpty() && takeCard())
            return buildFamilySearchAncestors(person, add, generation - 1, m_options.familySearchExtent - 1);
        return placeholder(isFather ? InteractiveTreeRelation::Father : InteractiveTreeRelation::Mother);
    };
    father = parent(man, true);
    mother = parent(woman, false);
    return setAncestorParents(index, father, mother);
}

int Session::setAncestorParents(int index, int father, int mother)
{
    AncNode &node = m_anc[index];
    node.father = father;
    node.mother = mother;
    qreal parentsWidth = 0;
    if (father >= 0)
        parentsWidth += m_anc[father].width;
    if (mother >= 0)
        parentsWidth += m_anc[mother].width + (father >= 0 ? M::HorizontalGap : 0);
    node.width = std::max<qreal>(M::CardWidth, parentsWidth);
    return index;
}

QString Session::familySearchParentToAdd(const FamilySearchPerson *linked, bool father)
{
    const QString id = linked ? (father ? linked->father : linked->mother) : QString();
    return isFamilySearchRelativeToAdd(id) ? id : QString();
}

int Session::buildFamilySearchAncestors(Person *child, const QString &familySearchID, int generation, int extent)
{
    m_seenFamilySearchIDs.insert(familySearchID);
    const int index = int(m_anc.size());
    m_anc.push_back({});
    m_anc[index].person = child;
    m_anc[index].familySearchID = familySearchID;
    m_anc[index].generation = generation;
    if (extent <= 0 || -generation >= m_options.up)
        return index;
    const FamilySearchPerson *known = m_options.familySearch->personWithFamilies(familySearchID);
    int father = -1;
    int mother = -1;
    for (bool isFather : {true, false}) {
        const QString add = familySearchParentToAdd(known, isFather);
        if (add.isEmpty() || !takeCard())
            continue;
        (isFather ? father : mother) = buildFamilySearchAncestors(child, add, generation - 1, extent - 1);
    }
    return setAncestorParents(index, father, mother);
}

InteractiveTreeViewBaseInfo *Session::addAncestorCard(const AncNode &node, qreal centerX)
{
    const QRectF rect(centerX - M::CardWidth / 2, rowTop(node.generation), M::CardWidth,
                      M::CardHeight);
    if (!node.familySearchID.isEmpty())
        return addFamilySearchCard(node.familySearchID, rect, node.generation);
    if (node.placeholder) {
        auto *info = m_container->addInfo(
            std::make_unique<InteractiveTreeViewAddRelativeInfo>(node.relation, node.person));
        info->setRect(rect);
        info->setGeneration(node.generation);
        return info;
    }
    InteractiveTreeViewPersonInfo *info = addPersonCard(node.person, node.link, rect, node.generation);
    info->setFamilySearchCounterpartID(node.familySearchCounterpartID);
    return info;
}

void Session::placeAncestorParents(int index, qreal centerX, const QRectF &childCard)
{
    const AncNode &node = m_anc[index];
    const int father = node.father;
    const int mother = node.mother;
    if (father < 0 && mother < 0)
        return;
    qreal fatherCenter = centerX;
    qreal motherCenter = centerX;
    if (father >= 0 && mother >= 0) {
        const qreal parentsWidth = m_anc[father].width + M::HorizontalGap + m_anc[mother].width;
        fatherCenter = centerX - parentsWidth / 2 + m_anc[father].width / 2;
        motherCenter = centerX + parentsWidth / 2 - m_anc[mother].width / 2;
    }
    const int parentGeneration = node.generation - 1;
    const qreal centerY = rowTop(parentGeneration) + M::CardHeight / 2;
    QRectF fatherRect;
    QRectF motherRect;
    if (father >= 0)
        fatherRect = addAncestorCard(m_anc[father], fatherCenter)->rect();
    if (mother >= 0)
        motherRect = addAncestorCard(m_anc[mother], motherCenter)->rect();

    // The couple's line with the family badge in its middle, and the line down to the child
    // (for the root, the bar over the root and its siblings takes the place of the latter).
    QPointF anchor(centerX, rowTop(parentGeneration) + M::CardHeight);
    if (father >= 0 && mother >= 0) {
        const qreal mid = (fatherRect.right() + motherRect.left()) / 2;
        anchor = QPointF(mid, centerY);
        m_container->addLine(QLineF(fatherRect.right(), centerY, motherRect.left(), centerY));
    }
    if (node.parents) {
        // Between two parents the badge sits on their line; below a single parent it hangs
        // under the card.
        const bool couple = father >= 0 && mother >= 0;
        const qreal badgeY = couple ? centerY : anchor.y() + 4 + M::FamilyBadgeSize / 2;
        if (!couple)
            m_container->addLine(QLineF(anchor, QPointF(anchor.x(), badgeY)));
        auto *familyInfo = m_container->addInfo(
            std::make_unique<InteractiveTreeViewFamilyInfo>(node.parents));
        familyInfo->setRect(QRectF(anchor.x() - M::FamilyBadgeSize / 2,
                                   badgeY - M::FamilyBadgeSize / 2, M::FamilyBadgeSize,
                                   M::FamilyBadgeSize));
        familyInfo->setGeneration(parentGeneration);
        if (!m_container->showsObject(node.parents))
            m_container->setFirstInfoForObject(node.parents, familyInfo);
        anchor.setY(familyInfo->rect().bottom());
    }
    if (node.generation != 0 || (!node.parents && !m_rootSiblingsJoinParents)) {
        m_container->addLine(QLineF(anchor, QPointF(anchor.x(), childCard.top())));
        if (anchor.x() != childCard.center().x())
            m_container->addLine(QLineF(anchor.x(), childCard.top(), childCard.center().x(),
                                        childCard.top()));
    } else {
        m_rootParentsAnchor = anchor;
    }
    if (father >= 0 && !m_anc[father].placeholder)
        placeAncestorParents(father, fatherCenter, fatherRect);
    if (mother >= 0 && !m_anc[mother].placeholder)
        placeAncestorParents(mother, motherCenter, motherRect);
}

void Session::buildFamilySearchRoot(const QString &familySearchID)
{
    takeCard();
    // The root's own families are read for its name, partners, children and parents (for its
    // name even when the tree may not grow by FamilySearch persons).
    const FamilySearchPerson *root = m_options.familySearch->personWithFamilies(familySearchID);
    const int rootIndex = buildFamilySearchDescendants(familySearchID, 0, m_options.familySearchExtent);
    std::vector<Sibling> left;
    std::vector<Sibling> right;
    addFamilySearchSiblings(root, familySearchID, nullptr, left, right);
    const int ancestorIndex = buildFamilySearchAncestors(nullptr, familySearchID, 0, m_options.familySearchExtent);
    placeDescendants(rootIndex, -m_desc[rootIndex].width / 2);
    placeSiblings(nullptr, left, right, m_rootInfo->rect().left() + m_desc[rootIndex].rowWidth, ancestorIndex);
}

void Session::resolveLinks()
{
    for (InteractiveTreeViewPersonInfo *link : m_links) {
        auto *first = m_container->infoForObject(link->person());
        link->setLinkedInfo(first && first != link ? static_cast<InteractiveTreeViewPersonInfo *>(first)
                                                   : nullptr);
        if (!first)
            m_container->setFirstInfoForObject(link->person(), link);
    }
}

void Session::addFamilySearchSiblings(const FamilySearchPerson *root, const QString &rootID, Family *parents,
                                      std::vector<Sibling> &left, std::vector<Sibling> &right)
{
    if (!root || !m_options.siblings)
        return;
    // Full siblings: the children of the root's father there (else its mother) with the same
    // other parent, on the side of the root their place in the family gives them. They are
    // children of that parent: a local parent linked to it spends one level of the extent on
    // them, a parent only FamilySearch knows two (one for itself).
    const bool byFather = !root->father.isEmpty();
    const QString parentID = byFather ? root->father : root->mother;
    const bool parentIsLocal = parents
                               && ((parents->man() && parents->man()->familySearchID() == parentID)
                                   || (parents->woman() && parents->woman()->familySearchID() == parentID));
    if (parentID.isEmpty() || m_options.familySearchExtent < (parentIsLocal ? 1 : 2))
        return;
    const QString otherParent = byFather ? root->mother : QString();
    const FamilySearchPerson *parent = m_options.familySearch->personWithFamilies(parentID);
    if (!parent)
        return;
    const qsizetype rootAt = parent->children.indexOf(rootID);
    for (qsizetype i = 0; i < parent->children.size(); ++i) {
        const QString &child = parent->children.at(i);
        if (child == rootID || parent->otherParentOfChild.value(child) != otherParent
            || !isFamilySearchRelativeToAdd(child) || !takeCard())
            continue;
        m_seenFamilySearchIDs.insert(child);
        Sibling sibling;
        sibling.familySearchID = child;
        (i < rootAt ? left : right).push_back(sibling);
    }
}

void Session::placeSiblings(Family *parents, const std::vector<Sibling> &left, const std::vector<Sibling> &right,
                            qreal rowEnd, int ancestorIndex)
{
    const QRectF rootRect = m_rootInfo->rect();
    const qreal rowStart = rootRect.left();
    std::vector<QRectF> siblingRects{rootRect};
    auto place = [&](const Sibling &sibling, qreal x) {
        const QRectF rect(x, 0, M::CardWidth, M::CardHeight);
        if (sibling.person)
            addPersonCard(sibling.person, sibling.link, rect, 0);
        else
            addFamilySearchCard(sibling.familySearchID, rect, 0);
        siblingRects.push_back(rect);
    };
    for (size_t i = 0; i < left.size(); ++i)
        place(left[i], rowStart - (left.size() - i) * (M::CardWidth + M::HorizontalGap));
    for (size_t i = 0; i < right.size(); ++i)
        place(right[i], rowEnd + M::HorizontalGap + i * (M::CardWidth + M::HorizontalGap));
    // The parents' line comes down onto the bar over the siblings when there is a family to
    // show or siblings to join.
    m_rootSiblingsJoinParents = parents || siblingRects.size() > 1;
    placeAncestorParents(ancestorIndex, rootRect.center().x(), rootRect);
    if (m_rootParentsAnchor) {
        addChildrenConnection(parents, *m_rootParentsAnchor, siblingRects, -1);
    } else if (m_rootSiblingsJoinParents && siblingRects.size() > 1) {
        // Siblings without a shown parent: the bar alone joins them.
        addChildrenConnection(parents, QPointF(rootRect.center().x(), -M::GenerationGap / 2),
                              siblingRects, -1);
    }
}

void Session::build(Person *root)
{
    takeCard();
    markSeen(root);
    const int rootIndex = buildDescendants(root, 0, false);

    // Siblings of the root, in the order of their family; those born before the root stand
    // to its left. Those only FamilySearch knows stand outside the local ones.
    Family *parents = firstChildFamily(root);
    std::vector<Sibling> left;
    std::vector<Sibling> right;
    if (parents && m_options.siblings) {
        bool beforeRoot = true;
        for (BaseObject *c : parents->allSortedChildsInFamily()) {
            auto *child = static_cast<Person *>(c);
            if (child == root) {
                beforeRoot = false;
                continue;
            }
            if (!takeCard())
                break;
            Sibling sibling;
            sibling.person = child;
            sibling.link = markSeen(child);
            (beforeRoot ? left : right).push_back(sibling);
        }
    }
    std::vector<Sibling> familySearchLeft;
    addFamilySearchSiblings(familySearchFamiliesOf(root), root->familySearchID(), parents, familySearchLeft, right);
    left.insert(left.begin(), familySearchLeft.begin(), familySearchLeft.end());
    const int ancestorIndex = buildAncestors(root, 0);

    placeDescendants(rootIndex, -m_desc[rootIndex].width / 2);
    placeSiblings(parents, left, right, m_rootInfo->rect().left() + m_desc[rootIndex].rowWidth, ancestorIndex);
    resolveLinks();
}
} // namespace

void InteractiveTreeViewTreeBuilder::buildInfoContainer(InteractiveTreeViewInfoContainer *container,
                                                        const QVariant &rootObject)
{
    container->clear();
    Options options;
    if (InteractiveTreeViewConfiguration *c = configuration()) {
        options.up = c->generationsUp();
        options.down = c->generationsDown();
        options.siblings = c->showSiblings();
        options.partners = c->showPartners();
        options.addCards = c->showAddRelativeCards();
        options.maximumCards = c->maximumNumberOfCards();
        options.familySearchExtent = c->maximumFamilySearchExtentLevel();
    }
    InteractiveTreeViewFamilySearchRelatives *relatives = familySearchRelatives();
    if (relatives && relatives->isSignedIn())
        options.familySearch = relatives;
    // A FamilySearch ID as the root: its person and FamilySearch ancestors, while signed in.
    if (rootObject.userType() == QMetaType::QString) {
        if (options.familySearch && !rootObject.toString().isEmpty()) {
            Session session(container, options);
            session.buildFamilySearchRoot(rootObject.toString());
            container->finish();
            container->setRootObjectInfo(session.familySearchRootInfo());
        } else {
            container->finish();
        }
        return;
    }
    BaseObject *object = interactiveTreeObjectFromSelectionValue(rootObject);
    if (!object || object->isDeleted() || !object->managedObjectContext()) {
        container->finish();
        return;
    }
    Person *root = nullptr;
    Family *rootFamily = nullptr;
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        root = static_cast<Person *>(object);
    } else if (object->isKindOfEntity(QStringLiteral("Family"))) {
        rootFamily = static_cast<Family *>(object);
        root = rootFamily->representativePerson();
    }
    if (!root) {
        container->finish();
        return;
    }
    Session session(container, options);
    session.context = root->managedObjectContext();
    session.build(root);
    container->finish();
    InteractiveTreeViewBaseInfo *rootInfo = rootFamily ? container->infoForObject(rootFamily) : nullptr;
    container->setRootObjectInfo(rootInfo ? rootInfo : container->infoForObject(root));
}
