#pragma once

#include "panes/BaseSheet.h"

#include "core/model/BaseObject.h"

#include <QPointer>

#include "core/model/ManagedObjectContext.h"
class QBoxLayout;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QVBoxLayout;

// The base of the maintenance pane's dialogs: keeps the database's context, names the dialog
// after its class (title "_<Class>_HeaderTitle" of the table "DatabaseMaintenance"), counts its
// use when it appears and builds the common frame: an explanation, the dialog's own controls
// and a bottom bar with its buttons.
class DatabaseMaintenanceBaseDialog : public BaseSheet
{
    Q_OBJECT
public:
    explicit DatabaseMaintenanceBaseDialog(ManagedObjectContext *context, QObject *parent = nullptr);
    ~DatabaseMaintenanceBaseDialog() override;
    void teardown() override;

    ManagedObjectContext *context() const { return m_context; }
    // The class name the dialog is known by (texts, usage counter).
    virtual QString dialogClassName() const = 0;
    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(520, 260); }

    // A text of the table "DatabaseMaintenance".
    static QString text(const QString &key);
    // A count in the form the table has for it, filled in ("1 date was written anew").
    static QString countText(const char *key, qint64 count);
    static QString coreText(const QString &key);

    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetDidAppear() override;
    // Fills the content between the explanation and the bottom bar.
    virtual void buildContent(QVBoxLayout *layout) = 0;
    // Buttons of the bottom bar right of Close, rightmost last.
    virtual QList<QPushButton *> bottomButtons() { return {}; }
    QPushButton *makeButton(const QString &title, void (DatabaseMaintenanceBaseDialog::*slot)());
    template<typename Dialog>
    QPushButton *makeButton(const QString &title, void (Dialog::*slot)())
    {
        return makeButton(title, static_cast<void (DatabaseMaintenanceBaseDialog::*)()>(slot));
    }
    // A busy indicator that is drawn at once (the work that follows blocks the main thread).
    QProgressBar *makeBusyIndicator(QWidget *parent);
    static void showAndDraw(QProgressBar *indicator, bool visible);
    // A list of records: one row per object, which the row remembers by its ID.
    static QTreeWidget *makeObjectList(QWidget *parent, const QStringList &headers);
    QTreeWidgetItem *addObjectRow(QTreeWidget *list, BaseObject *object, const QStringList &columns);
    // The live object of the row, or null (deleted meanwhile).
    BaseObject *objectOfRow(const QTreeWidgetItem *item) const;
    // Asks the document's window to open the object's edit pane, and closes the dialog.
    void showObjectAndClose(BaseObject *object);
    // Closes the dialog, then shows the alert on the window it was attached to.
    void closeAndShowAlert(const QString &message, const QString &informative);

private:
    QPointer<ManagedObjectContext> m_context;
    QPushButton *m_closeButton = nullptr;
    bool m_tornDown = false;
};
