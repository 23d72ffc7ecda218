/*
 * Declares a fixed-width sheet around one information object that it owns: the object describes
 * the form and, on confirmation, collects the choices and adds the persons. The form and the
 * buttons are held through QPointer, so their accessors return null before the content is built
 * and after the widgets are destroyed.
 */
#pragma once

#include "freeform/FreeformControlsView.h"
#include <QPushButton>

#include "panes/BaseSheet.h"

#include <QPointer>

#include <memory>

class FreeformControlsView;
class ManagePersonGroupPersonsControllerAddRelativesInformation;
class QPushButton;

// The small sheet on the members sheet that asks which relatives of a person to add: the core's
// form of options above an add and a cancel button.
class ManagePersonGroupPersonsAddRelativesSheet : public BaseSheet
{
    Q_OBJECT
public:
    static constexpr int Width = 500;
    static constexpr int BottomBarHeight = 64;

    explicit ManagePersonGroupPersonsAddRelativesSheet(
        std::unique_ptr<ManagePersonGroupPersonsControllerAddRelativesInformation> information,
        QObject *parent = nullptr);
    ~ManagePersonGroupPersonsAddRelativesSheet() override;

    QString titleForHeader() const override;
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;

    ManagePersonGroupPersonsControllerAddRelativesInformation *addRelativesInformation() const
    {
        return m_information.get();
    }
    FreeformControlsView *freeformControlsView() const { return m_formView; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void addToGroup();
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    // Null after teardown, so a pointer from addRelativesInformation() must not be kept beyond it.
    std::unique_ptr<ManagePersonGroupPersonsControllerAddRelativesInformation> m_information;
    QPointer<FreeformControlsView> m_formView;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_cancelButton;
    // Stays 0 until the content is built; a size asked for earlier would cover just the two bars.
    int m_formHeight = 0;
    bool m_tornDown = false;
};
