#pragma once

#include "core/merge/MergeControllerDelegateProtocol.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BaseObject;
class CoreDataPackageController;
class ManagedObjectContext;
class MergeMatchingObjectUserQuery;

namespace MergeTestTrees {

// An untitled package with the GEDCOM fixture of tests/data/merge read into it.
std::unique_ptr<CoreDataPackageController> openTreeFromFixture(const QString &gedcomName);
// The fixture read into a new package at the path (saved and closed), media from the fixture's
// media folder.
bool makePackageFromFixture(const QString &gedcomName, const QString &packagePath,
                            const std::function<void(ManagedObjectContext *)> &change = {});
// Every stored object with its values and links, one line each, sorted: two dumps are equal
// exactly when the trees are.
QStringList dump(ManagedObjectContext *context);
BaseObject *personNamed(ManagedObjectContext *context, const QString &first, const QString &last);

} // namespace MergeTestTrees

// Answers the controller as a user would, by rule: merge with the best counterpart at or above
// a score, otherwise add; cancel at a given question.
class ScriptedMergeDelegate : public MergeControllerDelegateProtocol
{
public:
    explicit ScriptedMergeDelegate(CoreDataPackageController *package) : m_package(package) {}

    CoreDataPackageController *currentCoreDataPackageController() override { return m_package; }
    void mergeControllerStartedMerging(MergeController *) override { ++started; }
    void presentUserQuery(MergeUserQuery *query, MergeController *controller) override;
    void mergeControllerFinishedMerging(MergeController *) override { ++finished; }
    void mergeControllerFailedMerging(MergeController *, const Error &error) override
    {
        failure = error;
        ++failed;
    }
    void mergeControllerWillCancelMerging(MergeController *) override { ++willCancel; }
    void mergeControllerCanceledMerging(MergeController *) override { ++canceled; }
    void mergeControllerRequestsClose(MergeController *) override { ++closeRequests; }

    double mergeAtOrAbove = 0.8;
    int cancelAtQuery = -1; // 0-based
    int queries = 0;
    int selectQueries = 0;
    QStringList queryEntities;
    int started = 0, finished = 0, failed = 0, willCancel = 0, canceled = 0, closeRequests = 0;
    Error failure;

private:
    CoreDataPackageController *m_package;
};
