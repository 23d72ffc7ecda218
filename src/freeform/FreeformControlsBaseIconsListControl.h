#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSize>

class RoundImageView;

// A row of small icons that wraps onto further rows, or a placeholder text while there are
// none. An icon that does not fit on its row starts the next one, the first icon too.
class FreeformControlsBaseIconsListControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsBaseIconsListControl)

public:
    FreeformControlsBaseIconsListControl();
    ~FreeformControlsBaseIconsListControl() override;

    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    void teardown() override;

    virtual QSize iconViewSize() const { return QSize(16, 16); }
    virtual QSize iconViewSpacings() const { return QSize(4, 4); }

    void updatePlaceholder();
    int layoutAndReturnHeightForWidth(int width, bool animated, int yStart,
                                      bool reallySetFrames);
    const QList<RoundImageView *> &iconViews() const { return m_iconViews; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }

private:
    QList<RoundImageView *> m_iconViews;
    QPointer<QLabel> m_placeholderLabel;
    bool m_iconsTornDown = false;
};

// The labels given to an object; a click opens the labels popover while editable.
class FreeformControlsAssignedLabelsControl : public FreeformControlsBaseIconsListControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsAssignedLabelsControl)

public:
    static inline const QString ControllerClassName = QStringLiteral("EditLabelsInPopoverController");
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
    void shouldBecomeKeyView() override;
    void openEditLabelsWidget();
    bool canOpenEditor() const;
};

// The media of an object as larger icons; a click performs the description's action.
class FreeformControlsMediaRelationIconsControl : public FreeformControlsBaseIconsListControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsMediaRelationIconsControl)

public:
    QSize iconViewSize() const override { return QSize(32, 32); }
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
};
