#pragma once

#include "core/edit/BaseEditContentController.h"
#include "core/forms/FreeformControlsBaseMenuItem.h"
#include "core/forms/FreeformControlsDescription.h"
#include "platform/DelegateList.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class BaseEditListContentControllerRow;

// What a row tells the view that shows it.
class BaseEditListContentControllerRowDelegate
{
public:
    virtual ~BaseEditListContentControllerRowDelegate() = default;
    virtual void baseEditListContentControllerRowDidUpdate(BaseEditListContentControllerRow *row)
    {
        Q_UNUSED(row)
    }
    // Sent before the row is expanded or collapsed.
    virtual void editListContentControllerRowWillExpandOrCollapse(
        BaseEditListContentControllerRow *row)
    {
        Q_UNUSED(row)
    }
};

// One row of a list card: the object it stands for, its texts and, where the row can be edited
// in place, a form of its own.
class BaseEditListContentControllerRow
{
public:
    explicit BaseEditListContentControllerRow(BaseObject *object);

    BaseObject *object() const { return m_object; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString detail() const { return m_detail; }
    QString platformIcon() const { return m_platformIcon; }
    FreeformControlsDescription *controlsDescription() const { return m_controls.get(); }
    FreeformControlsDescriptionPtr controlsDescriptionPointer() const { return m_controls; }
    quint64 updateMagicNumber() const { return m_updateMagicNumber; }
    // The object's unique identifier, by which the views name the row.
    QString identifier() const;
    qreal platformIconOpacity() const { return m_platformIconOpacity; }
    void setPlatformIconOpacity(qreal opacity) { m_platformIconOpacity = opacity; }

    // An expanded row shows its whole form; its delegates hear of the change first.
    bool isRowExpanded() const { return m_expanded; }
    void setRowExpanded(bool expanded);

    void setTexts(const QString &title, const QString &subtitle, const QString &detail);
    void setPlatformIcon(const QString &iconName);
    void setControlsDescription(FreeformControlsDescriptionPtr controls);

    // A popover editor that a click on the row opens, attached to the row: the editor's class,
    // the object it edits and what it is told besides (which of its objects to bring forward).
    struct PopoverEditor
    {
        QString className;
        BaseObject *object = nullptr;
        QVariantMap auxiliaryInformation;
    };
    const PopoverEditor &popoverEditorToOpen() const { return m_popoverEditor; }
    void setPopoverEditorToOpen(const PopoverEditor &editor) { m_popoverEditor = editor; }

    void addDelegate(BaseEditListContentControllerRowDelegate *delegate)
    {
        m_delegates.addDelegate(delegate);
    }
    void removeDelegate(BaseEditListContentControllerRowDelegate *delegate)
    {
        m_delegates.removeDelegate(delegate);
    }

    // A fingerprint of what the row shows, and the one it had when its card was last built
    // (controls read the model when shown, so the present one already holds a new value).
    QString contentFingerprint() const;
    QString builtContentFingerprint() const { return m_builtFingerprint; }
    void setBuiltContentFingerprint(const QString &fingerprint) { m_builtFingerprint = fingerprint; }
    void noteChanged();

private:
    BaseObject *m_object;
    QString m_title;
    QString m_subtitle;
    QString m_detail;
    QString m_platformIcon;
    FreeformControlsDescriptionPtr m_controls;
    PopoverEditor m_popoverEditor;
    QString m_builtFingerprint;
    quint64 m_updateMagicNumber;
    qreal m_platformIconOpacity = 1.0;
    bool m_expanded = false;
    DelegateList<BaseEditListContentControllerRowDelegate> m_delegates;
};

using BaseEditListContentControllerRowPtr = std::shared_ptr<BaseEditListContentControllerRow>;

// A card that lists objects, one row each. Rows are kept per object across refreshes: a row whose
// texts changed gets a new number (and tells its delegates); added or removed rows move the
// card's layout number.
class BaseEditListContentController : public BaseEditContentController
{
public:
    using BaseEditContentController::BaseEditContentController;

    Kind kind() const override { return ListKind; }
    const std::vector<BaseEditListContentControllerRowPtr> &rows() const { return m_rows; }
    BaseEditListContentControllerRow *rowForObject(BaseObject *object) const;
    BaseEditListContentControllerRow *findRowForIdentifier(const QString &identifier) const;
    int indexOfRow(const BaseEditListContentControllerRow *row) const;
    bool isAnyRowExpanded() const;
    // Rows that expand in place when clicked; none by default.
    virtual bool canExpandRow(int index) const
    {
        Q_UNUSED(index)
        return false;
    }
    // Whether a row added after the first build animates in, and whether it pops.
    virtual bool shouldAnimateOrderInOfRow(const BaseEditListContentControllerRow *row) const
    {
        Q_UNUSED(row)
        return true;
    }
    virtual bool shouldAddNewRowPopUpAnimationToRow(int index) const
    {
        Q_UNUSED(index)
        return true;
    }
    virtual bool canHaveRowIcons() const { return true; }
    virtual bool shouldUseAlternatingRowColors() const { return true; }
    // The user opened a row: by default the hosts are asked to edit its object.
    virtual void rowWasOpened(BaseEditListContentControllerRow *row);
    virtual bool canOpenRow(const BaseEditListContentControllerRow *row) const;

    // Taking the row's object out of the edited object (its menu, the Delete key): one undo step,
    // after the question where deleting the object asks one. Rows cannot be removed by default.
    virtual bool canRemoveRow(const BaseEditListContentControllerRow *row) const
    {
        Q_UNUSED(row)
        return false;
    }
    virtual void removeRow(BaseEditListContentControllerRow *row) { Q_UNUSED(row) }
    // The title of the remove item of the row's menu.
    virtual QString removeRowTitle(const BaseEditListContentControllerRow *row) const;
    // The row's menu: opening its object, what the card adds, and removing it. The items act
    // only while this card is still shown and its row still stands for the object.
    FreeformControlsMenuItems menuItemsForRow(BaseEditListContentControllerRow *row);

    void teardown() override;

protected:
    // The objects listed, in order.
    virtual ObjectList objectsForRows() const = 0;
    // Fills the row's texts (and form) from its object.
    virtual void configureRow(BaseEditListContentControllerRow *row) = 0;
    // Called once per refresh before the rows are built (title, bar buttons, placeholder).
    virtual void configureCard() {}
    Fingerprint rebuildContent() override;
    QSet<BaseObject *> observedObjects() const override;
    // Objects a row shows besides its own (an event's place); default none.
    virtual ObjectList additionalObservedObjectsForRow(BaseObject *object) const
    {
        Q_UNUSED(object)
        return {};
    }
    // Items of the row's menu between opening and removing; none by default.
    virtual FreeformControlsMenuItems additionalMenuItemsForRow(BaseEditListContentControllerRow *row)
    {
        Q_UNUSED(row)
        return {};
    }
    // Runs the action later only while this card is still among the editor's cards and the
    // object is still alive: for menu items, which may be chosen after the editor moved on.
    std::function<void()> whileShown(BaseObject *object,
                                     std::function<void(BaseObject *object)> action);

private:
    void keepShownControlsIfAlike(BaseEditListContentControllerRow *row,
                                  const FreeformControlsDescriptionPtr &shown, bool changed);
    std::vector<BaseEditListContentControllerRowPtr> m_rows;
};
