#pragma once

#include "panes/BaseSheet.h"

#include <QUrl>

#include <memory>

class CoreDataPackageController;
class QLabel;
class QTableWidget;

// How a database's share measures against the service's limits: one row per measured item,
// the largest use first, with the service's message and suggestion, or the error text when
// the evaluation failed. Holds one use of the database's package controller while it exists.
class CloudKitDisplaySharingLimitsSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit CloudKitDisplaySharingLimitsSheet(const QUrl &coreDataPackageControllerURL, QObject *parent = nullptr);
    ~CloudKitDisplaySharingLimitsSheet() override;
    void teardown() override;

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(520, 380); }

    QLabel *sharingMessageLabel() const { return m_messageLabel; }
    QLabel *recoverySuggestionLabel() const { return m_suggestionLabel; }
    QTableWidget *usageDictionariesTableView() const { return m_table; }
    void showUsages(const QVariantList &usages);

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetDidAppear() override;

private:
    std::shared_ptr<CoreDataPackageController> m_packageController;
    QLabel *m_messageLabel = nullptr;
    QLabel *m_suggestionLabel = nullptr;
    QTableWidget *m_table = nullptr;
    bool m_tornDown = false;
};
