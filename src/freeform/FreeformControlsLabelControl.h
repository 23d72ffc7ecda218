#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"

#include <QLabel>
#include <QPointer>

class FreeformControlsLabelControlDescription;

// A value of the core shown as text. Look 0 is a plain label, looks 1 and 2 a bordered field
// made as a label (on a tinted background for look 2). The display mode picks font and colour;
// a missing value shows the description's replacement text in the tertiary colour.
//
// The opening subclasses make the label a button for an editor of its value: they are bordered
// and take clicks while the description is editable and their editor can be opened here.
class FreeformControlsLabelControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsLabelControl)

public:
    FreeformControlsLabelControl();
    ~FreeformControlsLabelControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
    void shouldBecomeKeyView() override;
    // An opening label is reached with Tab and opens its editor with Space or Return.
    QWidget *firstKeyView() const override;
    void teardown() override;

    virtual bool isBordered() const;
    virtual int leftSpacingForAdditionalContent() const { return 0; }
    virtual int rightSpacingForAdditionalContent() const { return 0; }
    virtual bool labelFrameShouldBeExactSize() const { return false; }
    // Opening labels: whether this label opens an editor, whether that editor is available
    // here, and the opening itself.
    virtual bool opensEditor() const { return false; }
    virtual bool canOpenEditor() const { return false; }
    virtual void openEditor() {}

    void updateLabelControlIfNecessary();
    // The label widget: a QLabel for look 0, a bordered field for looks 1 and 2.
    QWidget *label() const;
    QLabel *plainLabel() const { return m_plainLabel; }
    FreeformControlsBorderedNSTextField *borderedLabel() const { return m_borderedLabel; }
    QString labelText() const { return m_text; }
    QColor labelTextColor() const { return m_textColor; }
    QFont labelFont() const;

    // Font and colour of a display mode (changesFont is false for modes without a font).
    static QFont fontForDisplayMode(int displayMode, double scaling, const QFont &current);
    static QColor colorForDisplayMode(int displayMode);
    static bool clickThroughBehaviour();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    FreeformControlsLabelControlDescription *labelDescription() const;
    // The popover editor procedure for the core controller of that class.
    void openPopoverEditor(const QString &controllerClassName);
    int effectiveLeftSpacing() const;
    QSize labelFittingSize(int width) const;

private:
    void applyText();

    QPointer<QLabel> m_plainLabel;
    QPointer<FreeformControlsBorderedNSTextField> m_borderedLabel;
    QString m_text;
    bool m_richText = false;
    QColor m_textColor;
    bool m_labelTornDown = false;
};

// A label with an icon before its text.
class FreeformControlsIconLabelControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsIconLabelControl)

public:
    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int leftSpacingForAdditionalContent() const override;
    QLabel *imageView() const { return m_imageView; }

private:
    QPointer<QLabel> m_imageView;
};

// A place: an icon label that opens the event place sheet.
class FreeformControlsPlaceControl : public FreeformControlsIconLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPlaceControl)

public:
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openEditEventPlaceSheet(); }
    void openEditEventPlaceSheet();
};

// A date with a warning right after a date that could not be read.
class FreeformControlsDateLabelControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsDateLabelControl)

public:
    void buildContentViews() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int rightSpacingForAdditionalContent() const override;
    bool labelFrameShouldBeExactSize() const override { return true; }
    QLabel *invalidDateImageView() const { return m_invalidDateImageView; }
    bool showsInvalidDate() const;

private:
    QPointer<QLabel> m_invalidDateImageView;
};

// The count of events; opens the event picker to choose one.
class FreeformControlsEventsControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsEventsControl)

public:
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openEditEventsWidget(); }
    void openEditEventsWidget();
};

// Notes; opens their popover editor.
class FreeformControlsNotesControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsNotesControl)

public:
    static inline const QString ControllerClassName = QStringLiteral("EditNotesInPopoverController");
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openEditNotesWidget(); }
    void openEditNotesWidget() { openPopoverEditor(ControllerClassName); }
};

// Source citations; opens their popover editor.
class FreeformControlsSourceRelationsControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsSourceRelationsControl)

public:
    static inline const QString ControllerClassName =
        QStringLiteral("EditSourceRelationsInPopoverController");
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openSourceRelationsWidget(); }
    void openSourceRelationsWidget() { openPopoverEditor(ControllerClassName); }
};

// The certainty of a citation; opens its popover editor.
class FreeformControlsSourceRelationCertaintyControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsSourceRelationCertaintyControl)

public:
    static inline const QString ControllerClassName =
        QStringLiteral("EditSourceRelationCertaintySettingsInPopoverController");
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openCertaintyWidget(); }
    void openCertaintyWidget() { openPopoverEditor(ControllerClassName); }
};

// The story sections an object is told in; opens their popover editor.
class FreeformControlsStorySectionRelationsControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsStorySectionRelationsControl)

public:
    static inline const QString ControllerClassName =
        QStringLiteral("EditStorySectionRelationsInPopoverController");
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openStorySectionRelationsWidget(); }
    void openStorySectionRelationsWidget() { openPopoverEditor(ControllerClassName); }
};

// A latitude or longitude; opens the coordinate popover.
class FreeformControlsCoordinateControl : public FreeformControlsLabelControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsCoordinateControl)

public:
    bool opensEditor() const override { return true; }
    bool canOpenEditor() const override;
    void openEditor() override { openCoordinateEditWidget(); }
    void openCoordinateEditWidget();
    // 0 for a key ending in "latitude", else 1.
    int coordinateMode() const;
};
