#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/model/BaseObject.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class BaseEditController;
class QMimeData;

// One card, list or header of an editor. The controller that owns it fills it from the root
// object; views compare the two change numbers with the ones they showed last: the update number
// moves when the content must be redrawn, the layout number when its size may have changed.
//
// Content controllers say which objects they show (observedObjects); the edit controller asks
// only those whose objects changed to refresh, and a refresh that finds the same content keeps
// the numbers.
class BaseEditContentController
{
public:
    enum Kind { FreeformControlsKind = 0, ListKind = 1, HeaderKind = 2 };

    explicit BaseEditContentController(BaseEditController *editController);
    virtual ~BaseEditContentController();

    BaseEditContentController(const BaseEditContentController &) = delete;
    BaseEditContentController &operator=(const BaseEditContentController &) = delete;

    // The name under which the class is configured and described.
    virtual QString className() const = 0;
    virtual Kind kind() const = 0;

    BaseEditController *editController() const { return m_editController; }
    BaseObject *rootObject() const;

    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

    quint64 updateMagicNumber() const { return m_updateMagicNumber; }
    quint64 layoutMagicNumber() const { return m_layoutMagicNumber; }
    bool hasBeenLayouted() const { return m_hasBeenLayouted; }
    void setHasBeenLayouted(bool layouted) { m_hasBeenLayouted = layouted; }

    bool showProgressIndicator() const { return m_showProgressIndicator; }
    void setShowProgressIndicator(bool show);
    QString largePlaceholder() const { return m_largePlaceholder; }
    void setLargePlaceholder(const QString &text);
    QString smallPlaceholder() const { return m_smallPlaceholder; }
    void setSmallPlaceholder(const QString &text);

    double controlSizeModeScaling() const;

    // Card properties.
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // -1 shows no count.
    int countToDisplayAfterTitle() const { return m_count; }
    void setCountToDisplayAfterTitle(int count);
    // Buttons in the card's title bar (add, choose, ...); may be null.
    FreeformControlsDescription *barControlsDescription() const { return m_barControls.get(); }
    FreeformControlsDescriptionPtr barControlsDescriptionPointer() const { return m_barControls; }
    void setBarControlsDescription(FreeformControlsDescriptionPtr description);
    QColor platformAccentColorToUse() const { return m_accentColor; }
    void setPlatformAccentColorToUse(const QColor &color);
    // A name of the image catalog; empty for none.
    QString platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QString &iconName);

    // Builds the content from the root object and the editing mode, keeping the numbers when
    // nothing differs from what was shown.
    void refresh();
    // Whether any of the objects shown is among the changed ones.
    bool isAffectedByObjects(const QSet<BaseObject *> &changed) const;

    // Where the card is placed; set by the edit controller from its configuration.
    QString sectionIdentifier() const { return m_sectionIdentifier; }
    void setSectionIdentifier(const QString &identifier) { m_sectionIdentifier = identifier; }
    int preferredColumn() const { return m_preferredColumn; }
    void setPreferredColumn(int column) { m_preferredColumn = column; }

    // Drags over the editor that this card takes: the MIME types it accepts, and the three steps
    // of a drop (by default nothing is accepted).
    // Whether a click on the card's title or icon does what the first control of its bar does.
    virtual bool titleClickActivatesBarControl() const { return false; }
    virtual QStringList draggingTypesToForwardForGlobalDragDrop() const { return {}; }
    virtual Qt::DropAction draggingEntered(const QMimeData *data)
    {
        Q_UNUSED(data)
        return Qt::IgnoreAction;
    }
    virtual bool prepareForDragOperation(const QMimeData *data)
    {
        Q_UNUSED(data)
        return false;
    }
    virtual bool performDragOperation(const QMimeData *data)
    {
        Q_UNUSED(data)
        return false;
    }

    // Content moved or its size changed; both numbers are bumped for a size change.
    void noteContentChanged();
    void noteLayoutChanged();

    virtual void teardown();

protected:
    // Subclasses rebuild their content here and answer two fingerprints: one of what is shown
    // (values, texts) and one of what decides the size (which rows and controls there are).
    struct Fingerprint
    {
        QString content;
        QString layout;
    };
    virtual Fingerprint rebuildContent() = 0;
    // The objects whose changes may change this content (the root is always among them).
    virtual QSet<BaseObject *> observedObjects() const;
    // Entities whose every object counts as observed, also those added after the last refresh
    // (a list of all labels); none by default.
    virtual QStringList observedEntityNames() const { return {}; }

    bool isInEditingMode() const;

private:
    BaseEditController *m_editController;
    bool m_hidden = false;
    quint64 m_updateMagicNumber;
    quint64 m_layoutMagicNumber;
    bool m_hasBeenLayouted = false;
    bool m_showProgressIndicator = false;
    QString m_largePlaceholder;
    QString m_smallPlaceholder;
    QString m_title;
    int m_count = -1;
    FreeformControlsDescriptionPtr m_barControls;
    QColor m_accentColor;
    QString m_platformIcon;
    QString m_sectionIdentifier;
    int m_preferredColumn = -1;
    Fingerprint m_shown;
    bool m_everBuilt = false;
    QSet<BaseObject *> m_observed;
};

using BaseEditContentControllerPtr = std::shared_ptr<BaseEditContentController>;
