#pragma once

#include <QString>

class MergeController;

// A question the merge controller asks the user through its delegate. The controller owns its
// queries; the page that shows one answers through the controller it names.
class MergeUserQuery
{
public:
    // Results of a matching-object query.
    enum Result { NoResult = 0, MergeWithSelectedObject = 2, DropObject = 3, AddAsNewObject = 4 };

    MergeUserQuery(MergeController *controller, const QString &entityName);
    virtual ~MergeUserQuery();
    MergeUserQuery(const MergeUserQuery &) = delete;
    MergeUserQuery &operator=(const MergeUserQuery &) = delete;

    MergeController *mergeController() const { return m_controller; }
    const QString &entityName() const { return m_entityName; }
    int result() const { return m_result; }
    void setResult(int result) { m_result = result; }
    // Safe to call more than once; the query stays answerable only until then.
    virtual void teardown() { m_tornDown = true; }
    bool isTornDown() const { return m_tornDown; }

private:
    MergeController *m_controller;
    QString m_entityName;
    int m_result = NoResult;
    bool m_tornDown = false;
};
