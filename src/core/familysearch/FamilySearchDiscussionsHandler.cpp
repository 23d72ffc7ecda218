/*
 * Keeps the discussions of one FamilySearch person and the comments of the selected discussion,
 * and tells delegates before and after either list changes. Loads go through the document
 * manager's transport, and their answers replace a list as a whole. Creating and deleting go
 * through send, which reads the lists again after a success instead of editing them in place;
 * deleting asks the user first. Each list has a generation counter that every new request for it
 * raises, so an answer that has been overtaken is dropped.
 */
#include "FamilySearchDiscussionsHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchJsonRequest.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/dates/DateParser.h"
#include "core/database/Question.h"
#include "platform/L10n.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPointer>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Cuts before trimming, so the result may be shorter than the limit. Callers pass 64 for IDs and
// 200 for contributor names.
QString clipped(const QJsonValue &value, int length = 500)
{
    return value.toString().left(length).trimmed();
}

// The service's time is a JSON number of milliseconds since the epoch. Anything else, a missing
// value included, shows as an empty text and not as a date in 1970.
QString displayDate(const QJsonValue &value)
{
    if (!value.isDouble())
        return {};
    return DateParser::stringFromDateAndTimeInDefaultFormat(QDateTime::fromMSecsSinceEpoch(qint64(value.toDouble())));
}

// Missing permissions read as false, so deleting is offered only where the service grants it
// outright.
bool deletable(const QJsonObject &object)
{
    return object.value(QStringLiteral("permissions")).toObject().value(QStringLiteral("delete")).toBool();
}

} // namespace

FamilySearchDiscussionsHandler::FamilySearchDiscussionsHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

// Setting the same person again does nothing unless the handler is idle. Otherwise the selection
// and its comments go at once, as they belong to the person shown before.
void FamilySearchDiscussionsHandler::setFamilySearchPersonID(const QString &personID)
{
    if (personID == m_personID && state() != StateIdle)
        return;
    m_personID = personID;
    m_selected.reset();
    m_comments.clear();
    loadDiscussions();
}

void FamilySearchDiscussionsHandler::stop()
{
    // Raising both counters makes answers still under way fail their generation check, so they
    // can't change the lists or call delegates after the stop.
    ++m_discussionsGeneration;
    ++m_commentsGeneration;
    FamilySearchBaseHandler::stop();
}

// The two flags pick one of four callbacks: announce(false, true) says the comments are about to
// change, announce(true, false) that the discussions have changed.
void FamilySearchDiscussionsHandler::announce(bool discussions, bool will)
{
    forEachDelegateOf<FamilySearchDiscussionsHandlerDelegate>([&](FamilySearchDiscussionsHandlerDelegate *d) {
        if (discussions && will)
            d->familySearchDiscussionsHandlerWillUpdateDiscussions(this);
        else if (discussions)
            d->familySearchDiscussionsHandlerDidUpdateDiscussions(this);
        else if (will)
            d->familySearchDiscussionsHandlerWillUpdateComments(this);
        else
            d->familySearchDiscussionsHandlerDidUpdateComments(this);
    });
}

// Hands the contributor's ID to the caller and remembers the name beside it. Discussions and
// comments fill the same map, so a name learned from either serves both; an answer without a name
// leaves the known one in place.
void FamilySearchDiscussionsHandler::readContributor(const QJsonObject &object, QString *id)
{
    const QJsonObject contributor = object.value(QStringLiteral("contributor")).toObject();
    *id = clipped(contributor.value(QStringLiteral("resourceId")), 64);
    const QString name = clipped(contributor.value(QStringLiteral("name")), 200);
    if (!id->isEmpty() && !name.isEmpty())
        m_contributorNames.insert(*id, name);
}

// Pass false for announceWill when the caller has already announced the coming change, as send
// does.
void FamilySearchDiscussionsHandler::loadDiscussions(bool announceWill)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // Raised before the check for an empty person, so that an older answer can't refill the list
    // that is cleared there.
    const quint64 generation = ++m_discussionsGeneration;
    if (announceWill)
        announce(true, true);
    if (m_personID.isEmpty()) {
        m_discussions.clear();
        setState(StateFinished);
        announce(true, false);
        return;
    }
    setState(StateWorking);
    // The answer may arrive after the handler is gone; the QPointer is then null. It has to be
    // tested before the counter is read through it.
    QPointer<FamilySearchDiscussionsHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonDiscussions, m_personID),
                              FamilySearchRoutes::JsonMediaType, [self, generation](const FamilySearchResponse &response) {
        // With request 4 under way and request 5 started, the counter stands at 5 and the answer
        // to 4 is dropped, whichever arrives first.
        if (!self || generation != self->m_discussionsGeneration)
            return;
        // A failed read keeps the discussions loaded before, but still announces the end of the
        // update that delegates were told about.
        if (!response.isSuccess()) {
            self->reportError(response.error);
            self->announce(true, false);
            return;
        }
        QList<FamilySearchDiscussion> discussions;
        for (const QJsonValue &value : QJsonDocument::fromJson(response.body).object().value(QStringLiteral("discussions")).toArray()) {
            const QJsonObject object = value.toObject();
            FamilySearchDiscussion discussion;
            discussion.familySearchID = clipped(object.value(QStringLiteral("id")), 64);
            // Selection, deletion and loading comments all go by the ID, so an entry without one
            // would be of no use.
            if (discussion.familySearchID.isEmpty())
                continue;
            discussion.title = clipped(object.value(QStringLiteral("title")));
            discussion.details = object.value(QStringLiteral("details")).toString().left(10000);
            discussion.displayCreated = displayDate(object.value(QStringLiteral("created")));
            // A missing count shows as "0".
            discussion.displayCommentsCount = QString::number(object.value(QStringLiteral("numberOfComments")).toInt());
            discussion.deletable = deletable(object);
            self->readContributor(object, &discussion.contributorFamilySearchID);
            discussions << discussion;
        }
        self->m_discussions = discussions;
        // The selection follows the list: a selected discussion that went is dropped.
        if (self->m_selected) {
            const qsizetype index = discussions.indexOf(*self->m_selected);
            if (index < 0) {
                self->m_selected.reset();
                self->m_comments.clear();
            } else {
                // Takes the fresh copy, so that the selected discussion shows its new title and
                // comment count.
                self->m_selected = discussions.at(index);
            }
        }
        self->setState(StateFinished);
        self->announce(true, false);
    });
}

void FamilySearchDiscussionsHandler::setSelectedDiscussion(const std::optional<FamilySearchDiscussion> &discussion)
{
    // Nothing to do when the selection is unchanged and its comments are there, or when nothing
    // was and is selected. A discussion with no comments loaded is read again, which lets
    // selecting it once more retry a failed load.
    if (discussion == m_selected && (!discussion || !m_comments.isEmpty()))
        return;
    m_selected = discussion;
    loadComments();
}

void FamilySearchDiscussionsHandler::loadComments(bool announceWill)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // Counted apart from the discussions, so reading one list doesn't discard the answer for the
    // other.
    const quint64 generation = ++m_commentsGeneration;
    if (announceWill)
        announce(false, true);
    // No selection needs no request: the list is emptied and the update ends at once.
    if (!m_selected) {
        m_comments.clear();
        announce(false, false);
        return;
    }
    setState(StateWorking);
    QPointer<FamilySearchDiscussionsHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::DiscussionComments, m_selected->familySearchID),
                              FamilySearchRoutes::JsonMediaType, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_commentsGeneration)
            return;
        if (!response.isSuccess()) {
            // Unlike the discussions, the comments are cleared on failure, because those held may
            // belong to the discussion selected before.
            self->m_comments.clear();
            self->reportError(response.error);
            self->announce(false, false);
            return;
        }
        QList<FamilySearchDiscussionComment> comments;
        for (const QJsonValue &value : QJsonDocument::fromJson(response.body).object().value(QStringLiteral("comments")).toArray()) {
            const QJsonObject object = value.toObject();
            FamilySearchDiscussionComment comment;
            comment.familySearchID = clipped(object.value(QStringLiteral("id")), 64);
            if (comment.familySearchID.isEmpty())
                continue;
            comment.text = object.value(QStringLiteral("text")).toString().left(10000);
            comment.displayCreated = displayDate(object.value(QStringLiteral("created")));
            comment.deletable = deletable(object);
            self->readContributor(object, &comment.contributorFamilySearchID);
            comments << comment;
        }
        self->m_comments = comments;
        self->setState(StateFinished);
        self->announce(false, false);
    });
}

// Answers from the entry held in the list, not from the caller's copy, which may carry an outdated
// permission. A discussion no longer in the list can't be deleted.
bool FamilySearchDiscussionsHandler::canDeleteDiscussion(const std::optional<FamilySearchDiscussion> &discussion) const
{
    if (!discussion)
        return false;
    const qsizetype index = m_discussions.indexOf(*discussion);
    return index >= 0 && m_discussions.at(index).deletable;
}

bool FamilySearchDiscussionsHandler::canDeleteComment(const FamilySearchDiscussionComment &comment,
                                                      const std::optional<FamilySearchDiscussion> &discussion) const
{
    // Comments are held for the selected discussion alone, so nothing can be said about those of
    // another.
    if (!discussion || !m_selected || !(*discussion == *m_selected))
        return false;
    const qsizetype index = m_comments.indexOf(comment);
    return index >= 0 && m_comments.at(index).deletable;
}

// Sends a change to the service. The flag says which list it concerns, and so which delegates'
// callbacks and which counter are used.
void FamilySearchDiscussionsHandler::send(const QByteArray &method, const QString &path, const QJsonObject &body,
                                          bool discussions)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    const FamilySearchTransport::Request request = familySearchJsonRequest(method, path, body);
    announce(discussions, true);
    setState(StateWorking);
    // Raising the list's counter here also drops a read that began before the change, whose answer
    // could show the old state.
    const quint64 generation = discussions ? ++m_discussionsGeneration : ++m_commentsGeneration;
    QPointer<FamilySearchDiscussionsHandler> self(this);
    manager->transport()->send(request, [self, generation, discussions](const FamilySearchResponse &response) {
        if (!self || generation != (discussions ? self->m_discussionsGeneration : self->m_commentsGeneration))
            return;
        // The lists stay as they were after a failure; delegates only learn that the update is
        // over.
        if (!response.isSuccess()) {
            self->reportError(response.error);
            self->announce(discussions, false);
            return;
        }
        // The lists are read again: a new comment changes its discussion's count too.
        self->loadDiscussions(!discussions);
        // Each list's coming change is announced once. For a comment, send has announced the
        // comments, so loadDiscussions announces its own list and loadComments stays quiet. For a
        // discussion, send has announced that list, so loadDiscussions is told not to.
        if (!discussions)
            self->loadComments(false);
    });
}

// Passes the question to a delegate and runs onYes only on an OK answer. The reply may come later,
// so the answer keeps its own copy of the callback and checks that the handler still exists.
void FamilySearchDiscussionsHandler::ask(const QString &message, const QString &identifier, std::function<void()> onYes,
                                         bool discussions)
{
    Question question(message, text("_FamilySearchDiscussions_DeleteInformative"));
    question.setOkButtonTitle(text("_FamilySearchDiscussions_DeleteButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    // Discussions and comments come with different identifiers, so "do not ask again" is tracked
    // separately for each.
    question.setQuestionIdentifierToTrackDoNotAskAgain(identifier);
    QPointer<FamilySearchDiscussionsHandler> self(this);
    auto answer = [self, onYes, discussions](int reply) {
        if (!self)
            return;
        if (reply == Question::OKAnswer) {
            onYes();
            return;
        }
        // Nothing is sent: the view that locked itself for the request unlocks.
        self->announce(discussions, false);
    };
    // Only the first delegate gets the question; with several, the user would be asked repeatedly
    // and one deletion could be sent more than once.
    bool asked = false;
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (!asked) {
            asked = true;
            d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, answer);
        }
    });
    // With no delegate to ask, the answer is a cancel: nothing is deleted and the waiting view is
    // still told that the update ended.
    if (!asked)
        answer(Question::CancelAnswer);
}

void FamilySearchDiscussionsHandler::createNewDiscussion(const QString &title, const QString &details)
{
    // A refused request still announces the end of an update, since a view may have locked itself
    // when the user submitted.
    if (m_personID.isEmpty() || title.trimmed().isEmpty()) {
        announce(true, false);
        return;
    }
    send("POST", FamilySearchRoutes::path(FamilySearchRoutes::PersonDiscussions, m_personID),
         QJsonObject{{QStringLiteral("title"), title.left(500)}, {QStringLiteral("details"), details.left(10000)}}, true);
}

void FamilySearchDiscussionsHandler::deleteDiscussionWithID(const QString &discussionID)
{
    FamilySearchDiscussion wanted;
    wanted.familySearchID = discussionID;
    const qsizetype index = m_discussions.indexOf(wanted);
    if (index < 0 || !m_discussions.at(index).deletable) {
        announce(true, false);
        return;
    }
    // The callback keeps the ID and not the index, because the list may be replaced while the
    // question is open.
    QPointer<FamilySearchDiscussionsHandler> self(this);
    ask(text("_FamilySearchDiscussions_DeleteDiscussionQuestion").arg(m_discussions.at(index).title),
        QStringLiteral("FamilySearchDeleteDiscussion"), [self, discussionID] {
            if (self)
                self->send("DELETE", FamilySearchRoutes::path(FamilySearchRoutes::Discussion, discussionID), {}, true);
        }, true);
}

void FamilySearchDiscussionsHandler::createNewComment(const QString &comment, const QString &discussionID)
{
    // Blank text or a missing discussion sends nothing, but announces the end of the comment
    // update.
    if (comment.trimmed().isEmpty() || discussionID.isEmpty()) {
        announce(false, false);
        return;
    }
    send("POST", FamilySearchRoutes::path(FamilySearchRoutes::DiscussionComments, discussionID),
         QJsonObject{{QStringLiteral("text"), comment.left(10000)}}, false);
}

void FamilySearchDiscussionsHandler::deleteCommentWithID(const QString &commentID, const QString &discussionID)
{
    FamilySearchDiscussionComment wanted;
    wanted.familySearchID = commentID;
    const qsizetype index = m_comments.indexOf(wanted);
    // The comment must be in the loaded list, be deletable, and its discussion must be the
    // selected one, since the list holds no other discussion's comments.
    if (index < 0 || !m_comments.at(index).deletable || !m_selected || m_selected->familySearchID != discussionID) {
        announce(false, false);
        return;
    }
    QPointer<FamilySearchDiscussionsHandler> self(this);
    ask(text("_FamilySearchDiscussions_DeleteCommentQuestion"), QStringLiteral("FamilySearchDeleteDiscussionComment"),
        [self, commentID] {
            if (self)
                self->send("DELETE", FamilySearchRoutes::path(FamilySearchRoutes::DiscussionComment, commentID), {}, false);
        }, false);
}

QString FamilySearchDiscussionsHandler::displayNameOfContributorForContributorID(const QString &contributorID) const
{
    // Gives an empty text for a contributor whose name hasn't come with any discussion or comment
    // read so far.
    return m_contributorNames.value(contributorID);
}
