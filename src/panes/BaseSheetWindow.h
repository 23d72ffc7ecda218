#pragma once

#include "platform/widgets/WindowTint.h"

#include <QDialog>
#include <QPointer>

class BaseSheet;

// The window a BaseSheet builds around its content. It has no tint of its own: it answers the
// window it was opened on (parentWindowToUseForTintColor), so that the sheet's header, footer and
// background take that window's category colour. Escape and the window's close button end the
// sheet through its owner, as a cancel button would.
class BaseSheetWindow : public QDialog, public WindowTintColorProtocol
{
    Q_OBJECT
public:
    explicit BaseSheetWindow(BaseSheet *baseSheet);
    ~BaseSheetWindow() override;

    BaseSheet *baseSheet() const { return m_baseSheet; }
    void setBaseSheet(BaseSheet *baseSheet) { m_baseSheet = baseSheet; }

    QWidget *parentWindowToUseForTintColor() const { return m_parentWindowToUseForTintColor; }
    void setParentWindowToUseForTintColor(QWidget *window);

    // The plain view that holds header, content, footer and background; fills the window.
    QWidget *containerView() const { return m_containerView; }
    void setContainerView(QWidget *container);

    QColor customWindowTintColor() const override { return QColor(); }
    QWidget *additionalWindowToAskForTintColor() const override;

    void reject() override;

Q_SIGNALS:
    // After every resize of the window, once the container fills it again.
    void containerResized();
    // Each time the window is put on screen.
    void shown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    BaseSheet *m_baseSheet = nullptr;
    QPointer<QWidget> m_parentWindowToUseForTintColor;
    QPointer<QWidget> m_containerView;
};
