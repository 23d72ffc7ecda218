/*
 * Models the comment threads of one person in the online tree as plain value structs, with a
 * handler that holds them and a delegate interface through which it reports. A view reads the two
 * lists and the optional selection through getters and learns of changes from pairs of will and
 * did callbacks, kept apart for discussions and comments. Both structs carry their identity in the
 * FamilySearch ID alone. Changes are asked for by ID too, a comment's together with that of its
 * discussion, so a caller needs no list position.
 */
#pragma once

#include "FamilySearchBaseHandler.h"

#include <QHash>
#include <QList>
#include <QJsonObject>

#include <optional>

// Declared ahead because the delegate's callbacks take a pointer to the handler, whose class
// follows further down.
class FamilySearchDiscussionsHandler;

struct FamilySearchDiscussion
{
    QString familySearchID;
    QString title;
    QString details;
    QString displayCreated;
    QString contributorFamilySearchID;
    QString displayCommentsCount;
    bool deletable = false;
    // Looks at the ID alone: the same discussion before and after a change of title compares
    // equal. QList::contains and indexOf therefore find it by identity, but == cannot tell whether
    // its content changed. Two values with empty IDs are equal as well.
    bool operator==(const FamilySearchDiscussion &other) const { return familySearchID == other.familySearchID; }
};

struct FamilySearchDiscussionComment
{
    QString familySearchID;
    QString text;
    QString displayCreated;
    QString contributorFamilySearchID;
    bool deletable = false;
    // Compares by ID as discussions do, so equal comments may still differ in text or in
    // deletable.
    bool operator==(const FamilySearchDiscussionComment &other) const { return familySearchID == other.familySearchID; }
};

class FamilySearchDiscussionsHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    // The default bodies do nothing, so a delegate overrides just the callbacks it needs.
    virtual void familySearchDiscussionsHandlerWillUpdateDiscussions(FamilySearchDiscussionsHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchDiscussionsHandlerDidUpdateDiscussions(FamilySearchDiscussionsHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchDiscussionsHandlerWillUpdateComments(FamilySearchDiscussionsHandler *handler) { Q_UNUSED(handler) }
    virtual void familySearchDiscussionsHandlerDidUpdateComments(FamilySearchDiscussionsHandler *handler) { Q_UNUSED(handler) }
};

// The discussions of one FamilySearch person and the comments of the selected one: reading,
// starting a discussion, commenting, and deleting where the service allows it (after asking:
// the service cannot undo a deletion). Every request ends with a did-update callback, also
// when it fails, so that a view locked for it unlocks.
class FamilySearchDiscussionsHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchDiscussionsHandler(FamilySearchDocumentManager *documentManager);

    QString familySearchPersonID() const { return m_personID; }
    void setFamilySearchPersonID(const QString &personID);

    // Gives a reference to the handler's own list: a caller that needs the entries across an
    // update has to copy them.
    const QList<FamilySearchDiscussion> &familySearchDiscussions() const { return m_discussions; }
    const QList<FamilySearchDiscussionComment> &familySearchComments() const { return m_comments; }
    // Returned by value, so the caller's copy keeps its fields whatever happens to the list later;
    // it is empty when nothing is selected.
    std::optional<FamilySearchDiscussion> selectedDiscussion() const { return m_selected; }
    void setSelectedDiscussion(const std::optional<FamilySearchDiscussion> &discussion);

    bool canDeleteDiscussion(const std::optional<FamilySearchDiscussion> &discussion) const;
    bool canDeleteComment(const FamilySearchDiscussionComment &comment,
                          const std::optional<FamilySearchDiscussion> &discussion) const;

    void createNewDiscussion(const QString &title, const QString &details);
    void deleteDiscussionWithID(const QString &discussionID);
    void createNewComment(const QString &comment, const QString &discussionID);
    void deleteCommentWithID(const QString &commentID, const QString &discussionID);

    QString displayNameOfContributorForContributorID(const QString &contributorID) const;

    void stop() override;

private:
    // The request that announced its will-update already passes false.
    void loadDiscussions(bool announceWill = true);
    void loadComments(bool announceWill = true);
    void send(const QByteArray &method, const QString &path, const QJsonObject &body, bool discussions);
    void ask(const QString &message, const QString &identifier, std::function<void()> onYes, bool discussions);
    void announce(bool discussions, bool will);
    void readContributor(const QJsonObject &object, QString *id);

    QString m_personID;
    QList<FamilySearchDiscussion> m_discussions;
    QList<FamilySearchDiscussionComment> m_comments;
    std::optional<FamilySearchDiscussion> m_selected;
    QHash<QString, QString> m_contributorNames;
    quint64 m_discussionsGeneration = 0;
    quint64 m_commentsGeneration = 0;
};
