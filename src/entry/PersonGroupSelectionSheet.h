/*
 * Declares the sheet around the person chooser and the delegate that hears of a confirmed choice.
 * The sheet is itself the delegate of its chooser but ignores the single selection changes; the
 * result is read through selectedPersons() when the select button is pressed. That has to happen
 * inside the delegate call, since teardown() drops the chooser.
 */
#pragma once

#include <QPushButton>

#include "PersonGroupSelectionView.h"

#include "panes/BaseSheet.h"

#include <QPointer>

class ManagedObjectContext;
class PersonGroupSelectionSheet;
class QPushButton;

class PersonGroupSelectionSheetDelegateProtocol
{
public:
    virtual ~PersonGroupSelectionSheetDelegateProtocol() = default;
    // The select button was pressed; the chooser is still alive to read selectedPersons().
    virtual void personGroupSelectionSheetWillClose(PersonGroupSelectionSheet *sheet) = 0;
};

// The person chooser in a sheet with a select and a cancel button. Cancel tells nobody.
class PersonGroupSelectionSheet : public BaseSheet, public PersonGroupSelectionViewDelegateProtocol
{
    Q_OBJECT
public:
    explicit PersonGroupSelectionSheet(ManagedObjectContext *managedObjectContext,
                                       QObject *parent = nullptr);
    ~PersonGroupSelectionSheet() override;

    QString nibName() const override { return QStringLiteral("PersonGroupSelectionSheet"); }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1024, 480 + BottomBarHeight); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;
    static constexpr int BottomBarHeight = 48;

    PersonGroupSelectionView *personGroupSelectionView() const { return m_view; }
    ObjectList selectedPersons() const;
    void setSelectedPersons(const ObjectList &persons);
    PersonGroupSelectionSheetDelegateProtocol *personGroupSelectionSheetDelegate() const
    {
        return m_delegate;
    }
    // The pointer is not owned. teardown() clears it, so a delegate that goes away earlier has to
    // reset it to null itself.
    void setPersonGroupSelectionSheetDelegate(PersonGroupSelectionSheetDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }
    QPushButton *selectButton() const { return m_selectButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void select();
    void close(QObject *sender = nullptr) override;
    void selectionChanged(PersonGroupSelectionView *) override {}
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Guarded pointers, because widgets can also be deleted by their parent; they then read as
    // null.
    QPointer<PersonGroupSelectionView> m_view;
    QPointer<QPushButton> m_selectButton;
    QPointer<QPushButton> m_cancelButton;
    PersonGroupSelectionSheetDelegateProtocol *m_delegate = nullptr;
    // Raised by select() and not lowered again; it tells close() that this is no cancel.
    bool m_selecting = false;
    // Makes a second teardown(), such as the one from the destructor, return at once.
    bool m_tornDown = false;
};
