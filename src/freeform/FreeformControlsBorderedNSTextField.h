#pragma once

#include <QPlainTextEdit>

// The text field of forms: wrapping text that a control grows with its content. Bezeled, it
// draws the forms' own flat frame (on a white or a tinted background, see
// FreeformControlsBorderedFrameDrawing) with its text inset 3 points plus the content spacings;
// not bezeled, it is a plain field. Return ends editing (sends the action) unless the field
// takes line breaks; Tab moves on to the next key view.
class FreeformControlsBorderedNSTextField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int UnlimitedWidth = 1 << 24;
    // An editable plain field keeps its text this far from its sides, clear of the focus ring
    // (the 4 points less that the text controls measure their plain fields' text with).
    static constexpr int PlainEditableTextInset = 2;

    explicit FreeformControlsBorderedNSTextField(QWidget *parent = nullptr);
    ~FreeformControlsBorderedNSTextField() override;

    QString stringValue() const { return toPlainText(); }
    void setStringValue(const QString &text);

    bool isBezeled() const { return m_bezeled; }
    void setBezeled(bool bezeled);
    int leftContentSpacing() const { return m_leftContentSpacing; }
    void setLeftContentSpacing(int spacing);
    int rightContentSpacing() const { return m_rightContentSpacing; }
    void setRightContentSpacing(int spacing);
    bool isOnTintedBackground() const { return m_onTintedBackground; }
    void setIsOnTintedBackground(bool tinted);
    bool returnInsertsLineBreak() const { return m_returnInsertsLineBreak; }
    void setReturnInsertsLineBreak(bool inserts) { m_returnInsertsLineBreak = inserts; }
    bool drawsFocusRing() const { return m_drawsFocusRing; }
    void setDrawsFocusRing(bool draws);
    // The ring is shown while the field is edited.
    bool showsFocusRing() const { return m_drawsFocusRing && hasFocus() && !isReadOnly(); }
    // Editable and selectable, or neither (while dictating).
    void setEditableAndSelectable(bool on);
    bool isBeingEdited() const { return hasFocus(); }
    // Typed text that editing has not handed on yet (the action is sent when editing ends).
    bool hasUnassignedEdits() const { return hasFocus() && toPlainText() != m_textAtEditingStart; }

    // The size the field needs for a proposed width (UnlimitedWidth: as wide as the text).
    virtual QSize sizeThatFits(const QSize &proposed) const;
    // The text alone at a width: the lines it wraps into, as wide and as high as they are.
    QSize fittingSizeOfTextForWidth(int width) const;
    // Where the text is drawn and edited inside the bounds.
    virtual QRect interiorRect() const;

Q_SIGNALS:
    // Editing ended (Return, or the focus left with changed text): the text should be assigned.
    void action();

protected:
    virtual void drawFrame(QPainter *painter);
    void updateInteriorMargins();
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The text area; the focus ring is drawn over it as well as over the frame around it.
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bezeled = true;
    int m_leftContentSpacing = 0;
    int m_rightContentSpacing = 0;
    bool m_onTintedBackground = false;
    bool m_returnInsertsLineBreak = false;
    bool m_drawsFocusRing = true;
    QString m_textAtEditingStart;
};
